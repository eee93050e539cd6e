// The dispatcher rows that fill the record tables (0x21, 0x22, 0x68) against
// a recording stand-in of the host-protocol library.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/records/nldm_record_tables.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::FakeHostProtocol;
using readertest::FakePortLibraries;
using readertest::Hex;
using readertest::TestReader;

constexpr int kBr = NLDM_TABLE_BUFFERED_READ;

class DispatchRecords : public ::testing::Test {
protected:
    FakeHostProtocol library;
    // Declared after library and before reader, so it is built once library exists and destroyed
    // before library is, since members are built in declaration order.
    nldm::ScopedHostProtocol useLibrary{library};
    FakePortLibraries ports;
    TestReader reader;

    // A nonzero GetData result fails the test without stopping it and puts the access constant in
    // the message.
    std::string Field(const char* accessConstant) {
        std::string hex;
        EXPECT_EQ(reader.GetData(accessConstant, hex), 0) << accessConstant;
        return hex;
    }
    // A 0x21 reply: flags 0x01 (identification), count sets of a type and 8
    // serial bytes each, serial byte 0 the set's number.
    static Bytes Reply21(int count) {
        // Each set takes 9 bytes, so Reply21(3) is 2 + 27 = 29 bytes and Reply21(5) is 47.
        Bytes reply = {0x01, static_cast<unsigned char>(count)};
        for (int i = 0; i < count; ++i) {
            reply.push_back(0x03);
            reply.push_back(static_cast<unsigned char>(i));
            reply.insert(reply.end(), 7, 0xEE);
        }
        return reply;
    }
};

TEST_F(DispatchRecords, MoreDataSetsThanRecordsKeepThoseFilled) {
    // With three records and five data sets, the dispatcher fills the three and keeps them, yet
    // reports NLDM_ERR_ARRAY_BOUNDARY as both result and last error.
    ASSERT_EQ(reader.SetTableSize(kBr, 3), 0);
    // The value 5 set here appears as the third argument of the library call checked below.
    ASSERT_GE(reader.SetData("03 10 02 00 01 00 00", static_cast<unsigned char>(5)), 0);
    library.Reply(0x00, Reply21(5));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_BUFFER_21), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(library.calls.back(), "0x21_ReadBuffer(1,255,5,out,out,out,0)");
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetTableLength(kBr), 3);
    // The two fields read back equal the reply's first byte 0x01 and its count 5.
    EXPECT_EQ(Field("03 10 02 01 01 00 00"), "01");
    EXPECT_EQ(Field("03 10 02 02 01 00 00"), "05");
    std::string snr;
    // Record 2 holds the third set, whose serial is its number 02 followed by the seven 0xEE
    // bytes.
    ASSERT_EQ(reader.GetTableData(2, kBr, NLDM_TDATA_SNR, &snr), 0);
    EXPECT_EQ(snr, "02EEEEEEEEEEEEEE");

    // Status 0x94 comes back as the result, yet its three sets still fill the table.
    library.Reply(0x94, Reply21(3));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_BUFFER_21), 0x94);
    EXPECT_EQ(reader.GetTableLength(kBr), 3);
    // A reply that holds fewer data sets than its count says.
    Bytes cut = Reply21(3);
    // Dropping the last byte leaves the third set one byte short of its 9. Only the two complete
    // sets are kept, and the call fails.
    cut.resize(cut.size() - 1);
    library.Reply(0x00, cut);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_BUFFER_21), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.GetTableLength(kBr), 2);
}

