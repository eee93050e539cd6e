// The FPGA and keyboard-controller procedures against the simulated reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::CutReply;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;

// The first 29 characters of a frame are its first ten bytes in hex: 10 × 2 digits plus 9 spaces.
std::vector<std::string> Heads(FlashBench& bench) {
    std::vector<std::string> heads;
    for (const auto& frame : bench.FlashFrames()) heads.push_back(frame.substr(0, 29));
    return heads;
}

// FPGA at 2.3.4 and RFC at 5.6.7. The W620-2 heading shows the FPGA version as V2.3.4, and the
// W620-1 heading shows the RFC version as V05.06.07.
nlsim::ReaderConfig FpgaReader(std::uint32_t type) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    nlsim::SetControllerVersion(config, "fpga", {2, 3, 4});
    nlsim::SetControllerVersion(config, "rfc", {5, 6, 7});
    config.accFronted = true;  // the ACC keeps a TCP/IP session while the RFC restarts
    return config;
}

// 1500 bytes at 1024-byte packets go out as two packages (1024 and 476). With rfcReset set, a CPU
// reset and a reboot wait follow.
TEST(FpgaW620_2, UploadResetAndCpuReset) {
    FlashBench bench(FpgaReader(43), Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(1500);
    host.AddItem(NLDM_CTRL_FPGA, image, "2.4.0").rfcReset = true;

    nlfl::UpdateFPGA_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_FPGA), image);
    EXPECT_EQ(host.log,
              "Firmware Update of FPGA from V2.3.4 to V2.4.0\n\r\n"
              "1. Step: Activate File Upload...OK\n\r\n"
              "Packet length responded from reader is: 1024\r\n"
              "Max. Timeout responded from reader is: 2000ms\r\n"
              "2. Step: Delete target memory...OK\n\r\n"
              "3. Step: Upload data...\r\n"
              "Upload Package 1...OK\r\n"
              "Upload Package 2...OK\r\n"
              "4. Step: Reset target memory...OK\n\r\n"
              "5. Step: Reset RFC...OK\n\r\n"
              "Waiting for reboot of Reader...reconnected successful\n\r\n");
    // Five direct frames: activate, delete, the two uploads and the target reset.
    EXPECT_EQ(Heads(bench), (std::vector<std::string>{"02 00 0C 00 0F 01 01 00 00 00", "02 00 0C 00 0F 01 02 00 00 00",
                                                      "02 04 0C 00 0F 01 03 80 00 00", "02 01 E8 00 0F 01 03 00 00 00",
                                                      "02 00 0C 00 0F 01 04 00 00 00"}));
    const auto commands = bench.Commands();
    // The CPU reset must be followed directly by reader-info commands, with nothing between them.
    const auto reset = std::find(commands.begin(), commands.end(), NLDM_CMD_CPU_RESET);
    ASSERT_NE(reset, commands.end());
    EXPECT_EQ(*(reset + 1), NLDM_CMD_READER_INFO);
    // The last six characters of the shown text are "Ready\n".
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
    EXPECT_EQ(bench.PortTimeout(), 3000);
}

// Without rfcReset the procedure ends after the target reset: no CPU reset is sent, and only 0x0F
// commands appear.
TEST(FpgaW620_2, WithoutRfcResetEndsAfterTheReset) {
    FlashBench bench(FpgaReader(43), Port::Serial);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_FPGA, flashtest::Pattern(300));

    nlfl::UpdateFPGA_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, 0);
    for (int command : bench.Commands()) EXPECT_EQ(command, 0x0F);
    // The 40 characters are exactly the reset step line and "Ready\n".
    EXPECT_EQ(host.shown.substr(host.shown.size() - 40), "4. Step: Reset target memory...OK\nReady\n");
}

// A reader that does not answer after the CPU reset fails the wait, and the
// procedure still goes on to its end: the 1000 ms poll timeout gives way to
// the saved one on every port, and "Ready" does not follow the failure.
TEST(FpgaW620_2, ReaderThatStaysAwayAfterTheCpuResetStillReachesTheEnd) {
    // Repeated on each port, because the timeout is saved and restored for each one.
    for (Port port : {Port::Serial, Port::Tcp, Port::Usb}) {
        SCOPED_TRACE(flashtest::PortName(port));
        FlashBench bench(FpgaReader(43), port);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_FPGA, flashtest::Pattern(300)).rfcReset = true;
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.rebootNeverReturns = true; });
        // The timeout before the run, which must be in place again afterwards.
        const int timeout = bench.PortTimeout();
        const std::int64_t start = nlos::WallSeconds();

        nlfl::UpdateFPGA_ARL_W620_2(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT);
        EXPECT_TRUE(host.errorFlag);
        EXPECT_TRUE(
            host.log.ends_with("5. Step: Reset RFC...OK\n\r\n"
                               "Waiting for reboot of Reader...failed after 30s elapsed.\n\r\n"))
            << host.log;
        EXPECT_EQ(host.shown.find("Ready"), std::string::npos) << host.shown;
        EXPECT_EQ(bench.PortTimeout(), timeout);
        // The 30 s wait runs on the virtual clock, with 10 s of slack.
        EXPECT_GE(nlos::WallSeconds() - start, 30);
        EXPECT_LE(nlos::WallSeconds() - start, 40);
    }
}

