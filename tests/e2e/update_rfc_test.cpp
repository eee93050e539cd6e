// RFC updates by the real program against vexa_reader_sim: the demo RFC
// file of a VX SFD29.xx over TCP (the reader drops its connection when its
// flash loader starts) and over a pty, and the demo bank file of a
// VX QDS.C2 over TCP; console texts against the approved ones, the image
// arriving whole as the simulator's trace shows it.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

using namespace e2e;

namespace {

const std::string kRfcFile = std::string(NLDM_SAMPLES_DIR) + "/demo_rfc_vx_sfd29.vexa.fw.xml";
const std::string kBankFile = std::string(NLDM_SAMPLES_DIR) + "/demo_bank_vx_qds_c2.vexa.fw.xml";

// The demo RFC reader: a VX SFD29.xx with RFC firmware 2.0.0.
std::vector<std::string> Sfd29Reader(const std::string& transport) {
    return {"--type=89", "--version.rfc=2.0.0", "--reboot-ms=300", "--flash.03.new-version=2.1.0", transport,
            "--trace"};
}

class UpdateRfc : public ::testing::Test {
protected:
    TempDir work;

    RunJob Console(const std::string& file, std::vector<std::string> args) {
        return ConsoleJob(work.path(), file, args);
    }
    static std::string Tcp(const SimulatedReader& sim) { return "127.0.0.1:" + std::to_string(sim.TcpPort()); }
};

TEST_F(UpdateRfc, Sfd29OverTcpReconnectsAfterTheStart) {
    SimulatedReader sim(Sfd29Reader("--tcp"));
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(Console(kRfcFile, {"-tcp", Tcp(sim)}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc_tcp"));
    const std::string trace = sim.Stop();
    // The start, the reader away and back, a new connection, the transfer.
    const std::size_t start = trace.find("cmd=55");
    const std::size_t away = trace.find("-- ", start);
    const std::size_t activate = trace.find("t=03 s=01", start);
    ASSERT_NE(activate, std::string::npos) << trace;
    const std::string between = trace.substr(away, activate - away);
    EXPECT_NE(between.find("restart into the flash loader for 1500 ms"), std::string::npos) << between;
    EXPECT_NE(between.find("back (flash loader)"), std::string::npos) << between;
    EXPECT_NE(between.find("tcp connected"), std::string::npos) << between;
    EXPECT_EQ(Occurrences(trace, "t=03 s=03"), 4) << "four packages, each once";
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

TEST_F(UpdateRfc, Sfd29OverAPty) {
    SimulatedReader sim(Sfd29Reader("--pty"));
    ASSERT_TRUE(sim.Ready());
    RunJob job = Console(kRfcFile, {"-serial", "7:0"});
    job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
    const RunResult run = RunTool(job);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc_serial"));
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "restart into the flash loader"), 0) << "the serial line stays";
    EXPECT_EQ(Occurrences(trace, "t=03 s=03"), 4);
    EXPECT_EQ(Occurrences(trace, "t=03 s=04"), 1);
}

TEST_F(UpdateRfc, QdsC2BankOverTcp) {
    SimulatedReader sim({"--type=121", "--tcp", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(Console(kBankFile, {"-tcp", Tcp(sim)}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_bank_tcp"));
    const std::string trace = sim.Stop();
    // No flash-loader start, no delete, no reset: the bank is written with
    // its last package.
    EXPECT_EQ(Occurrences(trace, "cmd=55"), 0);
    EXPECT_EQ(Occurrences(trace, "t=03 s=01"), 1);
    EXPECT_EQ(Occurrences(trace, "t=03 s=02"), 0);
    EXPECT_EQ(Occurrences(trace, "t=03 s=03"), 4);
    EXPECT_EQ(Occurrences(trace, "t=03 s=04"), 0);
}

}  // namespace
