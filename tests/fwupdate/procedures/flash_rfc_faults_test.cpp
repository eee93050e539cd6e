// Faults during the RFC procedures that start the flash loader (told on the
// SFD29 and the W410 procedures, which share their texts): no reply, short
// replies and statuses per step, a reader that stays away after the start or
// after its reboot, a cancel. Each ends with its code, never 0, within a
// bounded virtual time, with the port timeout and "LOGPROT" given back.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_banks.h"
#include "fwupdate/procedures/nldm_flash_rfc.h"
#include "fwupdate/procedures/nldm_flash_rfc2.h"
#include "platform/os/clock.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "tests/fwupdate/support/flash_rfc_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;
using rfctest::RfcReader;

struct Member {
    const char* name;
    void (*run)(FwUpdFlashHost&);
    std::uint32_t type;
};

// The host-protocol library's code for a request that got no reply.
constexpr int kNoReply = -4009;

const Member kMembers[] = {{"Sfd29", &nlfl::UpdateRFC_SFD29, 89}, {"W410", &nlfl::UpdateRFC_ARL_W410, 45}};

struct FaultCase {
    const char* name;
    Port port;
    const char* fault;  // a rule of the simulator ("" none)
    std::function<void(nlsim::ReaderConfig&, nlsim::FaultPlan&)> change;
    std::optional<std::pair<int, int>> cut;  // reply of a sub-command cut to a length
    int code;
    const char* log;        // a piece of the log
    bool portGone = false;  // the reader module is left without a usable port
};

void PrintTo(const Member& m, std::ostream* out) { *out << m.name; }
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

const auto kNone = [](nlsim::ReaderConfig&, nlsim::FaultPlan&) {};

