// The reader's host commands, driven with hand-built frames over an
// in-process link.
#include <gtest/gtest.h>

#include "sim/wire.h"
#include "tests/sim/sim_support.h"

using namespace simtest;

namespace {

TEST(SimHostCommands, AnswersEachCommandWithItsLayout) {
    SimFixture f(303);
    struct Case {
        std::uint8_t cmd;
        Bytes data;
        std::uint8_t status;
        std::size_t replyData;
    };
    const Case cases[] = {
        {0x52, {}, 0x00, 0},
        {0x65, {}, 0x00, 16},
        {0x66, {0x00}, 0x00, 30},
        {0x66, {0x61}, 0x00, 30},
        {0x66, {0x0B}, 0x83, 0},  // a mode the type does not have
        {0x6E, {0x04}, 0x00, 30},
        {0x6E, {0x21, 0x01}, 0x83, 0},  // mode 0x21 carries a byte; not present here
        {0x6A, {0x00}, 0x00, 0},
        {0x74, {}, 0x00, 1},
        {0x80, {0x81}, 0x00, 62},  // 64-byte blocks of type 303
        {0x8C, {0x0B, 0x01, 0x41, 0x00, 0x00, 0x00}, 0x00, 0},
        {0x33, {}, 0x80, 0},  // not a command this reader knows
        {0x66, {}, 0x81, 0},  // mode missing
    };
    for (const Case& c : cases) {
        const Bytes r = f.Cmd(c.cmd, c.data);
        SCOPED_TRACE(testing::Message() << "command " << std::hex << int(c.cmd));
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(Status(r), c.status);
        EXPECT_EQ(Data(r).size(), c.replyData);
        EXPECT_EQ(r[3], 0x00) << "the reply carries the reader's own address";
        EXPECT_EQ(r[4], c.cmd);
    }
}

TEST(SimHostCommands, SoftVersionAndModeZeroCarryTheType) {
    SimFixture f(303);  // 303 = 0x012F: high byte in d14, low byte in d4
    const Bytes v = Data(f.Cmd(0x65));
    EXPECT_EQ(v[4], 0x2F);
    EXPECT_EQ(v[14], 0x01);
    const Bytes m0 = Data(f.Cmd(0x66, {0x00}));
    EXPECT_TRUE(std::equal(v.begin(), v.end(), m0.begin()));
}

TEST(SimHostCommands, AllModesListsEveryModeInOneReply) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(140);
    SimFixture f(c);
    const Bytes d = Data(f.Cmd(0x66, {0xFF}));
    ASSERT_EQ(d.size(), 1 + 31 * std::size_t(d[0]));
    EXPECT_EQ(d[0], c.info.size());
    std::size_t i = 0;
    for (const auto& [mode, record] : c.info) {
        EXPECT_EQ(d[1 + 31 * i], mode);
        ++i;
    }

    f.Reader().Configure([](nlsim::ReaderConfig& rc) { rc.infoAllSupported = false; });
    EXPECT_EQ(Status(f.Cmd(0x66, {0xFF})), 0x80);
}

TEST(SimHostCommands, StandardFramesAndFramePolicy) {
    SimFixture f(303);
    // A standard request gets a standard reply: LEN ADR CMD STATUS data CRC.
    Bytes r = f.Exchange(Std(0xFF, 0x65));
    ASSERT_EQ(r.size(), 6u + 16);
    EXPECT_EQ(r[0], r.size());
    EXPECT_EQ(r[3], 0x00);
    EXPECT_TRUE(CrcOk(r));
    // A 0xFF list longer than a standard frame holds is answered 0x80.
    r = f.Exchange(Std(0xFF, 0x66, {0xFF}));
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[3], 0x80);

    f.Reader().Configure([](nlsim::ReaderConfig& c) { c.framePolicy = nlsim::FramePolicy::AdvancedOnly; });
    r = f.Exchange(Std(0xFF, 0x52));
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[3], 0x80);
    EXPECT_EQ(Status(f.Cmd(0x52)), 0x00);

    f.Reader().Configure([](nlsim::ReaderConfig& c) { c.framePolicy = nlsim::FramePolicy::StandardOnly; });
    EXPECT_TRUE(f.Cmd(0x52).empty());
    EXPECT_EQ(f.Exchange(Std(0xFF, 0x52)).size(), 6u);
}

