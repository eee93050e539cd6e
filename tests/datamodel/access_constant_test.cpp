/*
 * Checks how access-constant text is parsed: a row of decimal fields separated by spaces or tabs.
 * It also checks the two helpers built on that parse. AccessConstantToMemId reads the second
 * field, and AccessConstantToAddress computes block × block size + byte.
 */
#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_access_constant.h"

namespace {

// Fields are read in the order Family, MemId, block, byte, byte count, bit, bit count; 129 shows
// that a field need not fit in two digits.
TEST(AccessConstant, ParsesAllSevenFields) {
    const NLDM_AccessConstant c = ParseAccessConstant("03 03 129 02 01 04 01");
    EXPECT_EQ(c.Family, 3);
    EXPECT_EQ(c.MemId, 3);
    EXPECT_EQ(c.BlockNumber, 129);
    EXPECT_EQ(c.ByteNumber, 2);
    EXPECT_EQ(c.NumberOfBytes, 1);
    EXPECT_EQ(c.BitNumber, 4);
    EXPECT_EQ(c.NumberOfBits, 1);
}

TEST(AccessConstant, MemId) {
    const struct {
        const char* text;
        int memId;
    } cases[] = {
        {"03 10 00 01 04 00 00", 10},
        {"03 03", 3},
        {"03", 0},  // no second field
        {"", 0},
        {"03,10 00", 0},  // reading stops at the comma
        {" \t03  -7", -7},
        {"03 99999999999", 2147483647},  // clamped, never undefined
    };
    for (const auto& c : cases) EXPECT_EQ(AccessConstantToMemId(c.text), c.memId) << '"' << c.text << '"';
    EXPECT_EQ(AccessConstantToMemId(nullptr), NLDM_ERR_NULL_POINTER);
}

TEST(AccessConstant, Address) {
    const struct {
        const char* text;
        int blockSize;
        int result;
    } cases[] = {
        {"03 10 20 01 31 00 00", 32, 641},
        {"03 03 11 01 01 04 01", 16, 177},
        {"03 03 02 03", 4, 11},
        {"03 10", 32, 0},  // missing fields count as 0
        {"03 10 20 01 31 00 00", 64, NLDM_ERR_BLOCK_SIZE},
        {"03 10 20 01 31 00 00", 0, NLDM_ERR_BLOCK_SIZE},
        {"03 10 20 01 31 00 00", 8, NLDM_ERR_BLOCK_SIZE},
        {"03 10 00 -121", 32, NLDM_ERR_PARAMETER},  // would pass for an error code
        {"03 10 -1 00", 4, NLDM_ERR_PARAMETER},
        {"03 10 99999999999 00", 32, NLDM_ERR_PARAMETER},
        {"03 10 67108863 31", 32, 2147483647},  // the largest address
    };
    // 641 = 20 × 32 + 1 and 177 = 11 × 16 + 1. Block sizes 64, 0 and 8 are refused. A negative or
    // overflowing block or byte is refused, so an address can never fall below zero.
    for (const auto& c : cases)
        EXPECT_EQ(AccessConstantToAddress(c.text, c.blockSize), c.result) << '"' << c.text << "\" " << c.blockSize;
    EXPECT_EQ(AccessConstantToAddress(nullptr, 64), NLDM_ERR_NULL_POINTER);
}

}  // namespace
