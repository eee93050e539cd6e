// What the transponder commands share, seen through SendProtocol with the
// recording library: the empty request of a sub-command without a row, the
// serial-number part with its TID slice, the selected-mode fallback, the
// block-write bound and record append.
#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/reader/transponder/transponder_host.h"

namespace {

using namespace readertest::b0;
using readertest::Bytes;
using readertest::Hex;
using readertest::Spaced;

// kB0 is the command that SendProtocol runs in most tests here, and kTable is the transponder
// table whose length and records the append test reads back.
constexpr int kB0 = NLDM_CMD_ISO_CMD_B0;
constexpr int kTable = NLDM_TABLE_TRANSPONDER;

class SharedRules : public readertest::TransponderTest {};

// With only a sub-command set and no record, the call still reaches the library: it is logged with
// handle 1, bus 255 and empty brackets, and Send returns the scripted status 0x80 unchanged.
TEST_F(SharedRules, SubCommandWithoutRowSendsAnEmptyRequest) {
    reader.Put(kSub, 0x55);
    EXPECT_EQ(Send(kB0, 0x80), 0x80);
    EXPECT_EQ(library.calls.back(), "0xB0(1,255,[])");
}

TEST_F(SharedRules, SerialPartSendsTheTidOfAnEpcWithTid) {
    // EPC + TID records: PC 0x30 is 6 EPC words (12 bytes), 0x32 the same
    // with the extended word (10 bytes), 0x00 none.
    const std::string epc12 = "30 08 33 B2 DD D9 01 40 00 00 00 01";
    const std::string tid8 = "E2 80 11 05 20 00 12 34";
    // All five records are valid. The loop below gives records 1 to 4 type info 2 and a first PC
    // byte, so record 0 stays a plain ISO 15693 tag. The PC byte decides how many leading UID
    // bytes are EPC, and what follows them is the TID that goes out as the serial part.
    reader.Records(5, {{"E0 04 01 02 03 04 05 06", 0x03},
                       {epc12 + tid8, 0x84},
                       {"30 08 33 B2 DD D9 01 40 00 00" + std::string("E2 80 11 05 20 00"), 0x84},
                       {tid8, 0x09},
                       {epc12, 0x84}});
    const unsigned char pcs[] = {0x00, 0x30, 0x32, 0x00, 0x30};
    for (int i = 1; i < 5; ++i) {
        reader.Transponder(i).fields.typeInfo = 2;
        reader.Transponder(i).fields.pc[0] = pcs[i];
    }
    struct Case {
        const char* what;
        std::string uid;
        bool uidLength;
        std::string serialPart;  // empty: the error
        int result;
    };
    // With the length bit set, the serial part starts with a length byte. 12 EPC bytes out of 20
    // leave "08" and 8 TID bytes, and 10 EPC bytes out of 16 leave "06" and 6 bytes. Without the
    // bit the whole UID is sent bare.
    const Case cases[] = {
        {"ISO 15693, 8 bytes", "E0 04 01 02 03 04 05 06", false, "E0 04 01 02 03 04 05 06", 0},
        {"8 bytes with the length bit", "E0 04 01 02 03 04 05 06", true, "08 E0 04 01 02 03 04 05 06", 0},
        {"EPC of 12 and TID of 8", epc12 + tid8, true, "08 " + tid8, 0},
        {"extended word: EPC of 10", "30 08 33 B2 DD D9 01 40 00 00 E2 80 11 05 20 00", true, "06 E2 80 11 05 20 00",
         0},
        {"no EPC words: all 8, no length byte", tid8, false, tid8, 0},
        {"no TID left", epc12, true, "", NLDM_ERR_TID_MISSING},
        {"no record holds the UID", "E0 04 FF FF FF FF FF FF", false, "", NLDM_ERR_NO_TABLE_DATA},
    };
    // Sub-command, first block 5 and count 2 are the same for every case, so each expected request
    // ends in "05 02".
    reader.Put(kSub, NLDM_B0_READ_MULTIPLE_BLOCKS);
    reader.Put(kFirstBlock, 0x05);
    reader.Put(kBlockCount, 0x02);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes uid = Hex(c.uid);
        reader.Put(kUid, c.uid);
        // The UID length field always equals the byte count of the case's UID, which is 8, 16 or
        // 20 here.
        reader.Put(kUidLength, static_cast<unsigned char>(uid.size()));
        // This mode value is what appears in the request as "01", or as "11" when the length bit
        // is set.
        reader.Put(kMode, static_cast<unsigned char>(NLDM_ADDR_ADDRESSED | (c.uidLength ? NLDM_MODE_UID_LEN : 0)));
        const std::size_t calls = library.calls.size();
        // An error case must fail before the library, so the number of recorded calls must not
        // grow.
        if (c.serialPart.empty()) {
            EXPECT_EQ(Send(kB0), c.result);
            EXPECT_EQ(library.calls.size(), calls);  // nothing sent
            continue;
        }
        EXPECT_EQ(Send(kB0, 0x00, "00"), 0x00);
        const std::string mode = c.uidLength ? "11" : "01";
        EXPECT_EQ(library.LastRequest(), Spaced("23 " + mode + c.serialPart + " 05 02"));
    }
}

