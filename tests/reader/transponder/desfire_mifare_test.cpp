// Commands 0xC1, 0xC2 and 0xC3 through SendProtocol: numbers low byte
// first, data between the card and the selected record within 8192 bytes,
// the 0xC3 prefix and the 0xC3 replies that go whole into memory 10.
#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/reader/transponder/transponder_host.h"

namespace {

using readertest::Bytes;
using readertest::Hex;
using readertest::HexText;
using readertest::Spaced;

constexpr int kC1 = NLDM_CMD_DESFIRE_CMD_C1;
constexpr int kC2 = NLDM_CMD_MIFARE_PLUS_CMD;
constexpr int kC3 = NLDM_CMD_DESFIRE_CMD_C3;
constexpr char kCard[] = "04 11 22 33 44 55 66 00";

// count bytes "NN" where NN counts up from first.
std::string Counting(int first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const unsigned char b = static_cast<unsigned char>(first + i);
        text += (i ? " " : "") + HexText(&b, 1);
    }
    return text;
}

class CardCommands : public readertest::TransponderTest {
protected:
    void SetUp() override {
        // One card record, selected, whose write byte at offset n holds n % 256, so the Counting
        // text starts from the offset.
        reader.Records(2, {{kCard, 0x04}});
        reader.Transponder(0).fields.isSelected = 1;
        auto& write = reader.Transponder(0).Memory(NLDM_TransponderMemory::Write);
        for (std::size_t i = 0; i < write.size(); ++i) write[i] = static_cast<unsigned char>(i);
        // These three bytes head most 0xC1 requests, so their order is visible.
        reader.Put("03 10 41 06 01 00 00", 0xAA);  // A
        reader.Put("03 10 41 07 01 00 00", 0xBB);  // B
        reader.Put("03 10 41 08 01 00 00", 0xCC);  // C
    }
    void Select(bool selected) { reader.Transponder(0).fields.isSelected = selected ? 1 : 0; }
    // The request of command with sub, after the fields were set; an error
    // before the library as its number.
    std::string Request(int command, unsigned char sub,
                        std::initializer_list<std::pair<const char*, const char*>> fields = {}) {
        for (const auto& [field, value] : fields) reader.Put(field, value);
        // The sub-command of each command lives in its own field, chosen here from the command.
        const char* subField = command == kC1   ? "03 10 41 00 01 00 00"
                               : command == kC2 ? "03 10 45 00 01 00 00"
                                                : "03 10 75 00 01 00 00";
        reader.Put(subField, sub);
        const std::size_t calls = library.calls.size();
        // The result is not checked here, unlike the other Request helper; tests read the error
        // number instead.
        const int result = Send(command, 0x80);
        if (library.calls.size() == calls) return std::to_string(result);
        return library.LastRequest();
    }
};

