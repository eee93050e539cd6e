// The bootloader procedures against the simulated reader on the virtual
// clock: each member installs its image on a port, the packet limits and
// clamps, the bootloader-running check, the activate forms, the H40
// whole-transfer retry with its TCP renewal, and the window shown while an
// H40 reboots.
#include <gtest/gtest.h>

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_bootloader.h"
#include "platform/os/clock.h"
#include "tests/fwupdate/support/flash_rfc_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;
using rfctest::Story;

using Procedure = void (*)(FwUpdFlashHost&);

// kBl is the bootloader flash target that every procedure in this file writes.
constexpr std::uint8_t kBl = NLDM_FWUPD_TARGET_BL;

// The reader grants packetLength for uploads and a 300 ms flash timeout. The H40 test expects half
// of this timeout while sending.
nlsim::ReaderConfig BlReader(std::uint32_t type, std::uint16_t packetLength = 256) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    config.flash[kBl].packetLength = packetLength;
    config.flash[kBl].timeoutMs = 300;
    return config;
}

// The first upload frame's head: up to and with the bytes 8-9.
std::string UploadHead(FlashBench& bench) {
    // Only upload entries (sub-command 0x03) are considered. The function returns an empty string
    // when none was sent, so a missing upload fails the comparison.
    const auto entries = bench.FlashEntries(0x03);
    if (entries.empty()) return "";
    // Only the first 10 request bytes are kept: the frame head, with bytes 8-9 as its last two.
    return flashtest::Hex(Bytes(entries.front().request.begin(), entries.front().request.begin() + 10));
}

// Each row pairs a bootloader procedure with a reader type and a port. It also holds the head of
// the first upload frame and the trace expected after the reset frame.
struct MemberCase {
    const char* name;
    Procedure run;
    std::uint32_t type;
    Port port;
    const char* uploadHead;  // the first upload frame up to bytes 8-9
    const char* afterReset;  // what the reader saw after the reset frame
};

class BlMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(BlMember, InstallsTheImageOnItsPort) {
    const MemberCase& c = GetParam();
    FlashBench bench(BlReader(c.type), c.port);
    auto& host = bench.Host();
    // The 600-byte image is longer than the 256-byte packets that BlReader grants by default, so
    // it is sent in more than one package.
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_BL, image);
    // The simulator is told which image to expect for the bootloader target. ReceivedImageOf then
    // returns what actually arrived.
    bench.Sim().ExpectImage(kBl, image);
    const int timeout = bench.PortTimeout();

    c.run(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_FALSE(host.errorFlag);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(kBl), image);
    // The port timeout changed during the transfer must be back at its value from before the run.
    EXPECT_EQ(bench.PortTimeout(), timeout);
    EXPECT_NE(host.log.find("reconnected successful\n\r\n"), std::string::npos) << host.log;
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
    // With revision and assembly bytes left at their defaults, every member starts with the short
    // ten-byte activate frame.
    EXPECT_EQ(bench.FlashFrames().front(), "02 00 0C 00 0F 04 01 00 00 00");
    EXPECT_EQ(UploadHead(bench), c.uploadHead);
    const std::string story = Story(bench);
    // The test keeps what follows the last "0F/04 | " entry of the story, the reset frame; the 8
    // is the length of that marker. This remainder is the reconnect behaviour of each row.
    const std::string afterReset = story.substr(story.rfind("0F/04 | ") + 8);
    EXPECT_EQ(afterReset, c.afterReset) << story;
}

