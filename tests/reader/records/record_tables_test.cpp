// The record tables of the reader object: sizes, the common prologue and its
// precedence, resets, selection, searches, block and byte-range access, text
// forms and the channel-analysis table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "reader/records/nldm_record_tables.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::Hex;
using readertest::TestReader;

constexpr int kBr = NLDM_TABLE_BUFFERED_READ;
constexpr int kTr = NLDM_TABLE_TRANSPONDER;
// Table 3 cannot be sized or set by the caller; its contents here come from Parse_0x68_Reply.
constexpr int kCa = NLDM_TABLE_CHANNEL_ANALYSIS;
// Recorded before each call, so that a call that records nothing shows.
constexpr int kUntouched = -999;

class RecordTables : public ::testing::Test {
protected:
    TestReader reader;

    // U32 and Text read through the overload that matches their result type. A nonzero result
    // fails the test without stopping it, and the zero or empty start value is returned.
    std::uint32_t U32(int index, int table, unsigned int id) {
        std::uint32_t value = 0;
        EXPECT_EQ(reader.GetTableData(index, table, id, &value), 0);
        return value;
    }
    std::string Text(int index, int table, unsigned int id) {
        std::string text;
        EXPECT_EQ(reader.GetTableData(index, table, id, &text), 0);
        return text;
    }
    // Four transponder records with serial numbers 01.., 02.., 03.., 04..
    // (8 bytes), all valid.
    void FourTransponders() {
        ASSERT_EQ(reader.SetTableSize(kTr, 4), 0);
        for (int i = 0; i < 4; ++i) {
            // Shifting by 56 puts i + 1 in the serial's first byte, so record 2's serial reads as
            // 0300000000000000.
            ASSERT_EQ(reader.SetTableData(i, kTr, NLDM_TDATA_SNR, std::uint64_t(i + 1) << 56), 0);
        }
        // Searches look only at valid records, so all four are made valid.
        reader.SetTransponderLength(4);
    }
    std::vector<int> Selected() {
        std::vector<int> selected;
        for (int i = 0; i < 4; ++i) {
            bool flag = false;
            // The result code is ignored, so a record counts as selected only when the read sets
            // the flag true.
            reader.GetTableData(i, kTr, NLDM_TDATA_IS_SELECTED, &flag);
            if (flag) selected.push_back(i);
        }
        return selected;
    }
};

TEST_F(RecordTables, BeforeAnySizeTheTablesHaveNoRecords) {
    for (int table : {kBr, kTr}) {
        SCOPED_TRACE(table);
        std::uint32_t value = 0;
        // Before SetTableSize, the read, reset and search all fail with NLDM_ERR_NO_TABLE_SIZE,
        // and the read also records it as last error.
        EXPECT_EQ(reader.GetTableData(0, table, NLDM_TDATA_TR_TYPE, &value), NLDM_ERR_NO_TABLE_SIZE);
        EXPECT_EQ(reader.GetLastError(), NLDM_ERR_NO_TABLE_SIZE);
        EXPECT_EQ(reader.ResetTable(table, 0), NLDM_ERR_NO_TABLE_SIZE);
        EXPECT_EQ(reader.FindTableIndex(0, table, NLDM_TDATA_TR_TYPE, std::uint32_t(1)), NLDM_ERR_NO_TABLE_SIZE);
        EXPECT_EQ(reader.GetTableSize(table), 0);
        EXPECT_EQ(reader.GetTableLength(table), 0);
    }
    // The channel-analysis table reports no size here, id 7 is unknown, a size of 0 is refused,
    // and table 3 cannot be sized.
    EXPECT_EQ(reader.GetTableSize(kCa), NLDM_ERR_UNSUPPORTED);
    EXPECT_EQ(reader.GetTableSize(7), NLDM_ERR_UNKNOWN_TABLE_ID);
    EXPECT_EQ(reader.SetTableSize(kTr, 0), NLDM_ERR_PARAMETER);
    EXPECT_EQ(reader.SetTableSize(kCa, 2), NLDM_ERR_UNSUPPORTED);
}

