// Decoding data sets of read-buffer replies (0x21, 0x22) and input replies
// (0x74) into buffered-read records.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "reader/records/nldm_buffered_read_record.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::Hex;

// The serial number is copied for its reported length only, so stale bytes past SnrLength never
// reach a comparison.
Bytes Snr(const NLDM_BufferedReadRecord& r) { return Bytes(r.fields.snr, r.fields.snr + r.SnrLength()); }

// One decode case: the command byte, two flag bytes as hex, the data set, the expected result, the
// read position after the call, and an optional check of the decoded fields.
struct Case {
    const char* what;
    unsigned char cmd;
    const char* flags;
    const char* data;
    int expected;
    int pos;  // after the call
    std::function<void(const NLDM_BufferedReadRecord&)> check = nullptr;
};

// 0x22 data sets begin with a two-byte record length that counts the whole set; 0x21 sets carry
// none, and their length is the sum of the parts that the flags name.
TEST(DataSetDecode, LayoutsByCommandAndFlags) {
    const Case cases[] = {
        {"0x21: identification, blocks, time, date, antenna", 0x21, "73 00",
         "03 01 02 03 04 05 06 07 08  01 02 A1 A2 A3 A4 B1 B2 B3 B4  10 20 30 40  15 0C 1F 17 3B  02", 0, 29,
         [](const NLDM_BufferedReadRecord& r) {
             // Trace of the 29 bytes: type 03, eight serial bytes, first block 1 and count 2,
             // eight block bytes, four time bytes, five date bytes and antenna 02.
             EXPECT_EQ(r.fields.transponderType, 0x03);
             EXPECT_EQ(Snr(r), Hex("01 02 03 04 05 06 07 08"));
             // The blocks are stored at their block offset: first block 1 with 4-byte blocks
             // begins at data byte 4.
             EXPECT_EQ(Bytes(r.data.begin() + 4, r.data.begin() + 12), Hex("A1 A2 A3 A4 B1 B2 B3 B4"));
             EXPECT_EQ(r.fields.firstBlock, 1);
             EXPECT_EQ(r.fields.blockCount, 2u);
             EXPECT_EQ(Bytes(r.fields.date, r.fields.date + 5), Hex("15 0C 1F 17 3B"));
             EXPECT_EQ(r.fields.antennaNumber, 2);
             EXPECT_TRUE(r.fields.isSnr && r.fields.isDataBlocks && r.fields.isTime && r.fields.isDate &&
                         r.fields.isAntennaNumber);
         }},
        {"0x21: blocks beyond the 1024-byte window", 0x21, "02 00", "FF 02 00 00 00 00 00 00 00 00",
         NLDM_ERR_ARRAY_BOUNDARY, 0},
        {"0x21: cut short", 0x21, "01 00", "03 01 02 03", NLDM_ERR_ARRAY_BOUNDARY, 0},
        // Record length 20, known parts 12 bytes: the rest is skipped.
        {"0x22: record length skips unknown parts", 0x22, "01 00",
         "00 14 0E 08 11 22 33 44 55 66 77 88 EE EE EE EE EE EE EE EE", 0, 20,
         [](const NLDM_BufferedReadRecord& r) { EXPECT_EQ(Snr(r), Hex("11 22 33 44 55 66 77 88")); }},
        {"0x22: a shorter record length never moves back", 0x22, "01 00", "00 05 0E 08 11 22 33 44 55 66 77 88", 0, 12},
        {"0x22: a record length beyond the data", 0x22, "01 00", "00 28 0E 08 11 22 33 44 55 66 77 88",
         NLDM_ERR_ARRAY_BOUNDARY, 0},
        {"0x22: ISO 15693 with 4 extra bytes takes the place of the extension block", 0x22, "81 04",
         "00 11 03 DD 0C A1 D1 E1 E2 01 02 03 04 05 06 07 08", 0, 17,
         [](const NLDM_BufferedReadRecord& r) {
             // Length byte 0C is 12: four extra bytes and then the eight serial bytes.
             EXPECT_EQ(Bytes(r.fields.extraIdd, r.fields.extraIdd + 4), Hex("A1 D1 E1 E2"));
             EXPECT_EQ(Snr(r), Hex("01 02 03 04 05 06 07 08"));
             EXPECT_EQ(r.fields.typeInfo, 0xDD);
             EXPECT_TRUE(r.fields.isExtraIdd);
             EXPECT_FALSE(r.fields.isExtension);
         }},
        {"0x22: ISO 15693 without extra bytes reads the extension block", 0x22, "81 04",
         "00 11 03 DD 08 01 02 03 04 05 06 07 08 7E 02 C1 C2", 0, 17,
         [](const NLDM_BufferedReadRecord& r) {
             // Length byte 08 leaves no extra bytes, so the extension byte 7E and its two-byte
             // block C1 C2 follow the serial number, 17 bytes in all.
             EXPECT_FALSE(r.fields.isExtraIdd);
             EXPECT_TRUE(r.fields.isExtension);
             EXPECT_EQ(r.fields.extensionByte, 0x7E);
             EXPECT_EQ(Bytes(r.fields.extension, r.fields.extension + r.fields.extensionLength), Hex("C1 C2"));
         }},
        {"0x22: UHF, L 14, protocol control 0x30, IDD type 1", 0x22, "01 00",
         "00 13 84 01 0E 30 00 35 00 00 01 00 00 00 20 00 00 00 03", 0, 19,
         [](const NLDM_BufferedReadRecord& r) {
             // Length 0E is 14; the two protocol-control bytes 30 00 come out of it, so 12 serial
             // bytes remain.
             EXPECT_EQ(r.SnrLength(), 12);
             EXPECT_EQ(r.fields.snr[0], 0x35);
             EXPECT_EQ(Bytes(r.fields.pc, r.fields.pc + 2), Hex("30 00"));
             EXPECT_TRUE(r.fields.isEpc);
             EXPECT_EQ(r.fields.epcType, 0);
             char epc[28];
             // The formatted EPC has 27 characters, so the 28-byte buffer leaves room for exactly
             // the terminator.
             EXPECT_EQ(r.GetEpc(epc, sizeof(epc)), 0);
             EXPECT_STREQ(epc, "35.0000010.000002.000000003");
         }},
        {"0x22: UHF, IDD type 2: the TID head follows the EPC", 0x22, "01 00",
         "00 17 84 02 12 30 00 E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB 71 72 73 74", 0, 23,
         [](const NLDM_BufferedReadRecord& r) {
             // Length 0x12 leaves 16 bytes after the protocol-control word; the last four, 71 72
             // 73 74, are the TID head, stored with each pair of bytes swapped.
             EXPECT_EQ(r.SnrLength(), 16);
             EXPECT_EQ(Bytes(r.fields.tidHead, r.fields.tidHead + 4), Hex("72 71 74 73"));
             EXPECT_FALSE(r.fields.isEpc);
         }},
        {"0x22: UHF length below the protocol-control word", 0x22, "01 00", "00 08 84 01 01 30 00 35",
         NLDM_ERR_ARRAY_BOUNDARY, 0},
        {"0x22: serial number above 96 bytes", 0x22, "01 00", "00 06 0E 61 00 00", NLDM_ERR_ARRAY_BOUNDARY, 0},
        {"0x22: vendor type without identification bytes", 0x22, "01 00", "00 03 90", 0, 3,
         [](const NLDM_BufferedReadRecord& r) { EXPECT_FALSE(r.fields.isSnr); }},
        {"0x22: input, MAC, antenna list, direction", 0x22, "80 33",
         "00 17 05 06 00 1A 2B 3C 4D 5E 02 01 C8 01 02 00 00 00 02 B4 03 04 00 00 00 01", 0, 26,
         [](const NLDM_BufferedReadRecord& r) {
             // The 26 bytes are: input 05, state 06, six MAC bytes, antenna count 02, two
             // seven-byte entries (number, signal, two-byte value, three zero bytes) and direction
             // 01. Record length 0x17 = 23 is shorter than that, so the position stays at 26.
             EXPECT_EQ(r.fields.input, 0x05);
             EXPECT_EQ(r.fields.state, 0x06);
             EXPECT_EQ(r.fields.antennaCount, 2);
             EXPECT_EQ(r.fields.antennas[1].signal, 0xB4);
             EXPECT_EQ(r.fields.antennas[1].value, 0x0304);
             EXPECT_EQ(r.fields.direction, 0x01);
             EXPECT_TRUE(r.fields.isMac && r.fields.isAntennaList && r.fields.isDirection);
         }},
        {"0x22: antenna list of 33", 0x22, "80 10", "00 03 21", NLDM_ERR_ARRAY_BOUNDARY, 0},
        {"0x74: the input byte alone", 0x74, "80 01", "5A", 0, 1,
         [](const NLDM_BufferedReadRecord& r) {
             // With the input flag, 0x74 takes the single input byte and stops.
             EXPECT_EQ(r.fields.input, 0x5A);
             EXPECT_TRUE(r.fields.isInputState);
         }},
        {"0x74: without the input flag like 0x21, but no identification or block count", 0x74, "23 00",
         "10 20 30 40 07", 0, 4,
         [](const NLDM_BufferedReadRecord& r) {
             // Only the four time bytes are taken, so 07 is left unread, even though isDataBlocks
             // is set.
             EXPECT_TRUE(r.fields.isDataBlocks);
             EXPECT_FALSE(r.fields.isSnr);
             EXPECT_EQ(r.fields.time[3], 0x40);
         }},
    };
    // Each case starts from a reset record and a copy of its fields, so a refused case can be
    // checked for leaving nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NLDM_BufferedReadRecord record;
        record.Init(0, nullptr);
        record.ResetDefault();
        const NLDM_BufferedReadFields before = record.fields;
        const Bytes flags = Hex(c.flags);
        const Bytes data = Hex(c.data);
        int pos = 0;
        EXPECT_EQ(record.ParseDataSet(c.cmd, data.data(), static_cast<int>(data.size()), flags.data(), &pos),
                  c.expected);
        EXPECT_EQ(pos, c.pos);
        // On failure the fields must match the earlier copy bit for bit and all 1024 data bytes
        // must stay zero, so parts are decoded in full before anything is stored.
        if (c.expected != 0) {
            // Nothing of a refused data set is stored.
            EXPECT_EQ(std::memcmp(&record.fields, &before, sizeof(before)), 0);
            EXPECT_EQ(record.data, Bytes(1024, 0));
        }
        if (c.check) c.check(record);
    }
}

