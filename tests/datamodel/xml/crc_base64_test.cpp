/*
 * Tests the CRC-16 of NLDM_XmlParser_Base and the Base64 encoder and decoder. The CRC checks use
 * known check values, continuation over split input, and the integer form against its bytes taken
 * low byte first. Encode and Decode wrap the library calls in 64-byte buffers prefilled with a
 * marker, so that bytes written past the reported count show up. A character-by-character
 * reference decoder is compared with Base64Decode on random input.
 */
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/fileheader/nldm_base64.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"

namespace {

TEST(XmlChecksum, CheckValuesAndTheIntegerForm) {
    const char* digits = "123456789";
    EXPECT_EQ(NLDM_XmlParser_Base::CalcCrc16(0xFFFF, digits, 9), 0x6F91);
    EXPECT_EQ(NLDM_XmlParser_Base::CalcCrc16(0, digits, 9), 0x2189);
    EXPECT_EQ(NLDM_XmlParser_Base::CalcCrc16(0x1D0F, digits, 0), 0x1D0F);
    // Continuing over two parts equals one run over the whole.
    const int half = NLDM_XmlParser_Base::CalcCrc16(0xFFFF, digits, 4);
    EXPECT_EQ(NLDM_XmlParser_Base::CalcCrc16(half, digits + 4, 5), 0x6F91);
    for (int value : {0, 1, -1, 0x04030201, static_cast<int>(0x80000000u)}) {
        const auto bits = static_cast<unsigned>(value);
        // Bytes low byte first; for example, 0x04030201 gives 01 02 03 04.
        const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                               static_cast<char>(bits >> 24)};
        EXPECT_EQ(NLDM_XmlParser_Base::CalcCrc16(0x4B1D, value), NLDM_XmlParser_Base::CalcCrc16(0x4B1D, bytes, 4))
            << value;
    }
}

// Returns the output up to the first '#' left from the prefill, so a NUL written by the encoder is
// part of the result; count receives the encoder's return value.
std::string Encode(const std::string& bytes, unsigned capacity, unsigned* count = nullptr) {
    char out[64];
    std::memset(out, '#', sizeof out);
    const unsigned n = Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), out,
                                    static_cast<unsigned>(bytes.size()), capacity);
    if (count) *count = n;
    // Everything up to the first untouched byte.
    const void* end = std::memchr(out, '#', sizeof out);
    // If no '#' remains, all 64 bytes are returned.
    return std::string(out, end ? static_cast<std::size_t>(static_cast<const char*>(end) - out) : sizeof out);
}

std::string Decode(const std::string& text, unsigned capacity) {
    unsigned char out[64];
    std::memset(out, 0xEE, sizeof out);
    const unsigned n = Base64Decode(text.data(), out, static_cast<unsigned>(text.size()), capacity);
    // Every byte past the returned count must still hold 0xEE.
    for (unsigned i = n; i < sizeof out; ++i) EXPECT_EQ(out[i], 0xEE) << "written beyond the count at " << i;
    return std::string(reinterpret_cast<char*>(out), n);
}

TEST(XmlBase64, Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : vectors) {
        // The encoder ends its text with a NUL, hence the appended '\0'.
        EXPECT_EQ(Encode(bytes, 64), text + '\0');
        // The decoder must also accept the text without its '=' fill.
        std::string unpadded = text.substr(0, text.find('='));
        EXPECT_EQ(Decode(unpadded, 64), bytes) << text;
        // Fill, line breaks and other characters outside the alphabet are
        // passed over.
        EXPECT_EQ(Decode(text + "\r\n", 64), bytes) << text;
    }
    EXPECT_EQ(Decode("Zm9v\nYm Fy", 64), "foobar");
    // A single trailing character carries only 6 bits and gives no byte.
    EXPECT_EQ(Decode("Zm9vY", 64), "foo");
}

