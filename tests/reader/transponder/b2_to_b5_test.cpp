// Commands 0xB2, 0xB3, 0xB4 and 0xB5 through SendProtocol: protocol
// information, the EPC commands with their word counts and the 0x31 reply,
// the EPC UHF commands of manufacturers 0x04 and 0x16, and the custom
// commands of 0xB5.
#include <gtest/gtest.h>

#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/reader/transponder/transponder_host.h"

namespace {

using readertest::Bytes;
using readertest::Hex;
using readertest::HexText;
using readertest::Spaced;

constexpr int kTable = NLDM_TABLE_TRANSPONDER;
constexpr char kIso14443A[] = "04 11 22 33 44 55 66 00";
constexpr char kTag[] = "E0 04 01 02 03 04 05 06";

class MoreCommands : public readertest::TransponderTest {
protected:
    // One record of kind 0x04 with the ISO 14443 UID; none is selected.
    void SetUp() override { reader.Records(2, {{kIso14443A, 0x04}}); }
    // The request (or the error before any call) of command after the
    // given fields were set; the library answers 0x80.
    std::string Request(int command, std::initializer_list<std::pair<const char*, const char*>> fields) {
        for (const auto& [field, value] : fields) reader.Put(field, value);
        const std::size_t calls = library.calls.size();
        const int result = Send(command, 0x80);
        if (library.calls.size() == calls) return std::to_string(result);
        EXPECT_EQ(result, 0x80);
        return library.LastRequest();
    }
};

TEST_F(MoreCommands, ProtocolInformationOfB2) {
    constexpr int kB2 = NLDM_CMD_ISO_CMD_B2;
    reader.Put("03 10 14 01 01 00 00", NLDM_ADDR_ADDRESSED);
    reader.Put("03 10 15 02 08 00 00", kTag);  // no record holds it: not looked up
    const std::pair<const char*, const char*> values[] = {
        {"03 10 15 10 01 00 00", "10"}, {"03 10 15 11 01 00 00", "11"},
        {"03 10 15 12 01 00 00", "12"}, {"03 10 16 00 01 00 00", "60"},
        {"03 10 16 01 01 00 00", "61"}, {"03 10 16 02 01 00 00", "62"},
        {"03 10 16 03 01 00 00", "63"}, {"03 10 06 02 06 00 00", "C1 C2 C3 C4 C5 C6"},
    };
    for (const auto& [field, value] : values) reader.Put(field, value);
    EXPECT_EQ(Request(kB2, {{"03 10 14 00 01 00 00", "2B"}}), "2B");
    // Sub-command 0xB0 sends the mode byte and then the three values in the order 15 10, 15 12, 15
    // 11, not in field order, and no UID although the mode is addressed.
    EXPECT_EQ(Request(kB2, {{"03 10 14 00 01 00 00", "B0"}}), "B0 01 10 12 11");
    // With mode 09, the six bytes of the 06 02 field take the place of the third value.
    EXPECT_EQ(Request(kB2, {{"03 10 14 01 01 00 00", "09"}}), "B0 09 10 12 C1 C2 C3 C4 C5 C6");
    // 0xB1 sends the UID from the field unchecked, then four values in the order 00, 02, 03, 01,
    // then six zero bytes.
    EXPECT_EQ(Request(kB2, {{"03 10 14 00 01 00 00", "B1"}, {"03 10 14 01 01 00 00", "01"}}),
              Spaced(std::string("B1 01 ") + kTag + " 60 62 63 61 00 00 00 00 00 00"));
    EXPECT_EQ(Request(kB2, {{"03 10 14 00 01 00 00", "77"}}), std::to_string(NLDM_ERR_UNSUPPORTED));

    // The 0x2B reply goes to the selected record, or to the only ISO 14443
    // card when none is selected.
    reader.Put("03 10 14 00 01 00 00", 0x2B);
    // With a single record and none selected, the six reply bytes go to record 0's protocol
    // information and set its flag.
    EXPECT_EQ(Send(kB2, 0x00, "A1 A2 A3 A4 A5 A6"), 0x00);
    const NLDM_TransponderFields& f = reader.Transponder(0).fields;
    EXPECT_EQ(HexText(f.protocolInfo, 6), "A1 A2 A3 A4 A5 A6");
    EXPECT_TRUE(f.isProtocolInfo);
    EXPECT_EQ(Send(kB2, 0x00), NLDM_ERR_NO_DATA);
    reader.Records(2, {{kIso14443A, 0x04}, {kTag, 0x03}});
    // A second record, of kind 0x03, makes the same reply fail to find its record.
    EXPECT_EQ(Send(kB2, 0x00, "A1 A2 A3 A4 A5 A6"), NLDM_ERR_NO_TABLE_DATA);
    reader.Put("03 10 14 00 01 00 00", 0xB1);
    // 0xB1 requests are built, but their replies are refused.
    EXPECT_EQ(Send(kB2, 0x00), NLDM_ERR_UNSUPPORTED);
}

TEST_F(MoreCommands, EpcRequestsOfB3) {
    constexpr int kB3 = NLDM_CMD_EPC_CMD;
    reader.Put("03 10 28 01 01 00 00", 0x81);  // bank 1 with access data
    // The access-data length is 2, so only AC CD of the longer field is sent; the same holds for
    // the 31 pair, F0 0F.
    reader.Put("03 10 32 00 01 00 00", 0x02);
    reader.Put("03 10 32 01 31 00 00", "AC CD");
    reader.Put("03 10 28 07 02 00 00", "00 02");
    reader.Put("03 10 28 10 08 00 00", "01 02 03 04 05 06 07 08");
    reader.Put("03 10 31 00 01 00 00", 0x02);
    reader.Put("03 10 31 01 31 00 00", "F0 0F");
    reader.Put("03 10 27 01 01 00 00", NLDM_MODE_EXT_ADDR);
    struct Case {
        const char* sub;
        const char* words;
        const char* request;
    };
    // Rows give the sub-command, the word count and the request or error. With 04 words the eight
    // data bytes follow the count, two per word, while 05 words is refused with -105 before any
    // call. 0x26 sends no data after the count.
    const Case cases[] = {
        {"25", "04", "25 20 81 02 AC CD 00 02 04 01 02 03 04 05 06 07 08"},
        {"25", "05", "-105"},
        {"26", "02", "26 20 81 02 AC CD 00 02 02"},
        {"99", "00", "-106"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::string request = Request(kB3, {{"03 10 27 00 01 00 00", c.sub}, {"03 10 28 09 01 00 00", c.words}});
        EXPECT_EQ(request, c.request[0] == '-' ? std::string(c.request) : Spaced(c.request));
    }
    // A selector other than 0x84 sends itself and the length, nothing more.
    reader.Put("03 10 27 01 01 00 00", NLDM_ADDR_NONADDRESSED);
    // The pair of 31 length and data goes after the selector only for 0x84, then the other pair
    // follows.
    EXPECT_EQ(Request(kB3, {{"03 10 27 00 01 00 00", "22"}, {"03 10 28 06 01 00 00", "83"}}), "22 00 83 02");
    EXPECT_EQ(Request(kB3, {{"03 10 28 06 01 00 00", "84"}}), "22 00 84 02 F0 0F 02 AC CD");
    EXPECT_EQ(Request(kB3, {{"03 10 27 00 01 00 00", "25"}}), "-106");  // words need the extended address
    // Mode 02 is refused with -136.
    EXPECT_EQ(Request(kB3, {{"03 10 27 01 01 00 00", "02"}}), "-136");
}

TEST_F(MoreCommands, EpcRepliesOfB3) {
    constexpr int kB3 = NLDM_CMD_EPC_CMD;
    reader.Put("03 10 27 01 01 00 00", NLDM_MODE_EXT_ADDR);  // non-addressed; 0x26 needs the extended address
    reader.Put("03 10 28 01 01 00 00", 0x03);
    reader.Put("03 10 27 00 01 00 00", 0x26);
    reader.Put("03 10 28 09 01 00 00", 0x02);
    reader.Put("03 10 28 18 08 00 00", "FF FF FF FF FF FF FF FF");
    // The word count 2 takes four reply bytes into the eight-byte field from its start. The last
    // four FF bytes stay.
    EXPECT_EQ(Send(kB3, 0x00, "11 22 33 44"), 0x00);
    EXPECT_EQ(reader.Field("03 10 28 18 08 00 00"), "11223344FFFFFFFF");

    // 0x31: the reply kind K with bit F, the memory D and the word address W.
    reader.Put("03 10 27 00 01 00 00", 0x31);
    // Both replies start with their own count, 0x1A = 26 and 0x2A = 42, followed by the bytes 01
    // up to that count.
    std::string reply26 = "1A";
    for (int i = 1; i <= 26; ++i) reply26 += " " + HexText(Bytes{static_cast<unsigned char>(i)}.data(), 1);
    std::string reply42 = "2A";
    for (int i = 1; i <= 42; ++i) reply42 += " " + HexText(Bytes{static_cast<unsigned char>(i)}.data(), 1);
    struct Case {
        const char* what;
        unsigned char kind, flag, memory;
        const char* word;
        std::string reply;
        int result;
    };
    // The too-few row keeps bytes 01..19 under a count of 0x19. Twenty-five bytes are not enough
    // for the short form, which the test fills with 26.
    const Case cases[] = {
        {"TID bank from byte 24", 1, 0x00, 1, "00 02", "04 A1 A2 A3 A4", 0},
        {"EPC bank from byte 8", 1, 0x00, 0, "00 00", "02 B1 B2", 0},
        {"no such memory", 1, 0x00, 3, "00 00", "02 B1 B2", NLDM_ERR_UNSUPPORTED},
        {"beyond the read memory", 1, 0x00, 2, "03 FF", "04 A1 A2 A3 A4", NLDM_ERR_ARRAY_BOUNDARY},
        {"reply shorter than its count", 1, 0x00, 1, "00 00", "04 A1 A2", NLDM_ERR_NO_DATA},
        {"command data, short form", 0, 0x80, 0, "00 00", reply26, 0},
        {"short form, too few", 0, 0x80, 0, "00 00", "19" + reply26.substr(2, 75), NLDM_ERR_NO_DATA},
        {"command data, long form", 1, 0x80, 0, "00 00", reply42, 0},
        {"K = 0 without F", 0, 0x00, 0, "00 00", "02 B1 B2", 0},
        {"K = 0, empty", 0, 0x00, 0, "00 00", "", 0},
        {"another K", 2, 0x00, 0, "00 00", "02 B1 B2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is rebuilt each round, so a case does not see what an earlier one stored.
        reader.Records(2, {{kTag, 0x84}});
        reader.Put("03 10 29 05 01 00 00", c.kind);
        reader.Put("03 10 29 06 01 00 00", c.flag);
        reader.Put("03 10 29 07 01 00 00", c.memory);
        reader.Put("03 10 29 08 02 00 00", c.word);
        EXPECT_EQ(Send(kB3, 0x00, c.reply), c.result);
    }
    // What the first two and the two command-data cases stored.
    reader.Records(2, {{kTag, 0x84}});
    reader.Put("03 10 29 05 01 00 00", 1);
    reader.Put("03 10 29 06 01 00 00", 0);
    reader.Put("03 10 29 07 01 00 00", 1);
    reader.Put("03 10 29 08 02 00 00", "00 02");
    ASSERT_EQ(Send(kB3, 0x00, "04 A1 A2 A3 A4"), 0x00);
    EXPECT_EQ(HexText(reader.Transponder(0).Memory(NLDM_TransponderMemory::Bank2Read).data() + 24, 4), "A1 A2 A3 A4");
    // The reply's count byte, 04, is kept in this field.
    EXPECT_EQ(reader.Field("03 10 28 27 01 00 00"), "04");
    reader.Put("03 10 29 05 01 00 00", 0);
    reader.Put("03 10 29 06 01 00 00", 0x80);
    // 0xEE fills the reply buffer, so the zeros written after the reply's bytes show.
    std::memset(reader.Transponder(0).fields.epcCommandReply, 0xEE, 32);
    ASSERT_EQ(Send(kB3, 0x00, reply26), 0x00);
    const NLDM_TransponderFields& f = reader.Transponder(0).fields;
    // The first ten bytes go to the command data, and reply bytes 11 onward to the command reply:
    // offset 14 holds byte 25, which is 0x19.
    EXPECT_EQ(HexText(f.epcCommandData, 10), "01 02 03 04 05 06 07 08 09 0A");
    EXPECT_EQ(HexText(f.epcCommandReply + 14, 4), "19 1A 00 00");  // reply bytes 25, 26, then zeros
    // Selected mode has no request; its reply is not taken either.
    reader.Put("03 10 27 01 01 00 00", NLDM_ADDR_SELECTED);
    const Bytes bytes = Hex(reply26);
    // The mode field is now selected; called directly, the parser refuses the reply.
    EXPECT_EQ(reader.Parse_0xB3_Reply(bytes.data(), static_cast<int>(bytes.size()), 0), NLDM_ERR_UNSUPPORTED);
}

TEST_F(MoreCommands, EpcUhfRequestsOfB4) {
    constexpr int kB4 = NLDM_CMD_EPC_UHF_CMD;
    reader.Put("03 10 37 02 01 00 00", NLDM_ADDR_NONADDRESSED);
    reader.Put("03 10 46 02 01 00 00", 0x62);
    reader.Put("03 10 46 03 01 00 00", 0x63);
    reader.Put("03 10 46 04 01 00 00", 0x64);
    reader.Put("03 10 46 05 08 00 00", "B0 B1 B2 B3 B4 B5 B6 B7");
    reader.Put("03 10 37 01 01 00 00", 0x16);
    reader.Put("03 10 37 00 01 00 00", 0x02);
    // Sub-command 0x02 sends the mode, the length 03, the three single-byte values and then only
    // the first three bytes of the eight-byte field. Length 00 sends all eight, and 09 is refused.
    EXPECT_EQ(Request(kB4, {{"03 10 46 01 01 00 00", "03"}}), "02 00 03 62 63 64 B0 B1 B2");
    EXPECT_EQ(Request(kB4, {{"03 10 46 01 01 00 00", "00"}}), "02 00 00 62 63 64 B0 B1 B2 B3 B4 B5 B6 B7");
    EXPECT_EQ(Request(kB4, {{"03 10 46 01 01 00 00", "09"}}), "-106");
    EXPECT_EQ(Request(kB4, {{"03 10 37 00 01 00 00", "03"}}), "-106");
    // Both refused requests made no call, so the last call is still the 0x16 one, with
    // manufacturer 22 in decimal.
    EXPECT_EQ(library.calls.back().rfind("0xB4(1,255,22,[", 0), 0u);

    // Manufacturer 0x04: with the extended address the bank byte and access
    // data; 0x04 never carries a UID.
    reader.Put("03 10 37 01 01 00 00", 0x04);
    reader.Put("03 10 37 04 01 00 00", 0x82);
    reader.Put("03 10 39 00 01 00 00", 0x01);
    reader.Put("03 10 39 01 31 00 00", "AC");
    reader.Put("03 10 37 05 02 00 00", "05 06");
    reader.Put("03 10 37 07 01 00 00", 0x07);
    // With mode 20, the bank byte 82 follows the mode, then the access length and data, the
    // two-byte field and 07.
    EXPECT_EQ(Request(kB4, {{"03 10 37 00 01 00 00", "00"}, {"03 10 37 02 01 00 00", "20"}}),
              "00 20 82 01 AC 05 06 07");
    // With mode 00, only the second byte of the two-byte field, 06, is sent before 07.
    EXPECT_EQ(Request(kB4, {{"03 10 37 02 01 00 00", "00"}}), "00 00 06 07");
    EXPECT_EQ(Request(kB4, {{"03 10 37 00 01 00 00", "04"}, {"03 10 37 02 01 00 00", "01"}}), "04 01");
    // Manufacturer 0x05 has no 0xB4 requests, so the reply is -118.
    EXPECT_EQ(Request(kB4, {{"03 10 37 01 01 00 00", "05"}}), "-118");
}

TEST_F(MoreCommands, EpcUhfRepliesOfB4) {
    struct Case {
        unsigned char manufacturer, sub;
        const char* reply;
        const char* field;
        const char* value;
        int result;
    };
    // For 0x16 0x00 the first reply byte decides how much is kept: E3 takes ten bytes, while 44
    // and E2 take eight. The rest of the twelve-byte field is zero, and 12 is refused. For 0x02
    // the expected length 3 is needed exactly: two bytes give NLDM_ERR_BUFFER_LENGTH, and an empty
    // reply stores nothing.
    const Case cases[] = {
        {0x16, 0x00, "E3 01 02 03 04 05 06 07 08 09 0A 0B", "03 10 40 19 12 00 00", "E30102030405060708090000", 0},
        {0x16, 0x00, "44 01 02 03 04 05 06 07 08", "03 10 40 19 12 00 00", "440102030405060700000000", 0},
        {0x16, 0x00, "E2 01 02 03 04 05 06 07", "03 10 40 19 12 00 00", "E20102030405060700000000", 0},
        {0x16, 0x00, "12 01 02 03 04 05 06 07", nullptr, nullptr, NLDM_ERR_UNSUPPORTED},
        {0x16, 0x00, "44 01 02", nullptr, nullptr, NLDM_ERR_NO_DATA},
        {0x16, 0x02, "D1 D2 D3", "03 10 40 12 07 00 00", "D1D2D300000000", 0},
        {0x16, 0x02, "D1 D2", nullptr, nullptr, NLDM_ERR_BUFFER_LENGTH},
        {0x16, 0x02, "", nullptr, nullptr, 0},
        {0x04, 0x06, "AB CD", "03 10 40 02 02 00 00", "ABCD", 0},
        {0x04, 0x06, "AB", nullptr, nullptr, NLDM_ERR_NO_DATA},
        {0x04, 0x09, "AB", nullptr, nullptr, NLDM_ERR_UNSUPPORTED},
    };
    reader.Put("03 10 46 02 01 00 00", 0x03);  // the expected 0x02 reply length
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Bytes reply = Hex(c.reply);
        const int length = static_cast<int>(reply.size());
        // Padding to 16 bytes with 0xEE shows any read past the given length.
        reply.resize(16, 0xEE);  // bytes beyond the reply are never taken
        reader.Put("03 10 37 01 01 00 00", c.manufacturer);
        EXPECT_EQ(reader.Parse_0xB4_Reply(c.sub, reply.data(), length), c.result);
        if (c.field) {
            EXPECT_EQ(reader.Field(c.field), c.value);
        }
    }
    // 0x01 with an identification in front: the two values follow it.
    reader.Put("03 10 37 01 01 00 00", 0x16);
    reader.Put("03 10 46 00 01 00 00", 0x02);
    // An eight-byte identification comes first; the two four-byte values after it go to their own
    // fields.
    const Bytes reply = Hex("E0 01 02 03 04 05 06 07  A1 A2 A3 A4  B1 B2 B3 B4");
    EXPECT_EQ(reader.Parse_0xB4_Reply(0x01, reply.data(), static_cast<int>(reply.size())), 0);
    EXPECT_EQ(reader.Field("03 10 40 04 04 00 00"), "A1A2A3A4");
    EXPECT_EQ(reader.Field("03 10 40 08 04 00 00"), "B1B2B3B4");
}

TEST_F(MoreCommands, CustomCommandsOfB5) {
    constexpr int kB5 = NLDM_CMD_ISO_CUST_AND_PROP_CMD_B5;
    reader.Put("03 10 86 01 01 00 00", 0x04);
    reader.Put("03 10 86 02 04 00 00", "02 03 04 05");
    // 0x1B sends the four data bytes after itself, and 0x3C sends only itself.
    EXPECT_EQ(Request(kB5, {{"03 10 86 00 01 00 00", "1B"}}), "1B 02 03 04 05");
    EXPECT_EQ(Request(kB5, {{"03 10 86 00 01 00 00", "3C"}}), "3C");
    EXPECT_EQ(Request(kB5, {{"03 10 86 00 01 00 00", "3D"}}), "-118");
    // With the other field at 05, every sub-command is refused.
    EXPECT_EQ(Request(kB5, {{"03 10 86 01 01 00 00", "05"}}), "-118");
    // Request returned -118, yet the last error kept is NLDM_ERR_UNSUPPORTED.
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_UNSUPPORTED);

    // 0x3A: the counts first, then the blocks of the selected record.
    reader.Put("03 10 86 01 01 00 00", 0x04);
    reader.Put("03 10 86 00 01 00 00", 0x3A);
    // Without a selected record the counts 02 and 03 are still stored, but the blocks are refused.
    EXPECT_EQ(Send(kB5, 0x00, "02 03  A1 A2 A3  B1 B2 B3"), NLDM_ERR_UNSUPPORTED);
    EXPECT_EQ(reader.Field("03 10 87 08 01 00 00"), "02");
    EXPECT_EQ(reader.Field("03 10 87 09 01 00 00"), "03");
    reader.Transponder(0).fields.isSelected = 1;
    // Once record 0 is selected, the two blocks of three bytes fill read memory from offset 0, and
    // the block size in use becomes 3.
    EXPECT_EQ(Send(kB5, 0x00, "02 03  A1 A2 A3  B1 B2 B3"), 0x00);
    EXPECT_EQ(reader.Transponder(0).fields.blockSizeInUse, 3);
    EXPECT_EQ(HexText(reader.Transponder(0).Memory(NLDM_TransponderMemory::Read).data(), 6), "A1 A2 A3 B1 B2 B3");
    // Two blocks of three need six bytes, and only four follow the counts.
    EXPECT_EQ(Send(kB5, 0x00, "02 03  A1 A2 A3  B1"), NLDM_ERR_NO_DATA);

    reader.Put("03 10 86 00 01 00 00", 0x60);
    EXPECT_EQ(Send(kB5, 0x00, "01 02 03 04 05 06 07 08"), 0x00);
    EXPECT_EQ(reader.Field("03 10 87 12 08 00 00"), "0102030405060708");
    // Under status 0x95 the single reply byte lands in this field.
    EXPECT_EQ(Send(kB5, 0x95, "0C"), 0x95);
    EXPECT_EQ(reader.Field("03 10 87 01 01 00 00"), "0C");
    reader.Records(1, {});
    readertest::TransponderReader empty;
    ASSERT_GE(empty.SetData("03 10 86 01 01 00 00", static_cast<unsigned char>(0x04)), 0);
    EXPECT_EQ(empty.Parse_0xB5_Reply(0x60, Hex("00").data(), 1), NLDM_ERR_NO_TABLE_SIZE);
}

}  // namespace
