// The failure paths of the flash-loader steps, told on UpdateACC: each with
// its texts in the log, its code, the error flag and the port settings
// restored.
#include <gtest/gtest.h>

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;

// Reader type every Acc bench is built with; the lookup test below builds its W620-2 FPGA and ACC
// benches with the same value.
constexpr std::uint32_t kType = 43;
// The log up to the first step's result, with no line end, so each test appends only the outcome
// it expects from that step.
constexpr char kHead[] =
    "Firmware Update of ACC from V0.0.0 to V2.0.0\n\r\n"
    "1. Step: Activate File Upload...";
// The log after a good activate step that granted 1024-byte packets and a 2000 ms timeout, up to
// the upload step; later failures are appended to it.
constexpr char kNegotiated[] =
    "OK\n\r\n"
    "Packet length responded from reader is: 1024\r\n"
    "Max. Timeout responded from reader is: 2000ms\r\n"
    "2. Step: Upload Data...\r\n";

// Bench holding one ACC item with a patterned image. Run drives the ACC procedure on that host,
// and Subs lets a test see how far the procedure got.
struct Acc {
    // With 1024-byte packets the default 2500 bytes go out as three packages (1024, 1024, 452),
    // which is why the no-reply case below can fail at package 3.
    explicit Acc(Port port = Port::Tcp, std::size_t imageSize = 2500) : bench(kType, port) {
        image = flashtest::Pattern(imageSize);
        bench.Host().AddItem(NLDM_CTRL_ACC, image);
    }
    void Run() { nlfl::UpdateACC(bench.Host()); }
    // Host() is not const on FlashBench, so the const accessor casts; the log is returned as a
    // copy.
    std::string Log() const { return const_cast<FlashBench&>(bench).Host().log; }
    flashtest::RecordingHost& Host() { return bench.Host(); }
    // Sub-commands of the 0x0F frames only, in trace order; {1, 3, 3}, for example, is an activate
    // followed by two upload packages.
    std::vector<int> Subs() {
        std::vector<int> subs;
        for (const auto& e : bench.Trace()) {
            if (e.command == 0x0F) subs.push_back(e.sub);
        }
        return subs;
    }

    FlashBench bench;
    Bytes image;
};

// A serial port clamps a granted length above 1024 to 1024, the other ports keep what was granted,
// and both 32001 and 0 are refused as oversized.
TEST(FlashNegotiation, LimitAndSerialClamp) {
    struct Case {
        Port port;
        int granted;
        int used;  // 0: refused
    } cases[] = {
        {Port::Serial, 32000, 1024}, {Port::Tcp, 32000, 32000}, {Port::Usb, 4096, 4096},
        {Port::Serial, 512, 512},    {Port::Tcp, 32001, 0},     {Port::Serial, 0, 0},
    };
    for (const Case& c : cases) {
        // Names the port and granted length, so a failure shows which row broke.
        SCOPED_TRACE(std::string(flashtest::PortName(c.port)) + " " + std::to_string(c.granted));
        // A 40000-byte image gives several packages for every row: 40 at 1024, 2 at 32000, 10 at
        // 4096, 79 at 512.
        Acc acc(c.port, 40000);
        acc.bench.Sim().Configure([&](nlsim::ReaderConfig& config) {
            // The cast to uint16 keeps 32001 intact, because it is below 65536.
            config.flash[NLDM_FWUPD_TARGET_ACC].packetLength = static_cast<std::uint16_t>(c.granted);
        });
        acc.Run();
        if (c.used == 0) {
            EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
            EXPECT_TRUE(acc.Host().errorFlag);
            // The activate frame itself is answered OK; the refusal follows once the granted
            // length has been read.
            EXPECT_EQ(acc.Log(), std::string(kHead) + "OK\n\r\nPacket length (" + std::to_string(c.granted) +
                                     ") is oversized\n\r\n");
            // After a refusal no upload frame follows the activate.
            EXPECT_EQ(acc.Subs(), std::vector<int>{1});
            continue;
        }
        EXPECT_EQ(acc.Host().lastError, 0);
        // The host keeps the length that was used, not the one that was granted, so a serial port
        // at 32000 shows 1024.
        EXPECT_EQ(acc.Host().packetLength, c.used);
        EXPECT_NE(acc.Log().find("Packet length responded from reader is: " + std::to_string(c.used) + "\r\n"),
                  std::string::npos);
        const auto received = acc.bench.Sim().ReceivedImages();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].image, acc.image);
        // Ceiling division: (40000 + 1024 - 1) / 1024 = 40 packages.
        EXPECT_EQ(received[0].packages, (40000u + c.used - 1) / c.used);
    }
}

