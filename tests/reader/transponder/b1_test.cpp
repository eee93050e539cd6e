// Command 0xB1 through SendProtocol: the request layouts and reply fields of
// each manufacturer, the block data of manufacturers 0x05 and 0x07, and the
// ranges that must stay within a record.
#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/reader/transponder/transponder_host.h"

namespace {

using readertest::Bytes;
using readertest::Hex;
using readertest::Spaced;

constexpr int kB1 = NLDM_CMD_ISO_CUST_AND_PROP_CMD_B1;
constexpr int kTable = NLDM_TABLE_TRANSPONDER;
constexpr char kSub[] = "03 10 11 00 01 00 00";
constexpr char kMode[] = "03 10 11 01 01 00 00";
constexpr char kManufacturer[] = "03 10 11 02 01 00 00";
constexpr char kUid[] = "03 10 11 06 08 00 00";
constexpr char kKnown[] = "E0 04 01 02 03 04 05 06";
constexpr char kOther[] = "E0 04 0A 0B 0C 0D 0E 0F";
constexpr char kUnknown[] = "E0 04 FF FF FF FF FF FF";

class CustomCommand : public readertest::TransponderTest {
protected:
    // The table starts with two records, the known UID and the other UID, both of kind 0x03. The
    // error-byte test sees its length go from 2 to 3 when a UID is added, so the first argument
    // leaves room for one more record.
    void SetUp() override { reader.Records(3, {{kKnown, 0x03}, {kOther, 0x03}}); }
    // Every Send of 0xB1 reads these four fields. The UID defaults to the known one, so a lookup
    // by UID finds record 0 unless a test passes another.
    void Use(unsigned char manufacturer, unsigned char sub, unsigned char mode, const char* uid = kKnown) {
        reader.Put(kManufacturer, manufacturer);
        reader.Put(kSub, sub);
        reader.Put(kMode, mode);
        reader.Put(kUid, uid);
    }
};

TEST_F(CustomCommand, RequestsPerManufacturer) {
    // Each data field holds a distinct value, so an expected request shows which field each byte
    // came from. The fields that the block-data test calls first block and count hold 01 and 02
    // here; the 0x05 rows send them.
    const std::pair<const char*, const char*> fields[] = {
        {"03 10 12 00 04 00 00", "A0 A1 A2 A3"}, {"03 10 12 07 02 00 00", "07 08"},
        {"03 10 12 09 01 00 00", "09"},          {"03 10 12 10 04 00 00", "10 11 12 13"},
        {"03 10 12 19 01 00 00", "19"},          {"03 10 12 20 01 00 00", "20"},
        {"03 10 12 21 01 00 00", "21"},          {"03 10 12 22 04 00 00", "22 23 24 25"},
        {"03 10 12 26 01 00 00", "26"},          {"03 10 12 27 01 00 00", "27"},
        {"03 10 12 28 01 00 00", "01"},          {"03 10 12 29 01 00 00", "02"},
        {"03 10 13 11 01 00 00", "11"},          {"03 10 11 14 01 00 00", "14"},
        {"03 10 13 02 01 00 00", "32"},          {"03 10 13 03 04 00 00", "33 34 35 36"},
        {"03 10 13 07 04 00 00", "37 38 39 3A"},
    };
    for (const auto& [field, value] : fields) reader.Put(field, value);
    // The known UID with a space on each side, ready to splice between the sub/mode pair and the
    // data of an expected request.
    const std::string known = std::string(" ") + kKnown + " ";
    struct Case {
        unsigned char manufacturer, sub, mode;
        const char* uid;
        std::string request;  // empty: the error
        int result;
    };
    // Mode 0x01 puts the UID after the sub-command and mode byte, and mode 0x00 leaves it out. For
    // example, 0x05 0x10 in mode 0x00 sends 10 00 and then the first-block and count values 01 02.
    // The 0x04 0xA7 and 0x07 0xA4 rows use an unknown UID in mode 0x01 and are still built.
    const Case cases[] = {
        {0x16, 0xA0, 0x01, kKnown, "A0 01 22 23 24 25", 0},  // no UID in any mode
        {0x16, 0xE4, 0x01, kKnown, "E4 01" + known + "22 23 24 25", 0},
        {0x16, 0xE4, 0x01, kUnknown, "", NLDM_ERR_NO_TABLE_DATA},  // the UID must have a record
        {0x16, 0xE4, 0x00, kUnknown, "E4 00 22 23 24 25", 0},
        {0x16, 0x55, 0x00, kKnown, "", NLDM_ERR_UNSUPPORTED},
        {0x08, 0xA0, 0x01, kKnown, "A0 01", 0},
        {0x08, 0xA1, 0x01, kKnown, "A1 01" + known + "11", 0},
        {0x05, 0x10, 0x00, kKnown, "10 00 01 02", 0},
        {0x05, 0x90, 0x01, kKnown, "90 01" + known + "01 02", 0},
        {0x04, 0xA0, 0x01, kKnown, "A0 01 26 27", 0},
        {0x04, 0xA7, 0x01, kUnknown, std::string("A7 01 ") + kUnknown + " 07 08", 0},  // never looked up
        {0x04, 0xB3, 0x02, kKnown, "B3 02 09 10 11 12 13", 0},                         // selected mode: no UID
        {0x04, 0x9F, 0x00, kKnown, "", NLDM_ERR_UNSUPPORTED},
        {0x02, 0xB2, 0x01, kKnown, "B2 01" + known + "19 20 21", 0},
        {0x02, 0xA0, 0x01, kUnknown, "", NLDM_ERR_NO_TABLE_DATA},
        {0x07, 0xA2, 0x00, kKnown, "A2 00 14 32 33 34 35 36 37 38 39 3A", 0},
        {0x07, 0xA4, 0x01, kUnknown, std::string("A4 01 ") + kUnknown + " A0 A1 A2 A3", 0},
        {0x03, 0xA0, 0x00, kKnown, "", NLDM_ERR_UNSUPPORTED},  // a manufacturer without a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.empty() ? std::to_string(c.result) : c.request);
        Use(c.manufacturer, c.sub, c.mode, c.uid);
        // The call count is taken first, so the error rows can prove the reader refused before
        // reaching the library.
        const std::size_t calls = library.calls.size();
        if (c.request.empty()) {
            EXPECT_EQ(Send(kB1), c.result);
            // An error row must not reach the library and must leave its code as the reader's last
            // error.
            EXPECT_EQ(library.calls.size(), calls);
            EXPECT_EQ(reader.GetLastError(), c.result);
            continue;
        }
        // The library is told to answer 0x80, and Send must pass that status back unchanged.
        EXPECT_EQ(Send(kB1, 0x80), 0x80);
        EXPECT_EQ(library.LastRequest(), Spaced(c.request));
        // rfind with position 0 is a prefix test: the recorded call starts with 0xB1(1,255, then
        // the manufacturer in decimal, then the request list.
        EXPECT_EQ(library.calls.back().rfind("0xB1(1,255," + std::to_string(c.manufacturer) + ",[", 0), 0u);
    }
}

TEST_F(CustomCommand, BlockDataComeFromTheMatchedRecordOrRecordZero) {
    // Record r's write memory holds 0x10*r+i. Bytes 00..0F come from record 0 and bytes 10..1F
    // from record 1, so the request shows which record supplied them.
    for (int r = 0; r < 2; ++r) {
        auto& write = reader.Transponder(r).Memory(NLDM_TransponderMemory::Write);
        for (int i = 0; i < 16; ++i) write[static_cast<std::size_t>(i)] = static_cast<unsigned char>(0x10 * r + i);
    }
    reader.Put("03 10 12 28 01 00 00", 0x01);  // first block
    reader.Put("03 10 12 29 01 00 00", 0x02);  // count
    reader.Put("03 10 13 00 01 00 00", 0x04);  // block size
    // In non-addressed mode the data come from record 0. With first block 1, count 2 and block
    // size 4 they are bytes 4 to 11, that is 04..0B, after 30 00 01 02 04.
    Use(0x05, 0x30, NLDM_ADDR_NONADDRESSED);
    EXPECT_EQ(Send(kB1), 0x00);
    EXPECT_EQ(library.LastRequest(), "30 00 01 02 04 04 05 06 07 08 09 0A 0B");  // memory order
    // Addressed with the other UID selects record 1, so the same range reads 14..1B and the UID
    // follows the mode byte.
    Use(0x05, 0x30, NLDM_ADDR_ADDRESSED, kOther);
    EXPECT_EQ(Send(kB1), 0x00);
    EXPECT_EQ(library.LastRequest(), Spaced(std::string("30 01 ") + kOther + " 01 02 04 14 15 16 17 18 19 1A 1B"));

    // 0x07 0xA5: one block of bank 3, reversed.
    reader.Put("03 10 12 00 04 00 00", "A0 A1 A2 A3");
    // Block 2 of record 0 is the bytes 08..0B. The request sends them last byte first, after the
    // four-byte field and the block number 02.
    reader.Put("03 10 11 04 01 00 00", 0x02);
    Use(0x07, 0xA5, NLDM_ADDR_SELECTED);
    EXPECT_EQ(Send(kB1, 0x80), 0x80);
    EXPECT_EQ(library.LastRequest(), "A5 02 A0 A1 A2 A3 02 0B 0A 09 08");

    // Ranges beyond the write memory are refused before anything is sent.
    const std::size_t calls = library.calls.size();
    // The count field still holds 2 here, so this range needs 257 blocks of 32 bytes.
    reader.Put("03 10 12 28 01 00 00", 0xFF);
    reader.Put("03 10 13 00 01 00 00", 0x20);
    Use(0x05, 0x30, NLDM_ADDR_NONADDRESSED);
    EXPECT_EQ(Send(kB1), NLDM_ERR_ARRAY_BOUNDARY);  // (255 + 2) x 32 > 8192
    reader.Put("03 10 11 04 01 00 00", 0xFF);
    // Block 255 of 64 bytes would start at 16320, past the end of the write memory.
    reader.Transponder(0).fields.blockSizeInUse = 64;
    Use(0x07, 0xA5, NLDM_ADDR_NONADDRESSED);
    EXPECT_EQ(Send(kB1), NLDM_ERR_ARRAY_BOUNDARY);
    // Neither refused range added a library call.
    EXPECT_EQ(library.calls.size(), calls);
}

TEST_F(CustomCommand, RepliesPerManufacturer) {
    struct Case {
        unsigned char manufacturer, sub;
        const char* reply;
        const char* field;  // null: nothing stored
        const char* value;
        int result;
    };
    // Each row names the reply bytes, the field that must hold them afterwards (or none) and the
    // result. The 0x04 0xB2 row shows a two-byte field padded with 00 when the reply has one byte.
    const Case cases[] = {
        {0x16, 0xA0, "5A", "03 10 17 15 01 00 00", "5A", 0x00},
        {0x16, 0xE4, "5A", nullptr, nullptr, NLDM_ERR_UNSUPPORTED},  // built, but its reply is not taken
        {0x08, 0x42, "", nullptr, nullptr, 0x00},
        {0x04, 0xA8, "01 02 03 04 05 06 07 08 09 0A 0B 0C", "03 10 17 03 12 00 00", "0102030405060708090A0B0C", 0x00},
        {0x04, 0xB2, "12", "03 10 17 01 02 00 00", "1200", 0x00},  // what the reply lacks is 0
        {0x04, 0xBC, "", nullptr, nullptr, NLDM_ERR_UNSUPPORTED},
        {0x02, 0xA3, "", nullptr, nullptr, NLDM_ERR_NO_DATA},
        {0x02, 0xA3, "77", "03 10 13 29 01 00 00", "77", 0x00},
        {0x07, 0xA2, "66", "03 10 17 16 01 00 00", "66", 0x00},
        {0x07, 0xA5, "66", nullptr, nullptr, NLDM_ERR_UNSUPPORTED},
        {0x05, 0xAB, "", nullptr, nullptr, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.manufacturer) + " " + std::to_string(c.sub));
        Bytes reply = Hex(c.reply);
        const int length = static_cast<int>(reply.size());
        // The 0xEE byte lies past the length passed in, so a parser that read too far would put it
        // into a field.
        reply.push_back(0xEE);  // a byte beyond the reply, never read
        reader.Put(kManufacturer, c.manufacturer);
        EXPECT_EQ(reader.Parse_0xB1_Reply(c.sub, reply.data(), length), c.result == 0x00 ? 0 : c.result);
        if (c.field) {
            EXPECT_EQ(reader.Field(c.field), c.value);
        }
    }
    // Without records every manufacturer refuses its replies.
    reader.Records(1, {});
    // A freshly made reader has no transponder table. Parse_0xB1_Reply must fail with
    // NLDM_ERR_NO_TABLE_SIZE for each of the six manufacturers that have reply handling.
    readertest::TransponderReader empty;
    for (unsigned char m : {0x02, 0x04, 0x05, 0x07, 0x08, 0x16}) {
        // Setting the manufacturer must succeed, so the refusal comes from the parser and not from
        // the setup.
        ASSERT_GE(empty.SetData(kManufacturer, m), 0);
        EXPECT_EQ(empty.Parse_0xB1_Reply(0xA0, Hex("00").data(), 1), NLDM_ERR_NO_TABLE_SIZE) << int(m);
    }
}

