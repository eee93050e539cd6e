/*
 * Tests the hex conversions between text, byte buffers and fixed-width integers. Each buffer is
 * filled with kUntouched before a call, so each case proves exactly which bytes the call wrote and
 * that a refused call wrote none. The int results are a count or 0 on success and an NLDM_ERR code
 * on failure. Null text, output and value pointers are refused with NLDM_ERR_NULL_POINTER.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A fill value no call is expected to write, marking the bytes a call left alone.
constexpr unsigned char kUntouched = 0xEE;

TEST(HexStrToBytes, BufferForm) {
    const struct {
        const char* text;
        int textLength;
        int outSize;
        int result;
        Bytes bytes;
    } cases[] = {
        {"0A1b", 4, 2, 2, {0x0A, 0x1B}},
        {"0A1b", 4, 1, NLDM_ERR_BUFFER_LENGTH, {}},
        {"0A1b", 3, 2, NLDM_ERR_ODD_STRING_LENGTH, {}},
        {"0A1b", 0, 2, NLDM_ERR_STRING_LENGTH, {}},
        {"0A1bFF", 4, 2, 2, {0x0A, 0x1B}},  // only textLength characters count
        {"0A1b", -2, 2, 0, {}},
        {"0A1b", -3, 2, NLDM_ERR_ODD_STRING_LENGTH, {}},
        // Characters that are not hex digits are refused, never read as 0.
        {"0G1B", 4, 2, NLDM_ERR_PARAMETER, {}},
        {"0A 1B", 4, 2, NLDM_ERR_PARAMETER, {}},
        {"0A1\xC2", 4, 2, NLDM_ERR_PARAMETER, {}},
    };
    // Every failing case expects an all-kUntouched buffer, so the whole input is checked before
    // the first byte is written; on success only the result bytes change.
    for (const auto& c : cases) {
        unsigned char out[4];
        std::memset(out, kUntouched, sizeof out);
        // A negative textLength is not refused as such: an even one like -2 converts nothing and
        // returns 0, an odd one like -3 gets the odd-length error.
        EXPECT_EQ(HexStrToBytes(c.text, c.textLength, out, c.outSize), c.result) << c.text << ' ' << c.textLength;
        Bytes expected = c.bytes;
        expected.resize(sizeof out, kUntouched);
        EXPECT_EQ(Bytes(out, out + sizeof out), expected) << c.text << ' ' << c.textLength;
    }
    unsigned char out[2];
    EXPECT_EQ(HexStrToBytes(nullptr, 4, out, 2), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(HexStrToBytes("0A1B", 4, nullptr, 2), NLDM_ERR_NULL_POINTER);
}

TEST(HexStrToBytes, TextFormSkipsEverythingButHexDigits) {
    const struct {
        std::string text;
        int outSize;
        int result;
        Bytes bytes;
    } cases[] = {
        {"0A 1B", 2, 2, {0x0A, 0x1B}},
        {"0a:1b-Ff", 3, 3, {0x0A, 0x1B, 0xFF}},
        {"0 A", 1, 1, {0x0A}},  // digits pair up across separators
        {"0A1", 2, NLDM_ERR_ODD_STRING_LENGTH, {}},
        {"   ", 2, 0, {}},
        {"", 2, NLDM_ERR_STRING_LENGTH, {}},
        {"0A 1B", 1, NLDM_ERR_BUFFER_LENGTH, {}},
        {"0A", -1, NLDM_ERR_BUFFER_LENGTH, {}},
    };
    // The text form drops every non-hex character and pairs the remaining digits, so "0 A" gives
    // 0x0A. Text made only of separators gives 0, while an empty text is refused.
    for (const auto& c : cases) {
        unsigned char out[4];
        std::memset(out, kUntouched, sizeof out);
        EXPECT_EQ(HexStrToBytes(c.text, out, c.outSize), c.result) << '"' << c.text << '"';
        Bytes expected = c.bytes;
        expected.resize(sizeof out, kUntouched);
        EXPECT_EQ(Bytes(out, out + sizeof out), expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(HexStrToBytes(std::string("0A"), nullptr, 1), NLDM_ERR_NULL_POINTER);
}

TEST(HexStrToUInt, ReadsOneToFourBytesBigEndian) {
    const struct {
        const char* text;
        int textLength;
        int result;
        unsigned int value;  // kept at 7 on failure
    } cases[] = {
        {"0001F4", 6, 0, 500},
        {"12", 2, 0, 0x12},
        {"deadBEEF", 8, 0, 0xDEADBEEF},
        {"0000000001", 10, NLDM_ERR_BUFFER_LENGTH, 7},
        {"0001F4", -2, NLDM_ERR_BUFFER_LENGTH, 7},
        {"0001F4", 5, NLDM_ERR_ODD_STRING_LENGTH, 7},
        {"0001F4", 0, NLDM_ERR_STRING_LENGTH, 7},
        {"0001G4", 6, NLDM_ERR_PARAMETER, 7},
        {"  01F4", 6, NLDM_ERR_PARAMETER, 7},
    };
    // Up to eight digits fill the value big-endian: "0001F4" gives 0x0001F4 = 500. Unlike
    // HexStrToBytes, a negative length is refused as a buffer length error, as is a length over
    // eight.
    for (const auto& c : cases) {
        unsigned int value = 7;
        EXPECT_EQ(HexStrToUInt(c.text, c.textLength, &value), c.result) << c.text << ' ' << c.textLength;
        EXPECT_EQ(value, c.value) << c.text << ' ' << c.textLength;
    }
    unsigned int value = 0;
    EXPECT_EQ(HexStrToUInt(nullptr, 2, &value), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(HexStrToUInt("12", 2, nullptr), NLDM_ERR_NULL_POINTER);
}

TEST(BytesToHexStr, BufferFormChecksBeforeClearing) {
    const unsigned char data[] = {0xAB, 0x01};
    const struct {
        int count;
        int outSize;
        int result;
        const char* written;  // null: buffer untouched
    } cases[] = {
        {2, 5, 0, "AB01"},
        {2, 8, 0, "AB01\0\0\0"},  // cleared over the whole outSize
        {0, 1, 0, ""},
        {2, 4, NLDM_ERR_BUFFER_LENGTH, nullptr},
        {-1, 8, NLDM_ERR_BUFFER_LENGTH, nullptr},
        {2, -1, NLDM_ERR_BUFFER_LENGTH, nullptr},
        {0x7FFFFFFF, 8, NLDM_ERR_BUFFER_LENGTH, nullptr},  // 2 x count + 1 must not wrap
    };
    // The room needed is 2 × count + 1, so count 2 fits outSize 5 but not 4. On success the rest
    // of outSize is NUL, so with outSize 8 the bytes 4 to 7 are 0.
    for (const auto& c : cases) {
        char out[8];
        std::memset(out, kUntouched, sizeof out);
        EXPECT_EQ(BytesToHexStr(data, c.count, out, c.outSize), c.result) << c.count << ' ' << c.outSize;
        std::string expected(sizeof out, static_cast<char>(kUntouched));
        // written is copied over the first outSize chars, embedded NULs included; in the null
        // cases the buffer must stay all kUntouched.
        if (c.written != nullptr) expected.replace(0, c.outSize, c.written, c.outSize);
        EXPECT_EQ(std::string(out, sizeof out), expected) << c.count << ' ' << c.outSize;
    }
    char out[8];
    EXPECT_EQ(BytesToHexStr(nullptr, 2, out, 8), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(BytesToHexStr(data, 2, nullptr, 8), NLDM_ERR_NULL_POINTER);
}

TEST(BytesToHexStr, TextForm) {
    const unsigned char data[] = {0xAB, 0x01, 0x0F};
    std::string out = "old";
    // The string form replaces out on success and leaves it unchanged on both refusals below.
    EXPECT_EQ(BytesToHexStr(data, 3, out), 0);
    EXPECT_EQ(out, "AB010F");
    EXPECT_EQ(BytesToHexStr(data, 0, out), 0);
    EXPECT_EQ(out, "");
    out = "old";
    EXPECT_EQ(BytesToHexStr(data, -1, out), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(BytesToHexStr(nullptr, 1, out), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(out, "old");
}

TEST(IntegerToHex, FixedWidthMostSignificantFirst) {
    std::string text;
    EXPECT_EQ(UIntToHexStr(10u, text), 0);
    EXPECT_EQ(text, "0000000A");
    EXPECT_EQ(UIntToHexStr(0xDEADBEEFu, text), 0);
    EXPECT_EQ(text, "DEADBEEF");
    EXPECT_EQ(UInt64ToHexStr(1, text), 0);
    EXPECT_EQ(text, "0000000000000001");
    EXPECT_EQ(UInt64ToHexStr(-2, text), 0);
    EXPECT_EQ(text, "FFFFFFFFFFFFFFFE");

    char buffer[12];
    std::memset(buffer, kUntouched, sizeof buffer);
    // The buffer form needs eight digits plus a terminator. Size 8 is refused with nothing
    // written; size 12 gets the digits followed by NULs to the end.
    EXPECT_EQ(UIntToHexStr(0x1234ABu, buffer, 8), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), kUntouched);
    EXPECT_EQ(UIntToHexStr(0x1234ABu, buffer, 12), 0);
    EXPECT_EQ(std::string(buffer, 12), std::string("001234AB\0\0\0\0", 12));
    // Size 9 would be enough room, so this call fails on the null pointer alone.
    EXPECT_EQ(UIntToHexStr(1u, nullptr, 9), NLDM_ERR_NULL_POINTER);

    unsigned char bytes[8];
    std::memset(bytes, kUntouched, sizeof bytes);
    // Bytes go most significant first and need all eight places; -1 converts to eight 0xFF.
    EXPECT_EQ(UInt64ToBytes(0x0102030405060708LL, bytes, 7), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(bytes[0], kUntouched);
    EXPECT_EQ(UInt64ToBytes(0x0102030405060708LL, bytes, 8), 0);
    EXPECT_EQ(Bytes(bytes, bytes + 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(UInt64ToBytes(-1, bytes, 8), 0);
    EXPECT_EQ(Bytes(bytes, bytes + 8), Bytes(8, 0xFF));
    EXPECT_EQ(UInt64ToBytes(1, nullptr, 8), NLDM_ERR_NULL_POINTER);
}

TEST(HexCharsToByte, NonHexCharacterCountsAsZeroNibble) {
    const struct {
        char high;
        char low;
        unsigned char byte;
    } cases[] = {
        {'0', 'a', 0x0A}, {'f', 'F', 0xFF}, {'1', 'G', 0x10},
        {'G', '1', 0x01}, {' ', ' ', 0x00}, {'\xC1', '5', 0x05},  // a byte above 0x7F is no digit either
    };
    // Each character maps to its nibble on its own: 'G' with '1' gives 0x01, the bad high nibble
    // becoming 0 while the low one stays.
    for (const auto& c : cases) EXPECT_EQ(HexCharsToByte(c.high, c.low), c.byte) << c.high << c.low;
}

TEST(HexDigitTexts, IsHexStrAndFilter) {
    const struct {
        std::string text;
        bool isHex;
    } cases[] = {
        {"", true}, {"0123456789abcdefABCDEF", true}, {"0A 1B", false}, {"0g", false}, {std::string("0A\0", 3), false},
    };
    // An empty text counts as hex. The three-character string ending in NUL is rejected, so
    // IsHexStr checks the string's full length, not up to the first NUL.
    for (const auto& c : cases) EXPECT_EQ(IsHexStr(c.text), c.isHex) << '"' << c.text << '"';

    char out[8];
    std::memset(out, kUntouched, sizeof out);
    // Room is judged by the input's length, not by the digits kept. Seven characters need outSize
    // 7 although only four digits are copied, and 6 is refused; an empty input still needs 1.
    EXPECT_EQ(FilterHexDigits("0a-1B x", out, 7), 4);
    EXPECT_EQ(std::string(out, 5), "0a1B\xEE");  // no terminator
    EXPECT_EQ(FilterHexDigits("0a-1B x", out, 6), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(FilterHexDigits("", out, 0), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(FilterHexDigits("", out, 1), 0);
    EXPECT_EQ(FilterHexDigits("0A", nullptr, 2), NLDM_ERR_NULL_POINTER);
}

}  // namespace
