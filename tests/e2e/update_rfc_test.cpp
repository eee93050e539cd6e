// RFC updates by the real program against vexa_reader_sim: the demo RFC
// file of a VX SFD29.xx over TCP (the reader drops its connection when its
// flash loader starts) and over a pty, and the demo bank file of a
// VX QDS.C2 over TCP; console texts against the approved ones, the image
// arriving whole as the simulator's trace shows it. Readers that never come
// back from their reset, with files the tests write: the update check is
// still sent, and its outcome ends the run where the procedure says so.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

// A run that waits 20 s (SFD26) or 60 s (W620-2) for its reader to come
// back, after the pauses of the flash-loader start, takes longer than the
// usual 30 s.
constexpr int kNeverBackTimeoutMs = 150000;

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class UpdateRfc : public ::testing::Test {
protected:
    TempDir work;
    TempDir files;

    // A console run of the type's RFC file on a pty to a reader that never
    // comes back from its reset.
    // (The file is made in a folder of its own: the work folder holds only
    // what the run kept.)
    RunResult NeverBackOnAPty(int readerType, const SimulatedReader& sim, std::vector<std::string> more) {
        std::vector<std::string> args = {"-serial", "7:0"};
        args.insert(args.end(), more.begin(), more.end());
        RunJob job = Console(RfcDemoFile(files.path(), readerType), args);
        job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
        job.timeoutMs = kNeverBackTimeoutMs;
        return RunTool(job);
    }
    // The kept file whose name begins with prefix ("" when none).
    std::string Kept(const std::string& prefix) const {
        for (const std::string& name : work.Files()) {
            if (name.rfind(prefix, 0) == 0) return FileText(work.path() + "/" + name);
        }
        return "";
    }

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

// A VX SFD28.xx (type 85) whose reader never comes back: after the failed
// wait its strict update check gets no reply, and that result (-4009) is the
// run's outcome in place of -419.
TEST_F(UpdateRfc, Sfd26NeverBackEndsWithItsCheck) {
    // RFC firmware below 1.2.0: the file needs no CPU information for it.
    SimulatedReader sim({"--type=85", "--version.rfc=1.1.0", "--reboot-never-returns=yes", "--pty", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = NeverBackOnAPty(85, sim, {});
    EXPECT_EQ(run.status, -4009 & 0xFF) << run.out << run.err;
    EXPECT_NE(
        run.out.find("5. Step: Reset Bootloader...OK\nWaiting for reboot of Reader...failed after 20s elapsed.\n"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Ready"), std::string::npos) << run.out;
    const std::string log = Kept("FwUpdLogFile_");
    EXPECT_NE(log.find("Waiting for reboot of Reader...failed after 20s elapsed.\n\r\n"
                       " Check of update message...failed with return value -4009\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Update canceled with Error:"), std::string::npos) << log;
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "t=03 s=04"), 1) << trace;
}

// A VX ARL.W620-2 (type 43) whose reader never comes back: the update check
// (0x80) is still the last request, as its kept protocol log shows, and the
// failed wait (-419) stays the outcome.
TEST_F(UpdateRfc, W620_2NeverBackStillSendsItsCheck) {
    SimulatedReader sim({"--type=43", "--version.rfc=2.0.0", "--reboot-never-returns=yes", "--pty", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = NeverBackOnAPty(43, sim, {"-prtlog"});
    EXPECT_EQ(run.status, -419 & 0xFF) << run.out << run.err;
    EXPECT_NE(run.out.find("Waiting for reboot of Reader...failed after 60s elapsed.\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Ready"), std::string::npos) << run.out;
    const std::string log = Kept("NLARL_LogFile_");
    const std::size_t last = log.rfind(" SEND ");
    ASSERT_NE(last, std::string::npos) << "kept: " << ::testing::PrintToString(work.Files());
    // Configuration block 1 asked of bus address 0, in an advanced frame.
    EXPECT_EQ(log.substr(last, 24), " SEND 02 00 08 00 80 01 ") << log.substr(last);
}

}  // namespace
