// Decoding reader-information and diagnostic replies into their records, with
// byte fixtures; the peripheral devices that mode 0x61 lists.
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::FakeHostProtocol;
using readertest::TestReader;

// 30 bytes of mode data: first, first + 1, ...
Bytes ModeData(std::uint8_t first) {
    Bytes data(30);
    for (int i = 0; i < 30; ++i) data[i] = static_cast<std::uint8_t>(first + i);
    return data;
}

// Mode 0x00 data naming a reader type (byte 4 low, byte 14 high).
Bytes RfcFirmware(unsigned int type, std::uint8_t first = 0x10) {
    Bytes data = ModeData(first);
    data[4] = static_cast<std::uint8_t>(type & 0xFF);
    data[14] = static_cast<std::uint8_t>(type >> 8);
    return data;
}

// A mode 0xFF reply: count, then mode byte and 30 bytes per entry.
Bytes AllModes(const std::vector<std::pair<std::uint8_t, Bytes>>& entries) {
    Bytes reply{static_cast<std::uint8_t>(entries.size())};
    for (const auto& [mode, data] : entries) {
        reply.push_back(mode);
        reply.insert(reply.end(), data.begin(), data.begin() + 30);
    }
    return reply;
}

class ReaderRecords : public ::testing::Test {
protected:
    FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    TestReader reader;

    const unsigned char* Info() { return reader.GetReaderInfoRecord().data; }
    int Parse(std::uint8_t mode, const Bytes& reply) { return reader.Parse_0x66_Reply(mode, reply.data()); }
};

TEST_F(ReaderRecords, EachModeLandsInItsSection) {
    // mode, first position, bytes stored from mode-data byte `from`, valid
    // flag; shared bytes (page count, LAN and WLAN status) separately.
    const struct {
        std::uint8_t mode;
        int pos, count, from, flag;
        int sharedPos, sharedCount;
    } sections[] = {
        {0x01, 20, 7, 0, 415, 0, 0},     {0x02, 27, 4, 0, 416, 0, 0},     {0x04, 37, 11, 0, 418, 0, 0},
        {0x05, 48, 2, 0, 419, 0, 0},     {0x06, 50, 8, 0, 420, 0, 0},     {0x07, 58, 7, 0, 421, 0, 0},
        {0x08, 65, 14, 0, 422, 0, 0},    {0x09, 79, 14, 0, 423, 0, 0},    {0x0A, 93, 3, 0, 424, 0, 0},
        {0x0B, 96, 30, 0, 425, 0, 0},    {0x10, 126, 11, 0, 426, 0, 0},   {0x11, 137, 5, 0, 427, 0, 0},
        {0x12, 142, 8, 0, 428, 0, 0},    {0x15, 150, 4, 0, 429, 0, 0},    {0x16, 154, 2, 0, 430, 0, 0},
        {0x40, 158, 18, 2, 431, 156, 2}, {0x41, 176, 18, 2, 432, 156, 2}, {0x50, 195, 7, 1, 433, 194, 1},
        {0x51, 202, 20, 1, 434, 194, 1}, {0x52, 222, 20, 1, 435, 194, 1}, {0x53, 242, 20, 1, 436, 194, 1},
        {0x54, 263, 6, 1, 437, 262, 1},  {0x55, 269, 20, 1, 438, 262, 1}, {0x56, 289, 20, 1, 439, 262, 1},
        {0x57, 309, 20, 1, 440, 262, 1}, {0x58, 329, 7, 0, 441, 0, 0},    {0x60, 341, 3, 0, 442, 0, 0},
        {0x80, 365, 18, 0, 444, 0, 0},   {0x81, 383, 30, 0, 445, 0, 0},
    };
    for (const auto& s : sections) {
        SCOPED_TRACE(static_cast<int>(s.mode));
        TestReader fresh;
        const Bytes data = ModeData(0x20);
        ASSERT_EQ(fresh.Parse_0x66_Reply(s.mode, data.data()), 0);
        std::vector<int> expected(NLDM_RDINFO_RECORD_SIZE, 0);
        for (int pos = 65; pos <= 78; ++pos) expected[pos] = 0xFF;
        for (int i = 0; i < s.sharedCount; ++i) expected[s.sharedPos + i] = data[i];
        for (int i = 0; i < s.count; ++i) expected[s.pos + i] = data[s.from + i];
        expected[s.flag] = 1;
        if (s.mode == 0x10) expected[NLDM_RDINFO_POS_HARDWARE_FLAG] = 1;
        const unsigned char* record = fresh.GetReaderInfoRecord().data;
        for (int pos = 0; pos < NLDM_RDINFO_RECORD_SIZE; ++pos) EXPECT_EQ(record[pos], expected[pos]) << pos;
        EXPECT_TRUE(fresh.GetReaderInfoRecord().IsValid(s.mode));
    }
}