// Each step of the prologue, and which step wins when several apply.
TEST_F(RecordTables, PrologueStepsInTheirOrder) {
    ASSERT_EQ(reader.SetTableSize(kBr, 2), 0);
    ASSERT_EQ(reader.SetTableSize(kTr, 4), 0);
    unsigned char bytes[8] = {};
    std::uint32_t value = 0;
    struct Case {
        const char* what;
        std::function<int()> call;
        int expected;
        bool recorded;
    };
    // An index equal to the count is out of range. A negative index is handed back as the result,
    // ahead of a bad table. An out-of-range index wins over a bad id. A null result and a size of
    // 0 return without touching the last error. An id the table lacks gives NLDM_ERR_PARAMETER,
    // and an id met with a result type it does not serve gives NLDM_ERR_UNSUPPORTED.
    const Case cases[] = {
        {"index equal to the count", [&] { return reader.GetTableData(4, kTr, NLDM_TDATA_TR_TYPE, &value); },
         NLDM_ERR_ARRAY_BOUNDARY, true},
        {"the error of a failed search as index",
         [&] { return reader.GetTableData(-115, kTr, NLDM_TDATA_TR_TYPE, &value); }, NLDM_ERR_NO_TABLE_DATA, true},
        {"null result", [&] { return reader.GetTableData(0, kTr, NLDM_TDATA_TR_TYPE, (std::uint32_t*)nullptr); },
         NLDM_ERR_NULL_POINTER, false},
        {"size 0", [&] { return reader.GetTableData(0, kTr, NLDM_TDATA_DATA_READ, 0, bytes, 0); }, 0, false},
        {"negative size", [&] { return reader.GetTableData(0, kTr, NLDM_TDATA_DATA_READ, 0, bytes, -1); },
         NLDM_ERR_BUFFER_LENGTH, true},
        {"unknown table", [&] { return reader.GetTableData(0, 9, NLDM_TDATA_TR_TYPE, &value); },
         NLDM_ERR_UNKNOWN_TABLE_ID, true},
        {"id the table lacks", [&] { return reader.GetTableData(0, kTr, NLDM_TDATA_TIME, &value); }, NLDM_ERR_PARAMETER,
         true},
        {"id of table 1 only", [&] { return reader.GetTableData(0, kTr, NLDM_TDATA_DATE, bytes, 8); },
         NLDM_ERR_PARAMETER, true},
        {"id the member does not serve", [&] { return reader.GetTableData(0, kTr, NLDM_TDATA_TR_TYPE, (bool*)bytes); },
         NLDM_ERR_UNSUPPORTED, true},
        {"id the record has but the member does not serve",
         [&] { return reader.GetTableData(0, kBr, NLDM_TDATA_TIME, 0, bytes, 8); }, NLDM_ERR_UNSUPPORTED, true},
        {"setter on table 1", [&] { return reader.SetTableData(0, kBr, NLDM_TDATA_TR_TYPE, (unsigned char)1); },
         NLDM_ERR_UNSUPPORTED, true},
        {"setter on table 3", [&] { return reader.SetTableData(0, kCa, NLDM_CA_LIST_A, (unsigned char)1); },
         NLDM_ERR_UNSUPPORTED, true},
        {"negative index before the table", [&] { return reader.GetTableData(-5, 9, 0, &value); }, -5, true},
        {"index before the data id", [&] { return reader.GetTableData(4, kTr, 0x12345678, &value); },
         NLDM_ERR_ARRAY_BOUNDARY, true},
        {"table 3 element out of range", [&] { return reader.GetTableData(15, kCa, NLDM_CA_LIST_A, &value); },
         NLDM_ERR_PARAMETER, true},
        {"table 3 element the member does not serve",
         [&] { return reader.GetTableData(0, kCa, NLDM_CA_ENTRY_VALUE, bytes); }, NLDM_ERR_UNSUPPORTED, true},
    };
    // The last error is set to a marker before each call, so a case that records nothing leaves
    // the marker. Setters on tables 1 and 3 are refused, and table 3 answers an element past its
    // range with NLDM_ERR_PARAMETER rather than NLDM_ERR_ARRAY_BOUNDARY.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader.SetLastError(kUntouched);
        EXPECT_EQ(c.call(), c.expected);
        EXPECT_EQ(reader.GetLastError(), c.recorded ? c.expected : kUntouched);
    }
    // Success is recorded as last status and last error 0.
    reader.SetLastError(kUntouched);
    // Record 1 reads a block size of 4 after a SetTableSize that gave only a count.
    EXPECT_EQ(reader.GetTableData(1, kTr, NLDM_TDATA_BLOCK_SIZE, &value), 0);
    EXPECT_EQ(value, 4u);
    EXPECT_EQ(reader.GetLastError(), 0);
}