// Encoding needs room for the text plus its NUL: capacity 1 holds only the NUL, and capacity 5
// holds one group and the NUL, so "abcdef" stops after "YWJj". Decoding stops once three more
// bytes would pass the capacity: capacity 3 gives nothing, and capacity 5 keeps "abc" of six
// bytes.
TEST(XmlBase64, CapacityEdges) {
    unsigned count = 99;
    EXPECT_EQ(Encode("abc", 0, &count), "");
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Encode("abc", 1, &count), std::string(1, '\0'));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Encode("abc", 5, &count), std::string("YWJj") + '\0');
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(Encode("abcdef", 5, &count), std::string("YWJj") + '\0');
    EXPECT_EQ(count, 4u);

    EXPECT_EQ(Decode("YWJj", 3), "");
    EXPECT_EQ(Decode("YWJj", 4), "abc");
    EXPECT_EQ(Decode("YWJjZGVm", 5), "abc");
    EXPECT_EQ(Decode("YWJjZGVm", 6), "abcdef");
    EXPECT_EQ(Decode("YWJjZGU", 5), "abc");
    EXPECT_EQ(Decode("YWJjZGU", 6), "abcde");
    EXPECT_EQ(Decode("", 64), "");
    // Null input with a nonzero length gives a count of 0.
    EXPECT_EQ(Base64Decode(nullptr, nullptr, 4, 64), 0u);
}

// The decoder one character at a time, as the rules say it: characters
// outside the alphabet are passed over, a group of four gives three bytes,
// decoding stops after a group when three more bytes would pass the
// capacity, and a last group of two or three characters gives one or two.
unsigned ReferenceDecode(const std::string& text, unsigned char* out, unsigned capacity) {
    // Capacities below four decode nothing at all.
    if (capacity < 4 || text.empty()) return 0;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    unsigned written = 0;
    int group[4] = {0, 0, 0, 0};
    int held = 0;
    for (char c : text) {
        const std::size_t value = alphabet.find(c);
        if (value == std::string::npos) continue;
        group[held++] = static_cast<int>(value);
        if (held < 4) continue;
        // Four 6-bit values make 24 bits, split into three bytes; & 0xFF drops the bits shifted
        // above a byte.
        out[written++] = static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4));
        out[written++] = static_cast<unsigned char>(((group[1] << 4) | (group[2] >> 2)) & 0xFF);
        out[written++] = static_cast<unsigned char>(((group[2] << 6) | group[3]) & 0xFF);
        held = 0;
        // The check runs after the group is written, so it tests the capacity for the next group.
        // With capacity 6, "YWJjZGU" gets a first group (3 bytes) and a two-byte tail.
        if (written + 3 > capacity) return written;
    }
    // Two leftover characters hold 12 bits, enough for one byte; three hold 18 bits, enough for
    // two.
    if (held >= 2) out[written++] = static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4));
    if (held == 3) out[written++] = static_cast<unsigned char>(((group[1] << 4) | (group[2] >> 2)) & 0xFF);
    return written;
}

// Random texts of mostly alphabet characters with fill, line breaks, blanks
// and other bytes at random places, decoded with random capacities.
TEST(XmlBase64, AgreesWithTheCharacterByCharacterRules) {
    // A fixed seed makes every run produce the same texts.
    std::mt19937 random(29);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int round = 0; round < 3000; ++round) {
        const std::size_t length = random() % 200;
        // About one character in junkEvery is a random byte, which may or may not fall in the
        // alphabet.
        const unsigned junkEvery = 1 + random() % 40;
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += random() % junkEvery == 0 ? static_cast<char>(random()) : alphabet[random() % 64];
        // Every third round uses a capacity below 160, often smaller than the decoded length. The
        // other rounds use 400, ample for the at most 150 bytes that 200 characters give.
        const unsigned capacity = round % 3 == 0 ? static_cast<unsigned>(random() % 160) : 400;
        // Both buffers have eight spare bytes past the capacity, all prefilled with 0xEE, so the
        // comparison catches any write beyond the capacity.
        std::vector<unsigned char> expected(capacity + 8, 0xEE), actual(capacity + 8, 0xEE);
        const unsigned n = ReferenceDecode(text, expected.data(), capacity);
        ASSERT_EQ(Base64Decode(text.data(), actual.data(), static_cast<unsigned>(text.size()), capacity), n)
            << "round " << round;
        ASSERT_EQ(actual, expected) << "round " << round;
    }
}

}  // namespace
