// The report over a reader object: the null reader, the modes that append
// nothing, the order and separators of the all-sections report with its LAN
// and WLAN groups, the two sources of a section's data, and reader data at
// every maximum.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_memory.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/report/nldm_report_reader_info.h"
#include "reader/report/nldm_report_sections.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::FakeHostProtocol;
using readertest::TestReader;
using Report = NldmArlReport_ReaderInfo;

class ReaderInfoReport : public ::testing::Test {
protected:
    FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    TestReader reader;
    Report report{&reader};

    NLDM_ReaderInfoRecord& Record() { return reader.GetReaderInfoRecord(); }
    void SetValid(unsigned char mode) { Record().data[NLDM_FindReaderInfoSection(mode)->validFlag] = 1; }
    std::string Build(unsigned char mode) {
        std::string out;
        EXPECT_EQ(report.BuildReport(mode, out), 0);
        return out;
    }
    // One section of the record as its operation appends it.
    std::string Piece(void (Report::*operation)(std::string&, bool)) {
        std::string out;
        (report.*operation)(out, false);
        return out;
    }
    // The section text of reply bytes for this reader, as the pure section
    // function gives it.
    std::string TextOf(unsigned char mode, const Bytes& bytes, bool fromTemporaryMemory) {
        NldmReportFacts facts;
        facts.record = &Record();
        facts.recordType = Record().GetReaderType();
        facts.readerType = reader.GetReaderType();
        facts.baseType = NLDM_ARLReader::GetBaseReaderType(facts.readerType);
        facts.readerName = reader.GetReaderName();
        std::string out;
        NldmAppendReaderInfoSection(mode, NldmSectionData(bytes.data(), static_cast<int>(bytes.size())), facts,
                                    fromTemporaryMemory, out);
        return out;
    }
};

TEST(ReaderInfoReportNull, EveryModeFails) {
    Report report(nullptr);
    for (int mode = 0; mode <= 0xFF; ++mode) {
        std::string out = "kept";
        EXPECT_EQ(report.BuildReport(static_cast<unsigned char>(mode), out), NLDM_ERR_NULL_POINTER) << mode;
        EXPECT_EQ(out, "kept");
    }
}

TEST_F(ReaderInfoReport, NothingAppendedWithoutAValidSection) {
    // Modes outside the table, a known mode whose flag is clear, and the
    // all-sections report of an empty record.
    SetValid(0x12);
    for (unsigned char mode : {0x13, 0x42, 0xFE, 0x10, 0x81}) {
        std::string out = "kept";
        EXPECT_EQ(report.BuildReport(mode, out), 0);
        EXPECT_EQ(out, "kept") << int(mode);
    }
    Record().data[NLDM_FindReaderInfoSection(0x12)->validFlag] = 0;
    EXPECT_EQ(Build(0xFF), "");
}

TEST_F(ReaderInfoReport, AppendsWithoutClearing) {
    SetValid(0x16);
    std::string out = "head\n";
    ASSERT_EQ(report.BuildReport(0xFF, out), 0);
    ASSERT_EQ(report.BuildReport(0xFF, out), 0);
    const std::string idt = "Firmware Version of IDT-Stack:\r\n\tSoftware Revision:.....00.00\r\n";
    EXPECT_EQ(out, "head\n\n" + idt + "\n" + idt);
}

TEST_F(ReaderInfoReport, LaterSectionsFollowABareLineFeed) {
    SetValid(0x01);
    SetValid(0x10);
    EXPECT_EQ(Build(0xFF),
              "\nFirmware Version of Application Communication Controller:\r\n"
              "\tSoftware Revision:.....00.00.00\r\n\tHardware Type:.........00 (0x00)\r\n"
              "\nHardware Information:\r\n\t0x0000 - 0x0000 - 0x0000\r\n");
}