TEST_F(SharedRules, SelectedModeFallsBackToTheOnlyIso14443Record) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, unsigned char>> records;
        int result;
    };
    // A result of 3 marks a success whose request is checked, and Send must then return 0.
    // Records(2, ...) rebuilds a two-record table on each round, so earlier cases leave nothing
    // behind.
    const Case cases[] = {
        {"one ISO 14443-A card", {{"04 11 22 33 44 55 66", 0x04}}, 3},
        {"one ISO 14443-B card", {{"11 22 33 44 55 66 77 88", 0x05}}, 3},
        {"one ISO 15693 tag", {{"E0 04 01 02 03 04 05 06", 0x03}}, NLDM_ERR_NO_TABLE_DATA},
        {"two cards", {{"04 11 22 33 44 55 66", 0x04}, {"04 11 22 33 44 55 77", 0x04}}, NLDM_ERR_NO_TABLE_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader.Records(2, c.records);
        // Record 0's AFI is what the write sends, as the last byte of "27 02 A5".
        reader.Transponder(0).fields.afi = 0xA5;
        reader.Put(kSub, NLDM_B0_WRITE_AFI);
        reader.Put(kMode, NLDM_ADDR_SELECTED);
        EXPECT_EQ(Send(kB0), c.result == 3 ? 0 : c.result);
        if (c.result == 3) {
            EXPECT_EQ(library.LastRequest(), "27 02 A5");
        }
    }
    // A selected record is taken before the fallback.
    reader.Records(2, {{"04 11 22 33 44 55 66", 0x04}, {"E0 04 01 02 03 04 05 06", 0x03}});
    // Record 1, the ISO 15693 tag, is marked selected, so it is taken ahead of the lone ISO
    // 14443-A card in record 0 and its AFI 0x07 is sent.
    reader.Transponder(1).fields.isSelected = 1;
    reader.Transponder(1).fields.afi = 0x07;
    EXPECT_EQ(Send(kB0), 0x00);
    EXPECT_EQ(library.LastRequest(), "27 02 07");
}

// The count and the block size are single bytes, so a request that starts
// at byte 0 never reaches the buffer's end; one that starts late does.
TEST_F(SharedRules, BlockWriteBeyondTheBufferIsRefused) {
    // The one valid record supplies the block size of 32 that the builder multiplies by the count.
    reader.Records(1, {{"E0 04 01 02 03 04 05 06", 0x03}});
    reader.Transponder(0).fields.blockSizeInUse = 32;
    reader.Put("03 10 27 01 01 00 00", NLDM_ADDR_NONADDRESSED);
    reader.Put("03 10 28 03 01 00 00", 0x00);
    reader.Put("03 10 28 04 01 00 00", 0xFF);
    // The builder returns the offset where the request ends. Starting at 57368 that is 57368 + 3 +
    // 8160 = 65531, which is accepted. Starting one byte later it would end at 65532 and is
    // refused, so 65531 is the last end the buffer takes.
    std::vector<unsigned char> request(NLDM_TRANSPONDER_REQUEST_MAX);
    // 255 blocks of 32 bytes after 3 bytes of address, count and size.
    EXPECT_EQ(reader.Build_0xB3_0x24_Request(request.data(), 57368, 0), 57368 + 3 + 255 * 32);
    EXPECT_EQ(reader.Build_0xB3_0x24_Request(request.data(), 57369, 0), NLDM_ERR_SENDBUFFER_OVERFLOW);
    // A start that is already past the buffer's size is refused as well.
    EXPECT_EQ(reader.Build_0xB3_0x24_Request(request.data(), NLDM_TRANSPONDER_REQUEST_MAX + 1, 0),
              NLDM_ERR_SENDBUFFER_OVERFLOW);
}

