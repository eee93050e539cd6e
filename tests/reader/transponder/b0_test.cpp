// Command 0xB0 through SendProtocol with the recording library: requests
// by sub-command, inventory records into table 2, block data, system
// information, block status, the select's card data and the error bytes.
#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/reader/transponder/transponder_host.h"

namespace {

using namespace readertest::b0;
using readertest::Bytes;
using readertest::Hex;
using readertest::Spaced;

// Tests command 0xB0 by calling the fixture's Send with the command, a status and an optional hex
// reply, and comparing its result. The recording library keeps each outgoing request so that
// LastRequest can be checked. Each test first sets up transponder records and protocol fields with
// Records and Put. It then checks either the request bytes built for each sub-command and mode, or
// what the reply parser writes into the transponder table, the record memories and the fields.
// Failure cases check the returned code, and also check that nothing was written or sent.
constexpr int kB0 = NLDM_CMD_ISO_CMD_B0;
constexpr int kTable = NLDM_TABLE_TRANSPONDER;
// Field that holds how many records the last inventory stored: "02" after two tags, and "00" after
// every empty reply, even when it was set to 07 beforehand.
constexpr char kInventoryCount[] = "03 10 10 01 01 00 00";

// Standard inventory records of ISO 15693 tags: type, DSFID, 8 serial bytes.
std::string Tags(int count) {
    // The count becomes two decimal digits, so Tags(2) starts with "02", followed by one 10-byte
    // record for each tag.
    std::string reply = std::to_string(count / 10) + std::to_string(count % 10);
    // Record i has serial E0 04 00 00 00 00 00 0i, so Snr reads the first tag back as
    // "E004000000000000".
    for (int i = 0; i < count; ++i) reply += " 03 00 E0 04 00 00 00 00 00 0" + std::to_string(i);
    return reply;
}

class IsoCommand : public readertest::TransponderTest {
protected:
    std::string Snr(int index) {
        std::string text;
        // The serial number is read as text; a lookup that fails is reported through the
        // expectation, and the text is still returned.
        EXPECT_EQ(reader.GetTableData(index, kTable, NLDM_TDATA_SNR, &text), 0);
        return text;
    }
};

TEST_F(IsoCommand, RequestsBySubCommand) {
    // A single record whose UID matches kUid, so the sub-commands that send a UID in the cases
    // below send these 8 bytes.
    reader.Records(1, {{"E0 04 01 02 03 04 05 06", 0x03}});
    reader.Put(kUid, "E0 04 01 02 03 04 05 06");
    reader.Put(kBank, 0x03);
    reader.Put(kFirstBlockExt, "01 07");  // its low byte is the 1-byte first block
    reader.Put(kBlockCount, 0x02);
    // According to the cases, mode bit 0x40 adds A6 from this field, and mode 0x10 adds A4 from
    // the field on the next line.
    reader.Put("03 10 08 16 01 00 00", 0xA6);
    reader.Put("03 10 09 07 01 00 00", 0xA4);
    // Count of the extra bytes that mode bit 0x08 appends: mode 0x48 sends "A6 02 C1 C2", the
    // count followed by the two bytes at offset 10 * 32 + 12.
    reader.Put("03 10 10 11 01 00 00", 0x02);
    reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 10 * 32 + 12) = 0xC1;  // from "03 10 10 12 01 00 00" on
    reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 10 * 32 + 13) = 0xC2;
    // Value sent as the last byte of the 0xA0 request.
    reader.Put("03 10 09 06 01 00 00", 0x02);
    struct Case {
        unsigned char sub;
        unsigned char mode;
        const char* request;
    };
    // Each case sets sub-command and mode. 0x22 sends the first block 07 and count 02. 0x2C in
    // mode 0x21 sends the UID, bank 03, the 2-byte first block 01 07 and count 02. 0x23 in mode
    // 0x20 sends the same fields without the UID.
    const Case cases[] = {
        {0x01, 0x00, "01 00"},
        {0x01, 0x48, "01 48 A6 02 C1 C2"},
        {0x01, 0x10, "01 10 A4"},
        {0x02, 0x00, "02 00 E0 04 01 02 03 04 05 06"},  // the UID in any mode
        {0x22, 0x00, "22 00 07 02"},
        {0x2C, 0x21, "2C 21 E0 04 01 02 03 04 05 06 03 01 07 02"},
        {0x23, 0x20, "23 20 03 01 07 02"},
        {0x26, 0x01, "26 01 E0 04 01 02 03 04 05 06"},
        {0x2B, 0x02, "2B 02"},
        {0xA0, 0x01, "A0 01 E0 04 01 02 03 04 05 06 02"},
        {0xC0, 0x01, "C0 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sub));
        reader.Put(kSub, c.sub);
        reader.Put(kMode, c.mode);
        // With no reply data, the status 0x80 comes back as the result.
        EXPECT_EQ(Send(kB0, 0x80), 0x80);
        EXPECT_EQ(library.LastRequest(), Spaced(c.request));
    }
    reader.Put("03 10 10 11 01 00 00", 0x03);  // only 1 or 2 extra bytes follow a count
    reader.Put(kSub, 0x01);
    reader.Put(kMode, 0x08);
    EXPECT_EQ(Send(kB0, 0x80), 0x80);
    // Bit 0x40 is not set, so no A6 byte leads; the count 03 is sent, but no extra bytes follow
    // it.
    EXPECT_EQ(library.LastRequest(), "01 08 03");
}