TEST_F(RecordTables, ResetDropsTheRecordsOrAlsoZeroesThem) {
    FourTransponders();
    ASSERT_EQ(reader.SetTableData(2, kTr, NLDM_TDATA_TR_TYPE, (unsigned char)0x84), 0);
    ASSERT_EQ(reader.SetTableData(2, kTr, NLDM_TDATA_IS_EPC, true), 0);
    // Record 2's serial starts with 03, so the search from 0 finds index 2.
    EXPECT_EQ(reader.FindTableIndex(0, kTr, NLDM_TDATA_SNR, std::string("0300000000000000")), 2);

    // A plain reset drops the valid length to 0, so searches find nothing. Reads by index still
    // reach the stored serial, while the EPC flag set above reads back as 0.
    ASSERT_EQ(reader.ResetTable(kTr, 0), 0);
    EXPECT_EQ(reader.GetTableLength(kTr), 0);
    EXPECT_EQ(reader.FindTableIndex(0, kTr, NLDM_TDATA_SNR, std::string("0300000000000000")), NLDM_ERR_NO_TABLE_DATA);
    EXPECT_EQ(Text(2, kTr, NLDM_TDATA_SNR), "0300000000000000");  // the data stay
    EXPECT_EQ(U32(2, kTr, NLDM_TDATA_IS_EPC), 0u);                // the flags go

    // With the records valid again, NLDM_RESET_TABLE_ZERO_RECORDS also clears the contents:
    // serial, type and block size alike.
    reader.SetTransponderLength(4);
    ASSERT_EQ(reader.ResetTable(kTr, NLDM_RESET_TABLE_ZERO_RECORDS), 0);
    EXPECT_EQ(Text(2, kTr, NLDM_TDATA_SNR), "0000000000000000");
    EXPECT_EQ(U32(2, kTr, NLDM_TDATA_TR_TYPE), 0u);
    EXPECT_EQ(U32(2, kTr, NLDM_TDATA_BLOCK_SIZE), 0u);
}

TEST_F(RecordTables, OnlyTheBoolSetterMakesTheSelectionExclusive) {
    FourTransponders();
    // Setting true through the bool overload clears every other record's flag, so after records 1
    // and 3 only 3 stays selected.
    ASSERT_EQ(reader.SetTableData(1, kTr, NLDM_TDATA_IS_SELECTED, true), 0);
    ASSERT_EQ(reader.SetTableData(3, kTr, NLDM_TDATA_IS_SELECTED, true), 0);
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_EQ(reader.FindTableIndex(0, kTr, NLDM_TDATA_IS_SELECTED, true), 3);

    // The unsigned char and uint32 setters set the flag without clearing others. Any nonzero
    // value, 7 here, reads back as 1.
    ASSERT_EQ(reader.SetTableData(1, kTr, NLDM_TDATA_IS_SELECTED, (unsigned char)1), 0);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    ASSERT_EQ(reader.SetTableData(2, kTr, NLDM_TDATA_IS_SELECTED, std::uint32_t(7)), 0);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(U32(2, kTr, NLDM_TDATA_IS_SELECTED), 1u);
}