TEST_F(CustomCommand, ReadBlocksOfManufacturer05) {
    // First block 2 in addressed mode with an unknown UID: the request is refused, but the reply
    // below is still taken.
    reader.Put("03 10 12 28 01 00 00", 0x02);
    Use(0x05, 0x10, NLDM_ADDR_ADDRESSED, kUnknown);
    // The request needs a record of the UID; the reply, given one for an
    // unknown UID, makes it one. Its blocks come from reply byte 2 on, in
    // reply order.
    EXPECT_EQ(Send(kB1), NLDM_ERR_NO_TABLE_DATA);
    // The reply gives the count 02 and block size 04, then entries of one status byte and four
    // data bytes. Entry 1 goes to status list index 2 and read bytes 8..11; entry 2 goes to index
    // 3 and bytes 12..15.
    const Bytes reply = Hex("02 04  01 11 22 33 44  00 55 66 77 88");
    EXPECT_EQ(reader.Parse_0xB1_Reply(0x10, reply.data(), static_cast<int>(reply.size())), 0);
    // The reply added a third record for the unknown UID.
    EXPECT_EQ(reader.GetTableLength(kTable), 3);
    const NLDM_TransponderRecord& added = reader.Transponder(2);
    EXPECT_EQ(readertest::HexText(added.Memory(NLDM_TransponderMemory::Read).data() + 8, 8), "11 22 33 44 55 66 77 88");
    EXPECT_EQ(added.Memory(NLDM_TransponderMemory::StatusList)[2], 0x01);
    EXPECT_EQ(added.fields.blockSizeInUse, 4);
    // The reply's count and block size bytes are kept in these two fields.
    EXPECT_EQ(reader.Field("03 10 17 28 01 00 00"), "02");
    EXPECT_EQ(reader.Field("03 10 17 29 01 00 00"), "04");

    // Entries beyond the status list or the read memory are refused whole.
    struct Case {
        unsigned char first;
        const char* reply;
        int result;
    };
    const Case cases[] = {
        {0xFF, "02 04  01 11 22 33 44  00 55 66 77 88", NLDM_ERR_ARRAY_BOUNDARY},  // entry 256 of 256
        {0xFE, "02 40", NLDM_ERR_ARRAY_BOUNDARY},                                  // 256 x 64 > 8192
        {0x00, "02 04  01 11 22 33 44", NLDM_ERR_NO_DATA},                         // the second entry is missing
    };
    // Non-addressed mode targets record 0. Each case snapshots its read memory and must leave it
    // and status entry 255 unchanged, because refused replies write nothing.
    Use(0x05, 0x10, NLDM_ADDR_NONADDRESSED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        reader.Put("03 10 12 28 01 00 00", c.first);
        const std::vector<unsigned char> before = reader.Transponder(0).Memory(NLDM_TransponderMemory::Read);
        EXPECT_EQ(Send(kB1, 0x00, c.reply), c.result);
        EXPECT_EQ(reader.Transponder(0).Memory(NLDM_TransponderMemory::Read), before);
        EXPECT_EQ(reader.Transponder(0).Memory(NLDM_TransponderMemory::StatusList)[0xFF], 0x00);
    }
}