TEST_F(IsoCommand, InventoryAppendsAfterTheValidRecords) {
    // Four table entries, one of them a valid record, leave room for three more.
    reader.Records(4, {{"E0 04 11 11 11 11 11 11", 0x03}});
    reader.Transponder(0).fields.isSelected = 1;
    reader.Put(kSub, NLDM_B0_INVENTORY);
    // The two tags are stored at records 1 and 2, after the valid record, and record 0 loses its
    // selection.
    EXPECT_EQ(Send(kB0, 0x00, Tags(2)), 0x00);
    EXPECT_EQ(reader.GetTableLength(kTable), 3);
    EXPECT_EQ(Snr(1), "E004000000000000");
    EXPECT_EQ(Snr(2), "E004000000000001");
    EXPECT_FALSE(reader.Transponder(0).fields.isSelected);
    EXPECT_EQ(reader.Field(kInventoryCount), "02");

    // More records than the table has free: it fills up, the rest is refused.
    EXPECT_EQ(Send(kB0, 0x94, Tags(3)), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetTableLength(kTable), 4);
    EXPECT_EQ(Snr(3), "E004000000000000");
}

TEST_F(IsoCommand, EmptyInventoryReplies) {
    reader.Records(3, {{"E0 04 11 11 11 11 11 11", 0x03}});
    reader.Put(kSub, NLDM_B0_INVENTORY);
    reader.Put(kInventoryCount, 0x07);
    struct Case {
        int status;
        int result;
    };
    // Statuses 0x84 and 0x83 are passed through. Statuses 0x00 and 0x02 without reply data give
    // NLDM_ERR_NO_DATA. Each case resets the count and leaves only the valid record.
    for (const Case& c :
         {Case{0x84, 0x84}, Case{0x83, 0x83}, Case{0x00, NLDM_ERR_NO_DATA}, Case{0x02, NLDM_ERR_NO_DATA}}) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(Send(kB0, c.status), c.result);
        EXPECT_EQ(reader.Field(kInventoryCount), "00");
        EXPECT_EQ(reader.GetTableLength(kTable), 1);
    }
    // A record cut short is refused; the records before it stay.
    const std::string cut = Tags(2).substr(0, Tags(2).size() - 3);
    EXPECT_EQ(Send(kB0, 0x00, cut), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetTableLength(kTable), 2);
}