TEST_F(ReaderInfoReport, OrderOfSectionsAndGroups) {
    for (unsigned char mode : {0x81, 0x58, 0x57, 0x53, 0x50, 0x41, 0x05, 0x00}) SetValid(mode);
    Record().data[NLDM_RDINFO_POS_LAN_STATUS] = 0x02;
    Record().data[NLDM_RDINFO_POS_WLAN_STATUS] = 0x02;
    const std::string expected = Piece(&Report::Add_0x00_Report) + "\n" + Piece(&Report::Add_0x05_Report) + "\n" +
                                 Piece(&Report::Add_0x41_Report) + "\nLAN-Information\n" +
                                 Piece(&Report::Add_0x50_Report) + Piece(&Report::Add_0x53_Report) +
                                 "\nWLAN-Information\n" + Piece(&Report::Add_0x57_Report) + "\n" +
                                 Piece(&Report::Add_0x58_Report) + "\n" + Piece(&Report::Add_0x81_Report);
    EXPECT_EQ(Build(0xFF), expected);
    EXPECT_EQ(expected.substr(0, 12), "Firmware Ver");
}

TEST_F(ReaderInfoReport, NetworkGroupsAndTheChannelTest) {
    const struct {
        unsigned char lanStatus, wlanStatus;
        std::vector<unsigned char> modes;
        std::string expected;
    } cases[] = {
        {0x0A, 0, {0x50, 0x51}, "\nLAN-Information\n\tLAN disabled\r\n"},
        {0x02,
         0,
         {0x50, 0x51},
         "\nLAN-Information\n\tMAC-Address:...........00:00:00:00:00:00\r\n"
         "\tIPv4-Address:..........0.0.0.0\r\n"},
        // An existing IPv6 channel that is disabled hides the addresses.
        {0x07, 0, {0x51, 0x52}, "\nLAN-Information\n"},
        // The disabled bit of a channel that does not exist hides nothing.
        {0x06, 0, {0x51}, "\nLAN-Information\n\tIPv4-Address:..........0.0.0.0\r\n"},
        {0, 0x05, {0x54, 0x55, 0x56, 0x57}, "\nWLAN-Information\n\tWLAN disabled\r\n"},
        {0, 0x01, {0x56}, "\nWLAN-Information\n\tIPv6-Netmask:..........0000:0000:0000:0000:0000:0000:0000:0000\r\n"},
    };
    for (const auto& c : cases) {
        Record().Clear();
        for (unsigned char mode : c.modes) SetValid(mode);
        Record().data[NLDM_RDINFO_POS_LAN_STATUS] = c.lanStatus;
        Record().data[NLDM_RDINFO_POS_WLAN_STATUS] = c.wlanStatus;
        EXPECT_EQ(Build(0xFF), c.expected) << int(c.lanStatus) << " " << int(c.wlanStatus);
    }
}

// Every single-mode section reads the reply of the last single-mode command
// 0x66 from temporary memory, where the dispatcher left it; the record's
// section (emptied here) is not read.
TEST_F(ReaderInfoReport, SingleModeReadsTheLastReply) {
    for (const NLDM_RecordSection& section : NLDM_RDINFO_SECTIONS) {
        const unsigned char mode = section.mode;
        if (mode == NLDM_RDINFO_READER_ID) continue;
        SCOPED_TRACE(static_cast<int>(mode));
        Bytes reply(30);
        for (int i = 0; i < 30; ++i) reply[i] = static_cast<unsigned char>(0x21 + 3 * i);
        if (mode == NLDM_RDINFO_RFC_FIRMWARE) {
            reply[4] = 91;  // a reader type the reader object knows
            reply[14] = 0;
        }
        library.Reply(0x00, reply);
        ASSERT_GE(reader.SetData(NLDM_FIELD_READER_INFO_MODE, mode), 0);
        ASSERT_EQ(reader.SendProtocol(NLDM_CMD_READER_INFO), 0x00);

        // Only temporary memory holds the reply from here on.
        unsigned char* record = Record().data;
        std::memset(record + section.pos, 0, static_cast<std::size_t>(section.length));
        if (section.sharedLength)
            std::memset(record + section.sharedPos, 0, static_cast<std::size_t>(section.sharedLength));
        record[section.validFlag] = 1;
        if (mode == NLDM_RDINFO_RFC_FIRMWARE) {
            record[4] = 91;  // keeps the record's reader type
            // Mode 0x00 reads its fields from block 5, not from the reply
            // field of the other modes.
            ASSERT_GE(reader.SetData(NLDM_FIELD_READER_INFO_DATA, Bytes(31, 0).data(), 31), 0);
        }

        const std::string fromReply = TextOf(mode, reply, true);
        EXPECT_NE(fromReply, TextOf(mode, Bytes(30, 0), true));
        EXPECT_EQ(Build(mode), fromReply);
    }
}

