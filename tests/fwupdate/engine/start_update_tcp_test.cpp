// The start entry end to end: the simulated reader served over a real TCP
// socket on the real clock, a one-controller file, silent and console mode.
#include <filesystem>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_status.h"
#include "sim/server.h"
#include "tests/fwupdate/support/engine_support.h"

namespace {

using enginetest::CallbackCall;
using enginetest::ConsoleRecorder;
using enginetest::CurrentDirectory;

class StartUpdateOverTcp : public ::testing::Test {
protected:
    // Builds a reader config for type 45, lets the caller change it, serves it over TCP on a free
    // port, connects, and swaps the UpdateACC procedure for a counting stub. Each test must call
    // it before Start. The saved file names the same reader type 45.
    void Serve(const std::function<void(nlsim::ReaderConfig&)>& change = {}) {
        nlsim::ReaderConfig config = nlsim::DefaultConfig(45);
        if (change) change(config);
        sim = std::make_unique<nlsim::SimReader>(std::move(config));
        server = std::make_unique<nlsim::SimServer>(*sim);
        std::string error;
        ASSERT_TRUE(server->OpenTcp(0, &error)) << error;
        server->Start();
        ASSERT_EQ(reader.ConnectTCP("127.0.0.1", server->TcpPort()), 0);
        module = std::make_unique<NLDM_FwUpdModule>(&reader, FwUpdDispatchTable());
        // The ACC procedure asks the reader for its software version and
        // fails when told to.
        module->Procedures().Set("UpdateACC", [this](NLDM_FwUpdModule* m) {
            ++procedureRuns;
            // SendProtocol comes first in the ||, so the reader round trip happens on every run,
            // even when failProcedure is already set.
            if (m->reader->SendProtocol(NLDM_CMD_SOFT_VERSION) != 0 || failProcedure) {
                m->errorFlag = true;
                m->SetLastError(NLDM_FWUPD_ERR_UPLOAD);
            }
            // The stub returns 0 even when it fails; the failure is reported only through
            // errorFlag and SetLastError, and Start is expected to return that last error.
            return 0;
        });
        file = fwtest::SaveFile(dir, "w410.vexa.fw.xml",
                                fwtest::WriteFileText(enginetest::FileOf(
                                    45, {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(256))})));
    }
    void TearDown() override {
        module.reset();
        if (reader.IsConnected()) reader.DisConnect();
        if (server) server->Stop();
    }
    // Every run uses the same log name "e2e.log", so several runs write logs under one base name
    // in the temp directory.
    int Start(std::uint32_t flags) {
        return module->StartUpdate(&console, file.c_str(), "e2e.log", nullptr, flags, &ConsoleRecorder::Callback);
    }

    fwtest::TempDir dir;
    CurrentDirectory cwd{dir.Path()};
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlsim::SimServer> server;
    NLDM_ARLReaderModule reader;
    std::unique_ptr<NLDM_FwUpdModule> module;
    ConsoleRecorder console;
    std::string file;
    int procedureRuns = 0;
    bool failProcedure = false;
};

TEST_F(StartUpdateOverTcp, SilentAndConsoleResults) {
    Serve();
    // In silent mode the callback is never called, even though one is passed.
    EXPECT_EQ(Start(NLDM_FWUPD_MODE_SILENT), 0);
    EXPECT_TRUE(console.calls.empty());

    EXPECT_EQ(Start(NLDM_FWUPD_MODE_CONSOLE), 0);
    ASSERT_FALSE(console.calls.empty());
    EXPECT_EQ(console.calls.back(), (CallbackCall{0, NLDM_FWUPD_CB_DONE, 0, 0, false, ""}));

    failProcedure = true;
    // Clears the earlier calls so that back() below shows the last call of this failing run.
    console.calls.clear();
    EXPECT_EQ(Start(NLDM_FWUPD_MODE_CONSOLE), NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(console.calls.back(),
              (CallbackCall{NLDM_FWUPD_ERR_UPLOAD, NLDM_FWUPD_CB_ERROR, 0, 0, true,
                            "Error -411 in Firmware Update Service: Error while upload of firmware file"}));
    EXPECT_EQ(Start(NLDM_FWUPD_MODE_SILENT), NLDM_FWUPD_ERR_UPLOAD);
    // Each of the four Start calls above ran the stub exactly once.
    EXPECT_EQ(procedureRuns, 4);

    // The logs of both failed runs stay (also when they started within one
    // second), the successful ones were deleted.
    std::size_t logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // rfind(prefix, 0) == 0 tests whether the name starts with the prefix. Only the two failed
        // runs should leave such a file.
        logs += entry.path().filename().string().rfind("e2e.log_VX ARL.W410_D", 0) == 0;
    }
    EXPECT_EQ(logs, 2u);
}

TEST_F(StartUpdateOverTcp, LockedReaderAndWrongFile) {
    // A 16-byte key makes the served reader ask for authentication. Start stops with AUTH_REQUIRED
    // before any procedure runs, after exactly one callback.
    Serve([](nlsim::ReaderConfig& c) { c.key = fwtest::Bytes(16, 0x42); });
    EXPECT_EQ(Start(NLDM_FWUPD_MODE_CONSOLE), NLDM_STATUS_AUTH_REQUIRED);
    ASSERT_EQ(console.calls.size(), 1u);
    EXPECT_EQ(console.calls[0].code, NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(procedureRuns, 0);

    // The key is removed on the running simulator, and the file is rewritten for reader type 94
    // while the reader stays type 45. The type check then refuses the file and the procedure still
    // does not run.
    sim->Configure([](nlsim::ReaderConfig& c) { c.key.reset(); });
    file = fwtest::SaveFile(
        dir, "w930.vexa.fw.xml",
        fwtest::WriteFileText(enginetest::FileOf(94, {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(16))})));
    EXPECT_EQ(Start(NLDM_FWUPD_MODE_SILENT), NLDM_ERR_WRONG_READER_TYPE);
    EXPECT_EQ(procedureRuns, 0);
}

TEST_F(StartUpdateOverTcp, LogNamesWithLongPaths) {
    Serve();
    std::string folder = dir.Path();
    // Three nested directories of 120 characters each push the log path past 360 characters
    // (checked below).
    for (char c : {'a', 'b', 'c'}) {
        folder += "/" + std::string(120, c);
        std::filesystem::create_directory(folder);
    }
    const std::string logName = folder + "/run.log";
    ASSERT_GT(logName.size(), 360u);
    // Set to 1 before a successful run so its log stays, and its full path can be checked.
    module->options.keepLogs = 1;
    EXPECT_EQ(module->StartUpdate(&console, file.c_str(), logName.c_str(), nullptr, NLDM_FWUPD_MODE_SILENT, nullptr),
              0);
    // The log path keeps the whole long name as its prefix, followed by the reader suffix; nothing
    // is cut off.
    EXPECT_EQ(module->mainLogPath.rfind(logName + "_VX ARL.W410_D", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(module->mainLogPath));
}

}  // namespace