const FaultCase kCases[] = {
    {"StartRefused",
     Port::Tcp,
     "status:80@cmd=55",
     kNone,
     {},
     NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
     "1. Step: Start the Flash Loader in the Reader...failed\n\r\nError text 128\r\n"},
    {"StartUnanswered",
     Port::Serial,
     "drop@cmd=55",
     kNone,
     {},
     NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
     "1. Step: Start the Flash Loader in the Reader...failed\n\r\nError text -"},
    {"TcpNotBackAfterStart",
     Port::Tcp,
     "",
     [](auto&, auto& f) { f.startNeverBack = true; },
     {},
     NLDM_FWUPD_ERR_RECONNECT,
     "OK\n\r\nWaiting for reconnection to Reader...failed after 30s elapsed.\n\r\n",
     true},
    {"UsbNotBackAfterStart",
     Port::Usb,
     "",
     [](auto&, auto& f) { f.startNeverBack = true; },
     {},
     NLDM_FWUPD_ERR_ENUMERATION,
     "OK\n\r\nWaiting for new enumeration of Reader...failed after 30s elapsed.\n\r\n",
     true},
    {"ActivateUnanswered",
     Port::Tcp,
     "drop@cmd=0F,sub=01",
     kNone,
     {},
     NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
     "2. Step: Activate File Upload...failed\n\r\nError text -"},
    {"ActivateShort",
     Port::Usb,
     "short:2@cmd=0F,sub=01",
     kNone,
     {},
     NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
     "2. Step: Activate File Upload...failed: too less chars received (10)\n - << 02 00 0A 00 0F 00 01 00 "},
    {"ActivateStatus",
     Port::Serial,
     "status:11+01000100@cmd=0F,sub=01",
     kNone,
     {},
     NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
     "2. Step: Activate File Upload...failed (status byte = 0x11)\n\r\nError text 12\r\n"},
    {"PacketLengthOversized",
     Port::Tcp,
     "",
     [](auto& c, auto&) { c.flash[0x03].packetLength = 4001; },
     {},
     NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
     "OK\n\r\nPacket length (4001) is oversized\n\r\n"},
    {"PacketLengthZero",
     Port::Tcp,
     "",
     [](auto& c, auto&) { c.flash[0x03].packetLength = 0; },
     {},
     NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
     "OK\n\r\nPacket length (0) is oversized\n\r\n"},
    {"DeleteUnanswered",
     Port::Usb,
     "drop@cmd=0F,sub=02",
     kNone,
     {},
     NLDM_FWUPD_ERR_DELETE_FLASH,
     "3. Step: Delete Flash...failed\n\r\nError text -"},
    {"DeleteShort", Port::Tcp, "", kNone, std::pair(NLDM_FWUPD_SUB_DELETE, 7), NLDM_FWUPD_ERR_DELETE_FLASH,
     "3. Step: Delete Flash...failed: too less chars received (7)\n - << 02 00 08 00 0F 00 "},
    {"DeleteStatus",
     Port::Serial,
     "status:11@cmd=0F,sub=02",
     kNone,
     {},
     NLDM_FWUPD_ERR_DELETE_FLASH,
     "3. Step: Delete Flash...failed (status byte = 0x11)\n\r\nError text 8\r\n"},
    {"UploadNeverAnswered",
     Port::Tcp,
     "drop@cmd=0F,sub=03,times=all",
     kNone,
     {},
     NLDM_FWUPD_ERR_UPLOAD,
     "Update will be repeated for 4. time\n\r\n"},
    {"ResetUnanswered",
     Port::Tcp,
     "drop@cmd=0F,sub=04",
     kNone,
     {},
     NLDM_FWUPD_ERR_RESET,
     "5. Step: Reset Bootloader...failed\n\r\nError text -"},
    {"ResetShort", Port::Usb, "", kNone, std::pair(NLDM_FWUPD_SUB_RESET, 7), NLDM_FWUPD_ERR_RESET,
     "5. Step: Reset Bootloader...failed: too less chars received (7)\n - << 02 00 08 00 0F 00 "},
    {"ResetBootloaderError",
     Port::Serial,
     "status:18+2A@cmd=0F,sub=04",
     kNone,
     {},
     NLDM_FWUPD_ERR_RESET,
     "5. Step: Reset Bootloader...failed (status byte = 0x18, bootloader error code = 42)\n\r\nError text 9\r\n"},
    {"NeverBackSerial",
     Port::Serial,
     "",
     [](auto&, auto& f) { f.rebootNeverReturns = true; },
     {},
     NLDM_FWUPD_ERR_RECONNECT,
     "Waiting for reboot of Reader...failed after 60s elapsed.\n\r\n"},
    {"NeverBackTcp",
     Port::Tcp,
     "",
     [](auto&, auto& f) { f.rebootNeverReturns = true; },
     {},
     NLDM_FWUPD_ERR_RECONNECT,
     "Waiting for reboot of Reader...failed after 60s elapsed.\n\r\n",
     true},
    {"NeverBackUsb",
     Port::Usb,
     "",
     [](auto&, auto& f) { f.usbNeverBack = true; },
     {},
     NLDM_FWUPD_ERR_ENUMERATION,
     "Waiting for reboot of Reader...failed after 60s elapsed.\n\r\n",
     true},
};

class RfcFaults : public ::testing::TestWithParam<std::tuple<Member, FaultCase>> {};

TEST_P(RfcFaults, EndWithTheStepsCode) {
    const auto& [member, c] = GetParam();
    nlsim::ReaderConfig config = RfcReader(member.type);
    nlsim::FaultPlan plan;
    c.change(config, plan);
    FlashBench bench(config, c.port);
    bench.Sim().ChangeFaults([&](nlsim::FaultPlan& p) { p = plan; });
    if (*c.fault != '\0') bench.Sim().AddFault(Rule(c.fault));
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(600));
    nldm::HostProtocol().NLARL_SetReaderPara(host.reader.GetReaderHnd(), "LOGPROT", "1");
    const int timeout = bench.PortTimeout();
    std::optional<flashtest::CutReply> cut;
    std::optional<nldm::ScopedHostProtocol> scoped;
    if (c.cut) scoped.emplace(cut.emplace(c.cut->first, c.cut->second));
    const std::int64_t start = nlos::WallSeconds();

    member.run(host);

    EXPECT_EQ(host.lastError, c.code) << host.log;
    EXPECT_TRUE(host.errorFlag);
    EXPECT_NE(host.log.find(c.log), std::string::npos) << host.log;
    // No "Ready" after a failure.
    EXPECT_EQ(host.shown.find("Ready"), std::string::npos) << host.shown;
    // The longest: a transfer tried four times, or the 60 s of a reboot wait
    // after the pauses of the start.
    EXPECT_LE(nlos::WallSeconds() - start, 90);
    if (!c.portGone) {
        EXPECT_EQ(bench.PortTimeout(), timeout);
    }
    EXPECT_EQ(bench.ReaderPara("LOGPROT"), "1");
}

