// The command functions: request data on the wire, reply data into the out
// buffers, reply caps and argument checks.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/os/clock.h"
#include "tests/nlarl/nlarl_support.h"

namespace nlarl_test {
namespace {

// Fills n bytes counting up by one from first, wrapping past 0xFF because the elements are
// uint8_t. Count(6) is 1..6 and Count(19, 0x10) is 0x10..0x22, so each copied byte can be told
// apart by its position.
Bytes Count(std::size_t n, std::uint8_t first = 1) {
    Bytes bytes(n);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Joins the parts in order into one new vector, and an empty list gives an empty vector. Cat({{1},
// kUid19, kTrailer}) is 1 + 19 + 3 = 23 bytes.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The out buffers a command may fill, preset to a marker.
struct Outs {
    // Every byte buffer starts as 0xEE and every word as -1. A check can then read the first byte
    // past the expected reply, see the marker still there, and know the command copied no more
    // than it should.
    Outs() {
        std::memset(big, 0xEE, sizeof big);
        std::memset(b1, 0xEE, sizeof b1);
        std::memset(b2, 0xEE, sizeof b2);
        std::memset(b3, 0xEE, sizeof b3);
        std::fill(std::begin(words), std::end(words), -1);
    }
    // Copies the first count bytes of big, so count must not exceed its 8000 bytes.
    Bytes Big(std::size_t count) const { return Bytes(big, big + count); }
    // Large enough for the longest reply in these tests, the 0x66 list of all modes at 1 + 31 *
    // 255 = 7906 bytes.
    unsigned char big[8000];
    unsigned char b1[8], b2[8], b3[8];
    // The cap test sends 517 bytes in mode 4 of 0x68, where each byte becomes one word, which is
    // one more than this array holds.
    int words[516];
    // Starts at -1 so that a length the command never wrote shows up in the checks.
    int n = -1;
    unsigned short u16 = 0;
};

// One row of the table. call runs the command on handle h with Outs as its buffers, request is the
// data the reader must see after command and bus address, replyData is what the reader answers
// with status 0x00, and check inspects the buffers afterwards.
struct CommandCase {
    const char* name;
    std::uint8_t command;
    std::function<int(int h, Outs& o)> call;
    Bytes request;
    Bytes replyData;
    std::function<void(const Outs& o)> check;
};

// Nineteen bytes, 0x10..0x22; the 0x18 rows show how many of them reach the wire in each mode.
const Bytes kUid19 = Count(19, 0x10);
// Thirty-two key bytes, 0x40..0x5F; each key command sends a prefix whose length depends on the
// command or on its length argument.
const Bytes kKey = Count(32, 0x40);
const Bytes kReq = {0x01, 0x02};
const Bytes kTrailer = {0x0A, 0x0B, 0x0C};
const Bytes kRaw = {0x09, 0x08, 0x07};

std::vector<CommandCase> Cases() {
    // Commands without reply data are answered with status 0x00 and nothing else.
    const Bytes noReply;
    const auto none = [](const Outs&) {};
    // The pass-through commands must hand back the reader's three bytes unchanged in big and set n
    // to 3.
    const auto rawBack = [](const Outs& o) {
        EXPECT_EQ(o.n, 3);
        EXPECT_EQ(o.Big(3), kRaw);
    };
    // Integers wider than a byte go out high byte first: 0x35 sends 0x0405 as 4, 5, and 0x3A sends
    // 0x02030405 as 2, 3, 4, 5. Texts go out as a length byte and their characters: 0xA1 sends
    // "abc" as 3, 'a', 'b', 'c', and 0xA4 sends "" as 0. Fixed-size inputs are cut: 0xA0 sends 4
    // key bytes, 0xA2 sends 6, and 0x81 sends 14 of the 20 block bytes.
    return {
        {"0x18 mode 1", 0x18, [](int h, Outs&) { return NLARL_0x18_Destroy(h, 9, 1, kUid19.data(), kTrailer.data()); },
         Cat({{1}, kUid19, kTrailer}), noReply, none},
        {"0x18 mode 0 long", 0x18,
         [](int h, Outs&) { return NLARL_0x18_Destroy(h, 9, 0, kUid19.data(), kTrailer.data()); },
         Cat({{0}, Count(12, 0x10), kTrailer}), noReply, none},
        {"0x18 mode 0 short", 0x18,
         [](int h, Outs&) {
             // Mode 0 normally sends twelve identifier bytes. An identifier starting with 0xC0
             // goes out as that byte and the next seven only, eight bytes in all.
             const Bytes uid = Cat({{0xC0}, Count(18)});
             return NLARL_0x18_Destroy(h, 9, 0, uid.data(), kTrailer.data());
         },
         Cat({{0, 0xC0}, Count(7), kTrailer}), noReply, none},
        {"0x1A", 0x1A, [](int h, Outs&) { return NLARL_0x1A_Halt(h, 9); }, {}, noReply, none},
        {"0x1B", 0x1B, [](int h, Outs&) { return NLARL_0x1B_ResetQuietBit(h, 9); }, {}, noReply, none},
        {"0x1C", 0x1C, [](int h, Outs&) { return NLARL_0x1C_EASRequest(h, 9); }, {}, noReply, none},
        {"0x21",
         0x21,
         [](int h, Outs& o) { return NLARL_0x21_ReadBuffer(h, 9, 5, o.b1, o.b2, o.big, 0); },
         {5},
         Cat({{0x81, 0x02}, Count(6)}),
         [](const Outs& o) {
             // The first reply byte goes to b1 and the second to b2, and the rest is copied to
             // big.
             EXPECT_EQ(o.b1[0], 0x81);
             EXPECT_EQ(o.b2[0], 2);
             // Six data bytes are copied and the seventh still holds the marker.
             EXPECT_EQ(o.Big(7), Cat({Count(6), {0xEE}}));
         }},
        {"0x22 two TR-DATA",
         0x22,
         [](int h, Outs& o) { return NLARL_0x22_ReadBuffer(h, 9, 0x0102, o.b1, &o.n, o.big, 0); },
         {1, 2},
         {0x80, 0x11, 0x00, 0x02, 0xAA, 0xBB},
         [](const Outs& o) {
             // Here the head is the two bytes 0x80 0x11. Bytes three and four give n high byte
             // first (0x0002 = 2), and two data bytes follow.
             EXPECT_EQ(Bytes(o.b1, o.b1 + 2), (Bytes{0x80, 0x11}));
             EXPECT_EQ(o.n, 2);
             EXPECT_EQ(o.Big(3), (Bytes{0xAA, 0xBB, 0xEE}));
         }},
        {"0x22 one TR-DATA",
         0x22,
         [](int h, Outs& o) { return NLARL_0x22_ReadBuffer(h, 9, 7, o.b1, &o.n, o.big, 0); },
         {0, 7},
         {0x01, 0x01, 0x03, 0xCC},
         [](const Outs& o) {
             // With 0x01 as the first byte, only that one head byte comes from the reply and b1's
             // second byte is written as 0x00. n is read from the next two bytes (0x01 0x03 =
             // 0x0103), and the single remaining byte, 0xCC, is the only one copied.
             EXPECT_EQ(Bytes(o.b1, o.b1 + 2), (Bytes{0x01, 0x00}));
             EXPECT_EQ(o.n, 0x0103);
             EXPECT_EQ(o.Big(2), (Bytes{0xCC, 0xEE}));
         }},
        {"0x31",
         0x31,
         [](int h, Outs& o) { return NLARL_0x31_ReadDataBufferInfo(h, 9, o.b1, o.b2, o.b3, 0); },
         {},
         Count(6),
         [](const Outs& o) {
             // The six reply bytes are split two by two into b1, b2 and b3, so neither b1 nor b3
             // gets a third byte.
             EXPECT_EQ(Bytes(o.b1, o.b1 + 3), (Bytes{1, 2, 0xEE}));
             EXPECT_EQ(Bytes(o.b2, o.b2 + 2), (Bytes{3, 4}));
             EXPECT_EQ(Bytes(o.b3, o.b3 + 3), (Bytes{5, 6, 0xEE}));
         }},
        {"0x32", 0x32, [](int h, Outs&) { return NLARL_0x32_ClearDataBuffer(h, 9); }, {}, noReply, none},
        {"0x33", 0x33, [](int h, Outs&) { return NLARL_0x33_InitBuffer(h, 9); }, {}, noReply, none},
        {"0x34", 0x34, [](int h, Outs&) { return NLARL_0x34_ForceNotifyTrigger(h, 9, 0); }, {}, noReply, none},
        {"0x35", 0x35, [](int h, Outs&) { return NLARL_0x35_SoftwareTrigger(h, 9, 1, 2, 3, 0x0405); }, Count(5),
         noReply, none},
        {"0x3A", 0x3A, [](int h, Outs&) { return NLARL_0x3A_AdjustAutoReadMode(h, 9, 1, 0x02030405, 0x0607); },
         Count(7), noReply, none},
        {"0x52", 0x52, [](int h, Outs&) { return NLARL_0x52_GetBaud(h, 9); }, {}, noReply, none},
        {"0x55", 0x55, [](int h, Outs&) { return NLARL_0x55_StartFlashLoaderEx(h, 9); }, {}, noReply, none},
        {"0x63", 0x63, [](int h, Outs&) { return NLARL_0x63_CPUReset(h, 9); }, {}, noReply, none},
        {"0x64", 0x64, [](int h, Outs&) { return NLARL_0x64_SystemReset(h, 9, 0x80); }, {0x80}, noReply, none},
        {"0x65",
         0x65,
         [](int h, Outs& o) { return NLARL_0x65_SoftVersion(h, 9, o.big, 0); },
         {},
         Count(16),
         [](const Outs& o) {
             // Exactly 16 version bytes are copied; the cap test shows that 17 are refused.
             EXPECT_EQ(o.Big(17), Cat({Count(16), {0xEE}}));
         }},
        {"0x66",
         0x66,
         [](int h, Outs& o) { return NLARL_0x66_ReaderInfo(h, 9, 0x0B, o.big, 0); },
         {0x0B},
         Count(30),
         [](const Outs& o) {
             // Mode 0x0B yields 30 bytes; the cap test refuses 31.
             EXPECT_EQ(o.Big(31), Cat({Count(30), {0xEE}}));
         }},
        {"0x68 mode 1", 0x68,
         [](int h, Outs& o) { return NLARL_0x68_ChannelAnalyze(h, 9, 1, 2, 3, 4, 0x0506, o.words); }, Count(6),
         Cat({{0x80, 0, 0, 1}, Count(12)}),
         [](const Outs& o) {
             // Mode 1 reads the 16 reply bytes as four words, high byte first. The bytes 0x80 0 0
             // 1 give 0x80000001, which has the sign bit set, hence the unsigned compare.
             EXPECT_EQ(static_cast<unsigned>(o.words[0]), 0x80000001u);
             EXPECT_EQ(o.words[1], 0x01020304);
             // words[2] holds 0x05060708. words[4] keeps its marker, so only four words were
             // written.
             EXPECT_EQ(o.words[3], 0x090A0B0C);
             EXPECT_EQ(o.words[4], -1);
         }},
        {"0x68 mode 4",
         0x68,
         [](int h, Outs& o) { return NLARL_0x68_ChannelAnalyze(h, 9, 4, 0, 0, 0, 0, o.words); },
         {4, 0, 0, 0, 0, 0},
         {0x09, 0xF8},
         [](const Outs& o) {
             // Mode 4 turns each reply byte into one word without sign extension, so 0xF8 becomes
             // 248, not -8.
             EXPECT_EQ(o.words[0], 9);
             EXPECT_EQ(o.words[1], 0xF8);
             EXPECT_EQ(o.words[2], -1);
         }},
        {"0x69", 0x69, [](int h, Outs&) { return NLARL_0x69_RFReset(h, 9); }, {}, noReply, none},
        {"0x6A", 0x6A, [](int h, Outs&) { return NLARL_0x6A_RFOnOff(h, 9, 0x31); }, {0x31}, noReply, none},
        {"0x6B", 0x6B, [](int h, Outs&) { return NLARL_0x6B_CentralizedRFSync(h, 9, 1, 2, 0x0304, 0, 0); }, Count(4),
         noReply, none},
        {"0x6C", 0x6C, [](int h, Outs&) { return NLARL_0x6C_SetNoiseLevel(h, 9, Count(6).data(), 0); }, Count(6),
         noReply, none},
        {"0x6D",
         0x6D,
         [](int h, Outs& o) { return NLARL_0x6D_GetNoiseLevel(h, 9, o.big, 0); },
         {},
         Count(6),
         [](const Outs& o) {
             // Six noise-level bytes are copied and nothing beyond them.
             EXPECT_EQ(o.Big(7), Cat({Count(6), {0xEE}}));
         }},
        {"0x6E",
         0x6E,
         [](int h, Outs& o) { return NLARL_0x6E_RdDiag(h, 9, 0x04, o.big); },
         {0x04},
         Count(30),
         [](const Outs& o) {
             EXPECT_EQ(o.Big(31), Cat({Count(30), {0xEE}}));
         }},
        {"0x6E mode 0x21",
         0x6E,
         [](int h, Outs& o) {
             // Mode 0x21 takes an extra request byte from the first byte of the out buffer, so
             // that byte is set before the call. The request carries 0x21 then 0x07, and the reply
             // then overwrites that byte with 0x55.
             o.big[0] = 0x07;
             return NLARL_0x6E_RdDiag(h, 9, 0x21, o.big);
         },
         {0x21, 0x07},
         {0x55},
         [](const Outs& o) {
             EXPECT_EQ(o.Big(2), (Bytes{0x55, 0xEE}));
         }},
        {"0x6F", 0x6F, [](int h, Outs&) { return NLARL_0x6F_AntennaTuning(h, 9); }, {}, noReply, none},
        {"0x71", 0x71, [](int h, Outs&) { return NLARL_0x71_SetOutput(h, 9, 0x0102, 0x0304, 0x0506, 0x0708); },
         Count(8), noReply, none},
        {"0x72", 0x72, [](int h, Outs&) { return NLARL_0x72_SetOutput(h, 9, 1, 2, Count(8, 0x20).data()); },
         Cat({{1, 2}, Count(8, 0x20)}), noReply, none},
        {"0x74",
         0x74,
         [](int h, Outs& o) { return NLARL_0x74_ReadInput(h, 9, o.b1); },
         {},
         {0x5A},
         [](const Outs& o) { EXPECT_EQ(o.b1[0], 0x5A); }},
        {"0x75",
         0x75,
         [](int h, Outs& o) { return NLARL_0x75_AdjAntenna(h, 9, o.b1, 0); },
         {},
         {1, 2},
         [](const Outs& o) {
             // Two bytes are copied into b1 and the third stays the marker.
             EXPECT_EQ(Bytes(o.b1, o.b1 + 3), (Bytes{1, 2, 0xEE}));
         }},
        {"0x76",
         0x76,
         [](int h, Outs& o) { return NLARL_0x76_CheckAntennas(h, 9, 3, o.b1, &o.n); },
         {3},
         {1, 2, 3},
         [](const Outs& o) {
             // n reports the three bytes copied into b1.
             EXPECT_EQ(o.n, 3);
             EXPECT_EQ(Bytes(o.b1, o.b1 + 4), (Bytes{1, 2, 3, 0xEE}));
         }},
        {"0x80",
         0x80,
         [](int h, Outs& o) { return NLARL_0x80_ReadConfBlock(h, 9, 0x85, o.big, 0); },
         {0x85},
         Count(14),
         [](const Outs& o) {
             // With the default reader type a configuration block is 14 bytes; the reader-type
             // test covers the other sizes.
             EXPECT_EQ(o.Big(15), Cat({Count(14), {0xEE}}));
         }},
        {"0x81", 0x81, [](int h, Outs&) { return NLARL_0x81_WriteConfBlock(h, 9, 0x85, Count(20).data(), 0); },
         Cat({{0x85}, Count(14)}), noReply, none},
        {"0x82", 0x82, [](int h, Outs&) { return NLARL_0x82_SaveConfBlock(h, 9, 3); }, {3}, noReply, none},
        {"0x83", 0x83, [](int h, Outs&) { return NLARL_0x83_ResetConfBlock(h, 9, 4); }, {4}, noReply, none},
        {"0x85", 0x85, [](int h, Outs&) { return NLARL_0x85_SetSysTimer(h, 9, Count(4).data(), 0); }, Count(4), noReply,
         none},
        {"0x86",
         0x86,
         [](int h, Outs& o) { return NLARL_0x86_GetSysTimer(h, 9, o.b1, 0); },
         {},
         Count(4),
         [](const Outs& o) {
             EXPECT_EQ(Bytes(o.b1, o.b1 + 5), Cat({Count(4), {0xEE}}));
         }},
        {"0x87", 0x87, [](int h, Outs&) { return NLARL_0x87_SetSystemDate(h, 9, 1, 2, 3, 4, 5, 6, 7, 0x07E6); },
         Cat({Count(7), {0x07, 0xE6}}), noReply, none},
        {"0x88",
         0x88,
         [](int h, Outs& o) { return NLARL_0x88_GetSystemDate(h, 9, o.b1, &o.u16); },
         {},
         Cat({Count(7), {0x07, 0xE6}}),
         [](const Outs& o) {
             // The first seven reply bytes go to b1, and the last two form u16 high byte first
             // (0x07 0xE6 = 0x07E6). b1[7] stays the marker.
             EXPECT_EQ(Bytes(o.b1, o.b1 + 8), Cat({Count(7), {0xEE}}));
             EXPECT_EQ(o.u16, 0x07E6);
         }},
        {"0x8A",
         0x8A,
         [](int h, Outs& o) { return NLARL_0x8A_ReadConfiguration(h, 9, 2, 0, 1, 0x0010, 3, o.b1, o.b2, o.big); },
         {2, 0, 1, 0x00, 0x10, 3},
         {1, 2, 0x00, 0x10, 0xAA, 0xBB},
         [](const Outs& o) {
             // 0x8A puts the first two reply bytes in b1 and b2 and copies everything after them,
             // record bytes included, to big.
             EXPECT_EQ(o.b1[0], 1);
             EXPECT_EQ(o.b2[0], 2);
             EXPECT_EQ(o.Big(5), (Bytes{0x00, 0x10, 0xAA, 0xBB, 0xEE}));
         }},
        {"0x8B",
         0x8B,
         [](int h, Outs&) {
             // Two records of four bytes each, which go out unchanged after the five argument
             // bytes.
             const Bytes records = {0x00, 0x05, 0xAA, 0xBB, 0x00, 0x06, 0xCC, 0xDD};
             return NLARL_0x8B_WriteConfiguration(h, 9, 2, 0, 1, 2, 2, records.data());
         },
         {2, 0, 1, 2, 2, 0x00, 0x05, 0xAA, 0xBB, 0x00, 0x06, 0xCC, 0xDD},
         noReply,
         none},
        {"0x8C",
         0x8C,
         [](int h, Outs&) { return NLARL_0x8C_ResetConfiguration(h, 9, 0x0B, 1, 0x41, 0, 0); },
         {0x0B, 1, 0x41, 0, 0, 0},
         noReply,
         none},
        {"0xA0", 0xA0, [](int h, Outs&) { return NLARL_0xA0_RdLogin(h, 9, kKey.data(), 0); },
         Bytes(kKey.begin(), kKey.begin() + 4), noReply, none},
        {"0xA1",
         0xA1,
         [](int h, Outs&) { return NLARL_0xA1_RdLogin(h, 9, 0, "abc", 3, "de", 2); },
         {3, 'a', 'b', 'c', 2, 'd', 'e'},
         noReply,
         none},
        {"0xA2", 0xA2, [](int h, Outs&) { return NLARL_0xA2_WriteMifareKeys(h, 9, 1, 2, kKey.data(), 0); },
         Cat({{1, 2}, Bytes(kKey.begin(), kKey.begin() + 6)}), noReply, none},
        {"0xA3", 0xA3, [](int h, Outs&) { return NLARL_0xA3_Write_DES_AES_Keys(h, 9, 1, 2, 3, 24, kKey.data(), 0); },
         Cat({{1, 2, 3, 24}, Bytes(kKey.begin(), kKey.begin() + 24)}), noReply, none},
        {"0xA4",
         0xA4,
         [](int h, Outs&) { return NLARL_0xA4_SetupReaderPassword(h, 9, 1, 2, "x", 1, "", 0); },
         {1, 2, 1, 'x', 0},
         noReply,
         none},
        {"0xAD", 0xAD, [](int h, Outs&) { return NLARL_0xAD_WriteReaderAuthentKey(h, 9, 1, 2, 32, kKey.data(), 0); },
         Cat({{1, 2, 32}, kKey}), noReply, none},
        {"0xB0", 0xB0, [](int h, Outs& o) { return NLARL_0xB0_ISOCmd(h, 9, kReq.data(), 2, o.big, &o.n, 0); }, kReq,
         kRaw, rawBack},
        {"0xB1",
         0xB1,
         [](int h, Outs& o) { return NLARL_0xB1_ISOCustAndPropCmd(h, 9, 0x04, kReq.data(), 2, o.big, &o.n, 0); },
         {0x04, 1, 2},
         kRaw,
         rawBack},
        {"0xB2", 0xB2, [](int h, Outs& o) { return NLARL_0xB2_ISOCmd(h, 9, kReq.data(), 2, o.big, &o.n, 0); }, kReq,
         kRaw, rawBack},
        {"0xB3", 0xB3, [](int h, Outs& o) { return NLARL_0xB3_EPCCmd(h, 9, kReq.data(), 2, o.big, &o.n, 0); }, kReq,
         kRaw, rawBack},
        {"0xB4",
         0xB4,
         [](int h, Outs& o) { return NLARL_0xB4_EPC_UHF_Cmd(h, 9, 0x16, kReq.data(), 2, o.big, &o.n, 0); },
         {0x16, 1, 2},
         kRaw,
         rawBack},
        {"0xB5",
         0xB5,
         [](int h, Outs& o) { return NLARL_0xB5_ISOCustAndPropCmd(h, 9, 0x04, kReq.data(), 2, o.big, &o.n, 0); },
         {0x04, 1, 2},
         kRaw,
         rawBack},
        {"0xC1",
         0xC1,
         [](int h, Outs& o) {
             // Only three bytes of middle are sent, placed between the two leading arguments and
             // the 10, and the request bytes come last.
             const Bytes middle = {7, 8, 9};
             return NLARL_0xC1_DESFireCmd(h, 9, 5, 6, middle.data(), 10, kReq.data(), 2, o.big, &o.n, 0);
         },
         {5, 6, 7, 8, 9, 10, 1, 2},
         kRaw,
         rawBack},
        {"0xC2",
         0xC2,
         [](int h, Outs& o) { return NLARL_0xC2_MifarePlusCmd(h, 9, 5, 6, kReq.data(), 2, o.big, &o.n, 0); },
         {5, 6, 1, 2},
         kRaw,
         rawBack},
        {"0xC3",
         0xC3,
         [](int h, Outs& o) { return NLARL_0xC3_DESFireCmd(h, 9, 5, 6, kReq.data(), 2, o.big, &o.n, 0); },
         {5, 6, 1, 2},
         kRaw,
         rawBack},
    };
}

using CommandsTest = ConnectedTest;

// For each row the reader answers every request with status 0x00 and the row's data. Counting
// requests before the call lets the test demand exactly one new frame, so a command that retried
// or sent nothing fails here.
TEST_F(CommandsTest, EachCommandSendsItsArgumentsAndFillsItsOutBuffers) {
    for (const CommandCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        reader.AnswerAll(0x00, c.replyData);
        const std::size_t before = reader.Requests().size();
        // Outs is about ten kilobytes, and a fresh one per row keeps every marker intact.
        auto outs = std::make_unique<Outs>();
        // The call returns the reply status, which is 0x00 here.
        EXPECT_EQ(c.call(h, *outs), 0);
        const std::vector<Request> requests = reader.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().command, c.command);
        EXPECT_EQ(requests.back().busAddress, 9);
        EXPECT_EQ(requests.back().data, c.request);
        // check runs only after the request is compared, so a wrong request is reported first.
        c.check(*outs);
    }
}

// A reply with status 0x18 or 0x84 is still copied into the out buffer, and its status becomes the
// result. The single byte 0x42 lands in block[0], and all 16 version bytes arrive alongside 0x84.
TEST_F(CommandsTest, ReplyDataAreKeptWhateverTheStatus) {
    reader.AnswerAll(0x18, {0x42});
    unsigned char block[16] = {};
    EXPECT_EQ(NLARL_0x80_ReadConfBlock(h, 9, 1, block, 0), 0x18);
    EXPECT_EQ(block[0], 0x42);

    reader.AnswerAll(0x84, Count(16));
    unsigned char version[16] = {};
    EXPECT_EQ(NLARL_0x65_SoftVersion(h, 9, version, 0), 0x84);
    EXPECT_EQ(Bytes(version, version + 16), Count(16));
}

// Each row sends replySize bytes and expects either 0 or a refusal. On refusal the out buffers
// must keep their markers, which shows the size is checked before any byte is copied.
TEST_F(CommandsTest, RepliesBeyondTheCommandsCapAreRefusedAndNothingIsCopied) {
    connection.SetPara("FRAMESUPPORT", "ADVANCED");
    struct Case {
        const char* name;
        std::size_t replySize;
        std::function<int(int h, Outs& o)> call;
        int expected;
    };
    // Block 1 is capped at 14 bytes with the default reader type, so the 15 bytes in its row are
    // refused.
    const auto readBlock = [](int hnd, Outs& o) { return NLARL_0x80_ReadConfBlock(hnd, 9, 1, o.big, 0); };
    // An all-modes list announcing 255 entries of 31 bytes fits at 7906 bytes, and one byte more
    // is refused. A single mode of 0x66 or 0x6E is refused at 31 bytes. 0x68 mode 1 needs whole
    // four-byte words, so 15 bytes give kErrReplyLayout rather than kErrReplyTooLong.
    const Case cases[] = {
        {"0x65 16", 16, [](int hnd, Outs& o) { return NLARL_0x65_SoftVersion(hnd, 9, o.big, 0); }, 0},
        {"0x65 17", 17, [](int hnd, Outs& o) { return NLARL_0x65_SoftVersion(hnd, 9, o.big, 0); },
         nlarl::kErrReplyTooLong},
        {"0x66 one mode 31", 31, [](int hnd, Outs& o) { return NLARL_0x66_ReaderInfo(hnd, 9, 0x09, o.big, 0); },
         nlarl::kErrReplyTooLong},
        {"0x66 all modes", 1 + 31 * 255, [](int hnd, Outs& o) { return NLARL_0x66_ReaderInfo(hnd, 9, 0xFF, o.big, 0); },
         0},
        {"0x66 all modes + 1", 2 + 31 * 255,
         [](int hnd, Outs& o) { return NLARL_0x66_ReaderInfo(hnd, 9, 0xFF, o.big, 0); }, nlarl::kErrReplyTooLong},
        {"0x6E one mode 31", 31, [](int hnd, Outs& o) { return NLARL_0x6E_RdDiag(hnd, 9, 0x04, o.big); },
         nlarl::kErrReplyTooLong},
        {"0x80 block 16", 15, readBlock, nlarl::kErrReplyTooLong},
        {"0x74", 2, [](int hnd, Outs& o) { return NLARL_0x74_ReadInput(hnd, 9, o.big); }, nlarl::kErrReplyTooLong},
        {"0x76", 6, [](int hnd, Outs& o) { return NLARL_0x76_CheckAntennas(hnd, 9, 0, o.big, &o.n); },
         nlarl::kErrReplyTooLong},
        {"0x68 words", 517, [](int hnd, Outs& o) { return NLARL_0x68_ChannelAnalyze(hnd, 9, 4, 0, 0, 0, 0, o.words); },
         nlarl::kErrReplyTooLong},
        {"0x68 partial word", 15,
         [](int hnd, Outs& o) { return NLARL_0x68_ChannelAnalyze(hnd, 9, 1, 0, 0, 0, 0, o.words); },
         nlarl::kErrReplyLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every byte is 0x11 except the first, which is 0xFF so that the all-modes rows announce
        // 255 entries; for the other commands it is ordinary data.
        Bytes reply(c.replySize, 0x11);
        reply[0] = 0xFF;  // a list of all modes with 255 entries
        reader.AnswerAll(0x00, reply);
        auto outs = std::make_unique<Outs>();
        EXPECT_EQ(c.call(h, *outs), c.expected);
        // Error codes are negative and statuses are not. After a refusal neither big nor words may
        // have been touched.
        if (c.expected < 0) {
            EXPECT_EQ(outs->big[0], 0xEE);
            EXPECT_EQ(outs->words[0], -1);
        }
    }
}

// With the data asked for, a reply must hold what its head announces (a
// list of all modes its entries, 0x8A its records, 0x80 a whole block):
// the decoders would take what is missing as zeros. Replies with another
// status keep whatever they carry.
TEST_F(CommandsTest, RepliesThatDoNotHoldWhatTheirHeadAnnouncesAreRefused) {
    // Thirty-one bytes, the size of one entry in a list of all modes.
    const Bytes entry = Cat({{0x10}, Count(30)});
    const auto allModes = [](int hnd, Outs& o) { return NLARL_0x66_ReaderInfo(hnd, 9, 0xFF, o.big, 0); };
    const auto allDiagnostics = [](int hnd, Outs& o) { return NLARL_0x6E_RdDiag(hnd, 9, 0xFF, o.big); };
    const auto readBlock = [](int hnd, Outs& o) { return NLARL_0x80_ReadConfBlock(hnd, 9, 1, o.big, 0); };
    // As these cases lay it out, the reply is a record count byte, a record size byte, then per
    // record two bytes plus that many data bytes. {1, 1, 0x00, 0x05, 0xAA} is one record of 2 + 1
    // bytes, while {2, 1, ...} would need six bytes after the head but carries three.
    const auto readConfiguration = [](int hnd, Outs& o) {
        return NLARL_0x8A_ReadConfiguration(hnd, 9, 2, 0, 1, 0, 2, o.b1, o.b2, o.big);
    };
    struct Case {
        const char* name;
        std::uint8_t status;
        Bytes data;
        std::function<int(int h, Outs& o)> call;
        int expected;
    };
    // Statuses 0x00, 0x84 and 0xF1 are held to the layout. An empty block under 0xF1 is refused,
    // while an empty all-modes reply under 0x00 passes as no list at all. Status 0x18 with one
    // byte passes through for each of the three commands tried with it.
    const Case cases[] = {
        {"all modes, count 2 with one entry", 0x00, Cat({{2}, entry}), allModes, nlarl::kErrReplyLayout},
        {"all modes, a byte beyond its entries", 0x00, Cat({{1}, entry, {0}}), allModes, nlarl::kErrReplyLayout},
        {"all modes, count 1 with one entry", 0x00, Cat({{1}, entry}), allModes, 0x00},
        {"all modes, no list", 0x00, {}, allModes, 0x00},
        {"all modes, an error code", 0x18, {0x07}, allModes, 0x18},
        {"all diagnostics, count 3 without entries", 0x84, {3}, allDiagnostics, nlarl::kErrReplyLayout},
        {"block, 13 of 14 bytes", 0x00, Count(13), readBlock, nlarl::kErrReplyLayout},
        {"block, none of 14 bytes", 0xF1, {}, readBlock, nlarl::kErrReplyLayout},
        {"block, an error code", 0x18, {0x07}, readBlock, 0x18},
        {"configuration, 2 records announced, 1 sent",
         0x00,
         {2, 1, 0x00, 0x05, 0xAA},
         readConfiguration,
         nlarl::kErrReplyLayout},
        {"configuration, the size missing", 0x00, {1}, readConfiguration, nlarl::kErrReplyLayout},
        {"configuration, 1 record", 0x00, {1, 1, 0x00, 0x05, 0xAA}, readConfiguration, 0x00},
        {"configuration, an error code", 0x18, {0x07}, readConfiguration, 0x18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reader.AnswerAll(c.status, c.data);
        auto outs = std::make_unique<Outs>();
        EXPECT_EQ(c.call(h, *outs), c.expected);
        // On refusal neither big nor b1 may hold reply bytes.
        if (c.expected < 0) {
            EXPECT_EQ(outs->big[0], 0xEE);
            EXPECT_EQ(outs->b1[0], 0xEE);
        }
    }
}

// Block size follows the ReaderType parameter: 14 bytes for types 0 and 141, 30 for 94, and 62 for
// 140. The write sends the block number and that many bytes, and the read copies exactly that many
// and refuses one more.
TEST_F(CommandsTest, ConfigurationBlocksFollowTheReaderType) {
    struct Case {
        const char* type;
        std::size_t data;
    };
    for (const Case& c : {Case{"0", 14}, Case{"94", 30}, Case{"140", 62}, Case{"141", 14}}) {
        SCOPED_TRACE(c.type);
        connection.SetPara("ReaderType", c.type);
        // Sixty-four bytes cover the largest block size, 62.
        const Bytes block = Count(64);
        EXPECT_EQ(NLARL_0x81_WriteConfBlock(h, 9, 2, block.data(), 0), 0);
        EXPECT_EQ(reader.Requests().back().data, Cat({{2}, Count(c.data)}));
        reader.AnswerAll(0x00, Count(c.data));
        auto outs = std::make_unique<Outs>();
        EXPECT_EQ(NLARL_0x80_ReadConfBlock(h, 9, 2, outs->big, 0), 0);
        // The byte after the block still holds the marker.
        EXPECT_EQ(outs->Big(c.data + 1), Cat({Count(c.data), {0xEE}}));
        reader.AnswerAll(0x00, Count(c.data + 1));
        EXPECT_EQ(NLARL_0x80_ReadConfBlock(h, 9, 2, outs->big, 0), nlarl::kErrReplyTooLong);
        // Resets the answer to status 0x00 without data before the next type's write.
        reader.AnswerAll(0x00);
    }
}

// Every row must fail on its arguments alone. The final check that the reader saw no request at
// all covers all rows together.
TEST_F(CommandsTest, BadArgumentsAreRefusedBeforeAnythingIsSent) {
    unsigned char buffer[64] = {};
    int length = 0;
    struct Case {
        const char* name;
        std::function<int()> call;
        int expected;
    };
    // 0x18 refuses mode 2, 0x72 refuses nine records, and 0xA1 refuses a 17-character text. Keys
    // of 25 bytes for 0xA3 and 33 for 0xAD are refused, while Cases sends 24 and 32. A null text
    // with a nonzero length is refused, whereas Cases passes "" with length 0. A handle 1000 above
    // the open one is unknown.
    const Case cases[] = {
        {"null out", [&] { return NLARL_0x65_SoftVersion(h, 9, nullptr, 0); }, nlarl::kErrNullArgument},
        {"null reply length", [&] { return NLARL_0xB0_ISOCmd(h, 9, buffer, 1, buffer, nullptr, 0); },
         nlarl::kErrNullArgument},
        {"null request", [&] { return NLARL_0xB0_ISOCmd(h, 9, nullptr, 1, buffer, &length, 0); },
         nlarl::kErrNullArgument},
        {"negative request length", [&] { return NLARL_0xB0_ISOCmd(h, 9, buffer, -1, buffer, &length, 0); },
         nlarl::kErrBadValue},
        {"0x18 mode 2", [&] { return NLARL_0x18_Destroy(h, 9, 2, buffer, buffer); }, nlarl::kErrBadValue},
        {"0x72 nine records", [&] { return NLARL_0x72_SetOutput(h, 9, 0, 9, buffer); }, nlarl::kErrBadValue},
        {"0xA1 long text", [&] { return NLARL_0xA1_RdLogin(h, 9, 0, "0123456789abcdefg", 17, "", 0); },
         nlarl::kErrBadValue},
        {"0xA4 null text", [&] { return NLARL_0xA4_SetupReaderPassword(h, 9, 0, 0, "a", 1, nullptr, 2); },
         nlarl::kErrNullArgument},
        {"0xA3 long key", [&] { return NLARL_0xA3_Write_DES_AES_Keys(h, 9, 0, 0, 0, 25, buffer, 0); },
         nlarl::kErrBadValue},
        {"0xAD long key", [&] { return NLARL_0xAD_WriteReaderAuthentKey(h, 9, 0, 0, 33, buffer, 0); },
         nlarl::kErrBadValue},
        {"unknown handle", [&] { return NLARL_0x52_GetBaud(h + 1000, 9); }, nlarl::kErrUnknownHandle},
        {"0x80 unknown handle", [&] { return NLARL_0x80_ReadConfBlock(h + 1000, 9, 0, buffer, 0); },
         nlarl::kErrUnknownHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
    }
    EXPECT_TRUE(reader.Requests().empty());
}

}  // namespace
}  // namespace nlarl_test
