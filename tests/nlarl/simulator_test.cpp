// The library against the reader simulator in the same process: the
// commands of the update road, the login, piggyback frames to a peripheral,
// flash-loader frames and injected faults, over serial, TCP/IP and USB.
#include <gtest/gtest.h>

#include <string>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/nlcom.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "sim/faults.h"
#include "sim/port_peer.h"
#include "sim/reader_config.h"
#include "sim/sim_reader.h"
#include "tests/nlarl/nlarl_support.h"

namespace nlarl_test {
namespace {

constexpr int kSimPort = 201;
// Calls below sent to 255 still get an answer, and the 5 of this address then shows in
// "RecBusAdr".
constexpr std::uint8_t kSimAddress = 0x05;

// A rule that fails to parse records a failure with the parser's message and yields a default
// FaultRule, so the loop can go on.
nlsim::FaultRule Fault(const std::string& text) {
    std::string error;
    auto rule = nlsim::ParseFaultRule(text, &error);
    EXPECT_TRUE(rule.has_value()) << error;
    return rule.value_or(nlsim::FaultRule{});
}

// A simulated reader of a type behind serial port kSimPort and a reader
// handle on that port.
class SimulatorTest : public ::testing::Test {
protected:
    // Defaults to a type-94 reader at kSimAddress, and subclasses pass their own config. The port
    // result is not checked here; the first test checks it. LOGPROT is on from the start.
    explicit SimulatorTest(nlsim::ReaderConfig config = Config(94)) : sim(std::move(config)) {
        attachment = nlsim::AttachSerial(sim, kSimPort);
        port = NLCOM_OpenPort(std::to_string(kSimPort).c_str());
        h = NLARL_NewReader(0);
        NLARL_SetReaderPara(h, "PortHnd", std::to_string(port).c_str());
        NLARL_SetReaderPara(h, "LOGPROT", "1");
    }
    // The handle is deleted before the port it uses is closed.
    ~SimulatorTest() override {
        NLARL_DeleteReader(h);
        NLCOM_ClosePort(port);
    }

    static nlsim::ReaderConfig Config(std::uint32_t type) {
        nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
        // Every config built here puts the reader at kSimAddress, whatever its type.
        config.busAddress = kSimAddress;
        return config;
    }
    std::string Para(const char* name) {
        char value[1024] = "";
        EXPECT_EQ(NLARL_GetReaderPara(h, name, value), 0);
        return value;
    }

    // Declared before sim, so the virtual clock exists before the simulator is built and is
    // removed after it.
    nlos::ScopedVirtualClock clock;
    nlsim::SimReader sim;
    std::unique_ptr<nlport::Attachment> attachment;
    int port = 0;
    int h = 0;
};

TEST_F(SimulatorTest, IdentificationAsTheReaderObjectRunsIt) {
    EXPECT_GT(port, 0);
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), 0);
    // The answer to a call sent to 255 carries the simulator's own address, which is read back as
    // 5.
    EXPECT_EQ(Para("RecBusAdr"), "5");

    unsigned char version[16] = {};
    EXPECT_EQ(NLARL_0x65_SoftVersion(h, kSimAddress, version, 0), 0);
    const Bytes mode0 = sim.Config().info.at(0x00);
    // The version bytes are the first 16 bytes of the simulator's mode-0 info.
    EXPECT_EQ(Bytes(version, version + 16), Bytes(mode0.begin(), mode0.begin() + 16));

    unsigned char info[8000] = {};
    EXPECT_EQ(NLARL_0x66_ReaderInfo(h, kSimAddress, 0x80, info, 0), 0);
    EXPECT_EQ(Bytes(info, info + 4), (Bytes{0x00, 0xA1, 0xB2, 0xC3}));

    // All modes do not fit a standard reply: the caller repeats in the
    // advanced frame.
    const std::size_t modes = sim.Config().info.size();
    ASSERT_GT(modes, 8u);
    // Status 0x80 is the reader's refusal in the standard frame. After switching to advanced
    // frames the same call succeeds, with the number of modes in info[0].
    EXPECT_EQ(NLARL_0x66_ReaderInfo(h, kSimAddress, 0xFF, info, 0), 0x80);
    NLARL_SetReaderPara(h, "FrameSupport", "Advanced");
    EXPECT_EQ(NLARL_0x66_ReaderInfo(h, kSimAddress, 0xFF, info, 0), 0);
    EXPECT_EQ(info[0], modes);
    EXPECT_EQ(info[1], 0x00);

    unsigned char diag[32] = {};
    EXPECT_EQ(NLARL_0x6E_RdDiag(h, kSimAddress, 0x04, diag), 0);
    EXPECT_EQ(NLARL_0x6A_RFOnOff(h, kSimAddress, 0x00), 0);
    unsigned char input = 0xEE;
    EXPECT_EQ(NLARL_0x74_ReadInput(h, kSimAddress, &input), 0);
    // input starts at 0xEE, so a read that left it untouched would be noticed; the simulator
    // reports 0.
    EXPECT_EQ(input, 0);
}

