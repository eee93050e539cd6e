// How the real program meets controllers and ports that a reader type has
// no update for, against vexa_reader_sim, with firmware files the tests
// write: an SCR image beside an ACC image is skipped with a line and the
// ACC updated; the RFC of a reader served over the bootloader terminal is
// refused over TCP/IP before the reader is touched.
#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "tests/e2e/e2e_support.h"
#include "tests/fwupdate/support/fwfile_support.h"

using namespace e2e;

namespace {

class UpdateDispatch : public ::testing::Test {
protected:
    TempDir work;
    fwtest::TempDir files;

    // A file for the reader type with the given controllers.
    std::string FileWith(std::uint32_t readerType, std::vector<NLDM_FwUpdItem> controllers) {
        fwtest::FileDesc desc;
        desc.info = fwtest::MinimalInfo(2, readerType);
        desc.controllers = std::move(controllers);
        return fwtest::SaveFile(files, "type" + std::to_string(readerType) + ".vexa.fw.xml",
                                fwtest::WriteFileText(desc));
    }
    static std::string Tcp(const SimulatedReader& sim) { return "127.0.0.1:" + std::to_string(sim.TcpPort()); }
};

TEST_F(UpdateDispatch, ScrBesideAnAccIsSkippedAndTheAccUpdated) {
    const std::string file =
        FileWith(43, {fwtest::ImageItem(NLDM_CTRL_SCR, fwtest::PatternBytes(300), "01.00.00"),
                      fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(1000, 3), "02.01.00")});
    SimulatedReader sim(
        {"--type=43", "--version.acc=2.0.0", "--reboot-ms=300", "--flash.02.new-version=2.1.0", "--tcp", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(ConsoleJob(work.path(), file, {"-tcp", Tcp(sim)}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Update 1:\nUpdate of SCR skipped: no update procedure for reader type 43\n\nUpdate 2:\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Firmware Update of ACC from V2.0.0 to V02.01.00\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3. Step: Update Flash......OK\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Update canceled"), std::string::npos) << run.out;
    const std::string trace = sim.Stop();
    // The ACC's image went over and was flashed.
    EXPECT_GT(Occurrences(trace, "t=02 s=03"), 0) << trace;
    EXPECT_EQ(Occurrences(trace, "t=02 s=05"), 1) << trace;
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

TEST_F(UpdateDispatch, BootloaderTerminalOverTcpIsRefusedBeforeTheFlashLoaderStarts) {
    const std::string file = FileWith(31, {fwtest::ImageItem(NLDM_CTRL_RFC, fwtest::PatternBytes(1024), "02.01.00")});
    SimulatedReader sim({"--type=31", "--version.rfc=1.0.0", "--start-enters-boot-terminal=yes", "--tcp", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(ConsoleJob(work.path(), file, {"-tcp", Tcp(sim)}));
    EXPECT_EQ(run.status, -418 & 0xFF) << run.out << run.err;
    EXPECT_NE(run.out.find("\r\nPort type TCP/IP is not supported for XModem based firmware update.\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("1. Step: Start the Flash Loader"), std::string::npos) << run.out;
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "cmd=55"), 0) << trace;
    EXPECT_EQ(Occurrences(trace, "terminal entered"), 0) << trace;
}

}  // namespace
