#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/proto/crc16.h"

namespace {

const auto* kCheck = reinterpret_cast<const std::uint8_t*>("123456789");

TEST(Crc16, CheckValues) {
    EXPECT_EQ(nlproto::Crc16(0xFFFF, kCheck, 9), 0x6F91);  // preset 0xFFFF
    EXPECT_EQ(nlproto::Crc16(0x0000, kCheck, 9), 0x2189);  // preset 0
    EXPECT_EQ(nlproto::Crc16(0x1234, kCheck, 0), 0x1234);
    EXPECT_EQ(nlproto::Crc16XModem(kCheck, 9), 0x31C3);
}

TEST(Crc16, ContinuesAcrossPieces) {
    const std::uint16_t first = nlproto::Crc16(0xFFFF, kCheck, 4);
    EXPECT_EQ(nlproto::Crc16(first, kCheck + 4, 5), 0x6F91);
}

TEST(Crc16, XModemBlocks) {
    std::vector<std::uint8_t> block(128, 0);
    EXPECT_EQ(nlproto::Crc16XModem(block.data(), block.size()), 0);
    for (int i = 0; i < 128; ++i) block[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(nlproto::Crc16XModem(block.data(), block.size()), 0xE80A);
}

}  // namespace