TEST_F(CardCommands, DesfireRequestsOfC1) {
    reader.Put("03 10 41 01 01 00 00", 0x01);
    reader.Put("03 10 41 02 03 00 00", "02 03 04");
    reader.Put("03 10 41 05 01 00 00", 0x05);
    reader.Put("03 10 41 09 03 00 00", "00 1F 40");  // offset 8000
    // The offset 00 1F 40 and the length 00 00 C0 are both sent low byte first. Then come 192
    // write bytes from offset 8000: 8000 + 192 = 8192 fits exactly, and 0xC1 more bytes are
    // refused with -104.
    EXPECT_EQ(Request(kC1, 0x3D, {{"03 10 41 12 03 00 00", "00 00 C0"}}),
              Spaced("AA BB CC 40 1F 00 C0 00 00 " + Counting(8000 % 256, 192)));
    // There are 3 + 3 + 3 + 192 = 201 bytes, and each takes three characters but the last.
    EXPECT_EQ(library.requests.back().size(), 201u * 3 - 1);  // 201 bytes
    // 61 is sub-command 0x3D; the call also carries the 01, the three-byte field and 05.
    EXPECT_EQ(library.calls.back().rfind("0xC1(1,255,61,1,[02 03 04],5,[", 0), 0u);
    EXPECT_EQ(Request(kC1, 0x3D, {{"03 10 41 12 03 00 00", "00 00 C1"}}), "-104");
    Select(false);
    // 0x3B needs a selected record.
    EXPECT_EQ(Request(kC1, 0x3B), std::to_string(NLDM_ERR_NO_TABLE_DATA));
    // The others need no record.
    EXPECT_EQ(Request(kC1, 0x0C, {{"03 10 41 24 04 00 00", "01 02 03 04"}}), "AA BB CC 04 03 02 01");
    // 0xBD sends the offset and length but no data, so 8000 + 256 is not checked against 8192
    // here.
    EXPECT_EQ(Request(kC1, 0xBD, {{"03 10 41 12 03 00 00", "00 01 00"}}), "AA BB CC 40 1F 00 00 01 00");
    EXPECT_EQ(Request(kC1, 0x5F, {{"03 10 42 00 02 00 00", "5F 60"}}), "AA BB CC 5F 60");
    EXPECT_EQ(Request(kC1, 0xFA), "AA");
    EXPECT_EQ(Request(kC1, 0x99), "");  // no row: an empty request

    // Change key: the key length is checked before it is written, and both
    // 24-byte key fields always go whole.
    reader.Put("03 10 42 03 01 00 00", 0x03);
    reader.Put("03 10 42 04 01 00 00", 0x04);
    reader.Put("03 10 42 06 24 00 00", Counting(0x10, 24));
    reader.Put("03 10 43 00 24 00 00", Counting(0x40, 24));
    // 0xC4 sends A and the first byte, then the key length 0x10, both 24-byte key fields whole and
    // the last byte. A key length of 0x19 = 25 is over 24 and refused.
    EXPECT_EQ(Request(kC1, 0xC4, {{"03 10 42 05 01 00 00", "10"}}),
              Spaced("AA 03 10 " + Counting(0x10, 24) + " " + Counting(0x40, 24) + " 04"));
    EXPECT_EQ(Request(kC1, 0xC4, {{"03 10 42 05 01 00 00", "19"}}), "-104");

    // The keys do not stay in the reader's buffer behind the reply.
    reader.Put("03 10 42 05 01 00 00", 0x10);
    EXPECT_EQ(Send(kC1, 0x00, "00"), 0x00);
    // 1 + 1 + 1 + 24 + 24 + 1 = 52 bytes. After the reply, all of them read zero.
    ASSERT_EQ(library.lastRequestLength, 52);
    EXPECT_EQ(HexText(library.lastRequestAt, 52), HexText(Bytes(52, 0).data(), 52));
}

TEST_F(CardCommands, DesfireRepliesOfC1) {
    reader.Put("03 10 41 00 01 00 00", 0x6C);
    // 0x6C reads its four reply bytes low byte first, so 78 56 34 12 gives 0x12345678.
    EXPECT_EQ(Send(kC1, 0x00, "78 56 34 12"), 0x00);
    EXPECT_EQ(reader.Transponder(0).fields.customValue, 0x12345678u);

    reader.Put("03 10 41 09 03 00 00", "00 00 10");
    reader.Put("03 10 41 12 03 00 00", "00 00 03");
    reader.Put("03 10 41 00 01 00 00", 0xBD);
    // Offset 16 and length 3 put the three reply bytes at read offset 16; a shorter reply is
    // refused.
    EXPECT_EQ(Send(kC1, 0x00, "D1 D2 D3"), 0x00);
    EXPECT_EQ(HexText(reader.Transponder(0).Memory(NLDM_TransponderMemory::Read).data() + 16, 3), "D1 D2 D3");
    EXPECT_EQ(Send(kC1, 0x00, "D1 D2"), NLDM_ERR_NO_DATA);
    reader.Put("03 10 41 09 03 00 00", "00 1F FE");  // 8190 + 3 > 8192
    EXPECT_EQ(Send(kC1, 0x00, "D1 D2 D3"), NLDM_ERR_ARRAY_BOUNDARY);

    reader.Put("03 10 41 18 03 00 00", "00 00 02");  // records
    reader.Put("03 10 41 21 03 00 00", "00 00 02");  // record size
    reader.Put("03 10 41 00 01 00 00", 0xBB);
    // Two records of two bytes take four reply bytes into read memory from offset 0.
    EXPECT_EQ(Send(kC1, 0x00, "E1 E2 E3 E4"), 0x00);
    EXPECT_EQ(HexText(reader.Transponder(0).Memory(NLDM_TransponderMemory::Read).data(), 4), "E1 E2 E3 E4");
    reader.Put("03 10 41 21 03 00 00", "00 10 01");  // 2 x 4097 > 8192
    EXPECT_EQ(Send(kC1, 0x00, "E1 E2 E3 E4"), NLDM_ERR_ARRAY_BOUNDARY);

    reader.Put("03 10 41 00 01 00 00", 0x99);
    EXPECT_EQ(Send(kC1, 0x00), NLDM_ERR_UNSUPPORTED);
    reader.Put("03 10 41 00 01 00 00", 0x54);
    // Under status 0x97 the first byte goes to one field and the rest to the next.
    EXPECT_EQ(Send(kC1, 0x97, "A1 B1 B2"), 0x97);
    EXPECT_EQ(reader.Field("03 10 44 00 01 00 00"), "A1");
    EXPECT_EQ(reader.Field("03 10 44 01 02 00 00"), "B1B2");
}