TEST_F(SharedRules, AppendRaisesTheValidLengthOnceAndNeverPastTheTable) {
    // Two records with one valid leave exactly one free record for an appended UID.
    reader.Records(2, {{"E0 04 01 02 03 04 05 06", 0x03}});
    reader.Put(kSub, NLDM_B0_GET_SYSTEM_INFO);
    reader.Put(kMode, NLDM_ADDR_ADDRESSED);
    reader.Put(kUid, "E0 04 AA BB CC DD EE FF");
    const std::string info = "0F E0 04 AA BB CC DD EE FF 03 3F 03 01";
    // The reply names a UID that is not in the table, so it is appended as record 1 and the valid
    // length rises to 2. The reply's AFI byte 0x03 lands in that record.
    EXPECT_EQ(Send(kB0, 0x00, info), 0x00);
    EXPECT_EQ(reader.GetTableLength(kTable), 2);
    std::string snr;
    ASSERT_EQ(reader.GetTableData(1, kTable, NLDM_TDATA_SNR, &snr), 0);
    EXPECT_EQ(snr, "E004AABBCCDDEEFF");
    EXPECT_EQ(reader.Transponder(1).fields.afi, 0x03);
    // The same UID again finds record 1, so the length stays 2 and no duplicate is appended.
    EXPECT_EQ(Send(kB0, 0x00, info), 0x00);
    EXPECT_EQ(reader.GetTableLength(kTable), 2);

    // Every record is valid: a third UID has no record to go to.
    reader.Put(kUid, "E0 04 99 99 99 99 99 99");
    // The failure is both returned and kept as the last error, and the table stays at 2 valid
    // records.
    EXPECT_EQ(Send(kB0, 0x00, info), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetTableLength(kTable), 2);
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_ARRAY_BOUNDARY);

    // A UID of the length in force (12 bytes) is appended whole, so that the
    // next reply finds the record again.
    reader.Records(3, {});
    // The table now has three empty records. The length bit makes the 12-byte UID length below the
    // one in force.
    reader.Put(kMode, NLDM_ADDR_ADDRESSED | NLDM_MODE_UID_LEN);
    reader.Put(kUidLength, 12);
    reader.Put(kUid, "30 08 33 B2 DD D9 01 40 00 00 00 07");
    reader.Put(kSub, NLDM_B0_READ_MULTIPLE_BLOCKS);
    const Bytes blocks = Hex("01 04  00 11 22 33 44");
    for (int i = 0; i < 2; ++i) {
        // Parsing the same reply twice keeps one record. The first parse appends all 12 UID bytes,
        // and the second finds the record by those same 12 bytes.
        EXPECT_EQ(reader.Parse_0xB0_0x23_Reply(blocks.data(), static_cast<int>(blocks.size())), 0);
        EXPECT_EQ(reader.GetTableLength(kTable), 1);
    }
    EXPECT_EQ(reader.Transponder(0).fields.snrLength, 12);
}

// Mode 0x03 is refused by three write sub-commands while building and by three reply parsers, and
// no call ever reaches the library.
TEST_F(SharedRules, AddressModesWithoutMeaningAreRefused) {
    reader.Records(1, {{"E0 04 01 02 03 04 05 06", 0x03}});
    reader.Put(kMode, 0x03);
    for (unsigned char sub : {NLDM_B0_WRITE_MULTIPLE_BLOCKS, NLDM_B0_WRITE_AFI, NLDM_B0_WRITE_DSFID}) {
        reader.Put(kSub, sub);
        EXPECT_EQ(Send(kB0), NLDM_ERR_UNKNOWN_ADDRESS_MODE) << int(sub);
    }
    const Bytes reply = Hex("01 04 00 11 22 33 44 00 00 00 00 00 00");
    // The parsers refuse on the mode field whatever reply length they are given: 7, 13 or 5.
    EXPECT_EQ(reader.Parse_0xB0_0x23_Reply(reply.data(), 7), NLDM_ERR_UNKNOWN_ADDRESS_MODE);
    EXPECT_EQ(reader.Parse_0xB0_0x2B_Reply(reply.data(), 13, 0), NLDM_ERR_UNKNOWN_ADDRESS_MODE);
    EXPECT_EQ(reader.Parse_0xB0_0x2C_Reply(reply.data(), 5), NLDM_ERR_UNKNOWN_ADDRESS_MODE);
    EXPECT_TRUE(library.calls.empty());
}

}  // namespace