TEST(SimHostCommands, SerialAnswersOnlyItsAddressAnd255) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(45);
    c.busAddress = 7;
    SimFixture f(c, nlsim::PortKind::Serial);
    EXPECT_EQ(f.Exchange(Adv(7, 0x52))[3], 7);
    EXPECT_EQ(f.Exchange(Adv(0xFF, 0x52))[3], 7);
    EXPECT_TRUE(f.Exchange(Adv(3, 0x52)).empty());
    // Over TCP the address is not looked at (the tool sends 0 there).
    SimFixture t(c, nlsim::PortKind::Tcp);
    EXPECT_EQ(Status(t.Exchange(Adv(0, 0x52))), 0x00);
}

TEST(SimHostCommands, ConfigurationBlocksRoundTrip) {
    SimFixture f(45);  // 16-byte blocks
    Bytes block = Pattern(14, 9);
    Bytes write = {0x83};  // EEPROM block 3
    write.insert(write.end(), block.begin(), block.end());
    EXPECT_EQ(Status(f.Cmd(0x81, write)), 0x00);
    EXPECT_EQ(Data(f.Cmd(0x80, {0x83})), block);
    EXPECT_EQ(Data(f.Cmd(0x80, {0x03})), Bytes(14, 0)) << "RAM block 3 is another memory";
    EXPECT_EQ(Status(f.Cmd(0x81, {0x83, 1, 2})), 0x81) << "wrong block length";

    // 0x8A layout 2, EEPROM, blocks 3..4: [count][size] then number + data.
    const Bytes d = Data(f.Cmd(0x8A, {0x02, 0x01, 0x01, 0x00, 0x03, 0x02}));
    ASSERT_EQ(d.size(), 2u + 2 * (2 + 14));
    EXPECT_EQ(d[0], 2);
    EXPECT_EQ(d[1], 14);
    EXPECT_EQ(d[2], 0);
    EXPECT_EQ(d[3], 3);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), d.begin() + 4));
    EXPECT_EQ(Status(f.Cmd(0x8A, {0x07, 0x01, 0x01, 0x00, 0x03, 0x01})), 0x11);

    f.Reader().Configure([](nlsim::ReaderConfig& c) {
        c.confBlockStatus[1] = 0x10;  // EEPROM error
        c.confBlockStatus[2] = 0x80;  // reader in its bootloader
    });
    EXPECT_EQ(Status(f.Cmd(0x80, {0x01})), 0x10);
    EXPECT_EQ(Status(f.Cmd(0x80, {0x02})), 0x80);
    EXPECT_EQ(Status(f.Cmd(0x80, {0x3F})), 0x00);
    // A list read that takes in such a block fails the same way.
    EXPECT_EQ(Status(f.Cmd(0x8A, {0x02, 0x01, 0x01, 0x00, 0x01, 0x01})), 0x10);
    EXPECT_EQ(Status(f.Cmd(0x8A, {0x02, 0x01, 0x01, 0x00, 0x03, 0x01})), 0x00);
}

TEST(SimHostCommands, InputAndStartStatusesAreConfigurable) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(64);
    c.inputByte = 0x01;
    c.flashLoaderStartStatus = 0x10;
    c.flashLoaderStartAbsentMs = 0;  // the loader starts on the same connection
    SimFixture f(c);
    EXPECT_EQ(Data(f.Cmd(0x74)), Bytes{0x01});
    f.Reader().Configure([](nlsim::ReaderConfig& rc) { rc.inputStatus = 0x10; });
    EXPECT_EQ(Status(f.Cmd(0x74)), 0x10);
    EXPECT_TRUE(Data(f.Cmd(0x74)).empty());
    EXPECT_EQ(Status(f.Cmd(0x55)), 0x10);
    EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::FlashLoader);
    // The flash loader takes only a few host commands.
    EXPECT_EQ(Status(f.Cmd(0x66, {0x00})), 0x80);
    EXPECT_EQ(Status(f.Cmd(0x52)), 0x00);
}

TEST(SimHostCommands, HandheldWantsACpuResetThenItsButton) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(64);
    c.needsCpuReset = true;
    c.buttonPressMs = 3000;
    c.inputByte = 0x80;
    SimFixture f(c);
    EXPECT_EQ(Status(f.Cmd(0x74)), 0x10);
    EXPECT_EQ(Status(f.Cmd(0x63)), 0x00);
    // The H40 restarts its RFC alone: the connection stays, silent meanwhile.
    EXPECT_TRUE(f.Cmd(0x74).empty());
    f.Clock().Advance(c.rebootMs);
    // The button is up when first asked, down 3 s later; the other bits stay.
    EXPECT_EQ(Data(f.Cmd(0x74)), Bytes{0x80});
    f.Clock().Advance(2000);
    EXPECT_EQ(Data(f.Cmd(0x74)), Bytes{0x80});
    f.Clock().Advance(1000);
    EXPECT_EQ(Data(f.Cmd(0x74)), Bytes{0x81});

    f.Reader().Configure([](nlsim::ReaderConfig& rc) { rc.buttonPressMs = nlsim::kButtonNever; });
    f.Clock().Advance(60000);
    EXPECT_EQ(Data(f.Cmd(0x74)), Bytes{0x80});
}

