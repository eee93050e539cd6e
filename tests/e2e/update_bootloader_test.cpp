// Bootloader updates and the RFC update over the bootloader terminal by the
// real program against vexa_reader_sim: the demo bootloader of a
// VX SFD29.xx over TCP, a pty and the USB bus, and the demo RFC of a
// VX ARL.H21-X through its terminal on a pty; console texts against the
// approved ones, the image arriving whole as the simulator's trace shows it.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

using namespace e2e;

namespace {

const std::string kBlFile = std::string(NLDM_SAMPLES_DIR) + "/demo_bl_vx_sfd29.vexa.fw.xml";
const std::string kTerminalFile = std::string(NLDM_SAMPLES_DIR) + "/demo_rfc_vx_arl_h21_x.vexa.fw.xml";

int Count(const std::string& trace, const std::string& text) {
    int count = 0;
    for (std::size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1)) ++count;
    return count;
}

class UpdateBootloader : public ::testing::Test {
protected:
    TempDir work;

    RunSpec Console(const std::string& file, std::vector<std::string> args) {
        RunSpec job;
        job.args = {"-mode", "console", "-file", file};
        job.args.insert(job.args.end(), args.begin(), args.end());
        job.input = "\n";
        job.dir = work.path();
        return job;
    }
    static std::string Stable(const std::string& out) {
        return ReplaceAfter(Normalized(out), "127.0.0.1:", 0, "<port>");
    }
};

TEST_F(UpdateBootloader, Sfd29OnEachTransport) {
    struct Case {
        const char* transport;
        const char* approved;
    };
    for (const Case c : {Case{"--tcp", "update_bl_tcp"}, Case{"--pty", "update_bl_serial"},
                         Case{"--usb", "update_bl_usb"}}) {
        SCOPED_TRACE(c.transport);
        TempDir bus;
        SimulatedReader sim({"--type=89", "--version.bl=1.0.0", "--reboot-ms=300", "--flash.04.new-version=2.1.0",
                             c.transport, "--bus-dir=" + bus.path(), "--trace"});
        ASSERT_TRUE(sim.Ready());
        std::vector<std::string> port;
        RunSpec job = Console(kBlFile, {});
        if (std::string(c.transport) == "--tcp") {
            job.args.insert(job.args.end(), {"-tcp", "127.0.0.1:" + std::to_string(sim.TcpPort())});
        } else if (std::string(c.transport) == "--pty") {
            job.args.insert(job.args.end(), {"-serial", "7:0"});
            job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
        } else {
            job.args.insert(job.args.end(), {"-usb", "10597059"});  // 0x00A1B2C3
            job.env.push_back("NLUSB_BUS_DIR=" + bus.path());
        }
        const RunResult run = RunTool(job);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(Stable(run.out), Approved(c.approved));
        const std::string trace = sim.Stop();
        EXPECT_EQ(Count(trace, "cmd=55"), 0) << trace;
        EXPECT_EQ(Count(trace, "t=04 s=03"), 4) << trace;
        EXPECT_EQ(Count(trace, "t=04 s=04"), 1) << trace;
    }
}

TEST_F(UpdateBootloader, RfcThroughTheBootloaderTerminalOnAPty) {
    SimulatedReader sim({"--type=61", "--version.rfc=1.0.0", "--reboot-ms=300", "--start-enters-boot-terminal=yes",
                         "--pty", "--trace"});
    ASSERT_TRUE(sim.Ready());
    RunSpec job = Console(kTerminalFile, {"-serial", "7:0"});
    job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
    const RunResult run = RunTool(job);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Stable(run.out), Approved("update_rfc_terminal_serial"));
    const std::string trace = sim.Stop();
    EXPECT_EQ(Count(trace, "xmodem: 1024 bytes in 8 blocks, EOT acknowledged"), 1) << trace;
    EXPECT_EQ(Count(trace, "terminal: RESET"), 1) << trace;
    EXPECT_EQ(Count(trace, "cmd=63"), 1) << trace;
}

}  // namespace