TEST_F(RecordTables, SearchesRunFromTheirStartWithinTheValidRecords) {
    FourTransponders();
    for (int i : {1, 3}) ASSERT_EQ(reader.SetTableData(i, kTr, NLDM_TDATA_TR_TYPE, (unsigned char)0x84), 0);
    // A search starts at its first argument. From 2 it skips record 1 and finds 3, and the uint32
    // form of the same 0x84 finds 1 from 0.
    EXPECT_EQ(reader.FindTableIndex(2, kTr, NLDM_TDATA_TR_TYPE, (unsigned char)0x84), 3);
    EXPECT_EQ(reader.FindTableIndex(0, kTr, NLDM_TDATA_TR_TYPE, std::uint32_t(0x84)), 1);
    // A start equal to the valid length, 4, finds nothing, and one past it is out of range. A
    // negative start is a parameter error and is recorded.
    EXPECT_EQ(reader.FindTableIndex(4, kTr, NLDM_TDATA_TR_TYPE, (unsigned char)0x84), NLDM_ERR_NO_TABLE_DATA);
    EXPECT_EQ(reader.FindTableIndex(5, kTr, NLDM_TDATA_TR_TYPE, (unsigned char)0x84), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.FindTableIndex(-1, kTr, NLDM_TDATA_TR_TYPE, (unsigned char)0x84), NLDM_ERR_PARAMETER);
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_PARAMETER);
    // Searching by NLDM_TDATA_OPT_INFO is refused with NLDM_ERR_UNSUPPORTED.
    EXPECT_EQ(reader.FindTableIndex(0, kTr, NLDM_TDATA_OPT_INFO, (unsigned char)0), NLDM_ERR_UNSUPPORTED);
    reader.SetTransponderLength(3);  // record 3 is no longer valid
    EXPECT_EQ(reader.FindTableIndex(2, kTr, NLDM_TDATA_TR_TYPE, (unsigned char)0x84), NLDM_ERR_NO_TABLE_DATA);
    // A failed search handed on as an index comes back as the error.
    std::uint32_t value = 0;
    // No serial is 09, so the search returns NLDM_ERR_NO_TABLE_DATA, and the read hands that value
    // straight back when it is passed as index.
    const int index = reader.FindTableIndex(0, kTr, NLDM_TDATA_SNR, std::string("09"));
    EXPECT_EQ(reader.GetTableData(index, kTr, NLDM_TDATA_TR_TYPE, &value), NLDM_ERR_NO_TABLE_DATA);
}

TEST_F(RecordTables, BlockTextsHaveExactlyTheBlocksLength) {
    ASSERT_EQ(reader.SetTableSize(kTr, 1), 0);
    struct Case {
        unsigned int id;
        int block;
        const char* text;
        int expected;
    };
    // A fresh record's data blocks take 4 bytes, so a block text must be exactly 8 hex digits: 7
    // is odd, 6 is short, and 8 characters with spaces parse to 3 bytes. Data blocks run 0 to 2047
    // (2048 × 4 = 8192 bytes), security entries take one byte each for blocks 0 to 255, and
    // configuration blocks stop at 3.
    const Case cases[] = {
        {NLDM_TDATA_DATA_WRITE, 2, "11223344", 0},
        {NLDM_TDATA_DATA_WRITE, 2, "aabbccdd", 0},
        {NLDM_TDATA_DATA_WRITE, 2, "1122334", NLDM_ERR_ODD_STRING_LENGTH},
        {NLDM_TDATA_DATA_WRITE, 2, "112233", NLDM_ERR_STRING_LENGTH},
        {NLDM_TDATA_DATA_WRITE, 2, "11 22 33", NLDM_ERR_PARAMETER},  // right length, 3 bytes
        {NLDM_TDATA_DATA_WRITE, 2048, "11223344", NLDM_ERR_ARRAY_BOUNDARY},
        {NLDM_TDATA_DATA_WRITE, 2048, "1", NLDM_ERR_ARRAY_BOUNDARY},  // the block is tested first
        {NLDM_TDATA_BLOCK_SECURITY, 255, "A5", 0},
        {NLDM_TDATA_BLOCK_SECURITY, 255, "A5A5", NLDM_ERR_STRING_LENGTH},
        {NLDM_TDATA_BLOCK_SECURITY, 256, "A5", NLDM_ERR_ARRAY_BOUNDARY},
        {NLDM_TDATA_CFG_WRITE, 3, "01020304", 0},
        {NLDM_TDATA_CFG_WRITE, 4, "01020304", NLDM_ERR_ARRAY_BOUNDARY},
    };
    // The cases run on one record in order, so the lowercase write to block 2 overwrites the
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reader.SetTableData(0, kTr, c.id, c.block, std::string(c.text)), c.expected);
    }
    std::string text;
    // Hex text comes back in uppercase whatever case it was written in.
    ASSERT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_DATA_WRITE, 2, &text), 0);
    EXPECT_EQ(text, "AABBCCDD");
    ASSERT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_CFG_WRITE, 3, &text), 0);
    EXPECT_EQ(text, "01020304");
}

