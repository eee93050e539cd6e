// The transponder record: block transfer with reversed bytes, and inventory
// records in the standard and the extended layout.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "datamodel/base/nldm_errors.h"
#include "reader/records/nldm_transponder_record.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::Hex;
using readertest::TestReader;
using Memory = NLDM_TransponderMemory;

// Passed unchanged to TestReader::SetData with true by the extended-layout test before it parses;
// the standard-layout test never sets it.
constexpr char kExtendedLayoutBit[] = "03 10 08 01 01 04 01";

// Only the first SnrLength() bytes of the snr array are copied, so whatever lies past that length
// never enters a comparison.
Bytes Snr(const NLDM_TransponderRecord& r) { return Bytes(r.fields.snr, r.fields.snr + r.SnrLength()); }
// Copies count bytes from offset pos of the chosen memory; nothing here checks the range, so
// callers keep pos + count inside that memory.
Bytes At(const NLDM_TransponderRecord& r, Memory m, int pos, int count) {
    const auto& memory = r.Memory(m);
    return Bytes(memory.begin() + pos, memory.begin() + pos + count);
}

// Each test gets its own reader and a record bound to it by Init with index 0, then reset, so
// memories and fields start at their defaults.
class TransponderRecord : public ::testing::Test {
protected:
    TestReader reader;
    NLDM_TransponderRecord record;
    void SetUp() override {
        record.Init(0, &reader);
        record.ResetDefault();
    }
};

// Bank 3, block 2 is byte offset 2 * 4 = 8 of the Write memory, where the block is planted; sub
// 0x24 writes it reversed at out[2..5] and moves pos from 2 to 6. Sub 0xA1 with block 3 appends
// cfgWrite bytes 12 to 15 at pos 6 in stored order.
TEST_F(TransponderRecord, BlocksGoToTheRequestReversed) {
    const Bytes block = Hex("11 22 33 44");
    std::copy(block.begin(), block.end(), record.Memory(Memory::Write).begin() + 8);
    std::copy(block.begin(), block.end(), record.fields.cfgWrite + 12);
    unsigned char out[12] = {};
    int pos = 2;
    ASSERT_EQ(record.GetRequestData(0x24, out, sizeof(out), &pos, 3, 2), 0);
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(Bytes(out + 2, out + 6), Hex("44 33 22 11"));
    ASSERT_EQ(record.GetRequestData(0xA1, out, sizeof(out), &pos, 0, 3), 0);
    EXPECT_EQ(Bytes(out + 6, out + 10), block);

    struct Case {
        unsigned char sub;
        unsigned bank, block;
        int pos;
        int expected;
    };
    // Bank 4 fails as a parameter error rather than a boundary error, block 4 is refused for 0xA1,
    // and sub 0x99 is unknown.
    const Case refused[] = {
        {0x24, 4, 0, 0, NLDM_ERR_PARAMETER},
        {0x24, 1, 64, 0, NLDM_ERR_ARRAY_BOUNDARY},  // bank memories hold 64 blocks of 4 bytes
        {0x24, 3, 2048, 0, NLDM_ERR_ARRAY_BOUNDARY},
        {0xA1, 0, 4, 0, NLDM_ERR_ARRAY_BOUNDARY},
        {0x24, 3, 0, 10, NLDM_ERR_SENDBUFFER_OVERFLOW},  // 2 bytes of room left
        {0x99, 3, 0, 0, NLDM_ERR_UNKNOWN_COMMAND},
    };
    // Every refused call must leave the position at its starting value.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.expected);
        int at = c.pos;
        EXPECT_EQ(record.GetRequestData(c.sub, out, sizeof(out), &at, c.bank, c.block), c.expected);
        EXPECT_EQ(at, c.pos);
    }
}