// A 5-byte reset reply fails the reset step. A refused delete ends the procedure at step 2.
TEST(FpgaW620_2, ShortResetReplyAndStatusFailures) {
    {
        FlashBench bench(FpgaReader(43), Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_FPGA, flashtest::Pattern(300));
        // Only the reset sub-command's reply is cut to 5 bytes, and only while the scoped protocol
        // is installed.
        CutReply cut(NLDM_FWUPD_SUB_RESET, 5);
        nldm::ScopedHostProtocol scoped(cut);

        nlfl::UpdateFPGA_ARL_W620_2(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RESET);
        EXPECT_TRUE(host.errorFlag);
        // The expected dump is the first 6 + 5 × 3 = 21 characters of the dump of trace reply 4.
        const std::string dump = flashtest::DumpOfFlashReply(bench, 4).substr(0, 6 + 5 * 3);
        // The dump, and no error text line after it.
        EXPECT_EQ(host.log.substr(host.log.find("4. Step")),
                  "4. Step: Reset target memory...failed: too less receive chars (5)\n" + dump + "\r\n");
    }
    {
        // Second pattern: shown and logged, then the error text of the reply
        // length.
        FlashBench bench(FpgaReader(43), Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_FPGA, flashtest::Pattern(300));
        // The delete frame is refused with 0x22.
        bench.Sim().AddFault(Rule("status:22@cmd=0F,sub=02"));

        nlfl::UpdateFPGA_ARL_W620_2(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_DELETE_FLASH);
        EXPECT_EQ(host.log.substr(host.log.find("2. Step")),
                  "2. Step: Delete target memory...failed (status byte = 0x22)\n\r\nError text 8\r\n");
    }
}

// --- W620-1 ---

struct W620_1Fpga {
    // The constructor body runs after both members are built, so image already holds its 2000
    // bytes when the item is added.
    explicit W620_1Fpga(Port port = Port::Tcp) : bench(FpgaReader(44), port) {
        bench.Host().AddItem(NLDM_CTRL_FPGA, image, "1.9.0");
    }
    void Run() { nlfl::UpdateFPGA_ARL_W620_1(bench.Host()); }
    FlashBench bench;
    Bytes image = flashtest::Pattern(2000);
};

// The W620-1 sends an update-flash frame (sub 05) before the target reset. It then waits for the
// reboot and reads the configuration block. Status 0x10 there sets factoryDefault.
TEST(FpgaW620_1, FlashesResetsWaitsAndChecksTheConfiguration) {
    W620_1Fpga fpga;
    auto& host = fpga.bench.Host();
    // Block 1 answers 0x10, which the test expects to set the host's factoryDefault.
    fpga.bench.Sim().Configure([](nlsim::ReaderConfig& config) { config.confBlockStatus[1] = 0x10; });

    fpga.Run();

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_TRUE(host.factoryDefault);
    EXPECT_EQ(fpga.bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_FPGA), fpga.image);
    EXPECT_EQ(host.log.rfind("Firmware Update of RFC/FPGA from V05.06.07 to V1.9.0\n\r\n", 0), 0u);
    EXPECT_NE(host.log.find("4. Step: Update Flash......OK\n\r\n"
                            "5. Step: Reset target memory...OK\n\r\n"
                            "Waiting for reboot of Reader...\n\r\n"
                            "Reboot can take up to 60 seconds\n\r\n"
                            "reconnected successful\n\r\n"),
              std::string::npos)
        << host.log;
    // The configuration read is the last command sent.
    EXPECT_EQ(fpga.bench.Commands().back(), NLDM_CMD_READ_CONF_BLOCK);
    EXPECT_EQ(Heads(fpga.bench),
              (std::vector<std::string>{"02 00 0C 00 0F 01 01 00 00 00", "02 00 0C 00 0F 01 02 00 00 00",
                                        "02 04 0C 00 0F 01 03 80 00 00", "02 03 DC 00 0F 01 03 00 00 00",
                                        "02 00 0C 00 0F 01 05 00 00 00", "02 00 0C 00 0F 01 04 00 00 00"}));
}

