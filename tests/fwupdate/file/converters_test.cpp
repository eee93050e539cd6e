/*
 * Checks the conversion of Motorola S-record (S2, S3) and Intel HEX texts into binary images. The
 * item-level calls pick the item for a controller code, and optionally a bank, from the map and
 * replace its text with the image. The text-level calls fill an output vector, with a size bound
 * as their second argument. On every failure the call returns NLDM_FWUPD_ERR_FILE_CORRUPTION and
 * leaves both the item and the output as they were, and the tests check this by comparing against
 * copies.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_converters.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_records.h"
#include "tests/fwupdate/support/records_support.h"

namespace {

using fwtest::Bytes;
using fwtest::BytesOf;
using fwtest::IntelHexLine;
using fwtest::PatternBytes;
using fwtest::SRecordLine;

// Puts the text in as the item's data. bankNumberGiven is set only for a nonzero bank. The map can
// hold several items under one code (the S3 test adds two), so the new item is returned by
// reference through the emplace iterator.
NLDM_FwUpdItem& AddTextItem(NLDM_FwUpdItemMap& items, int code, const std::string& text, std::uint32_t bank = 0) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = static_cast<std::uint32_t>(code);
    item->bankNumber = bank;
    item->bankNumberGiven = bank != 0;
    item->data = BytesOf(text);
    item->dataSize = static_cast<std::uint32_t>(text.size());
    return *items.emplace(code, std::move(item))->second;
}

// Copies count bytes starting at from; callers keep from + count within the vector.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + count));
}

TEST(Converters, S2TwoRecordsBecomeTheirBytes) {
    const Bytes image = PatternBytes(32);
    NLDM_FwUpdItemMap items;
    // 32 bytes at 16 per record give two S2 records, at 0x10000 and 0x10010.
    auto& item = AddTextItem(items, NLDM_CTRL_RFC, fwtest::MakeSRecordText('2', image, 0x10000, 16, 16));
    ASSERT_EQ(ConvertItemS2Records(items, NLDM_CTRL_RFC, false, 0), 0);
    EXPECT_EQ(item.dataSize, 32u);
    // Only the first dataSize bytes are compared, because the data vector is checked only up to
    // the size the converter reports.
    EXPECT_EQ(Bytes(item.data.begin(), item.data.begin() + item.dataSize), image);
}

TEST(Converters, S2WordAddressesScaleByTwo) {
    // 32 data bytes per record, addresses 16 apart: two image bytes per address.
    const Bytes image = PatternBytes(96);
    std::vector<std::uint8_t> out;
    // Three records of 32 bytes at 0x2000, 0x2010 and 0x2020. As the expected size shows, the last
    // record ends at 0x2020 + 32 = 0x2040, and the span 0x40 doubled is 128 bytes. That is 96
    // image bytes plus 32 bytes of fill.
    ASSERT_EQ(ConvertS2Text(fwtest::MakeSRecordText('2', image, 0x2000, 32, 16), 10000, out), 0);
    ASSERT_EQ(out.size(), 128u);  // (highest end - lowest address) x 2
    EXPECT_EQ(Slice(out, 0, 96), image);
    // The part of the span with no data is filled with 0xFF.
    EXPECT_EQ(Slice(out, 96, 32), Bytes(32, 0xFF));
}

TEST(Converters, S3WithLfLinesAndBankChoice) {
    const Bytes first = PatternBytes(40, 1), second = PatternBytes(40, 2);
    NLDM_FwUpdItemMap items;
    // Two items under one code, banks 1 and 2, with LF line ends instead of CR LF.
    auto& one = AddTextItem(items, 0x60001, fwtest::MakeSRecordText('3', first, 0x8000000, 16, 16, "\n"), 1);
    auto& two = AddTextItem(items, 0x60001, fwtest::MakeSRecordText('3', second, 0x8000000, 16, 16, "\n"), 2);
    const Bytes oneText = one.data;
    // With the bank choice on, only the bank-2 item is converted, and the bank-1 item keeps its
    // text unchanged.
    ASSERT_EQ(ConvertItemS3Records(items, 0x60001, true, 2), 0);
    EXPECT_EQ(two.data, second);
    EXPECT_EQ(one.data, oneText);
    // A bank that no item has, or a code with no item at all, counts as a corrupt file.
    EXPECT_EQ(ConvertItemS3Records(items, 0x60001, true, 3), NLDM_FWUPD_ERR_FILE_CORRUPTION);
    EXPECT_EQ(ConvertItemS3Records(items, NLDM_CTRL_BL, false, 0), NLDM_FWUPD_ERR_FILE_CORRUPTION);
}

TEST(Converters, OneRecordAndOneByteImages) {
    std::vector<std::uint8_t> out;
    // The third argument is the number of address digits (6 for S2 and 8 for S3 in these tests).
    // One record with one byte gives exactly that byte, with no fill after it.
    ASSERT_EQ(ConvertS3Text(SRecordLine('3', 0x400, 8, {0x5A}) + "\n", 100, out), 0);
    EXPECT_EQ(out, Bytes{0x5A});
    // Type 0 is a data record and type 1 the end record. Data at 0x10 gives just the three bytes,
    // so the image starts at the lowest data address, not at 0.
    ASSERT_EQ(ConvertIntelHexText(IntelHexLine(0, 0x10, {1, 2, 3}) + "\n" + IntelHexLine(1, 0, {}), 100, out), 0);
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

TEST(Converters, IntelHexSegments) {
    const Bytes image = PatternBytes(40);
    std::vector<std::uint8_t> out;
    // Extended address 0, data from address 0: exactly the data.
    ASSERT_EQ(ConvertIntelHexText(fwtest::MakeIntelHexText(image, 0, 0), 10000, out), 0);
    EXPECT_EQ(out, image);
    // Data from 0x8000 after the extended address record.
    ASSERT_EQ(ConvertIntelHexText(fwtest::MakeIntelHexText(image, 1, 0x8000, "\n"), 10000, out), 0);
    EXPECT_EQ(out, image);
    // Two segments follow each other in the image.
    const std::string two = IntelHexLine(4, 0, {0, 0}) + "\n" + IntelHexLine(0, 0, Slice(image, 0, 16)) + "\n" +
                            IntelHexLine(4, 0, {0, 1}) + "\n" + IntelHexLine(0, 0, Slice(image, 16, 8)) + "\n" +
                            IntelHexLine(1, 0, {});
    ASSERT_EQ(ConvertIntelHexText(two, 10000, out), 0);
    EXPECT_EQ(out, Slice(image, 0, 24));
}

TEST(Converters, WrongChecksumLeavesItemUnchanged) {
    std::string text = fwtest::MakeSRecordText('2', PatternBytes(32), 0x10000, 16, 16);
    // Finds the start of the second S2 record by searching again after the first one.
    const std::size_t second = text.find("S2", text.find("S2") + 1);
    // After "S2", two count digits and six address digits, index 10 is the first data digit.
    // Changing it breaks that record's checksum.
    text[second + 10] = text[second + 10] == '0' ? '1' : '0';  // a data digit of the second record
    NLDM_FwUpdItemMap items;
    auto& item = AddTextItem(items, NLDM_CTRL_RFC, text);
    // A full copy, so the whole item, both data and size, can be compared after the failed
    // conversion.
    const NLDM_FwUpdItem before = item;
    EXPECT_EQ(ConvertItemS2Records(items, NLDM_CTRL_RFC, false, 0), NLDM_FWUPD_ERR_FILE_CORRUPTION);
    EXPECT_EQ(item, before);
}

struct Malformed {
    const char* name;
    char form;  // '2', '3' or 'H'
    std::string text;
};

TEST(Converters, MalformedTextIsRefused) {
    const Bytes sixteen = PatternBytes(16);
    // Two 16-byte S2 records with 6-digit addresses at 0x100 and 0x110, used as building blocks
    // for the cases below.
    const std::string s2a = SRecordLine('2', 0x100, 6, sixteen), s2b = SRecordLine('2', 0x110, 6, sixteen);
    const std::string end = IntelHexLine(1, 0, {});
    const std::vector<Malformed> cases = {
        {"S1 line in S2 text", '2', s2a + "\n" + SRecordLine('1', 0x110, 4, sixteen) + "\n"},
        {"S3 line in S2 text", '2', s2a + "\n" + SRecordLine('3', 0x110, 8, sixteen) + "\n"},
        {"S9 line in S3 text", '3', SRecordLine('3', 0, 8, sixteen) + "\n" + SRecordLine('9', 0, 4, {}) + "\n"},
        {"line without S", '2', s2a + "\n:00000001FF\n"},
        {"no data record", '2', SRecordLine('0', 0, 4, BytesOf("x")) + "\n"},
        {"two records at one address", '2', s2a + "\n" + s2a + "\n"},
        {"descending addresses", '2', s2b + "\n" + s2a + "\n"},
        {"record shorter than its count", '2', s2a.substr(0, s2a.size() - 4) + "\n"},
        {"count without data", '2', "S2040001FA\n"},
        {"line over the limit", '2', s2a + std::string(300, '0') + "\n"},
        {"image larger than the text", '2', s2a + "\n" + SRecordLine('2', 0x100000, 6, sixteen) + "\n"},
        {"HEX type 02", 'H', IntelHexLine(2, 0, {0x10, 0}) + "\n" + IntelHexLine(0, 0, sixteen) + "\n" + end},
        {"HEX line without colon", 'H', IntelHexLine(0, 0, sixteen) + "\nS00000\n" + end},
        {"HEX wrong checksum", 'H', IntelHexLine(0, 0, sixteen).substr(0, 41) + "00\n" + end},
        {"HEX data only before the image", 'H',
         IntelHexLine(0, 0x100, sixteen) + "\n" + IntelHexLine(4, 0, {0, 0}) + "\n" + IntelHexLine(0, 0, sixteen) +
             "\n" + end},
        {"HEX short line", 'H', ":0000\n"},
        {"HEX line over the limit", 'H', IntelHexLine(0, 0, sixteen) + std::string(300, 'F') + "\n" + end},
        {"HEX without data", 'H', end + "\n"},
    };
    for (const auto& c : cases) {
        // Pre-filled with 7 so that each case can show a refused text leaves the output untouched.
        std::vector<std::uint8_t> out{7};
        // The bound is the text's own length. In "image larger than the text", the record at
        // 0x100000 makes the span about a megabyte, against a text of under a hundred characters.
        const int rc = c.form == '2'   ? ConvertS2Text(c.text, c.text.size(), out)
                       : c.form == '3' ? ConvertS3Text(c.text, c.text.size(), out)
                                       : ConvertIntelHexText(c.text, c.text.size(), out);
        EXPECT_EQ(rc, NLDM_FWUPD_ERR_FILE_CORRUPTION) << c.name;
        EXPECT_EQ(out, Bytes{7}) << c.name;
    }
}

TEST(Converters, HexDigitsAndRecordDecoders) {
    // Upper and lower case digits are both taken. A non-hex digit, or fewer digits than asked for,
    // gives 0.
    EXPECT_EQ(HexDigitsToInt("1aF0", 4), 0x1AF0u);
    EXPECT_EQ(HexDigitsToInt("1G", 2), 0u);
    EXPECT_EQ(HexDigitsToInt("1", 2), 0u);
    std::uint8_t out[4] = {};
    // The count must equal the record's data length: 2 decodes the bytes into out, and 3 is
    // refused.
    EXPECT_TRUE(DecodeIntelHexRecord(IntelHexLine(0, 0x1234, {9, 8}), 2, out));
    EXPECT_EQ(out[1], 8);
    EXPECT_FALSE(DecodeIntelHexRecord(IntelHexLine(0, 0x1234, {9, 8}), 3, out));
    EXPECT_TRUE(DecodeS3Record(SRecordLine('3', 0x12345678, 8, {1, 2, 3}), 3, out));
    EXPECT_FALSE(DecodeS2Record("S2", 1, out));
}

}  // namespace