TEST_F(CardCommands, MifarePlusBlocksOfC2) {
    reader.Put("03 10 45 01 01 00 00", 0x07);
    reader.Put("03 10 45 12 02 00 00", "01 02");
    reader.Put("03 10 45 14 01 00 00", 0x01);
    // 0xA0 takes block 2 (the low byte), 0xA8 block 258.
    EXPECT_EQ(Request(kC2, 0xA0), Spaced("02 01 01 " + Counting(2 * 16, 16)));
    EXPECT_EQ(library.calls.back().rfind("0xC2(1,255,160,7,[", 0), 0u);
    EXPECT_EQ(Request(kC2, 0xA8), Spaced("02 01 " + Counting(258 * 16 % 256, 16)));
    // Block 0x01FF with count 2 needs (511 + 2) x 16 = 8208 bytes, past 8192.
    EXPECT_EQ(Request(kC2, 0xA8, {{"03 10 45 12 02 00 00", "01 FF"}, {"03 10 45 14 01 00 00", "02"}}), "-104");
    EXPECT_EQ(Request(kC2, 0x30, {{"03 10 45 12 02 00 00", "01 02"}}), "02 01 02");
    EXPECT_EQ(Request(kC2, 0x38, {{"03 10 45 15 02 00 00", "03 04"}}), "04 02");
    // The two-byte field goes low byte first, then the length 02 and that many bytes of the
    // six-byte field, then 09. A length of 07 is refused.
    EXPECT_EQ(Request(kC2, 0x70,
                      {{"03 10 45 03 02 00 00", "12 34"},
                       {"03 10 45 05 01 00 00", "02"},
                       {"03 10 45 06 06 00 00", "E1 E2"},
                       {"03 10 45 02 01 00 00", "09"}}),
              "34 12 02 E1 E2 09");
    EXPECT_EQ(Request(kC2, 0x70, {{"03 10 45 05 01 00 00", "07"}}), "-106");
    EXPECT_EQ(Request(kC2, 0x40), "-118");
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_UNSUPPORTED);

    // Reads of 16-byte blocks into the selected record.
    reader.Put("03 10 45 00 01 00 00", 0x31);
    reader.Put("03 10 45 12 02 00 00", "00 03");
    // Block 3 starts at read offset 48, and 32 reply bytes fill two 16-byte blocks.
    EXPECT_EQ(Send(kC2, 0x00, Counting(0x80, 32)), 0x00);
    const NLDM_TransponderRecord& card = reader.Transponder(0);
    EXPECT_EQ(HexText(card.Memory(NLDM_TransponderMemory::Read).data() + 48, 32), Spaced(Counting(0x80, 32)));
    EXPECT_EQ(card.fields.blockSizeInUse, 16);
    EXPECT_EQ(Send(kC2, 0x00, Counting(0x80, 31)), NLDM_ERR_NO_DATA);
    reader.Put("03 10 45 12 02 00 00", "01 FF");
    // From block 511, two blocks would end at 8208, past 8192.
    EXPECT_EQ(Send(kC2, 0x00, Counting(0x80, 32)), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(Send(kC2, 0x97, "A1 B1 B2"), 0x97);
    EXPECT_EQ(reader.Field("03 10 47 01 02 00 00"), "B1B2");
}

