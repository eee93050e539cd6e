// The installed program: `cmake --install` into an empty prefix, then the
// copies in P/bin run from another folder, with nothing of the build tree
// on their way: the help, and a console update of the demo ACC file against
// the installed simulator.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

using namespace e2e;

namespace {

const std::string kFirmware = std::string(NLDM_SAMPLES_DIR) + "/demo_acc_vx_arl_w620_2.vexa.fw.xml";
constexpr int kInstallTimeoutMs = 120000;
constexpr int kHelpStatus = 147;  // -109 in its low byte

TEST(Install, InstalledProgramRunsFromAnotherFolder) {
    TempDir prefix;
    TempDir work;
    RunJob install;
    install.args = {"--install", NLDM_BUILD_DIR, "--prefix", prefix.path()};
    install.timeoutMs = kInstallTimeoutMs;
    const RunResult installed = e2e::Run(NLDM_CMAKE_COMMAND, install);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const std::string bin = prefix.path() + "/bin";

    RunJob help;
    help.args = {"-help"};
    help.input = "\n";
    help.dir = work.path();
    const RunResult helped = e2e::Run(bin + "/vexa_fw_update", help);
    EXPECT_EQ(helped.status, kHelpStatus) << helped.out << helped.err;
    EXPECT_NE(helped.out.find("-file"), std::string::npos) << helped.out;

    SimulatedReader sim({"--type=43", "--tcp", "--version.acc=2.0.0", "--reboot-ms=300", "--flash.02.new-version=2.1.0"},
                        bin + "/vexa_reader_sim");
    ASSERT_TRUE(sim.Ready());
    const RunResult run =
        e2e::Run(bin + "/vexa_fw_update", ConsoleJob(work.path(), kFirmware, {"-tcp", "127.0.0.1:" + std::to_string(sim.TcpPort())}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_tcp"));
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

}  // namespace