// For sub 0x23 the reply is one status byte, then four reversed data bytes. A5 goes to StatusList
// at block index 2, 44 33 22 11 goes to Read bytes 8 to 11 as 11 22 33 44, and pos moves from 0 to
// 5. Sub 0xA0 then stores the next four bytes, 5A 01 02 03, in cfgRead block 1 unreversed and with
// no status byte.
TEST_F(TransponderRecord, ReadBlocksComeFromTheReplyReversed) {
    const Bytes reply = Hex("A5 44 33 22 11 5A 01 02 03 04");
    int pos = 0;
    ASSERT_EQ(record.SetReplyData(0x23, reply.data(), 10, &pos, 3, 2), 0);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(At(record, Memory::Read, 8, 4), Hex("11 22 33 44"));
    EXPECT_EQ(record.Memory(Memory::StatusList)[2], 0xA5);
    ASSERT_EQ(record.SetReplyData(0xA0, reply.data(), 10, &pos, 0, 1), 0);
    EXPECT_EQ(Bytes(record.fields.cfgRead + 4, record.fields.cfgRead + 8), Hex("5A 01 02 03"));

    // Data that end too early store nothing.
    pos = 6;
    // From pos 6 only four bytes remain, one short of a status byte plus a block, so not even
    // block 5's status byte is written.
    EXPECT_EQ(record.SetReplyData(0x23, reply.data(), 10, &pos, 3, 5), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(record.Memory(Memory::StatusList)[5], 0x00);
    // A block beyond the bank's memory: its status byte is stored all the same.
    pos = 0;
    // Block 100 is past bank 1's 64 blocks, yet StatusList index 100 still receives A5.
    EXPECT_EQ(record.SetReplyData(0x23, reply.data(), 10, &pos, 1, 100), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(record.Memory(Memory::StatusList)[100], 0xA5);
    EXPECT_EQ(record.SetReplyData(0x23, reply.data(), 10, &pos, 7, 0), NLDM_ERR_PARAMETER);
}

// Each case parses one hex record from position 0 and checks the result and the end position. A
// failing parse must leave every byte of fields as ResetDefault set it.
TEST_F(TransponderRecord, StandardInventoryLayouts) {
    struct Case {
        const char* what;
        const char* data;
        int expected;
        int pos;
        std::function<void(const NLDM_TransponderRecord&)> check = nullptr;
    };
    const Case cases[] = {
        {"ISO 14443-A, 7-byte UID", "04 00 99 01 02 03 04 05 06 07", 0, 10,
         [](const NLDM_TransponderRecord& r) {
             // The SNR reads 00 followed by the seven UID bytes, eight in all, and 99 lands in
             // optInfo.
             EXPECT_EQ(Snr(r), Hex("00 01 02 03 04 05 06 07"));
             EXPECT_EQ(r.fields.optInfo, 0x99);
         }},
        {"ISO 14443-A, 10-byte UID", "04 04 00 01 02 03 04 05 06 07 08 09 0A", 0, 13,
         [](const NLDM_TransponderRecord& r) { EXPECT_EQ(Snr(r), Hex("01 02 03 04 05 06 07 08 09 0A")); }},
        {"a type without identification bytes", "02 FF FF", 0, 1},
        {"ISO 15693", "03 DD E0 04 01 02 03 04 05 06", 0, 10,
         [](const NLDM_TransponderRecord& r) { EXPECT_EQ(r.fields.typeInfo, 0xDD); }},
        {"Jewel", "08 AA BB 01 02 03 04 05 06", 0, 9,
         [](const NLDM_TransponderRecord& r) { EXPECT_EQ(Snr(r), Hex("00 00 01 02 03 04 05 06")); }},
        {"FeliCa with its marker", "0D 10 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10", 0, 18,
         [](const NLDM_TransponderRecord& r) { EXPECT_EQ(r.SnrLength(), 8); }},
        {"FeliCa without it", "0D 05", 0, 1},
        {"type 0x10", "10 01 02 03 04 05 06 07 08 AA 7E 02 E1 E2", 0, 14,
         [](const NLDM_TransponderRecord& r) {
             // The count byte 02 after 7E takes E1 and E2 as the extension, and the record ends at
             // byte 14.
             EXPECT_EQ(r.fields.extensionCount, 2);
             EXPECT_EQ(r.fields.extension[1], 0xE2);
         }},
        // An extension above 33 bytes is passed over whole; the first 33 stay.
        {"type 0x10 with 34 extension bytes",
         "10 01 02 03 04 05 06 07 08 AA 7E 22 E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF F0 F1 F2 F3 F4 F5 F6 F7 "
         "F8 F9 FA FB FC FD FE FF 00 01 02 03 04",
         0, 46,
         [](const NLDM_TransponderRecord& r) {
             // Count 0x22 is 34. E0 to FF are 32 bytes and 00 is the 33rd, kept at index 32, while
             // 01 is passed over. 12 header bytes plus 34 put pos at 46, so 02 03 04 stay unread.
             EXPECT_EQ(r.fields.extensionCount, 33);
             EXPECT_EQ(r.fields.extension[32], 0x00);
         }},
        {"type 0x11", "11 AA 7E 05 E1 01 02 03 04 05 06 07 08", 0, 13,
         [](const NLDM_TransponderRecord& r) { EXPECT_EQ(r.fields.extension[0], 0xE1); }},
        {"generic tag", "7F 42 03 01 02 03", 0, 6,
         [](const NLDM_TransponderRecord& r) {
             EXPECT_EQ(r.fields.genericTagByte, 0x42);
             EXPECT_EQ(Snr(r), Hex("01 02 03"));
         }},
        // Protocol control 0x32: extended word, e = 12 - 2 = 10.
        {"UHF, EPC and TID with the extended word", "84 02 12 32 00 0F 0F E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 71 72 73 74", 0,
         21,
         [](const NLDM_TransponderRecord& r) {
             // Ten EPC bytes and four TID bytes make the 14-byte SNR. The TID also reaches
             // Bank2Read with each byte pair swapped: 71 72 73 74 becomes 72 71 74 73.
             EXPECT_EQ(r.SnrLength(), 14);
             EXPECT_EQ(Bytes(r.fields.xpc, r.fields.xpc + 2), Hex("0F 0F"));
             EXPECT_EQ(At(r, Memory::Bank2Read, 0, 4), Hex("72 71 74 73"));
         }},
        {"barcode", "C2 00 05 41 42 43 44 45", 0, 8,
         [](const NLDM_TransponderRecord& r) { EXPECT_EQ(At(r, Memory::Read, 0, 5), Hex("41 42 43 44 45")); }},
        {"barcode longer than 8192 bytes", "C2 20 01", NLDM_ERR_ARRAY_BOUNDARY, 0},
        {"serial number above 96 bytes", "0C 61", NLDM_ERR_ARRAY_BOUNDARY, 0},
        {"cut short", "03 DD E0 04 01", NLDM_ERR_ARRAY_BOUNDARY, 0},
    };
    // Reset per case, because the fixture resets only once per test and a successful parse changes
    // fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.ResetDefault();
        const NLDM_TransponderFields before = record.fields;
        const Bytes data = Hex(c.data);
        int pos = 0;
        EXPECT_EQ(record.ParseInventoryRecord(data.data(), static_cast<int>(data.size()), &pos), c.expected);
        EXPECT_EQ(pos, c.pos);
        if (c.expected != 0) {
            EXPECT_EQ(std::memcmp(&record.fields, &before, sizeof(before)), 0);
        }
        if (c.check) c.check(record);
    }
}

// With the extended layout set, sub 0x01 parses the record. A1 A2 are the SNR, 02 counts two
// seven-byte antenna entries, and pos reaches the end of all 21 bytes.
TEST_F(TransponderRecord, ExtendedInventoryLayoutWithAntennas) {
    ASSERT_GE(reader.SetData(kExtendedLayoutBit, true), 0);
    // Identification and two antenna entries.
    const Bytes full = Hex("11 03 DD 02 A1 A2  02  01 10 C8 7F 00 00 00  02 20 B4 40 00 00 00");
    int pos = 0;
    ASSERT_EQ(record.SetReplyData(0x01, full.data(), static_cast<int>(full.size()), &pos, 3, 0), 0);
    EXPECT_EQ(pos, static_cast<int>(full.size()));
    EXPECT_EQ(Snr(record), Hex("A1 A2"));
    EXPECT_EQ(record.fields.antennaCount, 2);
    EXPECT_EQ(record.fields.antennas[1].signal, 0xB4);
    EXPECT_EQ(record.fields.antennas[1].value, 0x4040);
    EXPECT_TRUE(record.fields.isSnr && record.fields.isAntennaList);

    // Antenna data alone: one entry without a count, and no serial number.
    record.ResetDefault();
    // With 10 in place of 11, the record carries one antenna entry with no count byte and no SNR,
    // so antennaCount is 1 and isSnr stays false.
    const Bytes antenna = Hex("10 03 30 99 05 00 00 00");
    pos = 0;
    ASSERT_EQ(record.SetReplyData(0x01, antenna.data(), static_cast<int>(antenna.size()), &pos, 3, 0), 0);
    EXPECT_EQ(record.fields.antennaCount, 1);
    EXPECT_EQ(record.fields.antennas[0].valueByte, 0x30);
    EXPECT_FALSE(record.fields.isSnr);

    // A three-byte record that ends before its content is a boundary error and leaves pos at 0.
    const Bytes nine = Hex("11 02 09");
    pos = 0;
    EXPECT_EQ(record.ParseInventoryRecord(nine.data(), 3, &pos), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(pos, 0);
}

}  // namespace