TEST_F(CardCommands, DesfireRequestsOfC3) {
    reader.Put("03 10 75 02 01 00 00", 0xE1);
    reader.Put("03 10 75 03 01 00 00", 0xE2);
    reader.Put("03 10 76 00 01 00 00", 0x03);  // X: bits 0 and 1
    reader.Put("03 10 76 01 01 00 00", 0x01);  // Y: bit 0
    reader.Put("03 10 76 02 01 00 00", 0xD0);  // Z
    reader.Put("03 10 76 05 02 00 00", "75 76");
    reader.Put("03 10 76 07 01 00 00", 0x02);
    reader.Put("03 10 76 08 16 00 00", "81 82");
    reader.Put("03 10 41 02 03 00 00", "42 43 44");
    reader.Put("03 10 76 03 01 00 00", 0x63);
    reader.Put("03 10 76 04 01 00 00", 0x64);
    reader.Put("03 10 78 00 20 00 00", "05 01 02 03 04 05 06");
    reader.Put("03 10 75 08 01 00 00", 0x02);
    reader.Put("03 10 75 09 16 00 00", "91 92 93");
    // With the flag at 01, every request starts with the prefix E1 E2. 0xFA sends the length 02
    // and only the first two of the three bytes 91 92 93.
    const std::pair<unsigned char, const char*> flagged[] = {
        {0x99, "E1 E2"},  // no row: the prefix alone
        {0x6C, "E1 E2 D0 BB CC"},
        {0xFA, "E1 E2 00 AA 00 00 00 02 91 92"},
    };
    for (const auto& [sub, request] : flagged) {
        reader.Put("03 10 75 01 01 00 00", 0x01);
        EXPECT_EQ(Request(kC3, sub), Spaced(request)) << int(sub);
        EXPECT_EQ(library.calls.back().rfind("0xC3(1,255," + std::to_string(sub) + ",1,[", 0), 0u);
    }
    reader.Put("03 10 75 01 01 00 00", 0x00);
    EXPECT_EQ(Request(kC3, 0x99), "");
    // Without the flag, 0xCA sends X, the three bytes, the two single values, the pair 75 76, the
    // length 02 and two bytes. Length 0x11 is refused.
    EXPECT_EQ(Request(kC3, 0xCA), "03 42 43 44 63 64 75 76 02 81 82");
    EXPECT_EQ(Request(kC3, 0xCA, {{"03 10 76 07 01 00 00", "11"}}), "-106");
    // 0xC0 sends Y, B, the pair, C and eight zero bytes.
    EXPECT_EQ(Request(kC3, 0xC0), "01 BB 75 76 CC 00 00 00 00 00 00 00 00");
    struct Selector {
        const char* k;
        const char* request;
    };
    // 0x5C with K 00 sends X, K and 00. With K 02 it sends the first five bytes of the 78 00
    // field, and K 03 is refused.
    for (const Selector& s :
         {Selector{"00", "03 00 00"}, Selector{"02", "03 02 05 01 02 03 04"}, Selector{"03", "-106"}}) {
        EXPECT_EQ(Request(kC3, 0x5C, {{"03 10 76 24 01 00 00", s.k}}), s.request) << s.k;
    }
    // With 0x15 as the first byte of that field, K 02 is refused too.
    reader.Put("03 10 78 00 20 00 00", "15");
    EXPECT_EQ(Request(kC3, 0x5C, {{"03 10 76 24 01 00 00", "02"}}), "-106");

    // Without a selected record nothing is built, whatever the sub-command.
    Select(false);
    // Each sub-command, even the one without a row, is refused with no selected record.
    for (unsigned char sub : {0x99, 0x6C, 0x5C}) {
        EXPECT_EQ(Request(kC3, sub), std::to_string(NLDM_ERR_NO_TABLE_DATA)) << int(sub);
    }
}

TEST_F(CardCommands, DesfireRepliesOfC3GoWholeIntoMemory10) {
    reader.Put("03 10 75 00 01 00 00", 0x6A);
    // The reply's length, 10, is kept in the count field, and its bytes go to memory 10 from
    // offset 4130.
    EXPECT_EQ(Send(kC3, 0x00, Counting(0x30, 10)), 0x00);
    EXPECT_EQ(reader.Field("03 10 129 00 02 00 00"), "000A");
    EXPECT_EQ(HexText(reader.Range(NLDM_MEM_TMP_PROTOCOL_DATA, 4130, 10).data(), 10), Spaced(Counting(0x30, 10)));

    // 2014 bytes reach the end of memory 10; one more is refused whole.
    EXPECT_EQ(Send(kC3, 0x00, Counting(0x01, 2014)), 0x00);
    EXPECT_EQ(reader.Field("03 10 129 00 02 00 00"), "07DE");
    EXPECT_EQ(reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 6143), static_cast<unsigned char>(2014));
    // The refused reply leaves the count and the first stored byte as they were: 0x01, not 0x02.
    EXPECT_EQ(Send(kC3, 0x00, Counting(0x02, 2015)), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.Field("03 10 129 00 02 00 00"), "07DE");
    EXPECT_EQ(reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 4130), 0x01);

    reader.Put("03 10 75 00 01 00 00", 0x6C);
    EXPECT_EQ(Send(kC3, 0x00, "01 00 00 00"), 0x00);
    // Here too four reply bytes are read low byte first.
    EXPECT_EQ(reader.Transponder(0).fields.customValue, 1u);
    reader.Put("03 10 75 00 01 00 00", 0x42);
    EXPECT_EQ(Send(kC3, 0x00), NLDM_ERR_UNSUPPORTED);
    // Under status 0x97 the bytes after the first go to this field.
    EXPECT_EQ(Send(kC3, 0x97, "A1 B1 B2"), 0x97);
    EXPECT_EQ(reader.Field("03 10 44 04 02 00 00"), "B1B2");
}

}  // namespace