TEST(SimHostCommands, CpuResetRebootsForTheRebootTime) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(45);
    c.rebootMs = 3000;
    SimFixture f(c, nlsim::PortKind::Serial);
    const std::uint64_t t0 = nlos::MonotonicMs();
    EXPECT_EQ(Status(f.Cmd(0x63)), 0x00);
    EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::Rebooting);
    // Serial: silent while restarting; each unanswered poll costs its timeout.
    int polls = 0;
    while (f.Exchange(Adv(0xFF, 0x52), 500).empty()) ++polls;
    EXPECT_GE(nlos::MonotonicMs() - t0, 3000u);
    EXPECT_EQ(polls, 6);
    EXPECT_EQ(f.Reader().RebootCount(), 1u);
    EXPECT_EQ(Status(f.Cmd(0x64, {0x00})), 0x00);
    EXPECT_EQ(f.Reader().RebootCount(), 2u);
}

TEST(SimHostCommands, TraceRecordsEveryFrame) {
    SimFixture f(303);
    f.Cmd(0x66, {0x10});
    f.Cmd(0x0F, Upload(0x02, 0x80, 0, {1, 2, 3}));
    f.Clock().Advance(5);
    f.Exchange(Adv(0xFF, 0x52), 10);
    const auto t = f.Reader().GetTrace().Entries();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].command, 0x66);
    EXPECT_EQ(t[0].mode, 0x10);
    EXPECT_EQ(t[0].status, 0x00);
    EXPECT_EQ(t[0].port, nlsim::PortKind::Tcp);
    EXPECT_TRUE(t[0].inProcess);
    EXPECT_EQ(t[1].target, 0x02);
    EXPECT_EQ(t[1].sub, 0x03);
    EXPECT_EQ(t[1].flag, 0x80);
    EXPECT_EQ(t[1].number, 0);
    EXPECT_EQ(t[1].dataLength, 3u);
    EXPECT_EQ(t[1].status, 0x18) << "upload before activate";
    EXPECT_EQ(t[2].timeMs, t[0].timeMs + 5);
    const std::string dump = f.Reader().GetTrace().Dump();
    EXPECT_NE(dump.find("cmd=0F t=02 s=03 f=80 pn=0 n=3 -> 18"), std::string::npos) << dump;
    EXPECT_NE(dump.find("> 02 00 07 FF 52"), std::string::npos) << dump;
}

}  // namespace

namespace {

TEST(SimHostCommands, AStrayByteDoesNotHoldUpLaterFrames) {
    SimFixture f(303);
    // 0x40 looks like the start of a 64-byte standard frame that never ends.
    const Bytes stray = {0x40, 0x00};
    f.Link()->Send(stray.data(), stray.size());
    EXPECT_TRUE(f.Exchange(Adv(0xFF, 0x52), 300).empty()) << "taken as part of the stray frame";
    EXPECT_EQ(Status(f.Cmd(0x52)), 0x00) << "after a pause the stray start is dropped";
    // Bytes that cannot start a frame are skipped at once.
    const Bytes noise = {0x00, 0x01, 0x03, 0x04};
    f.Link()->Send(noise.data(), noise.size());
    EXPECT_EQ(Status(f.Exchange(Adv(0xFF, 0x52), 10)), 0x00);
}

}  // namespace

namespace {

TEST(SimHostCommands, TraceMasksKeysOfKeyWritingRequests) {
    SimFixture f(303);
    const Bytes key = Pattern(16, 0xA0);
    Bytes data(3 + key.size());
    data[2] = 0x10;
    std::copy(key.begin(), key.end(), data.begin() + 3);
    EXPECT_EQ(Status(f.Cmd(0xAD, data)), 0x80);
    const std::string dump = f.Reader().GetTrace().Dump();
    EXPECT_EQ(dump.find(nlsim::ToHex(Bytes(key.begin(), key.begin() + 4))), std::string::npos) << dump;
}

}  // namespace