// The rows differ in bytes 8-9 of the upload head: SFD29 and H40 send 00 01 and the others 00 00.
// Serial rows are polled with 0x52, and USB rows of SFD29 and H40 close and reopen the port. The
// test name is taken from the row's name.
INSTANTIATE_TEST_SUITE_P(
    Members, BlMember,
    ::testing::Values(
        // Only a TCP/IP reader is waited for after the reset.
        MemberCase{"Sfd35Tcp", &nlfl::UpdateBL_SFD35, 84, Port::Tcp, "02 01 0C 00 0F 04 03 80 00 00",
                   "restart for 3000 ms | tcp closed | back (normal) | tcp connected | "},
        MemberCase{"Sfd35Usb", &nlfl::UpdateBL_SFD35, 100, Port::Usb, "02 01 0C 00 0F 04 03 80 00 00",
                   "restart for 3000 ms | "},
        MemberCase{"Sfd29Serial", &nlfl::UpdateBL_SFD29, 89, Port::Serial, "02 01 0C 00 0F 04 03 80 00 01",
                   "restart for 3000 ms | back (normal) | 52 | "},
        MemberCase{"Sfd29Usb", &nlfl::UpdateBL_SFD29, 140, Port::Usb, "02 01 0C 00 0F 04 03 80 00 01",
                   "restart for 3000 ms | usb closed | back (normal) | usb opened | "},
        MemberCase{"W620_2Tcp", &nlfl::UpdateBL_ARL_W620_2, 43, Port::Tcp, "02 01 0C 00 0F 04 03 80 00 00",
                   "restart for 3000 ms | tcp closed | back (normal) | tcp connected | "},
        MemberCase{"W410Serial", &nlfl::UpdateBL_ARL_W410, 45, Port::Serial, "02 01 0C 00 0F 04 03 80 00 00",
                   "restart for 3000 ms | back (normal) | 52 | "},
        MemberCase{"H40Usb", &nlfl::UpdateBL_ARL_H40, 64, Port::Usb, "02 01 0C 00 0F 04 03 80 00 01",
                   "restart for 3000 ms | usb closed | back (normal) | usb opened | "}),
    [](const auto& test) { return std::string(test.param.name); });

struct LimitCase {
    const char* name;
    Procedure run;
    std::uint32_t type;
    // limit is the largest packet length that the procedure accepts from the reader.
    int limit;
};

TEST(BlLimits, TheLimitIsTakenOneMoreIsRefusedBeforeTheErase) {
    const LimitCase cases[] = {{"SFD35", &nlfl::UpdateBL_SFD35, 84, 256},
                               {"SFD29", &nlfl::UpdateBL_SFD29, 89, 256},
                               {"W620_2", &nlfl::UpdateBL_ARL_W620_2, 43, 32000},
                               {"W410", &nlfl::UpdateBL_ARL_W410, 45, 4000},
                               {"H40", &nlfl::UpdateBL_ARL_H40, 64, 4000}};
    for (const LimitCase& c : cases) {
        // Each member is run once with the reader granting exactly the limit and once with it
        // granting one more.
        for (const int length : {c.limit, c.limit + 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << length);
            FlashBench bench(BlReader(c.type, static_cast<std::uint16_t>(length)), Port::Tcp);
            auto& host = bench.Host();
            // The image is limit + 10 bytes, so at the limit it takes one full package and one of
            // 10 bytes. Two upload entries are expected.
            const Bytes image = flashtest::Pattern(static_cast<std::size_t>(c.limit) + 10);
            host.AddItem(NLDM_CTRL_BL, image);

            c.run(host);

            if (length == c.limit) {
                EXPECT_EQ(host.lastError, 0) << host.log;
                EXPECT_EQ(bench.Sim().ReceivedImageOf(kBl), image);
                EXPECT_EQ(bench.FlashEntries(0x03).size(), 2u);
            } else {
                EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
                EXPECT_TRUE(host.errorFlag);
                EXPECT_NE(host.log.find("Packet length (" + std::to_string(length) + ") is oversized"),
                          std::string::npos);
                // An oversized grant is refused before the erase (sub-command 0x02) is sent.
                EXPECT_TRUE(bench.FlashEntries(0x02).empty());
            }
        }
    }
}