// An activate reply of 11 bytes, one below the 12 a good reply has, fails the step, and the reply
// is dumped into the log.
TEST(FlashActivate, ShortReplyIsDumped) {
    Acc acc;
    acc.bench.Sim().AddFault(Rule("short:3@cmd=0F,sub=01"));
    acc.Run();
    EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
    EXPECT_TRUE(acc.Host().errorFlag);
    // Shown with its line end, then the dump is added to the same buffer.
    EXPECT_EQ(acc.Log(), std::string(kHead) + "failed: too less chars received (11)\n" +
                             flashtest::DumpOfFlashReply(acc.bench, 1) + "\r\n");
    // The short reply is the last thing in the trace, so nothing is sent after it.
    EXPECT_EQ(acc.bench.Trace().back().reply.size(), 11u);
}

TEST(FlashActivate, TwelveBytesAreEnough) {
    Acc acc;
    acc.Run();
    // In a fault-free run, trace entry 1 carries a 12-byte reply, and that length is accepted.
    EXPECT_EQ(acc.bench.Trace()[1].reply.size(), 12u);
    EXPECT_EQ(acc.Host().lastError, 0);
}

TEST(FlashActivate, StatusAndNoReply) {
    {
        Acc acc;
        // A 0x05 status with extra data after it: only the status byte appears in the log.
        acc.bench.Sim().AddFault(Rule("status:05+0400012C@cmd=0F,sub=01"));
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
        // The code first, then logged and shown from the same buffer.
        EXPECT_EQ(acc.Log(), std::string(kHead) + "failed (status byte = 0x05)\r\n");
        // The shown text carries one more "\n" than the logged line.
        EXPECT_NE(acc.Host().shown.find("failed (status byte = 0x05)\r\n\n"), std::string::npos);
    }
    {
        Acc acc;
        // With no reply at all, the log gets a bare "failed" line, followed by the error text of
        // the library's result.
        acc.bench.Sim().AddFault(Rule("drop@cmd=0F,sub=01"));
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
        EXPECT_TRUE(acc.Host().errorFlag);
        const std::string log = acc.Log();
        // rfind at position 0 tests for a prefix; the text after "Error text -" depends on the
        // library's error code.
        ASSERT_EQ(log.rfind(std::string(kHead) + "failed\n\r\nError text -", 0), 0u) << log;
        EXPECT_EQ(acc.Subs(), std::vector<int>{1});
    }
}

TEST(FlashUpload, FailedPackageEndsTheProcedure) {
    {
        Acc acc;
        // The second upload package is refused with 0x07. The drop rule on sub 5 must never fire,
        // because no update-flash frame should follow.
        acc.bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,nth=2"));
        acc.bench.Sim().AddFault(Rule("drop@cmd=0F,sub=05"));
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_UPLOAD);
        EXPECT_TRUE(acc.Host().errorFlag);
        EXPECT_EQ(acc.Log(), std::string(kHead) + kNegotiated +
                                 "Upload Package 1...OK\r\n"
                                 "Upload Package 2...failed (status byte = 0x07)\r\n");
        // Only the activate and the two upload frames were sent, and the third package never went
        // out.
        EXPECT_EQ(acc.Subs(), (std::vector<int>{1, 3, 3}));
        // The port timeout is back at 3000 after the failure.
        EXPECT_EQ(acc.bench.PortTimeout(), 3000);
    }
    Acc noReply;
    // The third package gets no reply. The retries are logged as "failed 0. time ...", and the
    // final failure follows.
    noReply.bench.Sim().AddFault(Rule("drop@cmd=0F,sub=03,nth=3"));
    noReply.Run();
    const std::string log = noReply.Log();
    const std::size_t third = log.find("Upload Package 3...failed 0. time (error code = -");
    ASSERT_NE(third, std::string::npos) << log;
    // The final failure line is searched only after the first retry line.
    EXPECT_NE(log.find(")\r\nfailed (error code = -", third), std::string::npos) << log;
    EXPECT_EQ(noReply.Host().lastError, NLDM_FWUPD_ERR_UPLOAD);
}

