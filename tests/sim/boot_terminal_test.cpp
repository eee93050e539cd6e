// The RFC bootloader's terminal of the simulator on explicit times: the
// line editor, the XModem-CRC receiver as common receivers behave, and its
// faults. Blocks are built here bit by bit, apart from the simulator's and
// the update tool's own code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/boot_terminal.h"

namespace {

using nlsim::BootTerminal;
using nlsim::Bytes;

// Builds one XModem-CRC block: 0x01, the block number, its complement 0xFF - number, 128 data
// bytes and a two-byte CRC. For block 1 the header reads 01 01 FE. Numbers above 255 wrap through
// the uint8 casts.
Bytes Block(int number, const Bytes& data) {
    Bytes block = {0x01, static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(0xFF - number)};
    Bytes padded = data;
    // Shorter data is padded with 0x1A up to 128 bytes, and longer data is cut to 128 by the
    // resize.
    padded.resize(128, 0x1A);
    block.insert(block.end(), padded.begin(), padded.end());
    // The CRC-16 uses polynomial 0x1021 and starts at 0. It covers only the padded data, not the
    // header. Each byte is XORed into the high byte and then shifted eight times, most significant
    // bit first.
    std::uint16_t crc = 0;
    for (const std::uint8_t b : padded) {
        crc ^= static_cast<std::uint16_t>(b << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    // The CRC goes out high byte first.
    block.push_back(static_cast<std::uint8_t>(crc >> 8));
    block.push_back(static_cast<std::uint8_t>(crc));
    return block;
}

// All 128 bytes hold the seed, so a block needs no padding and blocks with different seeds give
// different images.
Bytes Data(int seed) { return Bytes(128, static_cast<std::uint8_t>(seed)); }

// Joins the bytes of every output chunk, so a test can compare a whole reply however the terminal
// split it.
std::string Text(const std::vector<BootTerminal::Output>& out) {
    std::string text;
    for (const auto& o : out) text.append(o.bytes.begin(), o.bytes.end());
    return text;
}

// The fixture keeps a single clock, now, that only moves forward. Entering happens at 0 ms and the
// banner is polled at 1000 ms. Each typed or sent input adds 1 ms, and Later adds its own span.
class Terminal : public ::testing::Test {
protected:
    // A terminal on the serial line, entered at 0 ms, its banner read.
    void SetUp() override { Enter(nlsim::PortKind::Serial); }
    // Reads config and faults as they stand now, so tests that change faults call SetUp again for
    // the new values to take effect.
    void Enter(nlsim::PortKind port) {
        t.Enter(port, 0, config, faults);
        now = 1000;
        banner = Text(t.Poll(now, false));
    }
    std::string Type(const std::string& text) {
        std::string echo;
        // Each character goes in as its own input, 1 ms after the last, and the echoes are joined.
        for (const char c : text) echo += Text(t.Input(Bytes{static_cast<std::uint8_t>(c)}, ++now));
        return echo;
    }
    std::string Send(const Bytes& bytes) { return Text(t.Input(bytes, ++now)); }
    // FLASHALL and CR typed, then the first 'C'.
    void StartReceiver() {
        Type("FLASHALL\r");
        // The first 'C' is due 200 ms after the CR, as the first test also shows.
        now += 200;
        ASSERT_EQ(Text(t.Poll(now, false)), "C");
    }
    // Returns whatever only the passing of time produces: repeated 'C's, a delayed ACK or the
    // flash text.
    std::string Later(std::uint64_t ms) {
        now += ms;
        return Text(t.Poll(now, false));
    }

    nlsim::BootTerminalConfig config;
    nlsim::BootTerminalFaults faults;
    BootTerminal t;
    std::uint64_t now = 0;
    std::string banner;
};

TEST_F(Terminal, PromptEchoAndATransferByteForByte) {
    EXPECT_EQ(banner, config.banner);
    // A bare CR gives a new line and the prompt, and it is recorded as an empty command (see the
    // record check below).
    EXPECT_EQ(Send({'\r'}), "\r\n>");
    EXPECT_EQ(Type("FLASHALL"), "FLASHALL") << "echoed character by character";
    EXPECT_EQ(Send({'\r'}), "\r\n");
    EXPECT_EQ(Later(200), "C");
    EXPECT_EQ(Later(3000), "C") << "asked again while no block comes";

    // 0x06 is ACK.
    EXPECT_EQ(Send(Block(1, Data(1))), "\x06");
    EXPECT_EQ(Send(Block(2, Data(2))), "\x06");
    EXPECT_EQ(Send(Block(2, Data(2))), "\x06") << "a repeated block whose ACK was lost";
    EXPECT_EQ(Send({0x04}), "") << "EOT is acknowledged only after a quiet second";
    EXPECT_EQ(Later(999), "");
    // The EOT came in at some time t, so the ACK appears exactly at t + 1000 ms and not at 999.
    EXPECT_EQ(Later(1), "\x06");
    // The image holds blocks 1 and 2 once each, 256 bytes in all, because the repeated block 2 is
    // not appended again.
    EXPECT_EQ(Later(config.flashMs), config.flashText);
    Bytes image = Data(1);
    const Bytes second = Data(2);
    image.insert(image.end(), second.begin(), second.end());
    EXPECT_EQ(t.LastImage(), image);

    EXPECT_EQ(Type("RESET"), "RESET");
    // A typed command takes effect only when its CR comes.
    EXPECT_FALSE(t.TakeReset());
    Send({'\r'});
    EXPECT_TRUE(t.TakeReset());
    EXPECT_EQ(t.GetRecord().commands, (std::vector<std::string>{"", "FLASHALL", "RESET"}));
}

TEST_F(Terminal, DamagedBlocksAreAskedForAgain) {
    StartReceiver();
    Bytes bad = Block(1, Data(1));
    // Index 50 is a data byte, since the header takes bytes 0 to 2, so flipping one bit there
    // breaks only the CRC.
    bad[50] ^= 0x01;
    EXPECT_EQ(Send(bad), "C") << "a damaged first block: the sender may not have heard the 'C'";
    EXPECT_EQ(Send(Block(1, Data(1))), "\x06");
    bad = Block(2, Data(2));
    // 0x15 is NAK.
    bad[2] = 0x00;  // wrong complement
    EXPECT_EQ(Send(bad), "\x15");
    // A block cut short is given up after a second of silence.
    const Bytes whole = Block(2, Data(2));
    // 60 of the 133 block bytes bring no answer until blockGapMs has passed.
    EXPECT_EQ(Send(Bytes(whole.begin(), whole.begin() + 60)), "");
    EXPECT_EQ(Later(config.blockGapMs), "\x15");
    // Counting bad blocks in a row: the wrong complement is 1 and the short block is 2, so these
    // eight bring the count to 10.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Send(bad), "\x15") << i;
    EXPECT_EQ(Send(bad), "\x18\x18") << "the eleventh bad block in a row cancels";
    EXPECT_EQ(Send({'\r'}), "\r\n>") << "back at the prompt";
}

TEST_F(Terminal, BlocksOutOfSequenceCancel) {
    StartReceiver();
    // Block 2 arriving before block 1 cancels at once with two CAN bytes (0x18), without any NAK.
    EXPECT_EQ(Send(Block(2, Data(2))), "\x18\x18");
}

TEST_F(Terminal, TheSenderCancelsByBytesOrByText) {
    StartReceiver();
    EXPECT_EQ(Send(Block(1, Data(1))), "\x06");
    // Two CAN bytes from the sender end the transfer. Typing CAN at the prompt ends it as well,
    // and both cases are counted as sender cancels.
    Send({0x18, 0x18});
    EXPECT_EQ(Send({'\r'}), "\r\n>");
    StartReceiver();
    Type("CAN");
    EXPECT_EQ(Send({'\r'}), "\r\n>");
    EXPECT_EQ(t.GetRecord().senderCancels, 2);
    EXPECT_TRUE(t.GetRecord().images.empty());
}

TEST_F(Terminal, Faults) {
    // Block 2 is NAKed twice before it is ACKed, and block 3 is cancelled with CAN CAN followed by
    // cancelText. The first FLASHALL answers ERROR.
    faults.nakBlock = 2;
    faults.nakCount = 2;
    faults.cancelBlock = 3;
    faults.flashAllErrors = 1;
    SetUp();
    // FLASHALL is used up here by the ERROR fault, so the FLASHALL inside StartReceiver below
    // starts the receiver.
    Type("FLASHALL");
    EXPECT_EQ(Send({'\r'}), "\r\nERROR\r\n>");
    StartReceiver();
    EXPECT_EQ(Send(Block(1, Data(1))), "\x06");
    EXPECT_EQ(Send(Block(2, Data(2))), "\x15");
    EXPECT_EQ(Send(Block(2, Data(2))), "\x15");
    EXPECT_EQ(Send(Block(2, Data(2))), "\x06");
    EXPECT_EQ(Send(Block(3, Data(3))), "\x18\x18" + faults.cancelText);

    faults = {};
    // A silent terminal sends no banner and answers nothing.
    faults.silent = true;
    SetUp();
    EXPECT_EQ(banner, "");
    EXPECT_EQ(Send({'\r'}), "");

    faults = {};
    faults.noEcho = true;
    faults.noC = 1;
    SetUp();
    EXPECT_EQ(Type("FLASHALL"), "");
    Send({'\r'});
    EXPECT_EQ(Later(10000), "") << "no 'C'";

    faults = {};
    faults.dropBlock = 1;
    SetUp();
    StartReceiver();
    // With dropBlock, block 1 gets no answer and the terminal is dead afterwards.
    EXPECT_EQ(Send(Block(1, Data(1))), "");
    EXPECT_TRUE(t.Dead());

    // A lost ACK: the block was taken, its repeat is taken as a duplicate.
    faults = {};
    faults.muteBlock = 2;
    SetUp();
    StartReceiver();
    EXPECT_EQ(Send(Block(1, Data(1))), "\x06");
    EXPECT_EQ(Send(Block(2, Data(2))), "");
    EXPECT_EQ(Send(Block(2, Data(2))), "\x06");
    EXPECT_EQ(Send(Block(3, Data(3))), "\x06");
    EXPECT_EQ(t.GetRecord().blocks.back(), (std::pair<int, std::string>{3, "ACK"}));
    // The record has one entry per block received: index 1 is the first block 2 that went
    // unanswered.
    EXPECT_EQ(t.GetRecord().blocks[1], (std::pair<int, std::string>{2, "mute"}));
    EXPECT_FALSE(t.Dead());
}

TEST_F(Terminal, UsbCarriesWholeCommandsWithoutEcho) {
    Enter(nlsim::PortKind::Usb);
    // On USB the whole command comes as one input without a CR and nothing is echoed, yet the 'C'
    // still follows 200 ms later.
    EXPECT_EQ(Send(Bytes{'F', 'L', 'A', 'S', 'H', 'A', 'L', 'L'}), "");
    EXPECT_EQ(Later(200), "C");
    EXPECT_EQ(Send(Block(1, Data(1))), "\x06");
}

}  // namespace