TEST(BlLimits, SerialClampsOfW620_2AndSfd29) {
    struct Case {
        Procedure run;
        std::uint32_t type;
        std::uint16_t granted;
        int used;
    };
    // Over a serial port, W620_2 clamps a 4000-byte grant to 1024, while over TCP it accepts up to
    // 32000. SFD29 keeps its 256-byte grant. The 2500-byte image thus takes three packages on
    // W620_2 and ten on SFD29.
    const Case cases[] = {{&nlfl::UpdateBL_ARL_W620_2, 43, 4000, 1024}, {&nlfl::UpdateBL_SFD29, 89, 256, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        FlashBench bench(BlReader(c.type, c.granted), Port::Serial);
        auto& host = bench.Host();
        const Bytes image = flashtest::Pattern(2500);
        host.AddItem(NLDM_CTRL_BL, image);

        c.run(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        // The logged packet length is the clamped one, not the one the reader granted.
        EXPECT_NE(host.log.find("Packet length responded from reader is: " + std::to_string(c.used) + "\r\n"),
                  std::string::npos)
            << host.log;
        const auto uploads = bench.FlashEntries(0x03);
        ASSERT_FALSE(uploads.empty());
        // Head (10) + data + checksum (2).
        EXPECT_EQ(uploads.front().request.size(), static_cast<std::size_t>(c.used) + 12);
        EXPECT_EQ(bench.Sim().ReceivedImageOf(kBl), image);
    }
}

TEST(BlSfd35, ARunningBootloaderIsLeftAloneAndLogged) {
    nlsim::ReaderConfig config = BlReader(84);
    // Byte 1 of the configuration block status set to 0x80 marks the bootloader as already
    // running.
    config.confBlockStatus[1] = 0x80;
    FlashBench bench(config, Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_BL, flashtest::Pattern(600));
    const int timeout = bench.PortTimeout();

    nlfl::UpdateBL_SFD35(host);

    EXPECT_EQ(host.log, "Start Bootloader V2.0.0\n\r\nBootloader is running.\n\r\n");
    // The procedure leaves lastError at the value it had before the run.
    EXPECT_EQ(host.lastError, 12345) << "the last error keeps its value";
    EXPECT_FALSE(host.errorFlag);
    EXPECT_TRUE(bench.FlashFrames().empty());
    EXPECT_EQ(bench.PortTimeout(), timeout);
    // A single command, 0x80, reaches the reader, and nothing is flashed.
    EXPECT_EQ(bench.Commands(), (std::vector<int>{0x80}));
}

TEST(BlActivate, RevisionAndAssemblyGoIntoTheElevenByteForm) {
    struct Case {
        Procedure run;
        std::uint32_t type;
        std::uint8_t revision, assembly;
        const char* activate;
    };
    // The assembly byte carries the high byte of the reader type in the
    // simulator, so these readers show a revision only.
    const Case cases[] = {
        {&nlfl::UpdateBL_ARL_W410, 77, 0, 0, "02 00 0C 00 0F 04 01 00 00 00"},
        {&nlfl::UpdateBL_ARL_W410, 77, 2, 0, "02 00 0D 00 0F 04 01 01 03 02 00"},
        // Only type 77 of the family tells its loader.
        {&nlfl::UpdateBL_ARL_W410, 45, 2, 0, "02 00 0C 00 0F 04 01 00 00 00"},
        {&nlfl::UpdateBL_ARL_H40, 64, 3, 0, "02 00 0D 00 0F 04 01 01 03 03 00"},
        {&nlfl::UpdateBL_ARL_H40, 64, 0, 0, "02 00 0C 00 0F 04 01 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << int(c.revision) << "/" << int(c.assembly));
        nlsim::ReaderConfig config = BlReader(c.type);
        // Bytes 13 and 14 of info block 0x00 hold the revision and assembly. A non-zero revision
        // switches the activate frame to the eleven-byte form with length byte 0x0D, carrying the
        // revision as its second-to-last byte.
        config.info[0x00][13] = c.revision;
        config.info[0x00][14] = c.assembly;
        FlashBench bench(config, Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_BL, flashtest::Pattern(300));

        c.run(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        EXPECT_EQ(bench.FlashFrames().front(), c.activate);
    }
}

TEST(BlW410, AStatusFailureNamesTheReadersText) {
    FlashBench bench(BlReader(45), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_BL, flashtest::Pattern(300));
    // The activate (sub-command 0x01) is answered with status 0x83 plus the extra bytes 00010000.
    bench.Sim().AddFault(Rule("status:83+00010000@cmd=0F,sub=01"));

    nlfl::UpdateBL_ARL_W410(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
    const std::string line = "1. Step: Activate File Upload...failed (status byte = 0x83 - ";
    const std::size_t at = host.log.find(line);
    ASSERT_NE(at, std::string::npos) << host.log;
    // The reader's text of the status, then nothing further.
    const std::string rest = host.log.substr(at + line.size());
    // The first line break in the rest of the log is its last two characters, so the failure line
    // is the final line of the log.
    EXPECT_EQ(rest.find("\r\n"), rest.size() - 2) << host.log;
}

TEST(BlH40, FourFailingTransfersRepeatThenGiveUp) {
    FlashBench bench(BlReader(64), Port::Serial);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_BL, flashtest::Pattern(600));
    // Every upload package, in every transfer, is answered with status 0x07.
    bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,times=all"));

    nlfl::UpdateBL_ARL_H40(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_TRUE(host.errorFlag);
    // The retry notices for transfers 2 to 4 must all appear, and none for a fifth, so four
    // transfers are made in all.
    for (const int n : {2, 3, 4}) {
        EXPECT_NE(host.log.find("Update will be repeated for " + std::to_string(n) + ". time\n\r\n"), std::string::npos)
            << n;
    }
    EXPECT_EQ(host.log.find("5. time"), std::string::npos);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].rfind("Update process must be cancelled.\nThe Reader may not work after power-up.", 0), 0u);
    // Each transfer starts with its own activate, so four activates mean four transfers. No reset
    // (sub-command 0x04) follows the last failure.
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 4u);
    EXPECT_TRUE(bench.FlashEntries(0x04).empty());
}

TEST(BlH40, APackageSentThreeTimesThenTheTcpConnectionIsRenewed) {
    FlashBench bench(BlReader(64), Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_BL, image);
    // The second package is lost three times: a transfer failure.
    bench.Sim().AddFault(Rule("drop@cmd=0F,sub=03,pkg=2,times=3"));

    nlfl::UpdateBL_ARL_H40(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(kBl), image);
    // A dropped package is logged as error -4009 on each of its three sends, and after the third
    // the whole transfer is repeated.
    EXPECT_NE(host.log.find("Upload Package 2...failed 1. time (error code = -4009 - "), std::string::npos) << host.log;
    for (const int n : {2, 3}) {
        EXPECT_NE(host.log.find("\r\nfailed " + std::to_string(n) + ". time (error code = -4009 - "), std::string::npos)
            << host.log;
    }
    EXPECT_NE(host.log.find("Update will be repeated for 2. time\n\r\n"
                            "Waiting for reconnection to Reader...OK\n\r\n"
                            "1. Step: Activate File Upload...OK"),
              std::string::npos)
        << host.log;
    const std::string story = Story(bench);
    // Before the repeated transfer's activate, the TCP connection is closed and then connected
    // again.
    EXPECT_NE(story.find("tcp closed | tcp connected | 0F/01"), std::string::npos) << story;
}

TEST(BlH40, HalfTheTimeoutWhileSendingAndThePowerOnWindowWhileTheReaderReboots) {
    FlashBench bench(BlReader(64), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_BL, flashtest::Pattern(300));
    std::vector<int> timeouts;
    // The port timeout is sampled at each progress report, which falls inside the sending phase.
    host.onProgress = [&](int) { timeouts.push_back(bench.PortTimeout()); };

    nlfl::UpdateBL_ARL_H40(host);

    ASSERT_EQ(host.lastError, 0) << host.log;
    // The 300-byte image takes two packages, and during both the timeout is 150 ms, half of the
    // reader's 300.
    EXPECT_EQ(timeouts, (std::vector<int>{150, 150})) << "the reader grants 300 ms";
    // The info window asking for the Power-On button is opened while the H40 reboots and closed
    // once it is back.
    EXPECT_EQ(host.windows,
              (std::vector<std::string>{
                  "open Info Message|Please press the\n\nPower-On Button shortly\n\nto finish the update process.",
                  "closed Info Message"}));
}

}  // namespace

namespace {

// A W620-2 that answers 0x52 only 7 s after its reset: the 10 s pause
// covers it, so the first poll after the pause finds it back.
TEST(BlW620_2, TheFirstPollAfterThePauseFindsTheReaderBack) {
    nlsim::ReaderConfig config = BlReader(43);
    // The reader answers only 7000 ms after its reset.
    config.rebootMs = 7000;
    FlashBench bench(config, Port::Serial);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_BL, image);

    nlfl::UpdateBL_ARL_W620_2(host);

    ASSERT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(kBl), image);
    const std::string story = Story(bench);
    EXPECT_NE(story.find("0F/04 | restart for 7000 ms | back (normal) | 52 | "), std::string::npos) << story;
    const auto trace = bench.Trace();
    // The first trace entry with sub-command 0x04 is the reset frame, and all polls are counted
    // from there.
    const auto reset = std::find_if(trace.begin(), trace.end(), [](const auto& e) { return e.sub == 0x04; });
    ASSERT_NE(reset, trace.end());
    // Exactly one 0x52 poll may follow the reset, so the reader must already be back at the first
    // poll.
    const auto polls = std::count_if(reset, trace.end(), [](const auto& e) { return e.command == 0x52; });
    EXPECT_EQ(polls, 1) << story;
    const auto poll = std::find_if(reset, trace.end(), [](const auto& e) { return e.command == 0x52; });
    ASSERT_NE(poll, trace.end());
    // That single poll falls between 10 s and 11 s after the reset, right after the pause.
    EXPECT_GE(poll->timeMs - reset->timeMs, 10000u);
    EXPECT_LT(poll->timeMs - reset->timeMs, 11000u);
}