// The byte range must end before the memory's last byte.
TEST_F(RecordTables, ByteRangesEndBeforeTheLastByte) {
    ASSERT_EQ(reader.SetTableSize(kTr, 1), 0);
    // 256 × 32 = 8192 bytes of data. A 4-byte range at 8188 would end on the last byte and is
    // refused, while one byte earlier at 8187 it fits. A negative offset is out of range.
    const int size = 256 * 32;
    const Bytes four = Hex("01 02 03 04");
    unsigned char out[4] = {};
    EXPECT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_DATA_WRITE_BYTES, size - 4, four.data(), 4),
              NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_DATA_WRITE_BYTES, size - 4, out, 4), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_DATA_WRITE_BYTES, size - 5, four.data(), 4), 0);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_DATA_WRITE_BYTES, size - 5, out, 4), 0);
    EXPECT_EQ(Bytes(out, out + 4), four);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_DATA_WRITE_BYTES, -1, out, 4), NLDM_ERR_ARRAY_BOUNDARY);
}

TEST_F(RecordTables, GeometryOfNewRecordsAndTheValidLength) {
    // Here there are 64 blocks of 2 bytes. The block size reads as 2, the security list needs 64
    // bytes with 63 refused, and the read data fill 64 × 2 = 128 bytes.
    ASSERT_EQ(reader.SetTableSize(kTr, 2, 64, 2, 8, 16), 0);
    EXPECT_EQ(U32(1, kTr, NLDM_TDATA_BLOCK_SIZE), 2u);
    std::vector<unsigned char> list(64);
    EXPECT_EQ(reader.GetTableData(1, kTr, NLDM_TDATA_BLOCK_SECURITY, list.data(), 64), 0);
    EXPECT_EQ(reader.GetTableData(1, kTr, NLDM_TDATA_BLOCK_SECURITY, list.data(), 63), NLDM_ERR_BUFFER_LENGTH);
    std::vector<unsigned char> read(128);
    EXPECT_EQ(reader.GetTableData(1, kTr, NLDM_TDATA_DATA_READ, read.data(), 128), 0);
    // A negative value in place of 64 is refused with NLDM_ERR_PARAMETER.
    EXPECT_EQ(reader.SetTableSize(kTr, 2, -1, 2, 8, 16), NLDM_ERR_PARAMETER);

    // A table made smaller never keeps more valid records than it has.
    reader.SetTransponderLength(2);
    // Shrinking from 2 records to 1 also cuts the valid length from 2 to 1.
    ASSERT_EQ(reader.SetTableSize(kTr, 1), 0);
    EXPECT_EQ(reader.GetTableLength(kTr), 1);
}