INSTANTIATE_TEST_SUITE_P(Steps, RfcFaults,
                         ::testing::Combine(::testing::ValuesIn(kMembers), ::testing::ValuesIn(kCases)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
                         });

TEST(RfcFaults, CancelEndsWithoutReset) {
    for (const Member& member : kMembers) {
        SCOPED_TRACE(member.name);
        FlashBench bench(RfcReader(member.type), Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(600));
        host.onProgress = [&](int number) { host.cancel = number == 2; };
        const int timeout = bench.PortTimeout();

        member.run(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_USER_CANCEL);
        EXPECT_FALSE(host.errorFlag);
        EXPECT_EQ(bench.Trace().back().sub, 0x03) << "no reset";
        EXPECT_EQ(bench.PortTimeout(), timeout);
    }
}

// The command byte of the last request the host-protocol library sent (its
// protocol log on), -1 when it sent none.
int LastSentCommand(FlashBench& bench) {
    const std::string sent = bench.ReaderPara("SENDSTR");
    // "02 LL LL AA CC ..." (advanced frame) or "LL AA CC ..." (standard).
    const std::size_t at = sent.rfind("02 ", 0) == 0 ? 12 : 6;
    if (sent.size() < at + 2) return -1;
    return std::stoi(sent.substr(at, 2), nullptr, 16);
}

// A serial reader that stays away after its reset: the reboot wait fails,
// and every member with an update check still sends it (the SFD26's strict
// check then gives the outcome: no reply, -4009, in place of -419); a member
// without one asks nothing after its last poll. "Ready" never follows, and
// the saved port timeout is back.
TEST(RfcFaults, UpdateCheckAfterAReaderThatStaysAway) {
    const std::string away20 = "Waiting for reboot of Reader...failed after 20s elapsed.\n\r\n";
    const std::string away60 = "Waiting for reboot of Reader...failed after 60s elapsed.\n\r\n";
    struct Case {
        const char* name;
        void (*run)(FwUpdFlashHost&);
        std::uint32_t type;
        int lastCommand;  // the last request the reader received
        int code;
        std::string logEnd;
    } cases[] = {
        {"SFD26", &nlfl::UpdateRFC_SFD26, 85, NLDM_CMD_READ_CONF_BLOCK, kNoReply,
         away20 + " Check of update message...failed with return value -4009\r\n"},
        {"SFD17", &nlfl::UpdateRFC_SFD17, 86, NLDM_CMD_READ_CONF_BLOCK, NLDM_FWUPD_ERR_RECONNECT, away20},
        {"SFD29", &nlfl::UpdateRFC_SFD29, 89, NLDM_CMD_READ_CONF_BLOCK, NLDM_FWUPD_ERR_RECONNECT, away60},
        {"SFD29 numbered", &nlfl::UpdateRFC_SFD29, 140, NLDM_CMD_READ_CONFIGURATION, NLDM_FWUPD_ERR_RECONNECT, away60},
        {"ARL.ANT", &nlfl::UpdateRFC_ARL_ANT_GPC, 13, NLDM_CMD_GET_BAUD, NLDM_FWUPD_ERR_RECONNECT, away20},
        {"W620-2", &nlfl::UpdateRFC_ARL_W620_2, 43, NLDM_CMD_READ_CONF_BLOCK, NLDM_FWUPD_ERR_RECONNECT, away60},
        {"W410", &nlfl::UpdateRFC_ARL_W410, 45, NLDM_CMD_READ_CONF_BLOCK, NLDM_FWUPD_ERR_RECONNECT, away60},
        {"E82", &nlfl::UpdateRFC_ARL_E82, 54, NLDM_CMD_READ_CONF_BLOCK, NLDM_FWUPD_ERR_RECONNECT, away60},
        {"H40", &nlfl::UpdateRFC_ARL_H40, 64, NLDM_CMD_READ_CONF_BLOCK, NLDM_FWUPD_ERR_RECONNECT, away60},
        {"DX26", &nlfl::UpdateRFC_DX26_19_X, 20, NLDM_CMD_GET_BAUD, NLDM_FWUPD_ERR_RECONNECT, away20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlsim::ReaderConfig config = RfcReader(c.type);
        config.buttonPressMs = 0;  // a handheld's button is down already
        FlashBench bench(config, Port::Serial);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.rebootNeverReturns = true; });
        // The library keeps the last request it sent, whether or not a reader
        // heard it.
        nldm::HostProtocol().NLARL_SetReaderPara(host.reader.GetReaderHnd(), "LOGPROT", "1");
        const int timeout = bench.PortTimeout();

        c.run(host);

        EXPECT_EQ(host.lastError, c.code) << host.log;
        EXPECT_TRUE(host.errorFlag);
        EXPECT_TRUE(host.log.ends_with(c.logEnd)) << host.log;
        EXPECT_EQ(LastSentCommand(bench), c.lastCommand) << bench.ReaderPara("SENDSTR");
        EXPECT_EQ(host.shown.find("Ready"), std::string::npos) << host.shown;
        EXPECT_EQ(bench.PortTimeout(), timeout);
    }
}