TEST_F(IsoCommand, InventoryNotificationStoresRecords) {
    // A module on its own rather than the fixture's reader, so its table starts at the size set
    // here.
    NLDM_ARLReaderModule module;
    ASSERT_EQ(module.SetTableSize(kTable, 3), 0);
    ASSERT_GE(module.SetData(kMode, static_cast<unsigned char>(0x00)), 0);
    const Bytes two = Hex(Tags(2));
    // Two records in mode 0x00 fill two entries of the 3-entry table.
    module.OnAsyncInventory(module.GetReaderHnd(), 0, 0x00, two.data(), static_cast<int>(two.size()));
    EXPECT_EQ(module.GetTableLength(kTable), 2);
    // Selected-mode notifications start a fresh table.
    const Bytes one = Hex(Tags(1));
    module.OnAsyncInventory(module.GetReaderHnd(), 2, 0x00, one.data(), static_cast<int>(one.size()));
    EXPECT_EQ(module.GetTableLength(kTable), 1);
}

TEST_F(IsoCommand, WriteBlocksSendsEachBlockReversed) {
    reader.Records(1, {{"E0 04 01 02 03 04 05 06", 0x03}});
    NLDM_TransponderRecord& record = reader.Transponder(0);
    auto& write = record.Memory(NLDM_TransponderMemory::Write);
    // Byte i of the write memory holds i, so each block's bytes can be told apart in the request.
    for (int i = 0; i < 16; ++i) write[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    auto& bank1 = record.Memory(NLDM_TransponderMemory::Bank1Write);
    for (int i = 0; i < 8; ++i) bank1[static_cast<std::size_t>(i)] = static_cast<unsigned char>(0xA0 + i);
    reader.Put(kSub, NLDM_B0_WRITE_MULTIPLE_BLOCKS);
    reader.Put(kMode, NLDM_ADDR_NONADDRESSED);
    reader.Put(kFirstBlock, 0x01);
    reader.Put(kBlockCount, 0x03);
    reader.Put("03 10 09 05 01 00 00", 0x00);
    EXPECT_EQ(Send(kB0), 0x00);
    // Block size 4, first block 1 and count 3 send blocks 1 to 3, each reversed. Block 1 is bytes
    // 4 to 7, which go out as 07 06 05 04.
    EXPECT_EQ(library.LastRequest(), Spaced("24 00 01 03 04  07 06 05 04  0B 0A 09 08  0F 0E 0D 0C"));
    // The block size field is set to the 4 bytes used.
    EXPECT_EQ(reader.Field("03 10 09 05 01 00 00"), "04");

    // Extended address: bank 1 with access data, 2-byte first block.
    reader.Put(kMode, NLDM_MODE_EXT_ADDR);
    // Bank 0x81 takes its data from Bank1Write and adds two access bytes, AB CD, whose length
    // comes from the field on the next line.
    reader.Put(kBank, 0x81);
    reader.Put("03 10 24 00 01 00 00", 0x02);
    reader.Put("03 10 24 01 31 00 00", "AB CD");
    reader.Put(kFirstBlockExt, "00 01");
    reader.Put(kBlockCount, 0x01);
    EXPECT_EQ(Send(kB0), 0x00);
    // Block 1 of bank 1 is A4 to A7 and is sent reversed; it follows "00 01", the 2-byte first
    // block, count 01 and size 04.
    EXPECT_EQ(library.LastRequest(), Spaced("24 20 81 02 AB CD 00 01 01 04 A7 A6 A5 A4"));
    // A block beyond the memory ends the build before anything is sent.
    reader.Put(kFirstBlockExt, "00 40");
    const std::size_t calls = library.calls.size();
    EXPECT_EQ(Send(kB0), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(library.calls.size(), calls);
}

TEST_F(IsoCommand, ReadBlocksGoReversedIntoTheRecord) {
    reader.Records(1, {{"E0 04 01 02 03 04 05 06", 0x03}});
    reader.Put(kSub, NLDM_B0_READ_MULTIPLE_BLOCKS);
    reader.Put(kMode, NLDM_ADDR_NONADDRESSED);
    reader.Put(kFirstBlock, 0x03);
    // Reply: count 2 and size 4, then for each block a status byte and 4 data bytes. First block 3
    // puts the data at bytes 12 to 19 and the statuses at list entries 3 and 4.
    EXPECT_EQ(Send(kB0, 0x00, "02 04  00 11 22 33 44  01 55 66 77 88"), 0x00);
    const NLDM_TransponderRecord& record = reader.Transponder(0);
    const auto& read = record.Memory(NLDM_TransponderMemory::Read);
    EXPECT_EQ(readertest::HexText(read.data() + 12, 8), "44 33 22 11 88 77 66 55");
    EXPECT_EQ(record.Memory(NLDM_TransponderMemory::StatusList)[4], 0x01);
    EXPECT_EQ(reader.Field("03 10 10 02 01 00 00"), "02");
    EXPECT_EQ(reader.Field("03 10 10 03 01 00 00"), "04");
    EXPECT_TRUE(record.fields.isBlockSizeSet);
    // A reply that holds fewer entries than its count.
    EXPECT_EQ(Send(kB0, 0x00, "02 04  00 11 22 33 44  01 55"), NLDM_ERR_ARRAY_BOUNDARY);
}

TEST_F(IsoCommand, SelectWithTheOptionSetsModeBit5AndStoresCardData) {
    reader.Records(2, {{"E0 04 01 02 03 04 05 06", 0x03}, {"04 11 22 33 44 55 66 00", 0x04}});
    reader.Transponder(0).fields.isSelected = 1;
    reader.UseTransponderOption();
    reader.Put(kSub, NLDM_B0_SELECT);
    reader.Put(kMode, NLDM_ADDR_ADDRESSED);
    reader.Put(kUid, "04 11 22 33 44 55 66 00");
    // Format 1: 4 bytes, the last a count of further bytes.
    EXPECT_EQ(Send(kB0, 0x00, "01 A1 A2 A3 02 B1 B2"), 0x00);
    // The option adds 0x20 to the addressed mode, and that mode is also stored back into kMode.
    EXPECT_EQ(library.LastRequest(), "25 21 04 11 22 33 44 55 66 00");
    EXPECT_EQ(reader.Field(kMode), "21");
    EXPECT_EQ(reader.Field("03 10 10 06 01 00 00"), "01");
    EXPECT_EQ(readertest::HexText(reader.Range(NLDM_MEM_TMP_PROTOCOL_DATA, 2048, 7).data(), 7), "A1 A2 A3 02 B1 B2 00");
    EXPECT_FALSE(reader.Transponder(0).fields.isSelected);
    // The selection moves to the record whose UID was sent.
    EXPECT_TRUE(reader.Transponder(1).fields.isSelected);

    // Card data that the reply does not hold are refused and write nothing.
    reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 2048) = 0;
    // Format 1 announces 5 further bytes but holds 1, format 2 has 2 bytes, and format 3 has none:
    // all are too short for their format.
    for (const char* reply : {"01 A1 A2 A3 05 B1", "02 A1 A2", "03"}) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(Send(kB0, 0x00, reply), NLDM_ERR_ARRAY_BOUNDARY);
        EXPECT_EQ(reader.Field("03 10 10 06 01 00 00"), "00");
        EXPECT_EQ(reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 2048), 0);
    }
}