TEST_F(RecordTables, SerialNumberLengthStaysWithinTheSerialBytes) {
    ASSERT_EQ(reader.SetTableSize(kTr, 1), 0);
    // The serial area holds 96 bytes, so 96 is the largest length and reads back as 192 hex
    // digits. The text form FF, 255, is out of range too.
    EXPECT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_SNR_LEN, (unsigned char)96), 0);
    EXPECT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_SNR_LEN, (unsigned char)97), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_SNR_LEN, std::string("FF")), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(Text(0, kTr, NLDM_TDATA_SNR).size(), 192u);
    // The hex setter writes at most the current length's bytes.
    ASSERT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_SNR_LEN, (unsigned char)2), 0);
    EXPECT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_SNR, std::string("A1B2C3")), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_SNR, std::string("A1B2")), 0);
    EXPECT_EQ(Text(0, kTr, NLDM_TDATA_SNR), "A1B2");
}

TEST_F(RecordTables, TextFormsAndTheirSizes) {
    ASSERT_EQ(reader.SetTableSize(kBr, 1), 0);
    // The fields are written straight into the record, so only the text forms are under test.
    NLDM_BufferedReadFields& br = reader.Buffered(0).fields;
    const Bytes mac = Hex("00 1A 2B 3C 4D 5E");
    std::copy(mac.begin(), mac.end(), br.mac);
    br.blockCount = 0x1234;
    // The MAC text is 17 characters, so its buffer needs 18 with the terminator. The block count
    // prints as 8 hex digits, or as 2 bytes high byte first.
    EXPECT_EQ(Text(0, kBr, NLDM_TDATA_MAC_ADDRESS), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(Text(0, kBr, NLDM_TDATA_DB_COUNT), "00001234");
    char text[18];
    EXPECT_EQ(reader.GetTableData(0, kBr, NLDM_TDATA_MAC_ADDRESS, text, 17), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(reader.GetTableData(0, kBr, NLDM_TDATA_MAC_ADDRESS, text, 18), 0);
    unsigned char count[2] = {};
    EXPECT_EQ(reader.GetTableData(0, kBr, NLDM_TDATA_DB_COUNT, count, 2), 0);
    EXPECT_EQ(Bytes(count, count + 2), Hex("12 34"));

    // A type-3 EPC field at its largest value needs the size its digits need.
    ASSERT_EQ(reader.SetTableSize(kTr, 1), 0);
    // This is an all-ones serial with EPC type 3. Its manager field is 0x3FFFFFF, 7 hex digits, so
    // it needs 8 bytes with the terminator. Until the EPC flag is set, the EPC fields are refused
    // with NLDM_ERR_IDD_IS_NO_EPC.
    ASSERT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_SNR, ~std::uint64_t(0)), 0);
    ASSERT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_EPC_TYPE, (unsigned char)3), 0);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_EPC_MANAGER, text, 8), NLDM_ERR_IDD_IS_NO_EPC);
    ASSERT_EQ(reader.SetTableData(0, kTr, NLDM_TDATA_IS_EPC, true), 0);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_EPC_MANAGER, text, 7), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_EPC_MANAGER, text, 8), 0);
    EXPECT_STREQ(text, "3FFFFFF");
    std::uint64_t manager = 0;
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_EPC_MANAGER, &manager), 0);
    EXPECT_EQ(manager, 0x3FFFFFFu);
    // The dotted text is 24 characters and needs 25 bytes with the terminator, so 18 are too few.
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_EPC, text, 18), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(Text(0, kTr, NLDM_TDATA_EPC), "03.3FFFFFF.1FFF.007FFFFF");
}