// Cancelling at package 2 ends the upload: the error flag stays clear, and no reset or
// update-flash frame is sent.
TEST(FlashUpload, CancelRestoresTheSettingsAndSendsNoReset) {
    Acc acc;
    auto& host = acc.Host();
    // LOGPROT is set to "1" before the run, so the check below proves the procedure puts it back.
    nldm::HostProtocol().NLARL_SetReaderPara(host.reader.GetReaderHnd(), "LOGPROT", "1");
    host.onProgress = [&](int package) {
        // onProgress reports the package number; setting cancel at 2 stops the loop before the
        // third package.
        if (package == 2) host.cancel = true;
    };
    acc.Run();
    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_USER_CANCEL);
    EXPECT_FALSE(host.errorFlag);
    EXPECT_EQ(acc.bench.ReaderPara("LOGPROT"), "1");
    EXPECT_EQ(acc.bench.PortTimeout(), 3000);
    EXPECT_EQ(acc.Subs(), (std::vector<int>{1, 3, 3}));
    // The message of the last transfer result (the 8 bytes of its reply);
    // the log takes nothing after a cancel.
    EXPECT_NE(host.shown.find("2. Step: Upload Data...failed (error code = 8 - "), std::string::npos) << host.shown;
    // Nothing with "failed" reaches the log; only the shown text reports the cancel.
    EXPECT_EQ(acc.Log().find("failed"), std::string::npos);
}

// 43 busy replies before done. On the virtual clock this takes at least 43 s, and the shown ticks
// wrap after 42.
TEST(FlashUpdate, BusyTicksThenDone) {
    Acc acc;
    acc.bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.updateFlashBusy = 43; });
    const std::int64_t start = nlos::WallSeconds();
    acc.Run();
    EXPECT_EQ(acc.Host().lastError, 0);
    const std::string ticks42(42, '+');
    EXPECT_NE(acc.Host().shown.find("3. Step: Update Flash...\n\t" + ticks42 + "\n\t+...OK\n"), std::string::npos)
        << acc.Host().shown;
    // The log takes only the step text and "OK", with no ticks.
    EXPECT_NE(acc.Log().find("3. Step: Update Flash......OK\n\r\n"), std::string::npos);
    EXPECT_GE(nlos::WallSeconds() - start, 43);
}

// A target that stays busy is given up after 180 polls at the default 2000 ms timeout. No reset
// follows, and the port timeout is restored.
TEST(FlashUpdate, BusyForEverIsBounded) {
    Acc acc;
    acc.bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.updateFlashBusy = -1; });
    acc.Run();
    EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_WAIT_FLASH);
    EXPECT_TRUE(acc.Host().errorFlag);
    EXPECT_NE(acc.Log().find("3. Step: Update Flash......failed (still busy after 180 polls)\n\r\n"), std::string::npos)
        << acc.Log();
    // The last frame sent is an update-flash poll, never the reset.
    EXPECT_EQ(acc.Subs().back(), 5);
    EXPECT_EQ(acc.bench.PortTimeout(), 3000);
}