TEST(FpgaW620_1, DeadlineByTheFilesAccItem) {
    struct Case {
        std::vector<std::string> accVersions;
        unsigned seconds;
    } cases[] = {{{"3.0.0"}, 180}, {{"3.0.0", "3.0.0"}, 60}, {{}, 60}, {{"2.9.0"}, 60}};
    for (const Case& c : cases) {
        W620_1Fpga fpga;
        auto& host = fpga.bench.Host();
        // These ACC items carry only a version and no image.
        for (const auto& version : c.accVersions) host.AddItem(NLDM_CTRL_ACC, {}, version);
        // The reader never returns, so each run waits out its full deadline.
        fpga.bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.rebootNeverReturns = true; });
        const std::int64_t start = nlos::WallSeconds();

        fpga.Run();

        const std::string seconds = std::to_string(c.seconds);
        EXPECT_NE(host.log.find("Reboot can take up to " + seconds + " seconds\n\r\nfailed after " + seconds +
                                "s elapsed.\n\r\n"),
                  std::string::npos)
            << host.log;
        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT);
        EXPECT_GE(nlos::WallSeconds() - start, c.seconds);
        // The run takes the whole deadline, with up to 8 s of slack.
        EXPECT_LE(nlos::WallSeconds() - start, c.seconds + 8);
    }
}

// A failed update-flash step still resets the target, waits for the reader
// and reads its configuration: the failure stays the outcome, a factory
// default is still noted, and "Ready" does not follow.
TEST(FpgaW620_1, FailedFlashStillResetsWaitsAndChecks) {
    W620_1Fpga fpga;
    auto& host = fpga.bench.Host();
    // Status 0x33 on the update-flash frame fails step 4.
    fpga.bench.Sim().AddFault(Rule("status:33@cmd=0F,sub=05"));
    fpga.bench.Sim().Configure([](nlsim::ReaderConfig& config) { config.confBlockStatus[1] = 0x10; });

    fpga.Run();

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_WAIT_FLASH);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_NE(host.log.find("4. Step: Update Flash......failed (status byte = 0x33)\n\r\n"
                            "5. Step: Reset target memory...OK\n\r\n"
                            "Waiting for reboot of Reader..."),
              std::string::npos)
        << host.log;
    // The reconnect still succeeds after the failed flash.
    EXPECT_TRUE(host.log.ends_with("reconnected successful\n\r\n")) << host.log;
    EXPECT_EQ(fpga.bench.Commands().back(), NLDM_CMD_READ_CONF_BLOCK);
    EXPECT_TRUE(host.factoryDefault);
    EXPECT_EQ(host.shown.find("Ready"), std::string::npos);
}

// A cancel while the target flashes ends only the busy loop: the reset, the
// reboot wait and the configuration read still follow, and the cancel is the
// outcome (never "Ready").
TEST(FpgaW620_1, CancelDuringTheFlashStillResetsWaitsAndChecks) {
    W620_1Fpga fpga;
    auto& host = fpga.bench.Host();
    // Five busy replies are planned, but the cancel set on the first one ends the loop after a
    // single tick.
    fpga.bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.updateFlashBusy = 5; });
    fpga.bench.Sim().Configure([](nlsim::ReaderConfig& config) { config.confBlockStatus[1] = 0x10; });
    // The user cancels while the target is busy flashing.
    host.onBusy = [&] { host.cancel = true; };

    fpga.Run();

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_USER_CANCEL);
    EXPECT_FALSE(host.errorFlag);
    const auto subs = Heads(fpga.bench);
    // The target reset frame is still sent after the cancel.
    EXPECT_NE(std::find(subs.begin(), subs.end(), "02 00 0C 00 0F 01 04 00 00 00"), subs.end());  // the reset
    // The log drops everything after a cancel; the shown lines tell.
    EXPECT_NE(host.shown.find("\t+\n5. Step: Reset target memory...OK\nWaiting for reboot of Reader...\n"),
              std::string::npos)
        << host.shown;
    // The cancel is shown as a failure only after the reconnect.
    EXPECT_NE(host.shown.find("reconnected successful\nfailed (error code = "), std::string::npos) << host.shown;
    EXPECT_EQ(fpga.bench.Commands().back(), NLDM_CMD_READ_CONF_BLOCK);
    EXPECT_TRUE(host.factoryDefault);
    EXPECT_EQ(host.shown.find("Ready"), std::string::npos);
    // The port timeout is back at 3000 after the cancelled run.
    EXPECT_EQ(fpga.bench.PortTimeout(), 3000);
}