TEST_F(ReaderRecords, ModesZeroAndOneShareTwoBytesLastDecodedWins) {
    const Bytes rfc = RfcFirmware(94, 0x40);
    const Bytes acc = ModeData(0x90);
    ASSERT_EQ(Parse(0xFF, AllModes({{0x00, rfc}, {0x01, acc}})), 0);
    EXPECT_EQ(Info()[19], rfc[19]);
    EXPECT_EQ(Info()[20], acc[0]);
    EXPECT_EQ(Info()[21], acc[1]);
    EXPECT_EQ(Info()[26], acc[6]);
    // A single mode 0x00 afterwards puts its own bytes back and keeps 0x01.
    ASSERT_EQ(Parse(0x00, rfc), 0);
    EXPECT_EQ(Info()[20], rfc[20]);
    EXPECT_EQ(Info()[21], rfc[21]);
    EXPECT_EQ(Info()[22], acc[2]);
    EXPECT_EQ(Info()[415], 1);
}

TEST_F(ReaderRecords, RfcFirmwareSetsTypeAndTemporaryMemory) {
    const Bytes rfc = RfcFirmware(303);
    ASSERT_EQ(Parse(0x00, rfc), 0);
    EXPECT_EQ(reader.GetReaderType(), 303u);
    EXPECT_STREQ(reader.GetReaderName(), "VX W740-1");
    EXPECT_EQ(reader.GetReaderInfoRecord().GetReaderType(), 303u);
    EXPECT_EQ(Info()[NLDM_RDINFO_POS_INFO_READ], 1);
    EXPECT_EQ(Info()[414], 1);
    // All 22 bytes from "03 10 05 00 16 00 00" on (memory 10, position 160).
    EXPECT_EQ(reader.Range(NLDM_MEM_TMP_PROTOCOL_DATA, 160, 22), Bytes(rfc.begin(), rfc.begin() + 22));
    EXPECT_EQ(reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 182), 0);
}

TEST_F(ReaderRecords, AllModesReplyClearsWhatItDoesNotCarry) {
    ASSERT_EQ(Parse(0x09, ModeData(0x30)), 0);
    ASSERT_EQ(Parse(0x08, ModeData(0x01)), 0);  // overwrites the 0xFF preset
    EXPECT_EQ(Info()[65], 0x01);
    ASSERT_EQ(Parse(0x12, ModeData(0x50)), 0);  // a single mode keeps the others
    EXPECT_EQ(Info()[79], 0x30);
    EXPECT_EQ(Info()[423], 1);

    ASSERT_EQ(Parse(0xFF, AllModes({{0x12, ModeData(0x60)}})), 0);
    EXPECT_EQ(Info()[79], 0);
    EXPECT_EQ(Info()[423], 0);
    EXPECT_EQ(Info()[65], 0xFF);  // the preset is back
    EXPECT_EQ(Info()[422], 0);
    EXPECT_EQ(Info()[142], 0x60);
}