// A refused login after a reconnection ends the procedure with -419, and
// nothing is asked of the reader after it.
TEST(RfcFaults, RefusedReloginEndsWithoutCheck) {
    const Bytes key = flashtest::Pattern(16, 5);
    struct Case {
        Port port;
        const char* log;
    } cases[] = {
        {Port::Tcp, "Waiting for reconnection to Reader...failed (error code = 25 - "},  // after the start
        {Port::Serial, "Waiting for reboot of Reader...failed (error code = 25 - "},     // after the reboot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(flashtest::PortName(c.port));
        nlsim::ReaderConfig config = RfcReader(89);
        config.key = key;
        config.keyType = 0;
        FlashBench bench(config, c.port);
        flashtest::LogIn(bench, key, 0);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.loginRefused = true; });

        nlfl::UpdateRFC_SFD29(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT);
        EXPECT_TRUE(host.errorFlag);
        EXPECT_NE(host.log.find(c.log), std::string::npos) << host.log;
        EXPECT_EQ(host.shown.find("Ready"), std::string::npos);
        EXPECT_EQ(bench.Commands().back(), 0xAE) << "nothing after a refused login";
    }
}

// A reader that demands a login is logged in again on the connection made
// after the start, before its loader is spoken to.
TEST(RfcFaults, LoginAgainAfterTheReconnectionOfTheStart) {
    const Bytes key = flashtest::Pattern(16, 5);
    for (Port port : {Port::Tcp, Port::Usb}) {
        SCOPED_TRACE(flashtest::PortName(port));
        nlsim::ReaderConfig config = RfcReader(43);
        config.key = key;
        config.keyType = 0;
        FlashBench bench(config, port);
        flashtest::LogIn(bench, key, 0);
        auto& host = bench.Host();
        const Bytes image = flashtest::Pattern(300);
        host.AddItem(NLDM_CTRL_RFC, image);

        nlfl::UpdateRFC_ARL_W620_2(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
        const std::string story = rfctest::Story(bench);
        const std::string opened = port == Port::Tcp ? "tcp connected" : "usb opened";
        EXPECT_NE(story.find("back (flash loader) | " + opened + " | AE | AE | 0F/01"), std::string::npos) << story;
    }
}

}  // namespace