TEST(FlashUpdate, BusyBoundScalesWithTheAnnouncedTimeoutUpToTenMinutes) {
    struct Case {
        std::uint16_t timeoutMs;
        // Each row pairs an announced timeout with the poll count the log must state. The count
        // rises from 180 at 2000 ms and stays at 600 from 9500 ms up to 65535.
        int polls;
    } cases[] = {{2000, 180}, {4000, 240}, {9500, 600}, {65535, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeoutMs);
        Acc acc;
        // Sets the timeout that table entry 0x02 announces in the simulated activate reply.
        acc.bench.Sim().Configure([&](nlsim::ReaderConfig& config) { config.flash[0x02].timeoutMs = c.timeoutMs; });
        acc.bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.updateFlashBusy = -1; });
        const std::int64_t start = nlos::WallSeconds();
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_WAIT_FLASH);
        EXPECT_NE(acc.Log().find("failed (still busy after " + std::to_string(c.polls) + " polls)"), std::string::npos)
            << acc.Log();
        // One second between polls, in virtual time.
        const std::int64_t took = nlos::WallSeconds() - start;
        EXPECT_GE(took, c.polls);
        // Allows up to 15 s beyond one second per poll.
        EXPECT_LE(took, c.polls + 15);
    }
}

// Replies carrying status 0x94, whether empty or full of text, are also bounded at 180.
TEST(FlashUpdate, TextForEverIsBounded) {
    // Text replies without text, and text replies once the text is full.
    for (const std::string& data : {std::string(), std::string(8000, '4')}) {
        // Shows the piece size in bytes: 8000 hex digits are 4000 bytes.
        SCOPED_TRACE(data.size() / 2);
        Acc acc;
        // Matches every update-flash frame with status 0x94, either bare or followed by 8000 hex
        // digits.
        acc.bench.Sim().AddFault(Rule("status:94" + (data.empty() ? "" : "+" + data) + "@cmd=0F,sub=05,times=all"));
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_WAIT_FLASH);
        EXPECT_TRUE(acc.Host().errorFlag);
        EXPECT_NE(acc.Log().find("3. Step: Update Flash......failed (still sending text after 180 replies)\n\r\n"),
                  std::string::npos);
        // Four pieces of 4000 bytes fit in the text before the idle replies.
        const auto subs = acc.Subs();
        EXPECT_EQ(std::count(subs.begin(), subs.end(), 5), data.empty() ? 180 : 184);
        EXPECT_EQ(subs.back(), 5);
        EXPECT_EQ(acc.bench.PortTimeout(), 3000);
    }
}

// Each "\r\n" in the flash loader's text becomes "\n" in the log. The 5000-byte line checks that a
// long line is kept whole.
TEST(FlashUpdate, FlashLoaderTextIsJoinedAtCarriageReturns) {
    Acc acc;
    const std::string filler(5000, 'x');
    acc.bench.Sim().Configure(
        [&](nlsim::ReaderConfig& config) { config.flashText = "\r\nline1" + filler + "\r\nline2\r\n"; });
    acc.Run();
    EXPECT_EQ(acc.Host().lastError, 0);
    // The text sits between the step's "OK\n\r\n" and the usual "\n\r\n" line end before step 4.
    EXPECT_NE(acc.Log().find("3. Step: Update Flash......OK\n\r\n\nline1" + filler + "\nline2\n\n\r\n4. Step"),
              std::string::npos);
}

TEST(FlashUpdate, OtherStatusAndNoReply) {
    {
        Acc acc;
        // Any other status on an update-flash poll fails the step at once and reports that status.
        acc.bench.Sim().AddFault(Rule("status:33@cmd=0F,sub=05"));
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_WAIT_FLASH);
        EXPECT_NE(acc.Log().find("3. Step: Update Flash......failed (status byte = 0x33)\n\r\n"), std::string::npos);
        EXPECT_EQ(acc.Subs().back(), 5);
    }
    Acc noReply;
    // Three dropped polls. These retries count from 1, where the upload retries above count from
    // 0.
    noReply.bench.Sim().AddFault(Rule("drop@cmd=0F,sub=05,times=3"));
    noReply.Run();
    EXPECT_EQ(noReply.Host().lastError, NLDM_FWUPD_ERR_WAIT_FLASH);
    const std::string log = noReply.Log();
    EXPECT_NE(log.find("3. Step: Update Flash...failed 1. time (error code = -"), std::string::npos) << log;
    EXPECT_NE(log.find("failed 3. time (error code = -"), std::string::npos) << log;
    // The last failure is shown, not logged.
    EXPECT_EQ(log.find("failed (error code = "), std::string::npos) << log;
}