TEST_F(ReaderRecords, FpgaSectionSwitchesToTheBaseType) {
    // 303 has no hardware flag of its own, but after mode 0x03 the entries
    // are decoded for its base type 47, which has.
    ASSERT_EQ(Parse(0xFF, AllModes({{0x00, RfcFirmware(303)}, {0x03, ModeData(0x70)}, {0x10, ModeData(0x80)}})), 0);
    EXPECT_EQ(Info()[NLDM_RDINFO_POS_HARDWARE_FLAG], 1);
    EXPECT_EQ(Info()[31], 0x70);
    EXPECT_EQ(Info()[34], 0x73);
    EXPECT_EQ(Info()[35], 0);  // base type 47 keeps 4 bytes
    EXPECT_EQ(Info()[417], 1);

    TestReader other;
    other.UseReaderType(303);
    ASSERT_EQ(other.Parse_0x66_Reply(0x10, ModeData(0x80).data()), 0);
    EXPECT_EQ(other.GetReaderInfoRecord().data[NLDM_RDINFO_POS_HARDWARE_FLAG], 0);
    EXPECT_EQ(other.GetReaderInfoRecord().data[426], 1);

    const struct {
        unsigned int type;
        int stored;
    } fpga[] = {{351, 0}, {607, 0}, {863, 0}, {11, 0}, {94, 4}, {654, 4}, {82, 6}, {120, 6}};
    for (const auto& c : fpga) {
        TestReader typed;
        typed.UseReaderType(c.type);
        ASSERT_EQ(typed.Parse_0x66_Reply(0x03, ModeData(0x70).data()), 0);
        const unsigned char* record = typed.GetReaderInfoRecord().data;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(record[31 + i], i < c.stored ? 0x70 + i : 0) << c.type;
        EXPECT_EQ(record[417], c.stored ? 1 : 0) << c.type;
    }
}

TEST_F(ReaderRecords, UnknownTypeStopsTheDecoding) {
    const Bytes rfc = RfcFirmware(47);
    EXPECT_EQ(Parse(0xFF, AllModes({{0x12, ModeData(0x50)}, {0x00, rfc}, {0x09, ModeData(0x30)}})),
              NLDM_ERR_UNKNOWN_READER_TYPE);
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_UNKNOWN_READER_TYPE);
    EXPECT_EQ(Info()[414], 1);  // mode 0x00 is stored
    EXPECT_EQ(Info()[4], 47);
    EXPECT_EQ(Info()[NLDM_RDINFO_POS_INFO_READ], 0);
    EXPECT_EQ(Info()[428], 1);  // what came before stays
    EXPECT_EQ(Info()[423], 0);  // what came after is not decoded
    EXPECT_EQ(Info()[79], 0);
}

TEST_F(ReaderRecords, PeripheralListClampedToTheSection) {
    // A 30-byte entry can list 14 devices, and a count byte can claim 255:
    // at most 10 pairs are kept and nothing after the section is touched.
    for (std::uint8_t count : {std::uint8_t{14}, std::uint8_t{255}}) {
        SCOPED_TRACE(count);
        TestReader fresh;
        Bytes list(30);
        list[0] = count;
        for (int i = 0; i < 14; ++i) {
            list[1 + 2 * i] = 2;                                    // external I/O
            list[2 + 2 * i] = static_cast<std::uint8_t>(0x20 + i);  // bus address
        }
        list[29] = 0xEE;
        ASSERT_EQ(fresh.Parse_0x66_Reply(0x61, list.data()), 0);
        const unsigned char* record = fresh.GetReaderInfoRecord().data;
        EXPECT_EQ(record[344], 10);
        EXPECT_EQ(record[364], 0x29);
        for (int pos = 365; pos < NLDM_RDINFO_RECORD_SIZE; ++pos) {
            EXPECT_EQ(record[pos], pos == 443 ? 1 : 0) << pos;
        }
        for (unsigned char byte : fresh.GetReaderDiagRecord().data) EXPECT_EQ(byte, 0);
        EXPECT_EQ(fresh.GetPeripheralDevices().size(), 10u);
        EXPECT_EQ(fresh.GetPeripheralDevices().count(0x2A), 0u);
    }
}

