// The installed program: `cmake --install` into an empty prefix, then the
// copies in P/bin run from another folder, with nothing of the build tree
// on their way: the help, a console update of the demo ACC file against
// the installed simulator, and the wizard's window library beside the
// program.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/e2e/e2e_support.h"

using namespace e2e;

namespace {

const std::string kFirmware = std::string(NLDM_SAMPLES_DIR) + "/demo_acc_vx_arl_w620_2.vexa.fw.xml";
constexpr int kInstallTimeoutMs = 120000;
constexpr int kHelpStatus = 147;  // -109 in its low byte

// `cmake --install` of the build into prefix: true when it succeeded.
::testing::AssertionResult Install(const TempDir& prefix) {
    RunJob install;
    install.args = {"--install", NLDM_BUILD_DIR, "--prefix", prefix.path()};
    install.timeoutMs = kInstallTimeoutMs;
    const RunResult installed = e2e::Run(NLDM_CMAKE_COMMAND, install);
    if (installed.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << installed.out << installed.err;
}

TEST(Install, InstalledProgramRunsFromAnotherFolder) {
    TempDir prefix;
    TempDir work;
    ASSERT_TRUE(Install(prefix));
    const std::string bin = prefix.path() + "/bin";

    RunJob help;
    help.args = {"-help"};
    help.input = "\n";
    help.dir = work.path();
    const RunResult helped = e2e::Run(bin + "/vexa_fw_update", help);
    EXPECT_EQ(helped.status, kHelpStatus) << helped.out << helped.err;
    EXPECT_NE(helped.out.find("-file"), std::string::npos) << helped.out;

    SimulatedReader sim(
        {"--type=43", "--tcp", "--version.acc=2.0.0", "--reboot-ms=300", "--flash.02.new-version=2.1.0"},
        bin + "/vexa_reader_sim");
    ASSERT_TRUE(sim.Ready());
    const RunResult run =
        e2e::Run(bin + "/vexa_fw_update",
                 ConsoleJob(work.path(), kFirmware, {"-tcp", "127.0.0.1:" + std::to_string(sim.TcpPort())}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_tcp"));
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

// The wizard loads its window library from the program's folder only: the
// installed copy finds it there (and then stops for want of a display), and
// without it says what is missing and refuses as it does without a display.
TEST(Install, WizardNeedsTheWindowLibraryBesideTheProgram) {
    TempDir prefix;
    ASSERT_TRUE(Install(prefix));
    const std::string bin = prefix.path() + "/bin";
    const std::string library = bin + "/libnlui_fltk.so";
    const std::string refusal = "vexa_fw_update: the wizard cannot start: ";
    const std::string advice = "; use -mode console or -mode silent\n";
    RunJob wizard;
    wizard.args = {"-mode", "wizard"};
    wizard.holdInputOpen = true;
#ifdef NLDM_E2E_WINDOW_LIBRARY
    ASSERT_EQ(library, bin + "/" + NLDM_E2E_WINDOW_LIBRARY);
    ASSERT_EQ(access(library.c_str(), F_OK), 0) << "the window library is not installed";
    wizard.env = {"DISPLAY="};
    RunResult run = e2e::Run(bin + "/vexa_fw_update", wizard);
    EXPECT_EQ(run.status, kHelpStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, refusal + "no display to show the wizard on (DISPLAY is not set)" + advice);
    ASSERT_EQ(unlink(library.c_str()), 0);
#endif
    // A display is named: only the library is missing.
    wizard.env = {"DISPLAY=:0"};
    const RunResult refused = e2e::Run(bin + "/vexa_fw_update", wizard);
    EXPECT_EQ(refused.status, kHelpStatus);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, refusal + "the window library " + library + " is missing" + advice);
}

}  // namespace