TEST_F(CustomCommand, ErrorBytesAndTheLookupOf04B8) {
    Use(0x04, 0xA2, NLDM_ADDR_NONADDRESSED);
    // Under status 0x03 the single reply byte lands in one field.
    EXPECT_EQ(Send(kB1, 0x03, "4C"), 0x03);
    EXPECT_EQ(reader.Field("03 10 17 27 01 00 00"), "4C");
    // Under status 0x95 the first reply byte goes to another field and the second byte to the same
    // field as before, replacing 4C.
    EXPECT_EQ(Send(kB1, 0x95, "0F 4D"), 0x95);
    EXPECT_EQ(reader.Field("03 10 11 26 01 00 00"), "0F");
    EXPECT_EQ(reader.Field("03 10 17 27 01 00 00"), "4D");

    // A non-zero 0xB8 reply in addressed mode puts the UID into the table.
    Use(0x04, 0xB8, NLDM_ADDR_ADDRESSED, kUnknown);
    // A 00 reply adds nothing, so the table stays at two records.
    EXPECT_EQ(Send(kB1, 0x00, "00"), 0x00);
    EXPECT_EQ(reader.GetTableLength(kTable), 2);
    EXPECT_EQ(Send(kB1, 0x00, "01"), 0x00);
    EXPECT_EQ(reader.GetTableLength(kTable), 3);
    Use(0x04, 0xB8, NLDM_ADDR_SELECTED);
    // In selected mode the same 01 reply is refused with NLDM_ERR_NO_TABLE_DATA.
    EXPECT_EQ(Send(kB1, 0x00, "01"), NLDM_ERR_NO_TABLE_DATA);
}

}  // namespace