TEST_F(ReaderRecords, PeripheralDevicesFollowTheList) {
    auto list = [](std::initializer_list<std::uint8_t> pairs) {
        Bytes data(30);
        data[0] = static_cast<std::uint8_t>(pairs.size() / 2);
        std::copy(pairs.begin(), pairs.end(), data.begin() + 1);
        return data;
    };
    ASSERT_EQ(Parse(0x61, list({2, 0x20, 3, 0x21, 9, 0x22})), 0);
    const auto& devices = reader.GetPeripheralDevices();
    ASSERT_EQ(devices.size(), 2u);  // type 9 has no class
    EXPECT_NE(dynamic_cast<NldmArlExternalIO*>(devices.at(0x20).get()), nullptr);
    EXPECT_NE(dynamic_cast<NldmArlLedController*>(devices.at(0x21).get()), nullptr);
    EXPECT_EQ(devices.at(0x21)->GetTargetKind(), 0x0E);
    EXPECT_EQ(devices.at(0x21)->GetProtocol(), 2);
    // Each device has its own library handle in the advanced frame.
    EXPECT_EQ(devices.at(0x20)->GetReaderHandle(), library.newReaderResult);
    EXPECT_EQ(library.params["FRAMESUPPORT"], "Advanced");
    NldmArlPeripheralDevice* kept = devices.at(0x20).get();

    ASSERT_EQ(Parse(0x61, list({2, 0x20, 1, 0x21})), 0);
    EXPECT_EQ(devices.at(0x20).get(), kept);  // same type, same object
    EXPECT_NE(dynamic_cast<NldmArlPeopleCounter*>(devices.at(0x21).get()), nullptr);
    EXPECT_EQ(library.deletedReaders, 1);

    ASSERT_EQ(Parse(0x61, list({4, 0x30})), 0);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices.at(0x30)->GetTargetKind(), 0x0F);
    EXPECT_EQ(devices.at(0x30)->GetProtocol(), 1);

    // A list with count 0 in an all-modes reply leaves the devices alone.
    ASSERT_EQ(Parse(0xFF, AllModes({{0x61, Bytes(30, 0)}})), 0);
    EXPECT_EQ(devices.size(), 1u);
    EXPECT_EQ(Info()[443], 0);
    // Stored directly (as a caller's own copy does), an empty list empties
    // the map and counts as valid.
    reader.StorePeripheralList(Bytes(30, 0).data());
    EXPECT_TRUE(devices.empty());
    EXPECT_EQ(Info()[443], 1);
}

TEST_F(ReaderRecords, RecordAccessors) {
    NLDM_ReaderInfoRecord& record = reader.GetReaderInfoRecord();
    EXPECT_EQ(record.GetReaderType(), 0u);
    EXPECT_EQ(record.GetDeviceID(), 0u);
    EXPECT_EQ(record.GetReaderID(), "");
    Bytes id = ModeData(0x41);  // "ABCD..." and no zero byte: cut at 30
    ASSERT_EQ(Parse(0x81, id), 0);
    EXPECT_EQ(record.GetReaderID(), std::string(id.begin(), id.end()));
    id[5] = 0;
    ASSERT_EQ(Parse(0x81, id), 0);
    EXPECT_EQ(record.GetReaderID(), "ABCDE");
    Bytes deviceId(30);
    deviceId[0] = 0x12;
    deviceId[1] = 0x34;
    deviceId[2] = 0x56;
    deviceId[3] = 0x78;
    ASSERT_EQ(Parse(0x80, deviceId), 0);
    EXPECT_EQ(record.GetDeviceID(), 0x12345678u);
}

TEST_F(ReaderRecords, DiagnosticSections) {
    NLDM_ReaderDiagRecord record{};
    ASSERT_EQ(reader.Parse_0x6E_Reply(0xFF, AllModes({{0x21, ModeData(0x07)}}).data(), &record), 0);
    for (int pos = 0; pos < NLDM_RDDIAG_RECORD_SIZE; ++pos) {
        const int expected = pos == 129 ? 0x07 : pos == 130 || pos == 142 ? 1 : 0;
        EXPECT_EQ(record.data[pos], expected) << pos;
    }
    // Mode 0x05 keeps 12 bytes for the reader type 94, 3 for the others; a
    // single mode keeps what was there.
    for (unsigned int type : {94u, 11u}) {
        reader.UseReaderType(type);
        ASSERT_EQ(reader.Parse_0x6E_Reply(0x05, ModeData(0x50).data(), &record), 0);
        const int stored = type == 94 ? 12 : 3;
        EXPECT_EQ(record.data[16 + stored - 1], 0x50 + stored - 1) << type;
        EXPECT_EQ(record.data[129], 0x07);
        EXPECT_EQ(record.data[135], 1);
        if (type == 94) std::fill(record.data + 16, record.data + 28, 0);
        else EXPECT_EQ(record.data[19], 0);
    }
    ASSERT_EQ(reader.Parse_0x6E_Reply(0x03, ModeData(0x90).data(), &record), 0);
    EXPECT_EQ(record.data[5], 0);
    EXPECT_EQ(record.data[6], 0x90);
    EXPECT_EQ(record.data[13], 0x97);
    EXPECT_EQ(record.data[14], 0);
}

}  // namespace