TEST_F(SimulatorTest, ConfigurationBlocksOfTheReaderTypeRoundTrip) {
    NLARL_SetReaderPara(h, "ReaderType", "94");
    Bytes block(30);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(0x30 + i);
    // Written at 0x83, the block appears in the simulator as ConfigBlock(true, 3) and reads back
    // unchanged.
    EXPECT_EQ(NLARL_0x81_WriteConfBlock(h, kSimAddress, 0x83, block.data(), 0), 0);
    EXPECT_EQ(sim.ConfigBlock(true, 3), block);
    unsigned char read[30] = {};
    EXPECT_EQ(NLARL_0x80_ReadConfBlock(h, kSimAddress, 0x83, read, 0), 0);
    EXPECT_EQ(Bytes(read, read + 30), block);

    unsigned char count = 0, size = 0, records[256] = {};
    NLARL_SetReaderPara(h, "FrameSupport", "Advanced");
    // The call runs in advanced frames. Its result reports 2 records of 30 bytes, and the buffer
    // starts with 0x00, 0x03 followed by the block written above.
    EXPECT_EQ(NLARL_0x8A_ReadConfiguration(h, kSimAddress, 2, 0, 1, 3, 2, &count, &size, records), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(size, 30);
    EXPECT_EQ(Bytes(records, records + 2), (Bytes{0x00, 0x03}));
    EXPECT_EQ(Bytes(records + 2, records + 32), block);
    EXPECT_EQ(NLARL_0x8C_ResetConfiguration(h, kSimAddress, 0x0B, 1, 0x41, 0, 0), 0);
}

TEST_F(SimulatorTest, FlashLoaderFramesGoOutTransparently) {
    EXPECT_EQ(NLARL_0x55_StartFlashLoaderEx(h, kSimAddress), 0);
    const Bytes activate = {0x02, 0x00, 0x0C, kSimAddress, 0x0F, 0x02, 0x01, 0x00, 0x00, 0x00};
    unsigned char reply[256] = {};
    // SendTransparent returns the reply's length. At least 12 bytes are needed before reply[6] and
    // reply[7] can be read.
    const int length = NLARL_SendTransparent(h, activate.data(), 10, reply, 256, 1, 0);
    ASSERT_GE(length, 12);
    EXPECT_EQ(reply[0], 0x02);
    EXPECT_EQ(reply[4], 0x0F);
    EXPECT_EQ(reply[5], 0x00);
    // Bytes 6 and 7 form a big-endian value, here 1024.
    EXPECT_EQ(reply[6] << 8 | reply[7], 1024);
}

TEST_F(SimulatorTest, InjectedFaultsGiveTheirErrorsAndNothingIsResent) {
    // A 400 ms timeout sits between the two delay cases, so a 300 ms delay is still answered and a
    // 500 ms one ends in kErrNoReply.
    NLCOM_SetPortPara(port, "Timeout", "400");
    struct Case {
        const char* rule;
        int expected;
    };
    for (const Case& c : {Case{"corrupt@cmd=52", nlarl::kErrBadReplyCrc}, Case{"drop@cmd=52", nlarl::kErrNoReply},
                          Case{"garbage:000103FF@cmd=52", 0}, Case{"status:80@cmd=52", 0x80},
                          Case{"delay:300@cmd=52", 0}, Case{"delay:500@cmd=52", nlarl::kErrNoReply}}) {
        SCOPED_TRACE(c.rule);
        // Faults are cleared first, so each case runs with its own rule alone.
        sim.ClearFaults();
        sim.AddFault(Fault(c.rule));
        const std::size_t before = sim.GetTrace().Entries().size();
        EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), c.expected);
        // The trace grows by exactly one entry per call, so no case made the library send the
        // request again.
        EXPECT_EQ(sim.GetTrace().Entries().size(), before + 1);
    }
}

class SimulatorLoginTest : public SimulatorTest {
protected:
    SimulatorLoginTest() : SimulatorTest(WithKey()) {}
    static nlsim::ReaderConfig WithKey() {
        nlsim::ReaderConfig config = Config(94);
        config.key = Key();
        config.keyType = 2;
        return config;
    }
    static Bytes Key() {
        Bytes key(32);
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(0x90 + i);
        return key;
    }
};