TEST_F(DispatchRecords, StatusesAndCountsThatFillNothing) {
    struct Case {
        const char* what;
        int status;
        Bytes reply;
        bool records;
        int expected;
    };
    // The last two cases start with two valid records, so a length of 0 afterwards shows the
    // dispatcher dropped them though nothing was filled. Status 0x92 fills nothing even though its
    // reply carries a set, unlike 0x94.
    const Case cases[] = {
        {"no data sets", 0x00, Hex("01 00"), false, 0x00},
        {"a table without records", 0x00, Reply21(1), false, NLDM_ERR_NO_TABLE_SIZE},
        {"a status without data", 0x92, Reply21(1), true, 0x92},
        {"a library error", -4003, {}, true, -4003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new reader per case keeps records and lengths from leaking between cases. The library
        // is shared, and each case sets its own reply.
        TestReader fresh;
        if (c.records) {
            ASSERT_EQ(fresh.SetTableSize(kBr, 2), 0);
            fresh.SetBufferedReadLength(2);
        }
        library.Reply(c.status, c.reply);
        EXPECT_EQ(fresh.SendProtocol(NLDM_CMD_READ_BUFFER_21), c.expected);
        EXPECT_EQ(fresh.GetTableLength(kBr), 0);
    }
}

TEST_F(DispatchRecords, ReadBuffer22KeepsBothFlagBytes) {
    ASSERT_EQ(reader.SetTableSize(kBr, 2), 0);
    // The text 0102 reaches the library call below as 258.
    ASSERT_GE(reader.SetData("03 10 18 00 02 00 00", std::string("0102")), 0);
    // Flags 0x81 0x20 (identification, direction), one data set.
    library.Reply(0x00, Hex("81 20 00 01  00 07 0E 02 A1 A2 09"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_BUFFER_22), 0x00);
    EXPECT_EQ(library.calls.back(), "0x22_ReadBuffer(1,255,258,out,out,out,0)");
    // Both flag bytes are stored apart, and the count here is two bytes, read back as 0001.
    EXPECT_EQ(Field("03 10 18 02 01 00 00"), "81");
    EXPECT_EQ(Field("03 10 18 03 01 00 00"), "20");
    EXPECT_EQ(Field("03 10 18 05 02 00 00"), "0001");
    // The set's last byte, 0x09, is kept as direction because the second flags byte has the 0x20
    // bit.
    EXPECT_EQ(reader.Buffered(0).fields.direction, 0x09);
    // Without bit 7 the second flags byte is stored as 0.
    library.Reply(0x00, Hex("01 00 01  00 06 0E 02 B1 B2"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_BUFFER_22), 0x00);
    EXPECT_EQ(Field("03 10 18 03 01 00 00"), "00");
    // The second reply replaces the first set instead of adding to it.
    EXPECT_EQ(reader.GetTableLength(kBr), 1);
}

TEST_F(DispatchRecords, ChannelAnalysisByMode) {
    // Mode 0x04 and the text 0203 reach the library as 4 and 515.
    ASSERT_GE(reader.SetData("03 10 19 00 01 00 00", static_cast<unsigned char>(0x04)), 0);
    ASSERT_GE(reader.SetData("03 10 19 04 02 00 00", std::string("0203")), 0);
    // Two 4-byte entries follow a two-byte count. Status 0x94 still fills the table, and entry 1's
    // value 0x0304 is built from its first two bytes.
    library.Reply(0x94, Hex("00 02  01 02 0A 0B  03 04 0C 0D"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_CHANNEL_ANALYZE), 0x94);
    EXPECT_EQ(library.calls.back(), "0x68_ChannelAnalyze(1,255,4,0,0,0,515,out)");
    EXPECT_EQ(reader.GetTableSize(NLDM_TABLE_CHANNEL_ANALYSIS), 2);
    std::uint32_t value = 0;
    ASSERT_EQ(reader.GetTableData(1, NLDM_TABLE_CHANNEL_ANALYSIS, NLDM_CA_ENTRY_VALUE, &value), 0);
    EXPECT_EQ(value, 0x0304u);
    // A count beyond the values delivered.
    library.Reply(0x00, Hex("00 03  01 02 0A 0B"));
    // The count 3 promises an entry the reply lacks, so the call fails and the two earlier entries
    // stay.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_CHANNEL_ANALYZE), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(reader.GetTableSize(NLDM_TABLE_CHANNEL_ANALYSIS), 2);

    // The parser refuses mode 0x02 with NLDM_ERR_PARAMETER, as the record-table tests also show. A
    // status of 0x01 with no data is returned as is, and neither reply touches the stored entries.
    ASSERT_GE(reader.SetData("03 10 19 00 01 00 00", static_cast<unsigned char>(0x02)), 0);
    library.Reply(0x00, Hex("00"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_CHANNEL_ANALYZE), NLDM_ERR_PARAMETER);
    library.Reply(0x01);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_CHANNEL_ANALYZE), 0x01);
    EXPECT_EQ(reader.GetTableSize(NLDM_TABLE_CHANNEL_ANALYSIS), 2);
}

}  // namespace