// The reader goes away during the transfer and its TCP/IP port stays shut:
// the renewal waits its 30 s, then the H40 gives up as after its last
// failed transfer, without a reset of the bootloader.
TEST(BlH40, ATcpRenewalThatMissesItsTimeGivesUp) {
    FlashBench bench(BlReader(64), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_BL, flashtest::Pattern(600));
    // At the progress report of package 2, the reader is rebooted with a fault that keeps it from
    // ever returning.
    host.onProgress = [&](int package) {
        if (package != 2) return;
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.rebootNeverReturns = true; });
        bench.Sim().Reboot();
    };
    const std::uint64_t start = nlos::MonotonicMs();

    nlfl::UpdateBL_ARL_H40(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD) << host.log;
    EXPECT_TRUE(host.errorFlag);
    const std::string giveUp = "Update process must be cancelled.\nThe Reader may not work after power-up.";
    EXPECT_NE(host.log.find("Update will be repeated for 2. time\n\r\n"
                            "Waiting for reconnection to Reader...failed after 30s elapsed.\n\r\n" +
                            giveUp),
              std::string::npos)
        << host.log;
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].rfind(giveUp, 0), 0u);
    // Only the first transfer's activate is sent, because the renewal fails before a second
    // transfer starts.
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 1u);
    EXPECT_TRUE(bench.FlashEntries(0x04).empty());
    EXPECT_EQ(host.log.find("repeated for 3. time"), std::string::npos);
    EXPECT_EQ(host.shown.find("Ready"), std::string::npos);
    // The run takes at least the renewal's 30 s and less than 60 s, so the renewal is waited for
    // once and not repeated.
    EXPECT_GE(nlos::MonotonicMs() - start, 30000u);
    EXPECT_LT(nlos::MonotonicMs() - start, 60000u);
}

}  // namespace