TEST(FlashUpdate, ReplyWithoutStatusIsNotDone) {
    // The target is still flashing, but the library hands back 5 bytes: no
    // status byte, so nothing says the flash is done.
    Acc acc;
    acc.bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.updateFlashBusy = 3; });
    // The cut reply applies to the update-flash sub-command only, and only while the scoped
    // protocol is installed.
    flashtest::CutReply cut(NLDM_FWUPD_SUB_UPDATE_FLASH, 5);
    // The scoped object installs the cut library for the rest of the test.
    nldm::ScopedHostProtocol scoped(cut);
    acc.Run();
    EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_WAIT_FLASH);
    EXPECT_TRUE(acc.Host().errorFlag);
    EXPECT_NE(acc.Log().find("3. Step: Update Flash......failed: too less chars received (5)\n\r\n"), std::string::npos)
        << acc.Log();
    EXPECT_EQ(acc.Subs().back(), 5);  // no reset
    // No "Ready" is shown after a failure.
    EXPECT_EQ(acc.Host().shown.find("Ready"), std::string::npos);
    EXPECT_EQ(acc.bench.PortTimeout(), 3000);
}

// A failed reset still restores the port timeout, and no "Ready" follows.
TEST(FlashReset, Failures) {
    {
        Acc acc;
        // A 0x05 status on the reset frame is reported with that status byte and fails the reset
        // step.
        acc.bench.Sim().AddFault(Rule("status:05@cmd=0F,sub=04"));
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_RESET);
        EXPECT_NE(acc.Log().find("4. Step: Reset ACC...failed (status byte = 0x05)\r\n"), std::string::npos);
        EXPECT_EQ(acc.bench.PortTimeout(), 3000);
    }
    {
        Acc acc;
        // A reset frame with no reply.
        acc.bench.Sim().AddFault(Rule("drop@cmd=0F,sub=04"));
        acc.Run();
        EXPECT_EQ(acc.Host().lastError, NLDM_FWUPD_ERR_RESET);
        // No "failed" line: the error text stands behind the step text.
        EXPECT_NE(acc.Log().find("4. Step: Reset ACC...Error text -"), std::string::npos) << acc.Log();
        EXPECT_EQ(acc.Host().shown.find("Ready"), std::string::npos);
    }
}

}  // namespace

namespace {

// Each procedure refuses an item whose image is empty before any frame goes out, even with
// rfcReset and waitForReboot set.
TEST(FlashLookup, EmptyImageIsRefusedBeforeAnythingIsSent) {
    // A partitioned item handed to a procedure that sends one image has no
    // image either.
    struct Case {
        const char* name;
        std::uint32_t type;
        int code;
        void (*run)(FwUpdFlashHost&);
        bool partitioned;
    } cases[] = {
        {"FPGA W620-2", 43, NLDM_CTRL_FPGA, nlfl::UpdateFPGA_ARL_W620_2, false},
        {"FPGA W620-1", 44, NLDM_CTRL_FPGA, nlfl::UpdateFPGA_ARL_W620_1, false},
        {"keyboard", 84, NLDM_CTRL_KB, nlfl::UpdateKB_SFD35, false},
        {"ACC", 43, NLDM_CTRL_ACC, nlfl::UpdateACC, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(c.type, Port::Tcp);
        auto& host = bench.Host();
        // The item is added with an empty image.
        auto& item = host.AddItem(c.code, {});
        if (c.partitioned) {
            item.partitioned = true;
            // For the ACC, data in partition 1 does not count as the image.
            item.partitionData[1] = flashtest::Pattern(100);
            item.partitionDataSize[1] = 100;
        }
        // These two flags would lead to an RFC reset and a reboot wait if the procedure went on.
        item.rfcReset = true;
        host.waitForReboot = true;

        c.run(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_FILE_INCOMPLETE);
        EXPECT_TRUE(host.errorFlag);
        // The refusal is the whole log: no heading line comes before it.
        EXPECT_EQ(host.log, "Firmware image is empty\n\r\n");
        // An empty trace means not even the activate frame was sent.
        EXPECT_TRUE(bench.Trace().empty());
    }
}

}  // namespace
