#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/xml/nldm_base64.h"
#include "datamodel/xml/nldm_xml_parser.h"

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
        const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                               static_cast<char>(bits >> 24)};
        EXPECT_EQ(NLDM_XmlParser_Base::CalcCrc16(0x4B1D, value), NLDM_XmlParser_Base::CalcCrc16(0x4B1D, bytes, 4))
            << value;
    }
}

std::string Encode(const std::string& bytes, unsigned capacity, unsigned* count = nullptr) {
    char out[64];
    std::memset(out, '#', sizeof out);
    const unsigned n = Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), out,
                                    static_cast<unsigned>(bytes.size()), capacity);
    if (count) *count = n;
    // Everything up to the first untouched byte.
    const void* end = std::memchr(out, '#', sizeof out);
    return std::string(out, end ? static_cast<std::size_t>(static_cast<const char*>(end) - out) : sizeof out);
}

std::string Decode(const std::string& text, unsigned capacity) {
    unsigned char out[64];
    std::memset(out, 0xEE, sizeof out);
    const unsigned n = Base64Decode(text.data(), out, static_cast<unsigned>(text.size()), capacity);
    for (unsigned i = n; i < sizeof out; ++i) EXPECT_EQ(out[i], 0xEE) << "written beyond the count at " << i;
    return std::string(reinterpret_cast<char*>(out), n);
}

TEST(XmlBase64, Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},  {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Encode(bytes, 64), text + '\0');
        std::string unpadded = text.substr(0, text.find('='));
        EXPECT_EQ(Decode(unpadded, 64), bytes) << text;
        // Fill, line breaks and other characters outside the alphabet are
        // passed over.
        EXPECT_EQ(Decode(text + "\r\n", 64), bytes) << text;
    }
    EXPECT_EQ(Decode("Zm9v\nYm Fy", 64), "foobar");
    EXPECT_EQ(Decode("Zm9vY", 64), "foo");
}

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
    EXPECT_EQ(Base64Decode(nullptr, nullptr, 4, 64), 0u);
}

}  // namespace
