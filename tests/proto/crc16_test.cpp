/*
 * Checks the two CRC-16 routines in nlproto three ways: against fixed check values over the nine
 * ASCII digits, by continuing a checksum across pieces, and against the bit-at-a-time loops
 * defined here, which serve as the reference. The reflected routine takes a caller's start value.
 * The XModem routine has a form that takes a start value and a two-argument form. The randomized
 * test gives both sides the same start value, pointer and length, so a mismatch reports the exact
 * failing length.
 */
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/proto/crc16.h"

namespace {

const auto* kCheck = reinterpret_cast<const std::uint8_t*>("123456789");

// The checksums one bit at a time, straight from their definitions.
std::uint16_t BitwiseReflected(std::uint16_t crc, const std::uint8_t* data, std::size_t length) {
    // Reflected form: each byte is XORed into the low end and bits shift out to the right. 0x8408
    // is 0x1021 with its 16 bits in reverse order.
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

std::uint16_t BitwiseXModem(std::uint16_t crc, const std::uint8_t* data, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // MSB-first form: the byte enters the high eight bits and bits leave at bit 15. The casts
        // keep the value to 16 bits after each left shift.
        crc ^= static_cast<std::uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc =
                (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

TEST(Crc16, CheckValues) {
    EXPECT_EQ(nlproto::Crc16(0xFFFF, kCheck, 9), 0x6F91);  // preset 0xFFFF
    EXPECT_EQ(nlproto::Crc16(0x0000, kCheck, 9), 0x2189);  // preset 0
    // A zero length must return the start value unchanged, whatever that value is.
    EXPECT_EQ(nlproto::Crc16(0x1234, kCheck, 0), 0x1234);
    EXPECT_EQ(nlproto::Crc16XModem(kCheck, 9), 0x31C3);
}

TEST(Crc16, ContinuesAcrossPieces) {
    // Feeding the result for the first four bytes back in as the start for the last five must give
    // the one-pass value. This is what lets callers checksum a frame in parts.
    const std::uint16_t first = nlproto::Crc16(0xFFFF, kCheck, 4);
    EXPECT_EQ(nlproto::Crc16(first, kCheck + 4, 5), 0x6F91);
}

TEST(Crc16, XModemBlocks) {
    std::vector<std::uint8_t> block(128, 0);
    // With the two-argument form starting from 0 (see the last check of the random test), a block
    // of zeros leaves the crc at 0.
    EXPECT_EQ(nlproto::Crc16XModem(block.data(), block.size()), 0);
    for (int i = 0; i < 128; ++i) block[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(nlproto::Crc16XModem(block.data(), block.size()), 0xE80A);
}

// Every length from 0 to 4096 (all remainders of the multi-byte steps),
// random bytes, random start values and a start at every alignment.
TEST(Crc16, AgreesWithTheBitwiseFormForEveryLength) {
    // A fixed seed makes the random bytes and start values the same on every run, so a reported
    // failing length reproduces.
    std::mt19937 random(20240529);
    std::vector<std::uint8_t> buffer(4096 + 16);
    for (auto& b : buffer) b = static_cast<std::uint8_t>(random());
    for (std::size_t length = 0; length <= 4096; ++length) {
        // The offset length % 16 moves the start across 16 alignments. The 16 spare bytes in the
        // buffer keep data + length inside it at length 4096.
        const std::uint8_t* data = buffer.data() + length % 16;
        const auto start = static_cast<std::uint16_t>(random());
        ASSERT_EQ(nlproto::Crc16(start, data, length), BitwiseReflected(start, data, length)) << length;
        ASSERT_EQ(nlproto::Crc16XModem(start, data, length), BitwiseXModem(start, data, length)) << length;
    }
    // Pins the two-argument XModem form to a start value of 0.
    EXPECT_EQ(nlproto::Crc16XModem(buffer.data(), 128), BitwiseXModem(0, buffer.data(), 128));
}

}  // namespace
