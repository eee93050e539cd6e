// The RFC procedures that start the reader's flash loader with 0x55,
// against the simulated reader on the virtual clock: each member on its
// ports, the log byte for byte, the reconnection after the start as the
// reader's trace shows it, the activate forms, the numbered transfer of the
// Palmo family, the whole-transfer retry and the update checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_rfc.h"
#include "platform/os/clock.h"
#include "tests/fwupdate/support/flash_rfc_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;
using rfctest::RfcReader;
using rfctest::Story;

using Procedure = void (*)(FwUpdFlashHost&);

// One member on one port, with the exact first flash frame the simulated reader must get and what
// its trace must show around the start; reconnect and check are empty or zero when that member or
// port has none.
struct MemberCase {
    const char* name;
    Procedure run;
    std::uint32_t type;
    Port port;
    const char* activate;   // the activate frame (without its checksum)
    const char* reconnect;  // the port's event after the start ("" none)
    int check;              // command of the update check (0: none)
};

// Each MemberCase is one instance, named by its name field in the instantiation below.
class RfcMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(RfcMember, InstallsTheImageOnItsPort) {
    const MemberCase& c = GetParam();
    FlashBench bench(RfcReader(c.type), c.port);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_RFC, image);
    // The simulator is told the expected image before the run, so ReceivedImageOf afterwards can
    // be compared with the same bytes.
    bench.Sim().ExpectImage(NLDM_FWUPD_TARGET_RFC, image);
    // Both values are read before the run because the procedure must leave the port timeout and
    // the LOGPROT parameter as it found them.
    const int timeout = bench.PortTimeout();
    const std::string logprot = bench.ReaderPara("LOGPROT");

    c.run(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_FALSE(host.errorFlag);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
    // The last six characters must be exactly "Ready\n"; substr needs shown to hold at least six
    // characters, so a nearly empty shown text ends the test with an exception rather than a plain
    // failure.
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
    EXPECT_EQ(bench.PortTimeout(), timeout);
    EXPECT_EQ(bench.ReaderPara("LOGPROT"), logprot);

    const auto frames = bench.FlashFrames();
    ASSERT_FALSE(frames.empty());
    // Only the first flash frame is compared: it is the activate, so it holds the activate form
    // that depends on the member and the reader type.
    EXPECT_EQ(frames.front(), c.activate);
    // The reader's side: the start, what became of the connection, then the
    // activate on the connection the procedure made.
    const std::string story = Story(bench);
    // Everything the reader saw before the first activate; when "0F/01" is absent, find gives npos
    // and the whole story is taken.
    const std::string start = story.substr(0, story.find("0F/01"));
    if (*c.reconnect != '\0') {
        // The first three characters of the event, "usb" or "tcp", name the port whose close must
        // appear in the story.
        const std::string port = std::string(c.reconnect).substr(0, 3);
        EXPECT_EQ(start, "55 | restart into the flash loader for 1500 ms | " + port +
                             " closed | back (flash loader) | " + c.reconnect + " | ")
            << story;
    } else {
        // With no reconnection event, only the 0x55 start comes before the activate, so the loader
        // is reached on the same connection.
        EXPECT_EQ(start, "55 | ") << story;
    }
    const auto commands = bench.Commands();
    if (c.check != 0) {
        // The update check must be the last command the reader received, so nothing follows it.
        EXPECT_EQ(commands.back(), c.check) << story;
    } else {
        // A member without a check must send neither 0x80 nor 0x8A, the two check commands used in
        // these cases.
        EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](int cmd) { return cmd == 0x80 || cmd == 0x8A; }),
                  0)
            << story;
    }
}

