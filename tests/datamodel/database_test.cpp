// The data container itself: its scalar facts, which memory ids have images
// of which length and block size, and the values by byte position.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tests/datamodel/fake_database.h"

namespace {

TEST(DataContainer, FreshContainer) {
    FakeDatabase db;
    // A fresh container reports bus address 255, and SetBusAddress returns the value it stores, so
    // the later read gives 0.
    EXPECT_EQ(db.GetBusAddress(), 255);
    EXPECT_EQ(db.SetBusAddress(0), 0);
    EXPECT_EQ(db.GetBusAddress(), 0);
    EXPECT_EQ(db.GetReaderHnd(), 0);
    EXPECT_EQ(db.GetReaderType(), 0u);
    EXPECT_STREQ(db.GetFamilyCode(), "");
    EXPECT_STREQ(db.GetReaderName(), "");
    // SetLastError returns its own argument, so -104 is both the call's result and the value
    // GetLastError reads back.
    EXPECT_EQ(db.SetLastError(-104), -104);
    EXPECT_EQ(db.GetLastError(), -104);
    EXPECT_EQ(db.GetBlockCount(NLDM_MEM_READER_EEPROM_PARA), 0);
    // The profile mask has an image (see the next test) but no block count, so GetBlockCount
    // answers NLDM_ERR_UNKNOWN_MEM_ID for it.
    EXPECT_EQ(db.GetBlockCount(NLDM_MEM_PROFILE_MASK), NLDM_ERR_UNKNOWN_MEM_ID);
    EXPECT_EQ(db.SetBlockCount(NLDM_MEM_TRANSPONDER_DATE, 7), 0);
    EXPECT_EQ(db.GetBlockCount(NLDM_MEM_TRANSPONDER_DATE), 7);
}

// Each case probes a memory's last byte. Six memories have images ending at lastPos, so 9215 means
// 9216 bytes. Eight ids have empty images and answer -104, and the remaining ids answer -113.
TEST(DataContainer, MemoryIdsAndImageEnds) {
    struct Case {
        int memId;
        int lastPos;  // -1: the image is empty
        int expectLast;
    };
    const Case cases[] = {
        {NLDM_MEM_READER_EEPROM_PARA, 9215, 0},
        {NLDM_MEM_READER_RAM_PARA, 9215, 0},
        {NLDM_MEM_ACC_EEPROM_PARA, 8191, 0},
        {NLDM_MEM_ACC_RAM_PARA, 8191, 0},
        {NLDM_MEM_TMP_PROTOCOL_DATA, 6143, 0},
        {NLDM_MEM_PROFILE_MASK, 9215, 0},
        {NLDM_MEM_TMP_MULTIJOB_DATA, -1, -104},
        {NLDM_MEM_TRANSPONDER_SNR, -1, -104},
        {NLDM_MEM_TRANSPONDER_ID, -1, -104},
        {NLDM_MEM_TRANSPONDER_ACCOUNT, -1, -104},
        {NLDM_MEM_TRANSPONDER_PUBLIC, -1, -104},
        {NLDM_MEM_TRANSPONDER_SECRET, -1, -104},
        {NLDM_MEM_TRANSPONDER_CONFIG, -1, -104},
        {NLDM_MEM_TRANSPONDER_DATE, -1, -104},
        {0, 0, -113},
        {7, 0, -113},
        {12, 0, -113},
        {31, 0, -113},
        {-3, 0, -113},
    };
    FakeDatabase db;
    for (const Case& c : cases) {
        // An empty image is probed at position 0, which is already past its end.
        const int pos = c.lastPos < 0 ? 0 : c.lastPos;
        unsigned char byte = 0;
        EXPECT_EQ(db.GetData(pos, &byte, c.memId), c.expectLast) << c.memId;
        // SetData returns 1 when the byte actually changes; the images start at zero, so writing 1
        // counts as a change.
        EXPECT_EQ(db.SetData(pos, static_cast<unsigned char>(1), c.memId), c.expectLast < 0 ? c.expectLast : 1)
            << c.memId;
        // Only memories with an image get the one-past-the-end check, where pos + 1 equals the
        // image length.
        if (c.expectLast == 0) {
            EXPECT_EQ(db.GetData(pos + 1, &byte, c.memId), NLDM_ERR_ARRAY_BOUNDARY) << c.memId;
            EXPECT_EQ(db.SetData(pos + 1, static_cast<unsigned char>(1), c.memId), NLDM_ERR_ARRAY_BOUNDARY);
        }
        // The same by access constant: byte 0 of the memory.
        const std::string constant = "03 " + std::to_string(c.memId) + " 00 00 01 00 00";
        // Unknown ids keep -113, and empty images give -104 because byte 0 lies past their end.
        // For example, NLDM_MEM_TRANSPONDER_SNR has lastPos -1, so it expects -104.
        const int expectFirst = c.expectLast == -113 ? -113 : c.lastPos < 0 ? -104 : 0;
        EXPECT_EQ(db.GetData(constant.c_str(), &byte), expectFirst) << constant;
    }
}

// UseConfigBlockSize sets the block size of the reader EEPROM, reader RAM and profile mask
// memories. The other memories keep a fixed size whatever it is given: 32 for the ACC EEPROM and
// protocol data, 16 for multijob and date, and 4 for public, secret and config.
TEST(DataContainer, BlockSizesTurnBlockNumbersIntoPositions) {
    struct Case {
        int memId;
        int cfgBlockSize;
        int blockSize;
    };
    const Case cases[] = {
        {NLDM_MEM_READER_EEPROM_PARA, 16, 16}, {NLDM_MEM_READER_EEPROM_PARA, 32, 32},
        {NLDM_MEM_READER_RAM_PARA, 64, 64},    {NLDM_MEM_PROFILE_MASK, 32, 32},
        {NLDM_MEM_ACC_EEPROM_PARA, 64, 32},    {NLDM_MEM_TMP_PROTOCOL_DATA, 16, 32},
        {NLDM_MEM_TMP_MULTIJOB_DATA, 32, 16},  {NLDM_MEM_TRANSPONDER_PUBLIC, 32, 4},
        {NLDM_MEM_TRANSPONDER_SECRET, 32, 4},  {NLDM_MEM_TRANSPONDER_CONFIG, 32, 4},
        {NLDM_MEM_TRANSPONDER_DATE, 32, 16},
    };
    for (const Case& c : cases) {
        FakeDatabase db;
        db.UseConfigBlockSize(c.cfgBlockSize);
        // Growing every image to 1024 bytes makes room even in empty transponder memories for the
        // largest probe, 11 * 32 + 1 = 353.
        db.Resize(c.memId, 1024);
        EXPECT_EQ(db.GetBlockSize(c.memId), c.blockSize) << c.memId;
        const std::string constant = "03 " + std::to_string(c.memId) + " 11 01 01 00 00";
        // The access constant selects block 11 and byte 1 of that block. For reader EEPROM with
        // blocks of 32, that lands on position 353.
        ASSERT_EQ(db.SetData(constant.c_str(), static_cast<unsigned char>(0x5A)), 1) << c.memId;
        EXPECT_EQ(db.At(c.memId, 11 * c.blockSize + 1), 0x5A) << c.memId;
    }
}

// Writing byte 0 of block 11 by access constant stores the value at 11 * size. It also sets the
// block's last byte, 12 * size - 1, to NLDM_CFG_STATE_MODIFIED.
TEST(DataContainer, StateByteOfABlock) {
    for (int size : {16, 32, 64}) {
        FakeDatabase db;
        db.UseConfigBlockSize(size);
        EXPECT_EQ(db.SetData("03 03 11 00 01 00 00", static_cast<unsigned char>(7)), 1);
        EXPECT_EQ(db.At(NLDM_MEM_READER_EEPROM_PARA, 11 * size), 7) << size;
        EXPECT_EQ(db.At(NLDM_MEM_READER_EEPROM_PARA, 12 * size - 1), NLDM_CFG_STATE_MODIFIED) << size;
    }
    // The two sizes the configuration blocks start with and most often have.
    FakeDatabase db16;
    // UseConfigBlockSize is not called here, yet the positions 176 and 191 are those of blocks of
    // 16, so a fresh container uses 16.
    db16.SetData("03 03 11 00 01 00 00", static_cast<unsigned char>(7));
    EXPECT_EQ(db16.At(NLDM_MEM_READER_EEPROM_PARA, 176), 7);
    EXPECT_EQ(db16.At(NLDM_MEM_READER_EEPROM_PARA, 191), NLDM_CFG_STATE_MODIFIED);
    FakeDatabase db32;
    db32.UseConfigBlockSize(32);
    db32.SetData("03 03 11 00 01 00 00", static_cast<unsigned char>(7));
    EXPECT_EQ(db32.At(NLDM_MEM_READER_EEPROM_PARA, 352), 7);
    EXPECT_EQ(db32.At(NLDM_MEM_READER_EEPROM_PARA, 383), NLDM_CFG_STATE_MODIFIED);
}

// Resize checks the memory id first, then rejects a negative length with NLDM_ERR_ARRAY_BOUNDARY.
TEST(DataContainer, SizingHook) {
    FakeDatabase db;
    EXPECT_EQ(db.Resize(7, 16), NLDM_ERR_UNKNOWN_MEM_ID);
    EXPECT_EQ(db.Resize(NLDM_MEM_TRANSPONDER_SNR, -1), NLDM_ERR_ARRAY_BOUNDARY);
    db.At(NLDM_MEM_TMP_PROTOCOL_DATA, 5) = 9;
    EXPECT_EQ(db.Resize(NLDM_MEM_TMP_PROTOCOL_DATA, 64), 0);
    EXPECT_EQ(db.Length(NLDM_MEM_TMP_PROTOCOL_DATA), 64u);
    // After the resize, byte 5 reads 0 instead of the 9 written before, so resizing zeroes the
    // image.
    EXPECT_EQ(db.At(NLDM_MEM_TMP_PROTOCOL_DATA, 5), 0);
}

// Passing no reader object gives NLDM_ERR_UNSUPPORTED for the configuration-file call and
// NLDM_ERR_NULL_POINTER for the profile-file call.
TEST(DataContainer, ConfigurationFileNeedsAReaderObject) {
    FakeDatabase db;
    EXPECT_EQ(db.Serialize(static_cast<NLDM_XMLReaderConfigFile*>(nullptr), true, "f.xml"), NLDM_ERR_UNSUPPORTED);
    EXPECT_EQ(db.Serialize(static_cast<NLDM_XMLReaderProfileFile*>(nullptr), false, "f.xml"), NLDM_ERR_NULL_POINTER);
}

// ---- by byte position -------------------------------------------------------

TEST(ByPosition, NumbersAreBigEndian) {
    FakeDatabase db;
    const int mem = NLDM_MEM_TMP_PROTOCOL_DATA;
    // Numbers are stored most significant byte first: 0x11223344 puts 0x11 at 100 and 0x44 at 103.
    EXPECT_EQ(db.SetData(100, std::uint32_t{0x11223344}, mem), 1);
    EXPECT_EQ(db.At(mem, 100), 0x11);
    EXPECT_EQ(db.At(mem, 103), 0x44);
    // Writing the same value again changes no byte, so the result is 0 rather than 1.
    EXPECT_EQ(db.SetData(100, std::uint32_t{0x11223344}, mem), 0);
    // The int64 -2 is stored as FF FF FF FF FF FF FF FE over positions 200 to 207.
    EXPECT_EQ(db.SetData(200, std::int64_t{-2}, mem), 1);
    EXPECT_EQ(db.At(mem, 200), 0xFF);
    EXPECT_EQ(db.At(mem, 207), 0xFE);
    std::int64_t wide = 0;
    EXPECT_EQ(db.GetData(200, &wide, mem), 0);
    EXPECT_EQ(wide, -2);

    // The last four bytes of a configuration image.
    for (int i = 0; i < 4; ++i) {
        // Positions 9212 to 9215 are the last four bytes of the 9216-byte reader EEPROM image, so
        // a four-byte read that ends exactly at the end succeeds.
        db.At(NLDM_MEM_READER_EEPROM_PARA, 9212 + i) = static_cast<unsigned char>(0xA0 + i);
    }
    std::uint32_t value = 0;
    EXPECT_EQ(db.GetData(9212, &value, NLDM_MEM_READER_EEPROM_PARA), 0);
    EXPECT_EQ(value, 0xA0A1A2A3u);
}

TEST(ByPosition, ChecksAndTheirOrder) {
    FakeDatabase db;
    const int mem = NLDM_MEM_TMP_PROTOCOL_DATA;
    const int end = FakeDatabase::kProtocolLength;
    unsigned char byte = 0;
    unsigned char bytes[8] = {};
    std::uint32_t value = 7;
    std::int64_t wide = 7;

    // Memory 7 is unknown, yet a null output still yields NLDM_ERR_NULL_POINTER, so the pointer
    // check runs first.
    EXPECT_EQ(db.GetData(0, static_cast<unsigned char*>(nullptr), 7), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.GetData(0, static_cast<std::uint32_t*>(nullptr), 7), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SetData(0, static_cast<const unsigned char*>(nullptr), 1, 7), NLDM_ERR_NULL_POINTER);
    // The memory check precedes the count check. With a known memory, a count of 0 or -1 is
    // NLDM_ERR_PARAMETER.
    EXPECT_EQ(db.GetData(0, bytes, 0, 7), NLDM_ERR_UNKNOWN_MEM_ID);
    EXPECT_EQ(db.GetData(0, bytes, 0, mem), NLDM_ERR_PARAMETER);
    EXPECT_EQ(db.SetData(0, bytes, -1, mem), NLDM_ERR_PARAMETER);
    // Five bytes starting at end - 4 would need one byte past the image.
    EXPECT_EQ(db.GetData(end - 4, bytes, 5, mem), NLDM_ERR_ARRAY_BOUNDARY);

    // The number getters clear their output before the room check.
    EXPECT_EQ(db.GetData(end - 3, &value, mem), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(value, 0u);
    // An eight-byte read from end - 7 likewise overruns by one byte.
    EXPECT_EQ(db.GetData(end - 7, &wide, mem), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(wide, 0);

    // Negative positions are outside every image, also an empty one.
    for (int pos : {-1, -4, -8, -2147483647 - 1}) {
        // The loop includes the most negative int, written as -2147483647 - 1 so the literal does
        // not overflow.
        EXPECT_EQ(db.GetData(pos, &byte, mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.GetData(pos, bytes, 4, mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.GetData(pos, &value, mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.GetData(pos, &wide, mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.SetData(pos, static_cast<unsigned char>(1), mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.SetData(pos, bytes, 4, mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.SetData(pos, std::uint32_t{1}, mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.SetData(pos, std::int64_t{1}, mem), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        // The SNR image is empty, but a negative position still reports NLDM_ERR_ARRAY_BOUNDARY.
        EXPECT_EQ(db.GetData(pos, &value, NLDM_MEM_TRANSPONDER_SNR), NLDM_ERR_ARRAY_BOUNDARY) << pos;
        EXPECT_EQ(db.SetData(pos, std::uint32_t{1}, NLDM_MEM_TRANSPONDER_SNR), NLDM_ERR_ARRAY_BOUNDARY) << pos;
    }
    // A count that would overflow the end position.
    EXPECT_EQ(db.GetData(8, bytes, 2147483647, mem), NLDM_ERR_ARRAY_BOUNDARY);
}

TEST(ByPosition, ChangesMarkEveryBlockWrittenInConfigurationMemories) {
    FakeDatabase db;
    const unsigned char data[4] = {1, 2, 3, 4};
    // Positions 14..17 of memory 3 (blocks of 16): blocks 0 and 1.
    EXPECT_EQ(db.SetData(14, data, 4, NLDM_MEM_READER_EEPROM_PARA), 1);
    // Positions 14 to 17 span blocks 0 and 1 of 16 bytes. Position 15 is both data (value 2) and
    // block 0's state byte, so the mark is ORed into the written value.
    EXPECT_EQ(db.At(NLDM_MEM_READER_EEPROM_PARA, 15), 2 | NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.At(NLDM_MEM_READER_EEPROM_PARA, 31), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db.At(NLDM_MEM_READER_EEPROM_PARA, 47), 0);
    // Memory 5 has blocks of 32.
    EXPECT_EQ(db.SetData(40, std::uint32_t{5}, NLDM_MEM_ACC_EEPROM_PARA), 1);
    // Positions 40 to 43 lie in block 1 of 32 bytes (32 to 63), whose state byte is 63.
    EXPECT_EQ(db.At(NLDM_MEM_ACC_EEPROM_PARA, 63), NLDM_CFG_STATE_MODIFIED);
    // No change, no mark; other memories have no state bytes.
    db.At(NLDM_MEM_ACC_EEPROM_PARA, 63) = 0;
    // An unchanged write returns 0 and leaves the cleared state byte unmarked.
    EXPECT_EQ(db.SetData(40, std::uint32_t{5}, NLDM_MEM_ACC_EEPROM_PARA), 0);
    EXPECT_EQ(db.At(NLDM_MEM_ACC_EEPROM_PARA, 63), 0);
    EXPECT_EQ(db.SetData(0, std::int64_t{1}, NLDM_MEM_TMP_PROTOCOL_DATA), 1);
    EXPECT_EQ(db.At(NLDM_MEM_TMP_PROTOCOL_DATA, 31), 0);
    // The profile mask follows the configuration block size, yet like protocol data it gets no
    // state byte.
    EXPECT_EQ(db.SetData(0, std::int64_t{1}, NLDM_MEM_PROFILE_MASK), 1);
    EXPECT_EQ(db.At(NLDM_MEM_PROFILE_MASK, 15), 0);
}

}  // namespace
