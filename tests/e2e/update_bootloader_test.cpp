// Bootloader updates and the RFC update over the bootloader terminal by the
// real program against vexa_reader_sim: the demo bootloader of a
// VX SFD29.xx over TCP, a pty and the USB bus, and the demo RFC of a
// VX ARL.H21-X through its terminal on a pty; console texts against the
// approved ones, the image arriving whole as the simulator's trace shows it;
// and a 40 KB RFC image through the terminal, compared byte for byte with
// what the simulator received.
#include <algorithm>

#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "tests/e2e/e2e_support.h"
#include "tests/fwupdate/support/fwfile_support.h"

using namespace e2e;

namespace {

const std::string kBlFile = std::string(NLDM_SAMPLES_DIR) + "/demo_bl_vx_sfd29.vexa.fw.xml";
const std::string kTerminalFile = std::string(NLDM_SAMPLES_DIR) + "/demo_rfc_vx_arl_h21_x.vexa.fw.xml";

class UpdateBootloader : public ::testing::Test {
protected:
    TempDir work;

    RunJob Console(const std::string& file, std::vector<std::string> args) {
        return ConsoleJob(work.path(), file, args);
    }
    // A console run of file with the simulator's pty as serial port 7.
    RunJob ConsoleOnPty(const std::string& file, const SimulatedReader& sim) {
        RunJob job = Console(file, {"-serial", "7:0"});
        job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
        return job;
    }
};

// A VX ARL.H21-X with RFC firmware 1.0.0 on a pty, whose flash-loader start
// enters its bootloader terminal; more settings added.
std::vector<std::string> TerminalReader(const std::vector<std::string>& more) {
    std::vector<std::string> args = {"--type=61", "--version.rfc=1.0.0", "--reboot-ms=300",
                                     "--start-enters-boot-terminal=yes", "--pty"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(UpdateBootloader, Sfd29OnEachTransport) {
    struct Case {
        const char* transport;
        const char* approved;
    };
    for (const Case c :
         {Case{"--tcp", "update_bl_tcp"}, Case{"--pty", "update_bl_serial"}, Case{"--usb", "update_bl_usb"}}) {
        SCOPED_TRACE(c.transport);
        TempDir bus;
        SimulatedReader sim({"--type=89", "--version.bl=1.0.0", "--reboot-ms=300", "--flash.04.new-version=2.1.0",
                             c.transport, "--bus-dir=" + bus.path(), "--trace"});
        ASSERT_TRUE(sim.Ready());
        std::vector<std::string> port;
        RunJob job = Console(kBlFile, {});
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
        EXPECT_EQ(StableOutput(run.out), Approved(c.approved));
        const std::string trace = sim.Stop();
        EXPECT_EQ(Occurrences(trace, "cmd=55"), 0) << trace;
        EXPECT_EQ(Occurrences(trace, "t=04 s=03"), 4) << trace;
        EXPECT_EQ(Occurrences(trace, "t=04 s=04"), 1) << trace;
    }
}

TEST_F(UpdateBootloader, RfcThroughTheBootloaderTerminalOnAPty) {
    SimulatedReader sim(TerminalReader({"--trace"}));
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(ConsoleOnPty(kTerminalFile, sim));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_rfc_terminal_serial"));
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "xmodem: 1024 bytes in 8 blocks, EOT acknowledged"), 1) << trace;
    EXPECT_EQ(Occurrences(trace, "terminal: RESET"), 1) << trace;
    EXPECT_EQ(Occurrences(trace, "cmd=63"), 1) << trace;
}

// The terminal cancels the transfer at block 2 and the user does not
// restart: the procedure ends with the reboot wait's line open, and the end
// notice begins a line of its own on the console and in the kept update log.
TEST_F(UpdateBootloader, AStoppedTransferEndsWithTheNoticeOnALineOfItsOwn) {
    SimulatedReader sim(TerminalReader({"--terminal.cancel=2"}));
    ASSERT_TRUE(sim.Ready());
    RunJob job = ConsoleOnPty(kTerminalFile, sim);
    job.input = "n\n\n";  // no restart; then Enter at the end
    const RunResult run = RunTool(job);
    EXPECT_EQ(run.status, -411 & 0xFF) << run.out << run.err;
    EXPECT_NE(run.out.find("Waiting for reboot of Reader...\nUpdate canceled with Error:\n"), std::string::npos)
        << run.out;
    const std::vector<std::string> kept = work.Files();
    ASSERT_EQ(kept.size(), 1u);
    const std::string log = fwtest::ReadFileBytes(work.path() + "/" + kept[0]);
    EXPECT_TRUE(
        log.ends_with("Waiting for reboot of Reader...\r\n"
                      "Update canceled with Error:\r\n"
                      "Error -411 in Firmware Update Service: Error while upload of firmware file\r\n"))
        << log;
}

// 321 blocks: the block numbers wrap past 255 (block 256 goes as 0). The
// simulator writes the image it received, the fill of the last block
// included, to a file.
TEST_F(UpdateBootloader, RfcOf40KbThroughTheTerminalOnAPty) {
    const std::size_t blocks = 321;
    const fwtest::Bytes image = fwtest::PatternBytes(40 * 1024 + 100, 5);
    fwtest::FileDesc desc;
    desc.info = fwtest::MinimalInfo(2, 61);
    desc.info.portTypes = NLDM_FWUPD_PORT_SERIAL | NLDM_FWUPD_PORT_USB;
    desc.info.hasPortTypes = true;
    desc.controllers = {fwtest::ImageItem(NLDM_CTRL_RFC, image, "02.01.00")};
    fwtest::TempDir files;
    const std::string file = fwtest::SaveFile(files, "rfc_40k.vexa.fw.xml", fwtest::WriteFileText(desc));
    const std::string received = files.File("received.bin");

    SimulatedReader sim(TerminalReader({"--terminal.image-file=" + received, "--trace"}));
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(ConsoleOnPty(file, sim));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Update successfully finished."), std::string::npos) << run.out;
    const std::string trace = sim.Stop();
    EXPECT_EQ(Occurrences(trace, "xmodem: " + std::to_string(blocks * 128) + " bytes in " + std::to_string(blocks) +
                                     " blocks, EOT acknowledged"),
              1)
        << trace;
    EXPECT_EQ(Occurrences(trace, "terminal: RESET"), 1) << trace;
    EXPECT_EQ(Occurrences(trace, "cmd=63"), 1) << trace;

    const std::string bytes = fwtest::ReadFileBytes(received);
    ASSERT_EQ(bytes.size(), blocks * 128);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin(),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

}  // namespace
