// Namespace tables: what setting a reader type leaves in the table, the part
// operations, the insert rule, and the form of every constant of every table.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "datamodel/nldm_errors.h"
#include "nstables/nldm_namespace_fill.h"
#include "reader/nldm_arl_reader.h"
#include "reader/nldm_host_protocol.h"
#include "reader/nldm_protocol_fields.h"

namespace {

using Table = std::map<std::string, std::string>;

// Takes the "ReaderType" parameter that every type setting writes.
class QuietLibrary : public nldm::HostProtocolLibrary {
public:
    int NLARL_SetReaderPara(int, const char*, const char*) override { return 0; }
};

class Reader : public NLDM_ARLReader {
public:
    Table& Names() { return m_namespaceTable; }
    using NLDM_ARLReader::GetBlockSize;
};

class NamespaceTables : public ::testing::Test {
protected:
    QuietLibrary library;
    nldm::ScopedHostProtocol useLibrary{library};
    Reader reader;

    const Table& After(unsigned int type) {
        EXPECT_EQ(reader.SetReaderType(type), 0) << type;
        return reader.GetNamespaceTable();
    }
};

// Seven fields of decimal digits split by single blanks, each written as
// "%02d" writes it: two digits, three for 100 and more.
bool WrittenAsSevenFields(const std::string& text, int field[7]) {
    std::size_t pos = 0;
    for (int i = 0; i < 7; ++i) {
        const std::size_t end = i < 6 ? text.find(' ', pos) : text.size();
        if (end == std::string::npos) return false;
        const std::string digits = text.substr(pos, end - pos);
        if (digits.size() < 2 || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos ||
            (digits.size() == 3 && digits[0] == '0')) {
            return false;
        }
        field[i] = std::stoi(digits);
        pos = end + 1;
    }
    return true;
}

// The reader types whose tables are generated, with their entry counts.
const struct {
    unsigned int type;
    std::size_t entries;
} kTypes[] = {
    {80, 80},   {81, 80},   {120, 80},  {86, 48},   {116, 137}, {82, 103},  {83, 103},  {85, 101},  {89, 42},
    {111, 61},  {84, 104},  {113, 40},  {115, 12},  {114, 147}, {100, 185}, {101, 139}, {863, 151}, {131, 111},
    {130, 111}, {654, 153}, {398, 33},  {396, 112}, {140, 213}, {652, 213}, {50, 113},  {51, 113},  {52, 113},
    {91, 238},  {94, 309},
};

TEST_F(NamespaceTables, EachTypeGetsItsEntries) {
    reader.Names()["Left.Over"] = "03 03 00 00 01 00 00";
    for (const auto& t : kTypes) {
        EXPECT_EQ(After(t.type).size(), t.entries) << t.type;
        EXPECT_EQ(reader.GetNamespaceTable().count("Left.Over"), 0u) << t.type;
    }
}

TEST_F(NamespaceTables, TypesSharingATableGetTheSamePairs) {
    const std::initializer_list<unsigned int> groups[] = {{80, 81, 120}, {82, 83}, {140, 652}, {50, 51, 52}};
    for (const auto& group : groups) {
        const Table first = After(*group.begin());
        for (unsigned int type : group) EXPECT_EQ(After(type), first) << type;
    }
    // The W935 variant of type 94 changes the model name only.
    const Table plain = After(94);
    reader.SetData(NLDM_FIELD_SOFT_VERSION_HW_TYPE, static_cast<unsigned char>(0x01));
    EXPECT_EQ(After(94), plain);
    EXPECT_STREQ(reader.GetReaderName(), "VX ARL.W935");
}

TEST_F(NamespaceTables, TypeSwitches) {
    // Another table replaces the whole table.
    After(86);
    ASSERT_EQ(reader.GetNamespaceTable().count("DigitalIO.Signaler.LED.Red.OfflineState"), 1u);
    EXPECT_EQ(After(116).size(), 137u);
    EXPECT_EQ(reader.GetNamespaceTable().count("DigitalIO.Signaler.LED.Red.OfflineState"), 0u);
    // A type without a table keeps it; the same type twice gives the same pairs.
    const Table t86 = After(86);
    EXPECT_EQ(After(20), t86);
    EXPECT_EQ(After(86), t86);
    // VX QDS.C2 empties it; an unknown type leaves it and fails.
    EXPECT_TRUE(After(121).empty());
    After(86);
    EXPECT_EQ(reader.SetReaderType(999), NLDM_ERR_UNKNOWN_READER_TYPE);
    EXPECT_EQ(reader.GetNamespaceTable(), t86);
}

TEST_F(NamespaceTables, PartOperationsOnlyAdd) {
    reader.Names()["Kept.Name"] = "03 03 00 00 01 00 00";
    reader.InitNamespaceTable_GWS35_Part1();
    EXPECT_EQ(reader.GetNamespaceTable().size(), 151u);
    EXPECT_EQ(reader.GetNamespaceTable().rbegin()->first, "OperatingMode.NotificationMode.InputMessage");
    reader.InitNamespaceTable_GWS35_Part2();
    EXPECT_EQ(reader.GetNamespaceTable().size(), 186u);

    reader.Names().clear();
    reader.InitNamespaceTable_GWS_X52_Part2();
    ASSERT_EQ(reader.GetNamespaceTable().size(), 1u);
    EXPECT_EQ(reader.GetNamespaceTable().begin()->first, "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Negation");
    // The W930's last nine pairs end with the same name: it keeps its entry.
    reader.InitNamespaceTable_ARL_W930_Part3();
    EXPECT_EQ(reader.GetNamespaceTable().size(), 9u);
    reader.InitNamespaceTable_ARL_W930_Part3();
    EXPECT_EQ(reader.GetNamespaceTable().size(), 9u);
}

TEST(NamespaceInsert, FirstValueWinsAndPartsCut) {
    Table table{{"B.Name", "first"}};
    const nldm::NamespacePair pairs[] = {{"A.Name", "a"}, {"B.Name", "second"}, {"C.Name", "c"}};
    nldm::InsertNamespacePairs(table, pairs);
    EXPECT_EQ(table, (Table{{"A.Name", "a"}, {"B.Name", "first"}, {"C.Name", "c"}}));

    // 301 pairs: parts of 150, 150 and 1; a part past the end adds nothing.
    std::vector<std::string> names;
    for (int i = 0; i < 301; ++i) names.push_back("Name.N" + std::to_string(1000 + i));
    std::vector<nldm::NamespacePair> many;
    for (const auto& n : names) many.push_back({n.c_str(), "03 03 00 00 01 00 00"});
    const struct {
        int part;
        std::size_t size;
    } cases[] = {{1, 150}, {2, 150}, {3, 1}, {4, 0}, {0, 0}};
    for (const auto& c : cases) {
        Table t;
        nldm::InsertNamespacePart(t, many, c.part);
        EXPECT_EQ(t.size(), c.size) << c.part;
        if (c.size) {
            EXPECT_EQ(t.begin()->first, names[static_cast<std::size_t>(c.part - 1) * 150]) << c.part;
        }
    }
}

// Every constant: seven fields, family and memory 3, a byte among the data
// bytes of the type's blocks, no bit number without bits, and a bit field
// inside one byte, but for the 14-bit settling times of type 130.
TEST_F(NamespaceTables, EveryConstantAddressesDataBytes) {
    for (const auto& t : kTypes) {
        const Table table = After(t.type);
        const int blockSize = reader.GetBlockSize(NLDM_MEM_READER_EEPROM_PARA);
        for (const auto& [name, constant] : table) {
            SCOPED_TRACE(std::to_string(t.type) + " " + name + " " + constant);
            int f[7];
            ASSERT_TRUE(WrittenAsSevenFields(constant, f));
            const int byte = f[3], bytes = f[4], bit = f[5], bits = f[6];
            EXPECT_EQ(f[0], 3);
            EXPECT_EQ(f[1], 3);
            EXPECT_LE(byte, blockSize - 3);
            if (bits == 0) {
                EXPECT_EQ(bit, 0);
            }
            if (bits == 14) {
                EXPECT_EQ(t.type, 130u);
                EXPECT_EQ(bytes, 2);
                EXPECT_EQ(bit, 0);
            } else if (bits > 0) {
                EXPECT_EQ(bytes, 1);
                EXPECT_LE(bit + bits, 8);
            }
        }
    }
}

// Constants the Parts give, and the repaired ones, by reader type.
TEST_F(NamespaceTables, GivenAndRepairedConstants) {
    const struct {
        unsigned int type;
        const char* name;
        const char* constant;  // null: the type's table has no such name
    } cases[] = {
        // compact HF readers I
        {86, "AirInterface.TimeLimit", "03 03 01 06 02 00 00"},
        {120, "OperatingMode.ScanMode.DataFormat.Format", "03 03 07 00 01 00 04"},
        {82, "AccessProtection.Password", "03 03 15 00 04 00 00"},
        {116, "AccessProtection.Password", "03 03 00 00 04 00 00"},
        {80, "AccessProtection.Password", nullptr},
        {116, "OperatingMode.Mode", "03 03 01 13 01 00 00"},
        {83, "OperatingMode.Mode", "03 03 01 13 01 00 01"},
        {81, "DigitalIO.Signaler.Buzzer.InputFlashFrequency", "03 03 02 06 01 04 02"},  // repaired
        {82, "DigitalIO.Signaler.LED.No2.TagDetectState", "03 03 02 12 01 02 02"},     // repaired
        {83, "DigitalIO.Signaler.LED.No3.TagDetectState", "03 03 02 12 01 04 02"},     // repaired
        // compact HF readers II
        {85, "AccessProtection.Lock_CFG15", "03 03 15 07 01 06 02"},
        {85, "AccessProtection.Lock_CFG8", nullptr},
        {114, "AccessProtection.Lock_CFG8", "03 03 15 06 01 00 02"},
        {114, "OperatingMode.ScanMode.Filter.ResponseMode", "03 03 05 11 01 00 01"},
        {114, "DigitalIO.Miscellaneous.Enable_SFDMUX", "03 03 02 13 01 00 01"},
        {84, "DigitalIO.Miscellaneous.Enable_SFDIO", "03 03 02 13 01 00 00"},
        {111, "OperatingMode.Payment.girogo.MerchantReferenceNo", "03 03 17 02 06 00 00"},
        {111, "OperatingMode.ScanMode.Interface", nullptr},
        {115, "Transponder.HF.ISO_14443.Part4.Miscellaneous.ErrorRetry", "03 03 01 13 01 02 02"},
        {89, "Transponder.HF.ISO_14443.Part4.Miscellaneous.ErrorRetry", "03 03 03 13 01 02 02"},
        // access-control readers
        {100, "OperatingMode.AccessMode.Transmission.Destination.ConnectionHoldTime", "03 03 49 13 01 00 00"},
        {100, "DigitalIO.Signaler.Buzzer.TagDetectState", "03 03 02 11 01 06 02"},
        {863, "DigitalIO.Signaler.Buzzer.TagDetectState", "03 03 08 04 01 00 01"},
        {101, "AirInterface.Region.UHF.EU.Channel.Morocco.ChannelNo1", "03 03 03 12 01 04 04"},
        {101, "Clock.NetworkTimeProtocol.Mode", nullptr},
        // UHF antenna readers
        {131, "HostInterface.LAN.Hostname.Name", "03 03 33 01 27 00 00"},
        {130, "OperatingMode.NotificationMode.Alarm.LED.SettlingTime", "03 03 08 01 02 00 14"},
        {130, "OperatingMode.BufferedReadMode.Alarm.LED.SettlingMode", "03 03 08 01 01 06 02"},       // repaired
        {130, "OperatingMode.NotificationMode.Alarm.Buzzer.SettlingMode", "03 03 08 03 01 06 02"},    // repaired
        {130, "OperatingMode.BufferedReadMode.DataSelector.InputEvents", nullptr},
        // mobile and handheld readers
        {654, "Barcode.Aiming", "03 03 100 00 01 00 02"},
        {398, "PowerManagement.RfOffTime", "03 03 02 03 02 00 00"},
        {396, "Barcode.Type2D.DotCode.Mirrored", "03 03 118 02 01 02 02"},
        {396, "Barcode.Type1D.EAN_13.Enable", "03 03 104 00 01 00 01"},
        {652, "Barcode.Type1D.EAN_13.Enable", "03 03 104 00 01 05 01"},
        // UHF reader modules and long-range readers
        {51, "AirInterface.Region.UHF.FCC.Channel.Japan.LowerChannel", "03 03 36 09 01 00 06"},
        {52, "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.MaskLength", "03 03 22 00 01 00 00"},
        {91, "HostInterface.LAN.IPv4.IPAddress", "03 03 40 00 04 00 00"},
        {94, "HostInterface.LAN.IPv4.IPAddress", "03 03 66 00 04 00 00"},
        {94, "HostInterface.LAN.PortNumber", nullptr},
        {94, "OperatingMode.ScanMode.Trigger.Source.Input.No5.HoldTime", "03 03 10 10 02 00 00"},
    };
    for (const auto& c : cases) {
        const Table& table = After(c.type);
        const auto found = table.find(c.name);
        if (c.constant) {
            ASSERT_NE(found, table.end()) << c.type << " " << c.name;
            EXPECT_EQ(found->second, c.constant) << c.type << " " << c.name;
        } else {
            EXPECT_EQ(found, table.end()) << c.type << " " << c.name;
        }
    }
}

// Names the Parts say share one constant, and the first names in byte order.
TEST_F(NamespaceTables, SharedConstantsAndOrder) {
    const struct {
        unsigned int type;
        std::initializer_list<const char*> names;
    } shared[] = {
        {100, {"OperatingMode.AccessMode.Filter.Enable_InputEvent", "OperatingMode.NotificationMode.InputMessage"}},
        {131, {"OperatingMode.BufferedReadMode.DataSelector.Selector", "OperatingMode.NotificationMode.DataSelector.Selector"}},
        {91,
         {"OperatingMode.BufferedReadMode.DataSelector.AntennaNo", "OperatingMode.NotificationMode.DataSelector.AntennaNo",
          "OperatingMode.ScanMode.DataSelector.AntennaNo"}},
        {94,
         {"OperatingMode.BufferedReadMode.Trigger.Source.Input.No5.TriggerUse",
          "OperatingMode.NotificationMode.Trigger.Source.Input.No5.TriggerUse",
          "OperatingMode.ScanMode.Trigger.Source.Input.No5.TriggerUse"}},
        {50, {"AirInterface.Region.UHF.FCC.Channel.UpperChannel", "AirInterface.Region.UHF.FCC.Channel.Japan.UpperChannel"}},
    };
    for (const auto& s : shared) {
        const Table& table = After(s.type);
        for (const char* name : s.names) {
            ASSERT_EQ(table.count(name), 1u) << name;
            EXPECT_EQ(table.at(name), table.at(*s.names.begin())) << name;
        }
    }
    const Table& t116 = After(116);
    auto it = t116.begin();
    for (const char* name : {"AccessProtection.Lock_CFG0", "AccessProtection.Lock_CFG1", "AccessProtection.Lock_CFG10"}) {
        EXPECT_EQ((it++)->first, name);
    }
    const Table& t100 = After(100);
    EXPECT_EQ(std::next(t100.begin(), 149)->first, "OperatingMode.NotificationMode.InputMessage");
    EXPECT_EQ(std::next(t100.begin(), 150)->first,
              "OperatingMode.NotificationMode.Transmission.Destination.ConnectionHoldTime");
}

}  // namespace