TEST_F(SimulatorLoginTest, ReaderDemandsTheLoginAndTakesOnlyTheRightKey) {
    TempDir dir;
    NLARL_SetReaderPara(h, "LogFilename", dir.File("log.txt").c_str());
    NLARL_SetReaderPara(h, "LogFile", "1");

    unsigned char info[32] = {};
    EXPECT_EQ(NLARL_0x66_ReaderInfo(h, kSimAddress, 0x00, info, 0), 0x19);
    Bytes wrong = Key();
    // Only one bit of the last byte differs, yet the reader still answers 0x19.
    wrong[31] ^= 1;
    EXPECT_EQ(NLARL_0xAE_ReaderAuthent(h, kSimAddress, 0, 2, 32, wrong.data(), 0), 0x19);
    const Bytes key = Key();
    EXPECT_EQ(NLARL_0xAE_ReaderAuthent(h, kSimAddress, 0, 2, 32, key.data(), 0), 0);
    EXPECT_EQ(NLARL_0x66_ReaderInfo(h, kSimAddress, 0x00, info, 0), 0);

    const std::string log = ReadFile(dir.File("log.txt"));
    EXPECT_NE(log.find(" AE "), std::string::npos);
    // The log must show the login command but no four-byte run of the key as hex.
    for (std::size_t i = 0; i + 4 <= key.size(); ++i)
        EXPECT_EQ(log.find(Hex(Bytes(key.begin() + i, key.begin() + i + 4))), std::string::npos) << i;
}

class SimulatorPeripheralTest : public SimulatorTest {
protected:
    SimulatorPeripheralTest() : SimulatorTest(WithCounter()) {}
    static nlsim::ReaderConfig WithCounter() {
        // A type-43 reader with one peripheral at address 0x21, whose mode-0 info the test later
        // expects back.
        nlsim::ReaderConfig config = Config(43);
        nlsim::PeripheralConfig counter;
        counter.type = 1;
        counter.address = 0x21;
        counter.info00 = {3, 1, 4, 0x0D, 13, 0, 0, 0x01, 0x00, 0x01, 0x00, 0, 0};
        config.peripherals.push_back(counter);
        // Called once the peripheral is in config.peripherals.
        nlsim::RefreshPeripheralList(config);
        return config;
    }
};

TEST_F(SimulatorPeripheralTest, PiggybackFramesReachThePeripheralAndItsReplySplits) {
    NLARL_SetReaderPara(h, "FrameSupport", "Advanced");
    const Bytes mode = {0x00};
    unsigned char frame[16];
    // Builds a whole request frame for address 0x21 and command 0x66 with mode 0. A positive
    // result is its length.
    const int frameLength = NLARL_BuildSendProtocol(h, 0x21, 0x66, mode.data(), 1, frame, 0);
    ASSERT_GT(frameLength, 0);
    unsigned char reply[128];
    int replyLength = sizeof reply;
    // replyLength goes in as the buffer size and comes back as the length of the peripheral's
    // reply frame. SplitRecProtocol then takes that frame apart.
    EXPECT_EQ(NLARL_0x9F_Piggyback_Command(h, kSimAddress, 0, 0x0D, 2, frame, frameLength, reply, &replyLength), 0);
    unsigned char command = 0, status = 0xEE, data[128];
    int dataLength = 0;
    EXPECT_EQ(NLARL_SplitRecProtocol(h, reply, replyLength, &command, &status, data, &dataLength, 0), 0);
    EXPECT_EQ(command, 0x66);
    EXPECT_EQ(Bytes(data, data + dataLength), sim.Config().peripherals.at(0).info00);

    // The wrong target is the reader's business: its own status comes back.
    replyLength = sizeof reply;
    // With target 0x0E the call returns the reader's positive status and replyLength 0, so no
    // peripheral frame came back.
    EXPECT_GT(NLARL_0x9F_Piggyback_Command(h, kSimAddress, 0, 0x0E, 2, frame, frameLength, reply, &replyLength), 0);
    EXPECT_EQ(replyLength, 0);
}

// Builds its own clock and simulator without the fixture. Over TCP a call to address 0 is still
// answered, and USB opens the device by the config's deviceId.
TEST(SimulatorPorts, TcpAndUsbTakeTheReplyOfAnyAddress) {
    nlos::ScopedVirtualClock clock;
    nlsim::ReaderConfig config = nlsim::DefaultConfig(94);
    config.busAddress = kSimAddress;
    nlsim::SimReader sim(config);

    auto tcp = nlsim::AttachTcp(sim, "simulated-reader", 4001);
    const int socket = NLTCP_Connect("simulated-reader", 4001);
    ASSERT_GT(socket, 0);
    // The socket is given straight to NLARL_NewReader, so "PortHnd" needs no separate set.
    const int h = NLARL_NewReader(socket);
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 0), 0);
    char value[16];
    NLARL_GetReaderPara(h, "RecBusAdr", value);
    EXPECT_STREQ(value, "5");
    NLARL_DeleteReader(h);
    NLTCP_DisConnect(socket);

    auto usb = nlsim::AttachUsb(sim);
    const int device = NLUSB_OpenDevice(config.deviceId);
    ASSERT_GT(device, 0);
    const int u = NLARL_NewReader(device);
    unsigned char version[16];
    EXPECT_EQ(NLARL_0x65_SoftVersion(u, 0, version, 0), 0);
    NLARL_DeleteReader(u);
    NLUSB_CloseDevice(device);
}

}  // namespace
}  // namespace nlarl_test