TEST_F(ReaderInfoReport, RecordSourceKeepsTheSharedBytesInFront) {
    // Page count and LAN status lie apart from the sections in the record.
    SetValid(0x41);
    Record().data[NLDM_RDINFO_POS_PAGE_COUNT + 1] = 16;
    Record().data[176] = 0xAB;
    Record().data[177] = 0xCD;
    EXPECT_EQ(Piece(&Report::Add_0x41_Report),
              "Configuration Information for write\r\n\tCFG Pages:.............16\r\n"
              "\tCFG write permission:..ABCD\r\n");
    Record().data[NLDM_RDINFO_POS_WLAN_STATUS] = 0x02;
    for (int i = 0; i < 4; ++i) Record().data[309 + i] = static_cast<unsigned char>(10 + i);
    EXPECT_EQ(Piece(&Report::Add_0x57_Report), "\tIPv4-Gateway:..........10.11.12.13\r\n");
}

TEST_F(ReaderInfoReport, ReaderIdAlwaysFromTheRecord) {
    ASSERT_GE(reader.SetData(NLDM_FIELD_READER_INFO_DATA, Bytes(31, 'T').data(), 31), 0);
    SetValid(0x81);
    std::memcpy(Record().data + 383, "DOCK-3", 6);
    const std::string expected = "User configurable Identifier\r\n\tReader-ID...............DOCK-3\r\n";
    EXPECT_EQ(Build(0x81), expected);
    EXPECT_EQ(Piece(&Report::Add_0x81_Report), expected);

    // The reader's text reaches the log without the escape sequences in it.
    std::memcpy(Record().data + 383,
                "\x1B[2J\x1B]0;x\x07\x9B"
                "1m",
                14);
    EXPECT_EQ(Build(0x81), "User configurable Identifier\r\n\tReader-ID...............?[2J?]0;x??1m\r\n");
}

// Every byte of the record and of temporary memory at 0xFF: counts and
// lengths above the record's room print what the record holds, for every
// reader type that a section tests.
TEST_F(ReaderInfoReport, ReaderDataAtEveryMaximum) {
    std::memset(Record().data, 0xFF, sizeof(Record().data));
    // Blocks 5 (mode 0x00) and 20 (the other modes) of temporary memory.
    constexpr int kTemporaryBytes = 1024;
    ASSERT_GE(reader.SetData(0, Bytes(kTemporaryBytes, 0xFF).data(), kTemporaryBytes, NLDM_MEM_TMP_PROTOCOL_DATA), 0);
    for (unsigned int type :
         {0u, 43u, 44u, 50u, 62u, 64u, 80u, 82u, 85u, 86u, 91u, 94u, 116u, 120u, 140u, 142u, 351u, 396u, 0xFFFFu}) {
        SCOPED_TRACE(type);
        reader.UseReaderType(type);
        const std::string all = Build(0xFF);
        EXPECT_NE(all.find("\tNumber of Devices:.....10\r\n"), std::string::npos);
        EXPECT_EQ(all.find("11. Device"), std::string::npos);
        EXPECT_NE(all.find("\tCFG read permission:..." + std::string(36, 'F') + "\r\n"), std::string::npos);
        EXPECT_NE(all.find("\tCFG write permission:.." + std::string(36, 'F') + "\r\n"), std::string::npos);
        EXPECT_NE(all.find("\tReader-ID..............." + std::string(30, '\xFF') + "\r\n"), std::string::npos);
        EXPECT_EQ(all.find('\0'), std::string::npos);
        for (const NLDM_RecordSection& section : NLDM_RDINFO_SECTIONS) {
            const std::string single = Build(section.mode);
            EXPECT_EQ(single.find('\0'), std::string::npos) << int(section.mode);
        }
        const std::string pages = Build(0x40);
        EXPECT_NE(pages.find("\tCFG Pages:.............65535\r\n\tCFG read permission:..." + std::string(36, 'F')),
                  std::string::npos);
        EXPECT_NE(Build(0x61).find("\tNumber of Devices:.....10\r\n"), std::string::npos);
    }
}

}  // namespace