// --- keyboard ---

nlsim::ReaderConfig KeyboardReader() {
    // A keyboard controller at version 4.5 on reader type 84.
    nlsim::ReaderConfig config = nlsim::DefaultConfig(84);
    nlsim::SetControllerVersion(config, "keyboard", {4, 5});
    return config;
}

// 1000 bytes at 256-byte packets give four packages: 256, 256, 256 and 232. The file's version
// 6.7.8 shows as V6.7, and no reboot wait follows the reset.
TEST(KeyboardSfd35, SmallPackagesAndNoReboot) {
    FlashBench bench(KeyboardReader(), Port::Serial);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(1000);
    host.AddItem(NLDM_CTRL_KB, image, "6.7.8");

    nlfl::UpdateKB_SFD35(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_KB), image);
    EXPECT_EQ(host.log,
              "Firmware Update of Keyboard Controller from V4.5 to V6.7\n\r\n"
              "1. Step: Activate File Upload...OK\n\r\n"
              "Packet length responded from reader is: 256\r\n"
              "Max. Timeout responded from reader is: 2000ms\r\n"
              "2. Step: Delete Flash...OK\n\r\n"
              "3. Step: Upload and flash Data...\r\n"
              "Upload Package 1...OK\r\n"
              "Upload Package 2...OK\r\n"
              "Upload Package 3...OK\r\n"
              "Upload Package 4...OK\r\n"
              "4. Step: Reset keyboard controller...OK\n\r\n");
    // Byte six of each frame reads 05, where the FPGA frames have 01. Three full packages are
    // followed by the shorter last one.
    EXPECT_EQ(Heads(bench), (std::vector<std::string>{"02 00 0C 00 0F 05 01 00 00 00", "02 00 0C 00 0F 05 02 00 00 00",
                                                      "02 01 0C 00 0F 05 03 80 00 00", "02 01 0C 00 0F 05 03 80 00 00",
                                                      "02 01 0C 00 0F 05 03 80 00 00", "02 00 F4 00 0F 05 03 00 00 00",
                                                      "02 00 0C 00 0F 05 04 00 00 00"}));
    // The run ends with "Ready\n" on a serial port, with no reboot wait.
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
}

// 257 is refused: one above the 256 that the good run above is granted. A 0x18 status with a
// trailing byte reports that byte as the keyboard or bootloader error code.
TEST(KeyboardSfd35, Failures) {
    struct Case {
        const char* name;
        int packetLength;
        const char* fault;
        int code;
        // The expected end of the log, compared from the failing step to the end.
        std::string tail;  // the log from the failing step on
    } cases[] = {
        {"oversized", 257, "", NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "OK\n\r\nPacket length (257) is oversized\n\r\n"},
        {"upload 0x18", 256, "status:18+03@cmd=0F,sub=03,nth=2", NLDM_FWUPD_ERR_UPLOAD,
         "Upload Package 2...failed (status byte = 0x18, keyboard controller error code = 3)\n\r\n"},
        {"reset 0x18", 256, "status:18+09@cmd=0F,sub=04", NLDM_FWUPD_ERR_RESET,
         "4. Step: Reset keyboard controller...failed (status byte = 0x18, bootloader error code = 9)\n\r\n"
         "Error text 9\r\n"},
        {"reset status", 256, "status:44@cmd=0F,sub=04", NLDM_FWUPD_ERR_RESET,
         "4. Step: Reset keyboard controller...failed (status byte = 0x44)\n\r\nError text 8\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(KeyboardReader(), Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_KB, flashtest::Pattern(600), "6.7.8");
        bench.Sim().Configure([&](nlsim::ReaderConfig& config) {
            config.flash[NLDM_FWUPD_TARGET_KB].packetLength = static_cast<std::uint16_t>(c.packetLength);
        });
        // The oversized row has an empty fault string and adds no rule.
        if (*c.fault) bench.Sim().AddFault(Rule(c.fault));

        nlfl::UpdateKB_SFD35(host);

        EXPECT_EQ(host.lastError, c.code);
        EXPECT_TRUE(host.errorFlag);
        // The assert keeps the size subtraction below from wrapping when the log is shorter than
        // the tail.
        ASSERT_GE(host.log.size(), c.tail.size());
        EXPECT_EQ(host.log.substr(host.log.size() - c.tail.size()), c.tail) << host.log;
    }
}

}  // namespace
