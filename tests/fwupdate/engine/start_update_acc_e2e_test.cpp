// UpdateACC through the start entry, end to end on the real clock: the
// simulated reader served over a real TCP socket, a pty and the USB bus, a
// firmware file with one ACC image, console mode.
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "fwupdate/procedures/nldm_flashloader.h"
#include "sim/server.h"
#include "tests/fwupdate/support/engine_support.h"

namespace {

using enginetest::ConsoleRecorder;
using enginetest::CurrentDirectory;
using enginetest::Link;

constexpr std::uint32_t kReaderType = 45;
constexpr int kPtyPort = 207;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps any earlier value of the variable, so that the destructor can put it back; setenv is
    // called with overwrite on, so a value set before is replaced for the lifetime of the object.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // Restores the value saved in the constructor, or removes the variable if it had none, so a
    // variable that was absent before the scope is absent after it.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AccEndToEnd : public ::testing::TestWithParam<Link> {
protected:
    // The module is built on &reader, so it is destroyed first; the reader then disconnects while
    // the server still runs, and the server stops last.
    void TearDown() override {
        module.reset();
        if (reader.IsConnected()) reader.DisConnect();
        if (server) server->Stop();
    }

    fwtest::TempDir dir;
    CurrentDirectory cwd{dir.Path()};
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlsim::SimServer> server;
    NLDM_ARLReaderModule reader;
    std::unique_ptr<NLDM_FwUpdModule> module;
};

TEST_P(AccEndToEnd, ImageArrivesWhole) {
    const Link link = GetParam();
    std::optional<ScopedEnv> busDir;
    if (link == Link::Usb) busDir.emplace("NLUSB_BUS_DIR", dir.Path());
    const nlsim::ReaderConfig config = nlsim::DefaultConfig(kReaderType);
    sim = std::make_unique<nlsim::SimReader>(config);
    server = std::make_unique<nlsim::SimServer>(*sim);
    std::string error;
    // TCP is opened on port 0, and the port actually bound is read back through TcpPort() when the
    // reader connects.
    const bool opened = link == Link::Tcp   ? server->OpenTcp(0, &error)
                        : link == Link::Usb ? server->OpenUsb(dir.Path(), &error)
                                            : server->OpenPty(&error);
    ASSERT_TRUE(opened) << error;
    server->Start();
    // Declared at function scope so that the NLCOM_PORT_ variable set for the serial case stays in
    // place for the connect and the whole update.
    std::optional<ScopedEnv> ptyPort;
    int connected = -1;
    switch (link) {
    case Link::Tcp: connected = reader.ConnectTCP("127.0.0.1", server->TcpPort()); break;
    case Link::Usb: connected = reader.ConnectUSB(config.deviceId); break;
    case Link::Serial:
        // Maps port number kPtyPort to the pty path of the server, so that ConnectCOMM(kPtyPort)
        // opens that pty.
        ptyPort.emplace(("NLCOM_PORT_" + std::to_string(kPtyPort)).c_str(), server->PtyPath());
        connected = reader.ConnectCOMM(kPtyPort);
        break;
    }
    ASSERT_EQ(connected, 0);
    // The dispatch table is the real one, not a replaced procedure, so the ACC image goes through
    // the full upload, flash and reset path to the simulator.
    module = std::make_unique<NLDM_FwUpdModule>(&reader, FwUpdDispatchTable());
    const fwtest::Bytes image = fwtest::PatternBytes(5000);
    const std::string file = fwtest::SaveFile(
        dir, "acc.vexa.fw.xml",
        fwtest::WriteFileText(enginetest::FileOf(kReaderType, {fwtest::ImageItem(NLDM_CTRL_ACC, image)})));
    ConsoleRecorder console;

    const int result = module->StartUpdate(&console, file.c_str(), "e2e.log", nullptr, NLDM_FWUPD_MODE_CONSOLE,
                                           &ConsoleRecorder::Callback);

    EXPECT_EQ(result, 0) << console.Texts();
    // The simulator keeps what arrived for the ACC target; it must equal all 5000 bytes in order,
    // not just have the right length.
    EXPECT_EQ(sim->ReceivedImageOf(NLDM_FWUPD_TARGET_ACC), image);
    const std::string texts = console.Texts();
    // One search string covers the last three steps and "Ready", so they must appear in this order
    // with nothing between them.
    EXPECT_NE(texts.find("2. Step: Upload Data...OK\n3. Step: Update Flash......OK\n4. Step: Reset ACC...OK\nReady\n"),
              std::string::npos)
        << texts;
    ASSERT_FALSE(console.calls.empty());
    EXPECT_EQ(console.calls.back().kind, NLDM_FWUPD_CB_DONE);
}

INSTANTIATE_TEST_SUITE_P(Transports, AccEndToEnd, ::testing::Values(Link::Tcp, Link::Serial, Link::Usb),
                         [](const auto& test) {
                             // Gives each transport a readable test name; any value other than Tcp
                             // or Usb is named "Pty".
                             return test.param == Link::Tcp ? "Tcp" : test.param == Link::Usb ? "UsbBus" : "Pty";
                         });

}  // namespace
