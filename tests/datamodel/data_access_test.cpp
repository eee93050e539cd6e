// Values by access constant: byte order, runs over block ends, bit fields,
// the "changed" result with its marks, and the order of the checks.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/datamodel/fake_database.h"

namespace {

constexpr int kEeprom = NLDM_MEM_READER_EEPROM_PARA;
constexpr int kProtocol = NLDM_MEM_TMP_PROTOCOL_DATA;

// Fills positions of a memory with their own low byte (position 12 holds 12).
void FillWithPositions(FakeDatabase& db, int memId, int from, int to) {
    for (int pos = from; pos < to; ++pos) {
        db.At(memId, pos) = static_cast<unsigned char>(pos);
    }
}

TEST(ByConstant, ThirtyTwoBitValueIsBigEndian) {
    FakeDatabase db;
    EXPECT_EQ(db.SetData("03 10 00 01 04 00 00", std::uint32_t{0xDEADBEEF}), 1);
    EXPECT_EQ(db.At(kProtocol, 0), 0);
    EXPECT_EQ(db.At(kProtocol, 1), 0xDE);
    EXPECT_EQ(db.At(kProtocol, 4), 0xEF);
    EXPECT_EQ(db.At(kProtocol, 5), 0);
    std::uint32_t value = 0;
    EXPECT_EQ(db.GetData("03 10 00 01 04 00 00", &value), 0);
    EXPECT_EQ(value, 0xDEADBEEFu);
    EXPECT_EQ(db.SetData("03 10 00 00 01 00 00", static_cast<unsigned char>(0x19)), 1);
    EXPECT_EQ(db.At(kProtocol, 0), 0x19);
    // Fields the text does not supply are 0: byte 0 of block 0, one byte.
    db.At(kProtocol, 32) = 0x33;
    EXPECT_EQ(db.GetData("03 10 01 00 01", &value), 0);
    EXPECT_EQ(value, 0x33u);
}

TEST(ByConstant, RunsOverBlockEnds) {
    struct Case {
        const char* what;
        int memId;
        const char* constant;
        std::vector<int> positions;  // most significant first
    };
    const Case cases[] = {
        {"bytes", kEeprom, "03 03 00 12 04 00 00", {12, 13, 16, 17}},
        {"bytes", kEeprom, "03 03 00 13 03 00 00", {13, 16, 17}},
        {"bytes", kEeprom, "03 03 00 14 03 00 00", {14, 15, 16}},
        {"bytes", kEeprom, "03 03 00 13 16 00 00", {13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32}},
        {"bytes", kProtocol, "03 10 00 30 04 00 00", {30, 31, 32, 33}},
        {"bytes", NLDM_MEM_ACC_RAM_PARA, "03 06 00 29 04 00 00", {29, 32, 33, 34}},
        {"int64", kEeprom, "03 03 00 14 04 00 00", {12, 13, 16, 17}},
        {"int64", kEeprom, "03 03 00 13 02 00 00", {13, 14}},
        {"int64", kEeprom, "03 03 00 12 08 00 00", {10, 11, 12, 13, 16, 17, 18, 19}},
        {"int64", kProtocol, "03 10 00 30 04 00 00", {30, 31, 32, 33}},
        {"uint32", kEeprom, "03 03 00 12 04 00 00", {12, 13, 14, 15}},
        {"hex", kEeprom, "03 03 00 12 04 00 00", {12, 13, 16, 17}},
    };
    FakeDatabase db;
    for (int mem : {kEeprom, kProtocol, static_cast<int>(NLDM_MEM_ACC_RAM_PARA)}) {
        FillWithPositions(db, mem, 0, 64);
    }
    for (const Case& c : cases) {
        const std::string what = std::string(c.what) + " " + c.constant;
        std::vector<unsigned char> expected;
        for (int pos : c.positions) {
            expected.push_back(static_cast<unsigned char>(pos));
        }
        const std::string w = c.what;
        if (w == "bytes") {
            std::vector<unsigned char> got(expected.size());
            ASSERT_EQ(db.GetData(c.constant, got.data(), static_cast<int>(got.size())), 0) << what;
            EXPECT_EQ(got, expected) << what;
        } else if (w == "hex") {
            std::string hex;
            ASSERT_EQ(db.GetData(c.constant, hex), 0) << what;
            EXPECT_EQ(hex, "0C0D1011") << what;
        } else {
            std::uint64_t number = 0;
            for (unsigned char b : expected) {
                number = number << 8 | b;
            }
            if (w == "int64") {
                std::int64_t value = 0;
                ASSERT_EQ(db.GetData(c.constant, &value), 0) << what;
                EXPECT_EQ(static_cast<std::uint64_t>(value), number) << what;
            } else {
                std::uint32_t value = 0;
                ASSERT_EQ(db.GetData(c.constant, &value), 0) << what;
                EXPECT_EQ(value, number) << what;
            }
        }
    }
}

TEST(ByConstant, SettersWriteTheRunsTheGettersRead) {
    FakeDatabase db;
    const unsigned char data[4] = {0xA1, 0xA2, 0xA3, 0xA4};
    EXPECT_EQ(db.SetData("03 03 00 12 04 00 00", data, 4), 1);
    EXPECT_EQ(db.At(kEeprom, 13), 0xA2);
    EXPECT_EQ(db.At(kEeprom, 14), 0);
    EXPECT_EQ(db.At(kEeprom, 16), 0xA3);
    EXPECT_EQ(db.SetData("03 03 01 12 04 00 00", std::string("B1B2B3B4")), 1);
    EXPECT_EQ(db.At(kEeprom, 29), 0xB2);
    EXPECT_EQ(db.At(kEeprom, 32), 0xB3);
    EXPECT_EQ(db.SetData("03 03 02 14 04 00 00", std::int64_t{0xC1C2C3C4}), 1);
    EXPECT_EQ(db.At(kEeprom, 44), 0xC1);
    EXPECT_EQ(db.At(kEeprom, 45), 0xC2);
    EXPECT_EQ(db.At(kEeprom, 48), 0xC3);
    EXPECT_EQ(db.At(kEeprom, 49), 0xC4);
}

TEST(ByConstant, RoomCountsTheSteppedOverBytes) {
    FakeDatabase db;
    unsigned char data[4] = {};
    std::uint32_t value = 0;
    std::int64_t wide = 0;
    std::string hex;
    // Block 575 is the last of memory 3: positions 9212, 9213, then past the end.
    EXPECT_EQ(db.GetData("03 03 575 12 04 00 00", data, 4), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(db.GetData("03 03 575 12 04 00 00", hex), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(db.SetData("03 03 575 12 04 00 00", data, 4), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(db.GetData("03 03 575 12 04 00 00", &value), 0);  // a plain run fits
    EXPECT_EQ(db.GetData("03 03 575 12 02 00 00", data, 2), 0);
    EXPECT_EQ(db.GetData("03 03 575 14 01 00 00", &wide), 0);
    EXPECT_EQ(db.GetData("03 10 191 31 01 00 00", &wide), 0);
    EXPECT_EQ(db.GetData("03 10 191 31 02 00 00", &wide), NLDM_ERR_ARRAY_BOUNDARY);
    // Room for at least one byte, even for a value of none.
    EXPECT_EQ(db.GetData("03 10 192 00 00 00 00", &value), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(db.GetData("03 10 191 31 00 00 00", &value), 0);
}

TEST(ByConstant, ChangedResultAndModifiedBlocks) {
    FakeDatabase db;
    const int state0 = 15;
    const int state1 = 31;
    const int state2 = 47;
    // Byte setter: same value 0 and no mark, new value 1 and the block marked.
    EXPECT_EQ(db.SetData("03 03 00 02 01 00 00", static_cast<unsigned char>(0)), 0);
    EXPECT_EQ(db.At(kEeprom, state0), 0);
    EXPECT_EQ(db.SetData("03 03 00 02 01 00 00", static_cast<unsigned char>(9)), 1);
    EXPECT_EQ(db.At(kEeprom, state0), NLDM_CFG_STATE_MODIFIED);
    // The mark joins the read bit.
    db.At(kEeprom, state1) = NLDM_CFG_STATE_READ;
    const unsigned char two[2] = {1, 2};
    EXPECT_EQ(db.SetData("03 03 01 13 02 00 00", two, 2), 1);  // bytes 29 and 32
    EXPECT_EQ(db.At(kEeprom, state1), NLDM_CFG_STATE_READ | NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.At(kEeprom, state2), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.SetData("03 03 01 13 02 00 00", two, 2), 0);
    // Hex text: lower case always counts as a change, upper case over equal
    // bytes does not.
    db.At(kEeprom, state0) = 0;
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", "0a0b", 4), 1);
    EXPECT_EQ(db.At(kEeprom, 0), 0x0A);
    EXPECT_EQ(db.At(kEeprom, state0), NLDM_CFG_STATE_MODIFIED);
    db.At(kEeprom, state0) = 0;
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", "0A0B", 4), 0);
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", std::string("0a0b")), 1);
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", std::string("0A0B")), 0);
    EXPECT_EQ(db.At(kEeprom, state0), NLDM_CFG_STATE_MODIFIED);
    // The text form compares with all the value's bytes: a shorter text
    // always counts as a change.
    db.At(kEeprom, state0) = 0;
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", std::string("0A")), 1);
    EXPECT_EQ(db.At(kEeprom, state0), NLDM_CFG_STATE_MODIFIED);
    // An empty text: refused by the text form; through the buffer form it
    // writes nothing and is no change.
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", std::string()), NLDM_ERR_STRING_LENGTH);
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", "", 0), 0);
    // 64-bit and 32-bit setters mark the blocks of the bytes they wrote.
    db.At(kEeprom, state0) = 0;
    db.At(kEeprom, state1) = 0;
    EXPECT_EQ(db.SetData("03 03 00 14 04 00 00", std::int64_t{0x01020304}), 1);
    EXPECT_EQ(db.At(kEeprom, state0), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.At(kEeprom, state1), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.SetData("03 03 00 14 04 00 00", std::int64_t{0x01020304}), 0);
    // Memory 10 has no state bytes.
    EXPECT_EQ(db.SetData("03 10 00 00 01 00 00", static_cast<unsigned char>(1)), 1);
    EXPECT_EQ(db.At(kProtocol, 31), 0);
}

TEST(ByConstant, BitFields) {
    FakeDatabase db;
    unsigned char byte = 0;
    bool bit = false;
    std::uint32_t value = 0;
    // Bit 4 of byte 177 (block 11, byte 1, blocks of 16).
    db.At(kEeprom, 177) = 0x10;
    EXPECT_EQ(db.GetData("03 03 11 01 01 04 01", &byte), 0);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(db.GetData("03 03 11 01 01 04 01", &bit), 0);
    EXPECT_TRUE(bit);
    db.At(kEeprom, 177) = 0xEF;
    EXPECT_EQ(db.GetData("03 03 11 01 01 04 01", &byte), 0);
    EXPECT_EQ(byte, 0);

    // A field across two bytes: bits 4..11 of bytes 1..2 of memory 10.
    db.At(kProtocol, 1) = 0xFF;
    db.At(kProtocol, 2) = 0xFF;
    EXPECT_EQ(db.SetData("03 10 00 01 02 04 08", std::uint32_t{0x1A5}), 1);  // the field takes 0xA5
    EXPECT_EQ(db.At(kProtocol, 1), 0xFA);
    EXPECT_EQ(db.At(kProtocol, 2), 0x5F);
    EXPECT_EQ(db.GetData("03 10 00 01 02 04 08", &value), 0);
    EXPECT_EQ(value, 0xA5u);
    EXPECT_EQ(db.SetData("03 10 00 01 02 04 08", std::uint32_t{0x3A5}), 0);  // same field
    std::int64_t wide = 0;
    EXPECT_EQ(db.SetData("03 10 00 01 02 04 08", std::int64_t{0x5A}), 1);
    EXPECT_EQ(db.GetData("03 10 00 01 02 04 08", &wide), 0);
    EXPECT_EQ(wide, 0x5A);
    EXPECT_EQ(db.At(kProtocol, 1), 0xF5);
    EXPECT_EQ(db.At(kProtocol, 2), 0xAF);

    // Byte setter with a field: only the field's bits.
    db.At(kProtocol, 10) = 0x81;
    EXPECT_EQ(db.SetData("03 10 00 10 01 02 03", static_cast<unsigned char>(0xFF)), 1);
    EXPECT_EQ(db.At(kProtocol, 10), 0x9D);
    EXPECT_EQ(db.SetData("03 10 00 10 01 02 03", static_cast<unsigned char>(0x07)), 0);
    // Bool setter.
    EXPECT_EQ(db.SetData("03 10 00 10 01 07 01", false), 1);
    EXPECT_EQ(db.At(kProtocol, 10), 0x1D);
    EXPECT_EQ(db.SetData("03 10 00 10 01 07 01", false), 0);

    // Full-width fields take every bit.
    db.At(kProtocol, 40) = 0x80;
    EXPECT_EQ(db.GetData("03 10 01 08 04 00 32", &value), 0);
    EXPECT_EQ(value, 0x80000000u);
    EXPECT_EQ(db.SetData("03 10 01 08 04 00 32", std::uint32_t{0xFFFFFFFF}), 1);
    EXPECT_EQ(db.At(kProtocol, 43), 0xFF);
    EXPECT_EQ(db.SetData("03 10 02 00 08 00 64", std::int64_t{-1}), 1);
    EXPECT_EQ(db.GetData("03 10 02 00 08 00 64", &wide), 0);
    EXPECT_EQ(wide, -1);
}

// Cases where the same constant is handed to several getters and setters.
TEST(ByConstant, ErrorPrecedence) {
    struct Case {
        const char* constant;
        int hexBuf, hexStr, i64, u32, bytes, byte, boolean;  // getters
        int setHexBuf, setHexStr, setI64, setU32, setBytes, setByte, setBool;
    };
    // hexBuf uses a text length of 4, the bytes forms a count of 2, the hex
    // text setter "ABCD".
    const Case cases[] = {
        // memory id before every other field
        {"03 07 00 00 99 99 99", -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113},
        {"", -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113, -113},
        // byte count too large for the numbers, bits too
        {"03 10 00 00 09 70 70", -102, -102, -103, -103, -106, -103, -103, -102, -102, -103, -103, -106, -102, -103},
        // one byte: texts too long, bytes too many
        {"03 10 00 00 01 00 00", -105, 0, 0, 0, -106, 0, -102, -107, -107, 0, 0, -106, 0, -102},
        // bit field of one byte
        {"03 10 00 00 01 03 04", -105, 0, 0, 0, -106, 0, -102, -107, -107, 0, 0, -106, 0, -102},
        // two bytes with a bit field
        {"03 10 00 00 02 00 01", 0, 0, 0, 0, -106, -103, -103, -102, -102, 0, 0, -106, 0, -103},
        // a field past 8 bits of a byte
        {"03 10 00 00 01 05 04", -105, 0, 0, 0, -106, -102, -102, -107, -107, 0, 0, -106, -102, -102},
        // bit 8 of one byte
        {"03 10 00 00 01 08 01", -105, -102, 0, 0, -106, -102, 0, -107, -107, 0, 0, -106, -102, 0},
        // past the end of memory 10
        {"03 10 192 00 02 00 00", -104, -104, -104, -104, -104, -103, -103, -104, -104, -104, -104, -104, -104, -103},
    };
    for (const Case& c : cases) {
        FakeDatabase db;
        char buf[4];
        std::string hex;
        std::int64_t wide = 0;
        std::uint32_t value = 0;
        unsigned char bytes[2] = {};
        unsigned char byte = 0;
        bool bit = false;
        const char* k = c.constant;
        EXPECT_EQ(db.GetData(k, buf, 4), c.hexBuf) << k;
        EXPECT_EQ(db.GetData(k, hex), c.hexStr) << k;
        EXPECT_EQ(db.GetData(k, &wide), c.i64) << k;
        EXPECT_EQ(db.GetData(k, &value), c.u32) << k;
        EXPECT_EQ(db.GetData(k, bytes, 2), c.bytes) << k;
        EXPECT_EQ(db.GetData(k, &byte), c.byte) << k;
        EXPECT_EQ(db.GetData(k, &bit), c.boolean) << k;
        EXPECT_EQ(std::min(db.SetData(k, "ABCD", 4), 0), c.setHexBuf) << k;
        EXPECT_EQ(std::min(db.SetData(k, std::string("ABCD")), 0), c.setHexStr) << k;
        EXPECT_EQ(std::min(db.SetData(k, std::int64_t{0}), 0), c.setI64) << k;
        EXPECT_EQ(std::min(db.SetData(k, std::uint32_t{0}), 0), c.setU32) << k;
        EXPECT_EQ(std::min(db.SetData(k, bytes, 2), 0), c.setBytes) << k;
        EXPECT_EQ(std::min(db.SetData(k, static_cast<unsigned char>(0)), 0), c.setByte) << k;
        EXPECT_EQ(std::min(db.SetData(k, false), 0), c.setBool) << k;
    }
}

TEST(ByConstant, NullPointersComeFirst) {
    FakeDatabase db;
    const char* bad = "03 07 00 00 99 99 99";
    EXPECT_EQ(db.GetData(bad, static_cast<char*>(nullptr), 4), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.GetData(bad, static_cast<std::int64_t*>(nullptr)), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.GetData(bad, static_cast<std::uint32_t*>(nullptr)), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.GetData(bad, static_cast<unsigned char*>(nullptr), 0), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.GetData(bad, static_cast<unsigned char*>(nullptr)), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.GetData(bad, static_cast<bool*>(nullptr)), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(bad, static_cast<const char*>(nullptr), 4), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(bad, static_cast<const unsigned char*>(nullptr), 2), NLDM_ERR_NULL_POINTER);
    std::string hex;
    const char* none = nullptr;
    EXPECT_EQ(db.GetData(none, hex), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(none, std::string("00")), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(none, std::int64_t{0}), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(none, std::uint32_t{0}), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(none, static_cast<unsigned char>(0)), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(none, true), NLDM_ERR_NULL_POINTER);
}

TEST(ByConstant, BlockSizeIsCheckedAfterTheMemoryId) {
    FakeDatabase db;
    db.UseConfigBlockSize(8);
    unsigned char byte = 0;
    unsigned char bytes[2] = {};
    EXPECT_EQ(db.GetData("03 03 00 00 01 00 00", &byte), NLDM_ERR_BLOCK_SIZE);
    EXPECT_EQ(db.GetData("03 03 00 00 09 70 70", &byte), NLDM_ERR_BLOCK_SIZE);
    EXPECT_EQ(db.SetData("03 03 00 00 01 00 00", true), NLDM_ERR_BLOCK_SIZE);
    EXPECT_EQ(db.GetData("03 07 00 00 01 00 00", &byte), NLDM_ERR_UNKNOWN_MEM_ID);
    EXPECT_EQ(db.GetData("03 10 00 00 01 00 00", &byte), 0);
    // A count of 0 ends the bytes forms before the block size is looked at.
    EXPECT_EQ(db.GetData("03 03 00 00 01 00 00", bytes, 0), 0);
    EXPECT_EQ(db.SetData("03 03 00 00 01 00 00", bytes, 0), 0);
    EXPECT_EQ(db.GetData("03 07 00 00 01 00 00", bytes, 0), NLDM_ERR_UNKNOWN_MEM_ID);
    EXPECT_EQ(db.GetData("03 10 00 00 00 00 01", bytes, 0), 0);
    EXPECT_EQ(db.GetData("03 10 00 00 02 00 01", bytes, 2), NLDM_ERR_PARAMETER);
}

TEST(ByConstant, HexTextBufferHasNoTerminator) {
    FakeDatabase db;
    db.At(kProtocol, 0) = 0xAB;
    db.At(kProtocol, 1) = 0x01;
    char buf[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(db.GetData("03 10 00 00 03 00 00", buf, 4), 0);
    EXPECT_EQ(std::string(buf, 6), "AB01xx");
    EXPECT_EQ(db.GetData("03 10 00 00 03 00 00", buf, 0), 0);
    EXPECT_EQ(std::string(buf, 6), "AB01xx");
}

// ---- faults of the value access, each fixed -----------------------------

TEST(ByConstantFaults, NegativeFieldsAreOutsideTheImage) {
    const char* positions[] = {"03 10 -1 00 01 00 00", "03 10 00 -1 01 00 00", "03 10 01 -40 01 00 00",
                               "03 03 -1 10 01 00 00", "03 10 -2147483648 00 01 00 00"};
    for (const char* k : positions) {
        FakeDatabase db;
        unsigned char byte = 0;
        std::uint32_t value = 0;
        std::int64_t wide = 0;
        std::string hex;
        unsigned char bytes[1] = {};
        char buf[2];
        EXPECT_EQ(db.GetData(k, &byte), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.GetData(k, &value), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.GetData(k, &wide), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.GetData(k, hex), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.GetData(k, buf, 2), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.GetData(k, bytes, 1), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.SetData(k, static_cast<unsigned char>(1)), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.SetData(k, std::uint32_t{1}), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.SetData(k, std::int64_t{1}), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.SetData(k, std::string("01")), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.SetData(k, "01", 2), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.SetData(k, bytes, 1), NLDM_ERR_ARRAY_BOUNDARY) << k;
    }
    for (const char* k : {"03 10 -1 00 01 00 01", "03 10 00 -1 01 00 01"}) {
        FakeDatabase db;
        bool bit = false;
        EXPECT_EQ(db.GetData(k, &bit), NLDM_ERR_ARRAY_BOUNDARY) << k;
        EXPECT_EQ(db.SetData(k, true), NLDM_ERR_ARRAY_BOUNDARY) << k;
    }
    // A negative byte count holds no value and touches nothing.
    FakeDatabase db;
    std::int64_t wide = 5;
    EXPECT_EQ(db.GetData("03 10 00 00 -4 00 00", &wide), 0);
    EXPECT_EQ(wide, 0);
    EXPECT_EQ(db.SetData("03 10 00 00 -4 00 00", std::int64_t{7}), NLDM_ERR_BIT_BOUNDARY);
    for (int pos = 0; pos < 8; ++pos) {
        EXPECT_EQ(db.At(kProtocol, pos), 0);
    }
}

TEST(ByConstantFaults, NegativeBitNumbersAreRefused) {
    const char* k = "03 10 00 04 01 -1 01";
    FakeDatabase db;
    unsigned char byte = 0;
    bool bit = false;
    std::uint32_t value = 0;
    std::int64_t wide = 0;
    std::string hex;
    EXPECT_EQ(db.GetData(k, &byte), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.GetData(k, &bit), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.GetData(k, &value), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.GetData(k, &wide), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.GetData(k, hex), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.SetData(k, static_cast<unsigned char>(1)), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.SetData(k, true), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.SetData(k, std::uint32_t{1}), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.SetData(k, std::int64_t{1}), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.SetData("03 10 00 04 01 -8 08", std::int64_t{1}), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.SetData("03 10 00 04 01 -8 08", std::uint32_t{1}), NLDM_ERR_BIT_BOUNDARY);
    EXPECT_EQ(db.At(kProtocol, 3), 0);
    EXPECT_EQ(db.At(kProtocol, 4), 0);
}

TEST(ByConstantFaults, BitFieldsStayInTheirBytes) {
    FakeDatabase db;
    // One byte at position 0 with bits 56..63: the field lies wholly beyond
    // the value's byte, so nothing is written (the old mask went before the
    // image).
    db.At(kProtocol, 0) = 0x11;
    EXPECT_EQ(db.SetData("03 10 00 00 01 56 08", std::int64_t{0xFF}), 0);
    EXPECT_EQ(db.At(kProtocol, 0), 0x11);
    // Bits 4..11 of one byte: the upper nibble of the byte takes the low
    // nibble of the value, the byte before stays.
    db.At(kProtocol, 5) = 0x77;
    EXPECT_EQ(db.SetData("03 10 00 06 01 04 08", std::int64_t{0xFF}), 1);
    EXPECT_EQ(db.At(kProtocol, 6), 0xF0);
    EXPECT_EQ(db.At(kProtocol, 5), 0x77);
    EXPECT_EQ(db.SetData("03 10 00 06 01 04 08", std::int64_t{0x0F}), 0);
    EXPECT_EQ(db.SetData("03 10 00 08 01 04 08", std::uint32_t{0xFF}), 1);
    EXPECT_EQ(db.At(kProtocol, 8), 0xF0);
    EXPECT_EQ(db.At(kProtocol, 7), 0x00);
    // The same at the start of a configuration image (the byte before would
    // be outside it).
    EXPECT_EQ(db.SetData("03 03 00 00 01 04 08", std::uint32_t{0xFF}), 1);
    EXPECT_EQ(db.At(kEeprom, 0), 0xF0);
}

TEST(ByConstantFaults, HexTextFromTheGetterGoesStraightToTheSetter) {
    FakeDatabase db;
    db.At(kProtocol, 64) = 0x12;
    db.At(kProtocol, 65) = 0x34;
    // A buffer of exactly the text, no terminator: the setter compares
    // within textLength only.
    auto text = std::make_unique<char[]>(4);
    ASSERT_EQ(db.GetData("03 10 02 00 02 00 00", text.get(), 4), 0);
    EXPECT_EQ(db.SetData("03 10 02 00 02 00 00", text.get(), 4), 0);
    text[3] = '5';
    EXPECT_EQ(db.SetData("03 10 02 00 02 00 00", text.get(), 4), 1);
    EXPECT_EQ(db.At(kProtocol, 65), 0x35);
    // A negative length is refused, by the getter without touching the buffer.
    EXPECT_EQ(db.GetData("03 10 02 00 02 00 00", text.get(), -2), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(db.SetData("03 10 02 00 02 00 00", text.get(), -2), NLDM_ERR_STRING_LENGTH);
}

TEST(ByConstantFaults, HexTextShorterThanTheValueAtTheImageEnd) {
    // The text covers the last byte only; the value's other bytes would lie
    // past the image and are not read.
    FakeDatabase db;
    EXPECT_EQ(db.SetData("03 10 191 31 04 00 00", std::string("7F")), 1);
    EXPECT_EQ(db.At(kProtocol, 6143), 0x7F);
}

TEST(ByConstantFaults, HexTextWithNonHexCharactersIsRefused) {
    // A key with a typo must not be sent as another key with 0 nibbles.
    FakeDatabase db;
    db.At(kProtocol, 64) = 0xAB;
    EXPECT_EQ(db.SetData("03 10 02 00 02 00 00", std::string("1G34")), NLDM_ERR_PARAMETER);
    EXPECT_EQ(db.SetData("03 10 02 00 02 00 00", "12 4", 4), NLDM_ERR_PARAMETER);
    EXPECT_EQ(db.At(kProtocol, 64), 0xAB);
    EXPECT_EQ(db.SetData("03 10 02 00 02 00 00", std::string("1f34")), 1);
    EXPECT_EQ(db.At(kProtocol, 64), 0x1F);
}

// ---- quirks that callers rely on, kept ---------------------------------

TEST(ByConstantQuirks, BoolBitEightOrAbove) {
    FakeDatabase db;
    db.At(kEeprom, 0) = 0xFF;
    bool bit = true;
    EXPECT_EQ(db.GetData("03 03 00 00 01 08 01", &bit), 0);
    EXPECT_FALSE(bit);
    // Setting it "changes" the value as read, writes nothing, marks the block.
    EXPECT_EQ(db.SetData("03 03 00 00 01 09 01", true), 1);
    EXPECT_EQ(db.At(kEeprom, 0), 0xFF);
    EXPECT_EQ(db.At(kEeprom, 15), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.SetData("03 03 00 00 01 09 01", false), 0);
}

TEST(ByConstantQuirks, ByteSetterIgnoresTheByteCount) {
    FakeDatabase db;
    db.At(kEeprom, 0) = 5;
    db.At(kEeprom, 1) = 6;
    // Two bytes: only the first is written, and the old value counts as 0
    // because the byte getter refuses the constant.
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", static_cast<unsigned char>(5)), 1);
    EXPECT_EQ(db.At(kEeprom, 0), 5);
    EXPECT_EQ(db.At(kEeprom, 1), 6);
    EXPECT_EQ(db.At(kEeprom, 15), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.SetData("03 03 00 00 02 00 00", static_cast<unsigned char>(0)), 0);
    EXPECT_EQ(db.At(kEeprom, 0), 0);
    // The room still counts all the constant's bytes.
    EXPECT_EQ(db.SetData("03 10 191 31 02 00 00", static_cast<unsigned char>(1)), NLDM_ERR_ARRAY_BOUNDARY);
}

TEST(ByConstantQuirks, WideValuesAlwaysCountAsChanged) {
    FakeDatabase db;
    // 0x100 in one byte stores 0x00 over 0x00, yet all 32 bits are compared.
    EXPECT_EQ(db.SetData("03 03 00 00 01 00 00", std::uint32_t{0x100}), 1);
    EXPECT_EQ(db.At(kEeprom, 0), 0);
    EXPECT_EQ(db.At(kEeprom, 15), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.SetData("03 03 00 00 01 00 00", std::int64_t{0x100}), 1);
}

TEST(ByConstantQuirks, SixtyFourBitFieldToTheTopShiftsArithmetically) {
    FakeDatabase db;
    db.At(kProtocol, 0) = 0xF0;
    std::int64_t wide = 0;
    EXPECT_EQ(db.GetData("03 10 00 00 08 60 04", &wide), 0);
    EXPECT_EQ(wide, -1);  // not 0xF
    db.At(kProtocol, 0) = 0x70;
    EXPECT_EQ(db.GetData("03 10 00 00 08 60 04", &wide), 0);
    EXPECT_EQ(wide, 7);
    db.At(kProtocol, 0) = 0xF0;
    EXPECT_EQ(db.GetData("03 10 00 00 08 59 04", &wide), 0);
    EXPECT_EQ(wide, 0xE);  // a field below the top is cut as usual
}

}  // namespace