// A stored antenna list that does not fit is reported but not recorded.
TEST_F(RecordTables, AntennaListFaultsAreNotRecorded) {
    ASSERT_EQ(reader.SetTableSize(kTr, 1), 0);
    NLDM_TransponderFields& tr = reader.Transponder(0).fields;
    // Each antenna takes 5 bytes after a 1-byte count, so two need 11 bytes and 10 are refused. A
    // stored count of 9 is out of range. Neither fault changes the last error.
    tr.antennaCount = 2;
    tr.antennas[1] = {7, 0x11, 0x22, 0x3344};
    unsigned char list[16] = {};
    reader.SetLastError(kUntouched);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_ANT_RSSI, list, 10), NLDM_ERR_BUFFER_LENGTH);
    tr.antennaCount = 9;
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_ANT_RSSI, list, 16), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetLastError(), kUntouched);
    tr.antennaCount = 2;
    // Antenna 0 was never set and reads as zeros. Antenna 1 follows with 07, 0x11, 0x22 and then
    // 0x3344, high byte first.
    ASSERT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_ANT_RSSI, list, 11), 0);
    EXPECT_EQ(Bytes(list, list + 11), Hex("02 00 00 00 00 00 07 11 22 33 44"));
    unsigned char value = 0;
    // Element 1 of NLDM_TDATA_ANT_VALUE is antenna 1's second field, 0x11. Antenna number element
    // 8 is out of range.
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_ANT_VALUE, 1, &value, 1), 0);
    EXPECT_EQ(value, 0x11);
    EXPECT_EQ(reader.GetTableData(0, kTr, NLDM_TDATA_ANT_NO, 8, &value, 1), NLDM_ERR_ARRAY_BOUNDARY);
}

TEST_F(RecordTables, VerifyComparesReadAndWriteBlocks) {
    FourTransponders();
    const Bytes block = Hex("DE AD BE EF");
    // Only the write data of record 1's block 5 is set, so comparing blocks 4 and 5 finds a
    // difference, which is recorded as last error.
    ASSERT_EQ(reader.SetTableData(1, kTr, NLDM_TDATA_DATA_WRITE, 5, block.data(), 4), 0);
    EXPECT_EQ(reader.VerifyTableData(1, kTr, 4, 2), NLDM_ERR_VALUE_DIFF);
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_VALUE_DIFF);
    // Once the read data hold the same bytes the blocks match, and block 4 is zero on both sides.
    ASSERT_EQ(reader.SetTableData(1, kTr, NLDM_TDATA_DATA_READ, 5, block.data(), 4), 0);
    EXPECT_EQ(reader.VerifyTableData(1, kTr, 4, 2), 0);
    // Blocks 2047 and 2048 would pass the last block, and a count of 0 is a parameter error. Table
    // 1 cannot be verified, and record 1 outside the valid length gives NLDM_ERR_NO_TABLE_DATA.
    EXPECT_EQ(reader.VerifyTableData(1, kTr, 2047, 2), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.VerifyTableData(1, kTr, 0, 0), NLDM_ERR_PARAMETER);
    EXPECT_EQ(reader.VerifyTableData(1, kBr, 0, 1), NLDM_ERR_UNSUPPORTED);
    reader.SetTransponderLength(0);
    EXPECT_EQ(reader.VerifyTableData(1, kTr, 4, 2), NLDM_ERR_NO_TABLE_DATA);
}