// Type 140 (Palmo) expects 0x8A as its check and type 89 expects 0x80, although both run the SFD29
// procedure; the ARL.ANT types expect no check and no reconnection event on any port.
INSTANTIATE_TEST_SUITE_P(
    Members, RfcMember,
    ::testing::Values(
        MemberCase{"Sfd26Usb", &nlfl::UpdateRFC_SFD26, 82, Port::Usb, "02 00 0C 00 0F 03 01 00 00 00", "usb opened",
                   0x80},
        MemberCase{"Sfd26Serial", &nlfl::UpdateRFC_SFD26, 120, Port::Serial, "02 00 0C 00 0F 03 01 00 00 00", "", 0x80},
        MemberCase{"Sfd17Usb", &nlfl::UpdateRFC_SFD17, 86, Port::Usb, "02 00 0C 00 0F 03 01 00 00 00", "usb opened",
                   0x80},
        MemberCase{"Sfd17Serial", &nlfl::UpdateRFC_SFD17, 86, Port::Serial, "02 00 0C 00 0F 03 01 00 00 00", "", 0x80},
        MemberCase{"Sfd29Tcp", &nlfl::UpdateRFC_SFD29, 89, Port::Tcp, "02 00 0C 00 0F 03 01 00 00 00", "tcp connected",
                   0x80},
        MemberCase{"Sfd29PalmoUsb", &nlfl::UpdateRFC_SFD29, 140, Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "usb opened", 0x8A},
        // Types above 255 carry their high byte as the assembly byte.
        MemberCase{"Sfd29Type396Tcp", &nlfl::UpdateRFC_SFD29, 396, Port::Tcp, "02 00 0D 00 0F 03 01 01 03 00 01",
                   "tcp connected", 0x8A},
        MemberCase{"AntGpcUsb", &nlfl::UpdateRFC_ARL_ANT_GPC, 13, Port::Usb, "02 00 0C 00 0F 03 01 00 00 00", "", 0},
        MemberCase{"AntLedTcp", &nlfl::UpdateRFC_ARL_ANT_GPC, 14, Port::Tcp, "02 00 0C 00 0F 03 01 00 00 00", "", 0},
        MemberCase{"AntUpcSerial", &nlfl::UpdateRFC_ARL_ANT_GPC, 15, Port::Serial, "02 00 0C 00 0F 03 01 00 00 00", "",
                   0},
        MemberCase{"W620_2Tcp", &nlfl::UpdateRFC_ARL_W620_2, 43, Port::Tcp, "02 00 0A 00 0F 03 01 00", "tcp connected",
                   0x80},
        MemberCase{"W620_2Usb", &nlfl::UpdateRFC_ARL_W620_2, 43, Port::Usb, "02 00 0A 00 0F 03 01 00", "usb opened",
                   0x80}),
    [](const auto& test) { return std::string(test.param.name); });

// The whole log and the shown text are compared exactly, so any change to a step text, a separator
// or a line ending breaks this test.
TEST(RfcSfd26, LogAndNoticesByteForByte) {
    FlashBench bench(RfcReader(82), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(600));

    nlfl::UpdateRFC_SFD26(host);

    // The log stops at " Check of update message..." with nothing after it, while shown ends with
    // "Ready"; the successful check therefore adds nothing to the log.
    EXPECT_EQ(host.log,
              "Firmware Update of RFC from V1.0.0 to V2.0.0\n\r\n"
              "1. Step: Start the Flash Loader in the Reader...OK\n\r\n"
              "2. Step: Activate File Upload...OK\n\r\n"
              "Packet length responded from reader is: 256\r\n"
              "Max. Timeout responded from reader is: 300ms\r\n"
              "3. Step: Delete Flash...OK\n\r\n"
              "4. Step: Upload and flash Data...\r\n"
              "Upload Package 1...OK\r\n"
              "Upload Package 2...OK\r\n"
              "Upload Package 3...OK\r\n"
              "5. Step: Reset Bootloader...OK\n\r\n"
              "Waiting for reboot of Reader...reconnected successful\n\r\n"
              " Check of update message...");
    EXPECT_EQ(host.shown,
              "Firmware Update of RFC from V1.0.0 to V2.0.0\n"
              "1. Step: Start the Flash Loader in the Reader...OK\n"
              "2. Step: Activate File Upload...OK\n"
              "3. Step: Delete Flash...OK\n"
              "4. Step: Upload and flash Data...OK\n"
              "5. Step: Reset Bootloader...OK\n"
              "Waiting for reboot of Reader...reconnected successful\n"
              "Ready\n");
    // The upload range is set once to three packages, and progress is reported after each of them.
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"reset", "range 3", "progress 1/3", "progress 2/3", "progress 3/3"}));
    const auto frames = bench.FlashFrames();
    // Six frames: activate, delete, three uploads and the reset.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[1], "02 00 0C 00 0F 03 02 00 00 00");
    // 600 bytes in packets of 256 give packages of 256, 256 and 88 bytes; the first upload frame's
    // length 0x010C is 268, which is 256 data bytes plus 12.
    EXPECT_EQ(frames[2].substr(0, 29), "02 01 0C 00 0F 03 03 80 00 00");
    EXPECT_EQ(frames[4].substr(0, 29), "02 00 64 00 0F 03 03 00 00 00");  // 88 bytes + 12
    // The reset frame is sub-command 04 with the same 12-byte form as the delete.
    EXPECT_EQ(frames[5], "02 00 0C 00 0F 03 04 00 00 00");
}

