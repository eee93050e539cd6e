// RFC updates of the compact and handheld readers by the real program
// against vexa_reader_sim, one console run per family: the E82 and the E30
// over TCP/IP, the H40 over TCP/IP with its CPU reset and the power-on
// button, the H23 over a pty with its CPU reset and the scan button, and
// the DX26.19-X over a pty found at 115200 baud, which it opens again at
// that rate after the reset. The firmware files are the RFC demo made for
// each reader type.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

using namespace e2e;

namespace {

// The longest run (the H40 waits 10 s after its start and 10 s for its
// internal update).
constexpr int kRunTimeoutMs = 120000;

class UpdateRfc2 : public ::testing::Test {
protected:
    TempDir work;

    // The RFC demo file for the reader type, made in the work folder.
    std::string DemoFile(int type) { return RfcDemoFile(work.path(), type); }
    RunResult Console(int type, std::vector<std::string> port, std::vector<std::string> env = {}) {
        RunJob job = ConsoleJob(work.path(), DemoFile(type), port);
        job.env = std::move(env);
        job.timeoutMs = kRunTimeoutMs;
        return RunTool(job);
    }
    static std::vector<std::string> Tcp(const SimulatedReader& sim) {
        return {"-tcp", "127.0.0.1:" + std::to_string(sim.TcpPort())};
    }
    static std::vector<std::string> Pty(const SimulatedReader& sim) { return {"NLCOM_PORT_7=" + sim.PtyPath()}; }
};

TEST_F(UpdateRfc2, E82OverTcp) {
    SimulatedReader sim({"--type=54", "--reboot-ms=300", "--tcp", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = Console(54, Tcp(sim));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc2_e82_tcp"));
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "t=03 s=03"), 4) << trace;
    EXPECT_EQ(Occurrences(trace, "cmd=80"), 1);
}

TEST_F(UpdateRfc2, E30OverTcp) {
    SimulatedReader sim({"--type=50", "--reboot-ms=300", "--tcp", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = Console(50, Tcp(sim));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc2_e30_tcp"));
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "t=03 s=03"), 4) << trace;
}

TEST_F(UpdateRfc2, H40OverTcpWithCpuResetAndButton) {
    SimulatedReader sim({"--type=64", "--reboot-ms=300", "--needs-cpu-reset=yes", "--button=2500", "--tcp", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = Console(64, Tcp(sim));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc2_h40_tcp"));
    const std::string trace = sim.Stop();
    // The CPU reset before the button, the start after it.
    const std::size_t reset = trace.find("cmd=63");
    const std::size_t start = trace.find("cmd=55");
    ASSERT_NE(reset, std::string::npos) << trace;
    ASSERT_NE(start, std::string::npos) << trace;
    EXPECT_LT(reset, start);
    EXPECT_EQ(Occurrences(trace, "t=03 s=03"), 4);
}

TEST_F(UpdateRfc2, H23OverAPtyWithCpuResetAndScanButton) {
    SimulatedReader sim({"--type=62", "--reboot-ms=300", "--needs-cpu-reset=yes", "--button=1500", "--pty", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = Console(62, {"-serial", "7:0"}, Pty(sim));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc2_h23_serial"));
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "cmd=63"), 1) << trace;
    EXPECT_EQ(Occurrences(trace, "t=03 s=03"), 4);
}

TEST_F(UpdateRfc2, Dx26OverAPtyOpenedAgainAtTheFoundBaud) {
    SimulatedReader sim({"--type=20", "--reboot-ms=300", "--baud=115200", "--pty", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = Console(20, {"-serial", "7:0"}, Pty(sim));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc2_dx26_serial"));
    const std::string trace = sim.Stop();
    // After the restart the baud-rate probe is answered: the port was
    // opened again at the rate the reader was found at (the reader answers
    // at no other).
    const std::size_t back = trace.find("back (normal)", trace.find("t=03 s=04"));
    ASSERT_NE(back, std::string::npos) << trace;
    EXPECT_NE(trace.find("cmd=52 n=0 -> 00", back), std::string::npos) << trace.substr(back);
}

}  // namespace