TEST_F(IsoCommand, SystemInformationByReplyLength) {
    struct Case {
        const char* reply;
        int width;
        const char* memSize;
        unsigned char icRef;
    };
    // Reply: flags 0F, UID, AFI 2A, block size 03, memory size, IC reference 9E. A 14-byte reply
    // gives a 3-byte memory size, and a 13-byte reply gives a 2-byte one.
    const Case cases[] = {
        {"0F E0 04 01 02 03 04 05 06 2A 03 3F 01 9E", 3, "033F01", 0x9E},
        {"0F E0 04 01 02 03 04 05 06 2A 03 3F 9E", 2, "033F", 0x9E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each case starts from a single empty record, so record 0 can take the UID.
        reader.Records(1, {});
        reader.Put(kSub, NLDM_B0_GET_SYSTEM_INFO);
        reader.Put(kMode, NLDM_ADDR_NONADDRESSED);
        EXPECT_EQ(Send(kB0, 0x00, c.reply), 0x00);
        const NLDM_TransponderFields& f = reader.Transponder(0).fields;
        EXPECT_EQ(f.memSizeWidth, c.width);
        std::vector<unsigned char> size(3);
        ASSERT_EQ(reader.GetTableData(0, kTable, NLDM_TDATA_MEM_SIZE, size.data(), 3), 0);
        EXPECT_EQ(readertest::HexText(size.data(), c.width), Spaced(c.memSize));
        EXPECT_EQ(f.icRef, c.icRef);
        EXPECT_EQ(f.afi, 0x2A);
        EXPECT_EQ(f.typeInfo, 0x0F);
        EXPECT_EQ(f.blockSizeInUse, 4);         // (0x03 & 0x1F) + 1
        EXPECT_EQ(Snr(0), "E004010203040506");  // non-addressed: record 0 takes the serial number
        EXPECT_TRUE(f.isAfi && f.isMemSize && f.isSnr && f.isBlockSizeSet);
    }
    reader.Put(kMode, NLDM_ADDR_NONADDRESSED);
    // A 3-byte reply is too short for the fields and gives NLDM_ERR_NO_DATA.
    EXPECT_EQ(Send(kB0, 0x00, "0F E0 04"), NLDM_ERR_NO_DATA);
}

// The run F .. F + N - 1 must end below the list's size: on a list of 16
// entries a run that ends at entry 15 is refused all the same.
TEST_F(IsoCommand, BlockSecurityRunEndsBelowTheListSize) {
    ASSERT_EQ(reader.SetTableSize(kTable, 1, 16, 4, 16, 4), 0);
    reader.SetTransponderLength(1);
    reader.Put(kSub, NLDM_B0_GET_MULTIPLE_BLOCK_SECURITY);
    reader.Put(kMode, NLDM_ADDR_NONADDRESSED);
    struct Case {
        unsigned char first;
        int count;
        int result;
    };
    // A run from 0 of 15 entries ends at 14 and passes. A run from 0 of 16, or from 1 of 15, ends
    // at 15 and is refused. A run from 14 of 1 ends at 14 and passes.
    for (const Case& c : {Case{0, 15, 0x00}, Case{0, 16, NLDM_ERR_BUFFER_LENGTH}, Case{1, 15, NLDM_ERR_BUFFER_LENGTH},
                          Case{14, 1, 0x00}}) {
        SCOPED_TRACE(int(c.first) * 100 + c.count);
        reader.Put(kFirstBlock, c.first);
        // The reply is the count byte followed by one 01 status for each entry.
        std::string reply = readertest::HexText(Bytes{static_cast<unsigned char>(c.count)}.data(), 1);
        for (int i = 0; i < c.count; ++i) reply += " 01";
        EXPECT_EQ(Send(kB0, 0x00, reply), c.result);
    }
    const auto& list = reader.Transponder(0).Memory(NLDM_TransponderMemory::StatusList);
    EXPECT_EQ(list[0], 0x01);
    // Entry 15 stays 0, because no run that reaches it was accepted.
    EXPECT_EQ(list[15], 0x00);
    EXPECT_EQ(Send(kB0, 0x00), 0x00);  // no reply data: the status
}

TEST_F(IsoCommand, ErrorBytesOfStatuses95And03) {
    reader.Records(1, {{"E0 04 01 02 03 04 05 06", 0x03}});
    reader.Put(kSub, NLDM_B0_WRITE_MULTIPLE_BLOCKS);
    reader.Put(kBlockCount, 0x00);
    struct Case {
        unsigned char mode;
        int status;
        const char* reply;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {0x20, 0x95, "0F 12 34", "03 10 10 04 02 00 00", "1234"}, {0x20, 0x95, "0F 56", "03 10 10 05 01 00 00", "56"},
        {0x00, 0x95, "0F 78", "03 10 10 05 01 00 00", "78"},      {0x20, 0x03, "9A BC", "03 10 10 04 02 00 00", "9ABC"},
        {0x20, 0x03, "DE", "03 10 10 05 01 00 00", "DE"},         {0x00, 0x03, "F1", "03 10 10 05 01 00 00", "F1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        reader.Put(kMode, c.mode);
        reader.Put(kBank, 0x03);
        // The 2-byte field is cleared before each case, so a value seen in it came from that
        // reply.
        reader.Put("03 10 10 04 02 00 00", "00 00");
        EXPECT_EQ(Send(kB0, c.status, c.reply), c.status);
        EXPECT_EQ(reader.Field(c.field), c.value);
        if (c.status == 0x95) {
            EXPECT_EQ(reader.Field("03 10 11 25 01 00 00"), "0F");
        }
    }
    // Status 0x01 in selected mode drops the selection.
    reader.Transponder(0).fields.isSelected = 1;
    reader.Put(kMode, NLDM_ADDR_SELECTED);
    EXPECT_EQ(Send(kB0, 0x01), 0x01);
    EXPECT_FALSE(reader.Transponder(0).fields.isSelected);
}

TEST_F(IsoCommand, RepliesThatLeaveRecordsOrSelection) {
    reader.Records(2, {{"E0 04 01 02 03 04 05 06", 0x03}, {"E0 04 AA AA AA AA AA AA", 0x03}});
    reader.Transponder(1).fields.isSelected = 1;
    reader.Put(kMode, NLDM_ADDR_ADDRESSED);
    reader.Put(kUid, "E0 04 AA AA AA AA AA AA");
    reader.Put(kSub, NLDM_B0_STAY_QUIET);
    // Stay quiet, addressed to record 1's UID, clears record 1's selection.
    EXPECT_EQ(Send(kB0), 0x00);
    EXPECT_FALSE(reader.Transponder(1).fields.isSelected);
    reader.Transponder(0).fields.isSelected = 1;
    reader.Put(kSub, NLDM_B0_RESET_TO_READY);
    EXPECT_EQ(Send(kB0), 0x00);
    EXPECT_FALSE(reader.Transponder(0).fields.isSelected);

    // Configuration block 2 of the addressed record, read and written.
    reader.Put("03 10 09 06 01 00 00", 0x02);
    reader.Put(kSub, NLDM_B0_READ_CONFIG_BLOCK);
    // Block 2 of 4 bytes lands at offset 8 of cfgRead.
    EXPECT_EQ(Send(kB0, 0x00, "C1 C2 C3 C4"), 0x00);
    EXPECT_EQ(readertest::HexText(reader.Transponder(1).fields.cfgRead + 8, 4), "C1 C2 C3 C4");
    reader.Transponder(1).fields.cfgWrite[8] = 0xD1;
    reader.Put(kSub, NLDM_B0_WRITE_CONFIG_BLOCK);
    EXPECT_EQ(Send(kB0), 0x00);
    // Request: sub-command A1, mode 01, the UID, block 02, then the 4 bytes at offset 8 of
    // cfgWrite.
    EXPECT_EQ(library.LastRequest(), "A1 01 E0 04 AA AA AA AA AA AA 02 D1 00 00 00");
    reader.Put(kMode, NLDM_ADDR_NONADDRESSED);
    // The non-addressed mode is refused for this sub-command.
    EXPECT_EQ(Send(kB0), NLDM_ERR_UNSUPPORTED);

    // Without records the parser refuses every reply.
    reader.Records(1, {});
    // A new reader whose table size is never set, so parsing the reply directly returns
    // NLDM_ERR_NO_TABLE_SIZE.
    readertest::TransponderReader empty;
    ASSERT_GE(empty.SetData(kSub, static_cast<unsigned char>(NLDM_B0_INVENTORY)), 0);
    const Bytes data = Hex(Tags(1));
    EXPECT_EQ(empty.Parse_0xB0_Reply(data.data(), static_cast<int>(data.size()), 0), NLDM_ERR_NO_TABLE_SIZE);
}

}  // namespace