TEST(RfcUsbReconnection, TextsAndDeviceIdOnTheBus) {
    // SFD29 on USB: the device leaves the bus after the start and is opened
    // again by its id (an id of six digits is read with two leading zeros).
    nlsim::ReaderConfig config = RfcReader(89);
    config.deviceId = 0x001A2B3C;
    FlashBench bench(config, Port::Usb);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

    nlfl::UpdateRFC_SFD29(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    // The three texts must follow one another directly, so the enumeration wait sits between the
    // start and the activate.
    EXPECT_NE(host.log.find("1. Step: Start the Flash Loader in the Reader...OK\n\r\n"
                            "Waiting for new enumeration of Reader...OK\n\r\n"
                            "2. Step: Activate File Upload...OK\n\r\n"),
              std::string::npos)
        << host.log;
}

TEST(RfcActivateForms, RevisionAndAssemblyBytes) {
    // The assembly byte is also the high byte of the reader type.
    struct Case {
        Procedure run;
        std::uint32_t type;
        // Put into info block 0 at offsets 13 and 14 of the simulated reader.
        std::uint8_t revision, assembly;
        const char* frame;
    } cases[] = {
        {&nlfl::UpdateRFC_SFD17, 86, 0, 0, "02 00 0C 00 0F 03 01 00 00 00"},
        {&nlfl::UpdateRFC_SFD29, 89, 2, 0, "02 00 0D 00 0F 03 01 01 03 02 00"},
        {&nlfl::UpdateRFC_SFD29, 652, 3, 2, "02 00 0D 00 0F 03 01 01 03 03 02"},
        // The SFD26 and the ARL.ANT readers are never told.
        {&nlfl::UpdateRFC_SFD26, 85, 2, 0, "02 00 0C 00 0F 03 01 00 00 00"},
        {&nlfl::UpdateRFC_ARL_ANT_GPC, 13, 2, 0, "02 00 0C 00 0F 03 01 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        nlsim::ReaderConfig config = RfcReader(c.type);
        config.info[0x00][13] = c.revision;
        config.info[0x00][14] = c.assembly;
        FlashBench bench(config, Port::Serial);
        bench.Host().AddItem(NLDM_CTRL_RFC, flashtest::Pattern(100));
        // A serial port is used, so no reconnection after the start comes into these frames.
        c.run(bench.Host());
        EXPECT_EQ(bench.Host().lastError, 0) << bench.Host().log;
        ASSERT_FALSE(bench.FlashFrames().empty());
        EXPECT_EQ(bench.FlashFrames().front(), c.frame);
    }
}

TEST(RfcPalmo, NumberedPackagesThreeSendsAndTheLayoutCheck) {
    nlsim::ReaderConfig config = RfcReader(140);
    FlashBench bench(config, Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_RFC, image);
    // The replies to two sends of the second package are lost.
    bench.Sim().AddFault(Rule("drop@cmd=0F,sub=03,pn=2,times=2"));
    // Set by the loop below to the time of the reset frame; with more than one reset, the last one
    // counts.
    std::int64_t resetAt = 0;

    nlfl::UpdateRFC_SFD29(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
    std::vector<int> numbers;
    for (const auto& e : bench.Trace()) {
        if (e.command == 0x0F && e.sub == 0x03) numbers.push_back(e.number);
        if (e.command == 0x0F && e.sub == 0x04) resetAt = static_cast<std::int64_t>(e.timeMs);
    }
    // Three sends of package 2 carry the same number, so the reader can tell a resend from a new
    // package.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 2, 2, 3}));
    EXPECT_NE(host.log.find("Upload Package 2...failed 1. time (error code = "), std::string::npos) << host.log;
    EXPECT_NE(host.log.find("failed 2. time (error code = "), std::string::npos);
    // Only two failures are logged for package 2 because its third send was answered.
    EXPECT_EQ(host.log.find("failed 3. time"), std::string::npos);
    EXPECT_EQ(host.log.find("repeated"), std::string::npos) << "a resend is no new transfer";

    // The reboot wait begins with 8 s; then the reader is asked by layout.
    const auto trace = bench.Trace();
    // The first 0x8A request in the trace is taken as the layout check.
    const auto check = std::find_if(trace.begin(), trace.end(), [](const auto& e) { return e.command == 0x8A; });
    ASSERT_NE(check, trace.end());
    // The first five bytes and the last two of the request are left out, so only the data part of
    // the check is compared.
    EXPECT_EQ(Bytes(check->request.begin() + 5, check->request.end() - 2), (Bytes{0x02, 0x01, 0x01, 0x00, 0x01, 0x01}));
    const auto reconnect = std::find_if(trace.begin(), trace.end(),
                                        [&](const auto& e) { return static_cast<std::int64_t>(e.timeMs) > resetAt; });
    ASSERT_NE(reconnect, trace.end());
    // The first trace entry after the reset comes no sooner than 8000 ms after it.
    EXPECT_GE(static_cast<std::int64_t>(reconnect->timeMs) - resetAt, 8000);
}

TEST(RfcPalmo, ThirdLostSendFailsThePackage) {
    FlashBench bench(RfcReader(652), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(600));
    // Three lost sends of package 2, only in the first transfer, fail that package; the repeated
    // transfer is not hit, so the run still ends with 0.
    bench.Sim().AddFault(Rule("drop@cmd=0F,sub=03,pkg=2,attempt=1,times=3"));

    nlfl::UpdateRFC_SFD29(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_NE(host.log.find("failed 3. time (error code = "), std::string::npos) << host.log;
    EXPECT_NE(host.log.find("Update will be repeated for 2. time\n\r\n"), std::string::npos) << host.log;
}

// --- the whole-transfer retry ---

TEST(RfcRetry, PackageFailingTwiceGivesThreeTransfersFromTheFirstByte) {
    FlashBench bench(RfcReader(82), Port::Serial);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(1000);
    host.AddItem(NLDM_CTRL_RFC, image);
    bench.Sim().ExpectImage(NLDM_FWUPD_TARGET_RFC, image);
    // Status 0x18 with bootloader code 0x21 (33 in the log) for package 3, twice, so the third
    // transfer is the first to get through.
    bench.Sim().AddFault(Rule("status:18+21@cmd=0F,sub=03,pkg=3,times=2"));

    nlfl::UpdateRFC_SFD26(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_TRUE(host.boxes.empty());
    // One activate per transfer, so three activates mean three transfers.
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 3u);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
    EXPECT_NE(host.log.find("Upload Package 3...failed (status byte = 0x18, bootloader error code = 33)\n\r\n"
                            "Update will be repeated for 2. time\n\r\n"
                            "2. Step: Activate File Upload...OK\n\r\n"),
              std::string::npos)
        << host.log;
    EXPECT_NE(host.log.find("Update will be repeated for 3. time\n\r\n"), std::string::npos);
    // Each transfer: activate, delete, then the image from package 1 and its
    // first byte; one start of the flash loader for all of them.
    std::vector<std::string> steps;
    for (const auto& e : bench.Trace()) {
        // The start is counted to show that the flash loader is started only once for all
        // transfers.
        if (e.command == 0x55) steps.push_back("start");
        if (e.command != 0x0F) continue;
        if (e.sub == 0x03) {
            if (e.package == 1)
                steps.push_back("p1:" + flashtest::Hex(Bytes(e.request.begin() + 10, e.request.begin() + 12)));
            continue;
        }
        steps.push_back(std::to_string(e.sub));
    }
    const std::string first = flashtest::Hex(Bytes(image.begin(), image.begin() + 2));
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "1", "2", "p1:" + first, "1", "2", "p1:" + first, "1", "2",
                                               "p1:" + first, "4"}));
}

TEST(RfcRetry, FourFailuresEndWithOneMessageBoxAndNoReset) {
    FlashBench bench(RfcReader(43), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
    // Every upload of every transfer gets status 07, so the retry limit is reached.
    bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,times=all"));

    nlfl::UpdateRFC_ARL_W620_2(host);

    const std::string giveUp =
        "Update process must be cancelled.\nThe Reader may not work after power-up.\n"
        "Please get in contact with support@vexa.example";
    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_EQ(host.boxes, std::vector<std::string>{giveUp});
    // Four transfers and no fifth: the log mentions the 4. time but never a 5. time.
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 4u);
    EXPECT_NE(host.log.find("Update will be repeated for 4. time\n\r\n"), std::string::npos);
    EXPECT_EQ(host.log.find("5. time"), std::string::npos);
    // The give-up text is the very end of the log, followed only by "\n\r\n".
    EXPECT_EQ(host.log.substr(host.log.size() - giveUp.size() - 3), giveUp + "\n\r\n");
    // The last frame is an upload, so no reset is sent after giving up.
    EXPECT_EQ(bench.Trace().back().sub, 0x03) << "no reset frame";
    EXPECT_EQ(host.shown.find("Ready"), std::string::npos);
}

TEST(RfcRetry, FailingActivateOfARepeatGivesThePortTimeoutBack) {
    FlashBench bench(RfcReader(89), Port::Serial);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(600));
    // Only the first transfer's upload fails, which starts a repeat.
    bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,attempt=1"));
    // The activate of that repeat gets no reply, so the procedure ends inside the second transfer.
    bench.Sim().AddFault(Rule("drop@cmd=0F,sub=01,attempt=2"));
    const int timeout = bench.PortTimeout();

    nlfl::UpdateRFC_SFD29(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
    EXPECT_NE(host.log.find("Update will be repeated for 2. time\n\r\n2. Step: Activate File Upload...failed\n\r\n"),
              std::string::npos)
        << host.log;
    // The timeout must equal the one read before the run, not the maximum timeout the first
    // transfer's activate reply raised it to.
    EXPECT_EQ(bench.PortTimeout(), timeout) << "not the maximum timeout of the first transfer";
}

// --- the update checks ---

TEST(RfcUpdateCheck, StrictCheckOfTheSfd26) {
    struct Case {
        std::uint8_t status;  // of configuration block 1
        int code;
        bool factoryDefault;
    } cases[] = {{0x00, 0, false}, {0x10, 0, true}, {0x80, NLDM_FWUPD_ERR_RESET, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        nlsim::ReaderConfig config = RfcReader(84);
        config.confBlockStatus[1] = c.status;
        FlashBench bench(config, Port::Usb);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

        nlfl::UpdateRFC_SFD26(host);

        EXPECT_EQ(host.lastError, c.code);
        EXPECT_EQ(host.errorFlag, c.code != 0);
        // factoryDefault is set only from the 0x10 status.
        EXPECT_EQ(host.factoryDefault, c.factoryDefault);
        const bool ready = host.shown.find("Ready") != std::string::npos;
        EXPECT_EQ(ready, c.code == 0);
        if (c.code != 0) {
            const std::string end =
                "reconnected successful\n\r\n Check of update message...failed with return value 0x80\r\n";
            // The failed check is the last text of the log.
            EXPECT_EQ(host.log.substr(host.log.size() - end.size()), end);
        }
    }
}

TEST(RfcUpdateCheck, OtherMembersShowReadyWhateverTheCheckSays) {
    nlsim::ReaderConfig config = RfcReader(43);
    config.confBlockStatus[1] = 0x10;
    FlashBench bench(config, Port::Serial);
    auto& host = bench.Host();
    // Set before the run so that the test shows the delete step clearing it even though that step
    // then fails.
    host.factoryDefault = true;  // from an earlier controller: the delete step clears it
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
    // One dropped reply to the delete ends the first run with the delete error.
    bench.Sim().AddFault(Rule("drop@cmd=0F,sub=02"));

    nlfl::UpdateRFC_ARL_W620_2(host);
    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_DELETE_FLASH);
    EXPECT_FALSE(host.factoryDefault);

    // The second run goes through with no faults, on the same bench and host.
    bench.Sim().ClearFaults();
    // Cleared by hand so the second run starts without a flag left from the first.
    host.errorFlag = false;
    nlfl::UpdateRFC_ARL_W620_2(host);
    EXPECT_EQ(host.lastError, 0) << host.log;
    // Status 0x10 still sets factoryDefault here, but this member shows "Ready" in every case.
    EXPECT_TRUE(host.factoryDefault);
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
}

}  // namespace
