// The XModem blocks and texts of the bootloader terminal update.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fwupdate/procedures/nldm_xmodem.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// CRC-16/XMODEM bit by bit, independent of the table-driven routine.
std::uint16_t SlowCrc(const std::uint8_t* data, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= static_cast<std::uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

Bytes Image(std::size_t n) {
    Bytes image(n);
    for (std::size_t i = 0; i < n; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

TEST(XModemBlock, ThreeBlocksOfA300ByteImage) {
    // The image lives in a vector of exactly its size, so a read past its
    // end shows under the address sanitizer.
    const Bytes image = Image(300);
    ASSERT_EQ(nlxm::BlockCount(image.size()), 3);
    const std::uint8_t complements[] = {0xFE, 0xFD, 0xFC};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        std::uint8_t block[nlxm::kBlockSize];
        nlxm::BuildBlock(image, n, block);
        EXPECT_EQ(block[0], 0x01);
        EXPECT_EQ(block[1], n);
        EXPECT_EQ(block[2], complements[n - 1]);
        const std::size_t from = static_cast<std::size_t>(n - 1) * 128;
        for (std::size_t i = 0; i < 128; ++i) {
            const std::uint8_t want = from + i < image.size() ? image[from + i] : nlxm::kFillByte;
            ASSERT_EQ(block[3 + i], want) << "data byte " << i;
        }
        const std::uint16_t crc = SlowCrc(block + 3, 128);
        EXPECT_EQ(block[131], crc >> 8) << "high byte first";
        EXPECT_EQ(block[132], crc & 0xFF);
    }
}

TEST(XModemBlock, NumbersWrapPast255) {
    const Bytes image = Image(260 * 128);
    struct Case {
        int package;
        std::uint8_t number, complement;
    };
    const Case cases[] = {{255, 0xFF, 0x00}, {256, 0x00, 0xFF}, {257, 0x01, 0xFE}, {260, 0x04, 0xFB}};
    for (const Case& c : cases) {
        std::uint8_t block[nlxm::kBlockSize];
        nlxm::BuildBlock(image, c.package, block);
        EXPECT_EQ(block[1], c.number) << c.package;
        EXPECT_EQ(block[2], c.complement) << c.package;
        EXPECT_EQ(block[3], image[static_cast<std::size_t>(c.package - 1) * 128]) << c.package;
    }
}

TEST(XModemBlock, BlockCountRoundsUp) {
    const std::pair<std::size_t, int> cases[] = {{0, 0}, {1, 1}, {128, 1}, {129, 2}, {40 * 1024, 320}};
    for (const auto& [length, blocks] : cases) EXPECT_EQ(nlxm::BlockCount(length), blocks) << length;
}

TEST(XModemText, ErrorWordInAnyCase) {
    const std::pair<const char*, bool> cases[] = {{"\r\nERROR\r\n>", true},
                                                  {"flash error 3", true},
                                                  {"eRrOr", true},
                                                  {"ERR OR", false},
                                                  {"C", false},
                                                  {"", false}};
    for (const auto& [text, found] : cases) EXPECT_EQ(nlxm::ContainsErrorWord(text), found) << text;
}

}  // namespace