TEST(DataSetDecode, UnknownCommandAndIdentificationParts) {
    NLDM_BufferedReadRecord record;
    record.Init(0, nullptr);
    record.ResetDefault();
    const Bytes flags = Hex("01 00");
    const Bytes data = Hex("03 01 02 03 04 05 06 07 08");
    int pos = 0;
    // 0x23 is no known data-set command.
    EXPECT_EQ(record.ParseDataSet(0x23, data.data(), 9, flags.data(), &pos), NLDM_ERR_UNKNOWN_COMMAND);
    // The identification part alone takes the type and eight serial bytes, ending at 9; a second
    // call from 9 on the same 9 bytes runs past the end.
    EXPECT_EQ(record.ParseIdd_0x21(data.data(), 9, &pos), 0);
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(record.ParseIdd_0x21(data.data(), 9, &pos), NLDM_ERR_ARRAY_BOUNDARY);
    pos = 0;
    const Bytes iso = Hex("03 DD 0A A1 D1 01 02 03 04 05 06 07 08");
    const Bytes second = Hex("80 04");
    // Only the second flag byte is passed, and no record length precedes the data: length 0A is
    // 10, of which two are extra bytes A1 D1 and eight are serial bytes, ending at 3 + 10 = 13.
    EXPECT_EQ(record.ParseIdd_0x22(second.data(), iso.data(), static_cast<int>(iso.size()), &pos), 0);
    EXPECT_EQ(pos, 13);
    EXPECT_EQ(record.fields.extraIdd[1], 0xD1);
}

}  // namespace