// Mode-4 results add up, up to the bound of the history; another mode
// clears them.
TEST_F(RecordTables, ChannelAnalysisHistoryGrowsUntilAnotherMode) {
    // Builds a mode-4 reply: the entry count as a high and a low word, then four words per entry.
    // The first two words form the value, so entry k has value 0x0100 + k, and its byte 1 is 0xA0
    // + k.
    auto history = [](int entries) {
        std::vector<int> words = {entries >> 8, entries & 0xFF};
        for (int k = 0; k < entries; ++k) words.insert(words.end(), {0x01, k, 0xA0 + k, 0xB0});
        return words;
    };
    const std::vector<int> values = {1, 2, 3, 0x7FFFFFFF};
    // Mode 1 keeps plain values and no history, so the table has no size. Value 3 reads as 8 hex
    // digits, and index 4 is past the four values.
    ASSERT_EQ(reader.Parse_0x68_Reply(0x01, values.data(), 4), 0);
    EXPECT_EQ(reader.GetTableSize(kCa), NLDM_ERR_UNSUPPORTED);
    std::string hex;
    EXPECT_EQ(reader.GetTableData(0, kCa, NLDM_CA_VALUES, 3, &hex), 0);
    EXPECT_EQ(hex, "7FFFFFFF");
    EXPECT_EQ(reader.GetTableData(0, kCa, NLDM_CA_VALUES, 4, &hex), NLDM_ERR_ARRAY_BOUNDARY);

    auto ten = history(10), five = history(5);
    // Two mode-4 replies add up to 15 entries. Entry 12 is entry 2 of the second reply, with value
    // 0x0102 and byte 1 0xA2, and entry 15 is out of range.
    ASSERT_EQ(reader.Parse_0x68_Reply(0x04, ten.data(), static_cast<int>(ten.size())), 0);
    ASSERT_EQ(reader.Parse_0x68_Reply(0x04, five.data(), static_cast<int>(five.size())), 0);
    EXPECT_EQ(reader.GetTableSize(kCa), 15);
    EXPECT_EQ(U32(12, kCa, NLDM_CA_ENTRY_VALUE), 0x0102u);
    EXPECT_EQ(U32(12, kCa, NLDM_CA_ENTRY_BYTE_1), 0xA2u);
    std::uint32_t value = 0;
    EXPECT_EQ(reader.GetTableData(15, kCa, NLDM_CA_ENTRY_VALUE, &value), NLDM_ERR_PARAMETER);
    // A count whose entries are not all delivered, or above the buffer.
    EXPECT_EQ(reader.Parse_0x68_Reply(0x04, five.data(), static_cast<int>(five.size()) - 1), NLDM_ERR_BUFFER_LENGTH);
    // 0x02 0x05 is a count of 517 with no entries after it. Both short replies fail with
    // NLDM_ERR_BUFFER_LENGTH and leave the 15 entries in place.
    const int tooMany[] = {0x02, 0x05};  // 517 entries
    EXPECT_EQ(reader.Parse_0x68_Reply(0x04, tooMany, 2), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(reader.GetTableSize(kCa), 15);

    // The history holds 1024 entries at most; a reply beyond is refused whole.
    ASSERT_EQ(reader.Parse_0x68_Reply(0x01, values.data(), 4), 0);
    auto full = history(128);
    for (int i = 0; i < 8; ++i) reader.Parse_0x68_Reply(0x04, full.data(), static_cast<int>(full.size()));
    EXPECT_EQ(reader.GetTableSize(kCa), 1024);
    // Five more entries would pass 1024, so the whole reply is refused and none of its entries are
    // added.
    EXPECT_EQ(reader.Parse_0x68_Reply(0x04, five.data(), static_cast<int>(five.size())), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetTableSize(kCa), 1024);

    // A mode other than 4 drops the history.
    ASSERT_EQ(reader.Parse_0x68_Reply(0x01, values.data(), 4), 0);
    EXPECT_EQ(reader.GetTableSize(kCa), NLDM_ERR_UNSUPPORTED);
    EXPECT_TRUE(reader.GetChannelAnalysisTable().history.empty());

    std::vector<int> lists(30);
    // Only the low byte is kept, so value i is stored as i. The first 15 values fill list B and
    // the next 15 list A, which is why list A's element 0 reads 15.
    for (int i = 0; i < 30; ++i) lists[i] = 0x100 + i;  // only the low byte counts
    ASSERT_EQ(reader.Parse_0x68_Reply(0x08, lists.data(), 30), 0);
    EXPECT_EQ(U32(14, kCa, NLDM_CA_LIST_B), 14u);
    EXPECT_EQ(U32(0, kCa, NLDM_CA_LIST_A), 15u);
    // Mode 8 needs all 30 values, so 29 are out of range. Mode 2 is refused as a parameter error
    // and recorded.
    EXPECT_EQ(reader.Parse_0x68_Reply(0x08, lists.data(), 29), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.Parse_0x68_Reply(0x02, lists.data(), 30), NLDM_ERR_PARAMETER);
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_PARAMETER);
}

}  // namespace
