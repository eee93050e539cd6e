// Namespace tables: what setting a reader type leaves in the table, the part
// operations, the insert rule, and the form of every constant of every table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "nstables/nldm_namespace_fill.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_protocol_fields.h"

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

// A name with its constant in one type's table; a null constant: the table
// has no such name.
struct Given {
    unsigned int type;
    const char* name;
    const char* constant;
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

    void ExpectGiven(std::initializer_list<Given> cases) {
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

// Every reader type that has a namespace table, with its entry count.
const struct {
    unsigned int type;
    std::size_t entries;
} kTypes[] = {
    {80, 80},   {81, 80},   {120, 80},  {86, 48},   {116, 137}, {82, 103},  {83, 103},  {85, 101},
    {89, 42},   {111, 61},  {84, 104},  {113, 40},  {115, 12},  {114, 147}, {100, 185}, {101, 139},
    {863, 151}, {131, 111}, {130, 111}, {654, 153}, {398, 33},  {396, 112}, {140, 213}, {652, 213},
    {50, 113},  {51, 113},  {52, 113},  {91, 238},  {94, 309},  {351, 133}, {607, 175}, {31, 62},
    {33, 62},   {45, 181},  {44, 316},  {43, 273},  {303, 207}, {60, 96},   {61, 96},   {76, 96},
    {78, 96},   {77, 139},  {54, 170},  {46, 142},  {63, 96},   {64, 123},  {62, 110},
};

// Reader types with a row but no table, and the one type that empties it.
constexpr unsigned int kTypesWithoutTable[] = {11, 12, 13, 14, 15, 20, 32, 141};
constexpr unsigned int kTypeThatEmpties = 121;
// Type codes walked by the test below: all known codes lie under it.
constexpr unsigned int kTypeCodesWalked = 1024;

// Walks every type code: a type with a table in its row fills exactly its
// entries, a type without one keeps the table, 121 empties it, and any other
// code is refused and keeps the table.
TEST_F(NamespaceTables, EveryTypeWithATableFillsIt) {
    const Table leftOver{{"Left.Over", "03 03 00 00 01 00 00"}};
    std::size_t filled = 0;
    for (unsigned int code = 0; code < kTypeCodesWalked; ++code) {
        reader.Names() = leftOver;
        const int result = reader.SetReaderType(code);
        const Table& table = reader.GetNamespaceTable();
        const auto known =
            std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return t.type == code; });
        if (known != std::end(kTypes)) {
            EXPECT_EQ(result, 0) << code;
            EXPECT_EQ(table.size(), known->entries) << code;
            EXPECT_EQ(table.count("Left.Over"), 0u) << code;
            ++filled;
        } else if (code == kTypeThatEmpties) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(table.empty());
        } else {
            const bool rowWithoutTable = std::find(std::begin(kTypesWithoutTable), std::end(kTypesWithoutTable),
                                                   code) != std::end(kTypesWithoutTable);
            EXPECT_EQ(result, rowWithoutTable ? 0 : NLDM_ERR_UNKNOWN_READER_TYPE) << code;
            EXPECT_EQ(table, leftOver) << code;
        }
    }
    EXPECT_EQ(filled, std::size(kTypes));
}

TEST_F(NamespaceTables, TypesSharingATableGetTheSamePairs) {
    const std::initializer_list<unsigned int> groups[] = {{80, 81, 120}, {82, 83}, {140, 652},
                                                          {50, 51, 52},  {31, 33}, {60, 61, 76, 78}};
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
// inside one byte, but for the 14-bit settling times over two bytes of the
// types 130, 44, 43 and 303.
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
                EXPECT_TRUE(t.type == 130 || t.type == 44 || t.type == 43 || t.type == 303);
                EXPECT_EQ(bytes, 2);
                EXPECT_EQ(bit, 0);
            } else if (bits > 0) {
                EXPECT_EQ(bytes, 1);
                EXPECT_LE(bit + bits, 8);
            }
        }
    }
}

// Given constants of the first reader types, and the repaired ones.
TEST_F(NamespaceTables, GivenAndRepairedConstants) {
    ExpectGiven({
        // compact HF readers I
        {86, "AirInterface.TimeLimit", "03 03 01 06 02 00 00"},
        {120, "OperatingMode.ScanMode.DataFormat.Format", "03 03 07 00 01 00 04"},
        {82, "AccessProtection.Password", "03 03 15 00 04 00 00"},
        {116, "AccessProtection.Password", "03 03 00 00 04 00 00"},
        {80, "AccessProtection.Password", nullptr},
        {116, "OperatingMode.Mode", "03 03 01 13 01 00 00"},
        {83, "OperatingMode.Mode", "03 03 01 13 01 00 01"},
        {81, "DigitalIO.Signaler.Buzzer.InputFlashFrequency", "03 03 02 06 01 04 02"},  // repaired
        {82, "DigitalIO.Signaler.LED.No2.TagDetectState", "03 03 02 12 01 02 02"},      // repaired
        {83, "DigitalIO.Signaler.LED.No3.TagDetectState", "03 03 02 12 01 04 02"},      // repaired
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
        {130, "OperatingMode.BufferedReadMode.Alarm.LED.SettlingMode", "03 03 08 01 01 06 02"},     // repaired
        {130, "OperatingMode.NotificationMode.Alarm.Buzzer.SettlingMode", "03 03 08 03 01 06 02"},  // repaired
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
    });
}

// Names that share one constant, and the first names in byte order.
TEST_F(NamespaceTables, SharedConstantsAndOrder) {
    const struct {
        unsigned int type;
        std::initializer_list<const char*> names;
    } shared[] = {
        {100, {"OperatingMode.AccessMode.Filter.Enable_InputEvent", "OperatingMode.NotificationMode.InputMessage"}},
        {131,
         {"OperatingMode.BufferedReadMode.DataSelector.Selector",
          "OperatingMode.NotificationMode.DataSelector.Selector"}},
        {91,
         {"OperatingMode.BufferedReadMode.DataSelector.AntennaNo",
          "OperatingMode.NotificationMode.DataSelector.AntennaNo", "OperatingMode.ScanMode.DataSelector.AntennaNo"}},
        {94,
         {"OperatingMode.BufferedReadMode.Trigger.Source.Input.No5.TriggerUse",
          "OperatingMode.NotificationMode.Trigger.Source.Input.No5.TriggerUse",
          "OperatingMode.ScanMode.Trigger.Source.Input.No5.TriggerUse"}},
        {50,
         {"AirInterface.Region.UHF.FCC.Channel.UpperChannel",
          "AirInterface.Region.UHF.FCC.Channel.Japan.UpperChannel"}},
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
    for (const char* name :
         {"AccessProtection.Lock_CFG0", "AccessProtection.Lock_CFG1", "AccessProtection.Lock_CFG10"}) {
        EXPECT_EQ((it++)->first, name);
    }
    const Table& t100 = After(100);
    EXPECT_EQ(std::next(t100.begin(), 149)->first, "OperatingMode.NotificationMode.InputMessage");
    EXPECT_EQ(std::next(t100.begin(), 150)->first,
              "OperatingMode.NotificationMode.Transmission.Destination.ConnectionHoldTime");
}

// The part operations of the split tables: each alone inserts its share of
// the byte-ordered list, from the first name of its part to the last; parts
// meet where the fill of the whole table puts the 150th and 151st (300th and
// 301st) entries.
TEST_F(NamespaceTables, PartsOfTheSplitTables) {
    using Part = void (NLDM_ARLReader::*)();
    const struct {
        Part part;
        std::size_t entries;
        const char* first;
        const char* last;
    } cases[] = {
        {&NLDM_ARLReader::InitNamespaceTable_W350n_PoE_Part1, 150, "AccessProtection.Lock_CFG0",
         "Transponder.Anticollision.Enable"},
        {&NLDM_ARLReader::InitNamespaceTable_W350n_PoE_Part2, 25,
         "Transponder.Miscellaneous.IdentifierInterpretationMode",
         "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Negation"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_W410_Part1, 150, "AccessProtection.Lock_CFG0",
         "OperatingMode.ScanMode.Trigger.Condition"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_W410_Part2, 31, "OperatingMode.ScanMode.Trigger.Enable",
         "Transponder.PersistenceReset.Antenna.No1.PersistenceResetTime"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_W620_1_Part1, 150, "AccessProtection.Lock_CFG0",
         "OperatingMode.BufferedReadMode.DataSource.NoOfDataBlocks"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_W620_1_Part2, 150, "OperatingMode.BufferedReadMode.EAS.AlarmMode",
         "Transponder.HF.ISO_15693.LinkRate.DataCoding"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_W620_1_Part3, 16,
         "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSize",
         "Transponder.PersistenceReset.Antenna.No1.PersistenceResetTime"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_W620_2_Part1, 150, "AccessProtection.Lock_CFG0",
         "OperatingMode.NotificationMode.EAS.TagType"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_W620_2_Part2, 123,
         "OperatingMode.NotificationMode.Filter.Enable_Input1Event",
         "Transponder.PersistenceReset.Antenna.No1.PersistenceResetTime"},
        {&NLDM_ARLReader::InitNamespaceTable_W740_1_Part1, 150, "AccessProtection.Categories",
         "OperatingMode.NotificationMode.Interface"},
        {&NLDM_ARLReader::InitNamespaceTable_W740_1_Part2, 57,
         "OperatingMode.NotificationMode.Transmission.DataSetsLimit", "Transponder.PersistenceReset.Time"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_E82_Part1, 150, "AccessProtection.Lock_CFG0",
         "OperatingMode.ScanMode.DataSelector.UID"},
        {&NLDM_ARLReader::InitNamespaceTable_ARL_E82_Part2, 20, "OperatingMode.ScanMode.DataSource.BankNo",
         "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Negation"},
    };
    for (const auto& c : cases) {
        reader.Names().clear();
        (reader.*c.part)();
        const Table& table = reader.GetNamespaceTable();
        ASSERT_EQ(table.size(), c.entries) << c.first;
        EXPECT_EQ(table.begin()->first, c.first);
        EXPECT_EQ(table.rbegin()->first, c.last);
    }
}

// Names that two tables share, and how many of them carry one constant in
// both.
TEST_F(NamespaceTables, TablesShareNamesAndConstants) {
    const struct {
        unsigned int a, b;
        std::size_t shared, equal;
    } cases[] = {
        {351, 607, 86, 86},  // W350n-K3 and W350n-PoE
        {31, 60, 56, 56},    // ARL.P30 and the ARL.H21 family
        {46, 45, 142, 142},  // OEM1: the W410 table less 39 names
        {63, 62, 96, 96},    // ARL.H22: the H23 table less 14 names
        {44, 43, 252, 242},  // the two W620 tables
        {44, 45, 177, 158},  // W620-1 and W410
        {77, 45, 117, 117},  // E72 and W410
        {54, 77, 109, 106},  // E82 and E72
        {54, 45, 117, 114},  // E82 and W410
        {60, 63, 72, 46},    // the H21 family and the H22
        {303, 43, 79, 0},    // W740-1 and W620-2: no constant in common
        {303, 44, 76, 0},
    };
    for (const auto& c : cases) {
        const Table a = After(c.a);
        const Table b = After(c.b);
        std::size_t shared = 0, equal = 0;
        for (const auto& [name, constant] : a) {
            const auto other = b.find(name);
            if (other == b.end()) continue;
            ++shared;
            equal += other->second == constant ? 1 : 0;
        }
        EXPECT_EQ(shared, c.shared) << c.a << "/" << c.b;
        EXPECT_EQ(equal, c.equal) << c.a << "/" << c.b;
    }
    EXPECT_EQ(After(45).size() - After(46).size(), 39u);
    EXPECT_EQ(After(62).size() - After(63).size(), 14u);

    // Type 351's scan mode reads and writes the settings that type 607's
    // buffered-read and notification modes share.
    const Table k3 = After(351);
    const Table poe = After(607);
    const std::string scan = "OperatingMode.ScanMode.";
    std::size_t twins = 0;
    for (const auto& [name, constant] : k3) {
        if (name.rfind(scan, 0) != 0) continue;
        const auto twin = poe.find("OperatingMode.BufferedReadMode." + name.substr(scan.size()));
        if (twin == poe.end()) continue;
        ++twins;
        EXPECT_EQ(constant, twin->second) << name;
    }
    EXPECT_EQ(twins, 22u);
}

// Shared names with another constant in another type's table: each type gets
// its own.
TEST_F(NamespaceTables, SharedNamesWithOtherConstants) {
    const struct {
        const char* name;
        unsigned int typeA;
        const char* constantA;
        unsigned int typeB;
        const char* constantB;
    } cases[] = {
        {"HostInterface.LAN.Hostname.Enable", 44, "03 03 90 00 01 00 01", 43, "03 03 69 00 01 04 01"},
        {"HostInterface.LAN.Hostname.Name", 44, "03 03 90 02 27 00 00", 43, "03 03 90 01 27 00 00"},
        {"OperatingMode.ScanMode.EAS.AlarmMode", 44, "03 03 11 10 01 06 01", 43, "03 03 11 10 01 06 02"},
        {"PeripheralDevice.GatePeopleCounter.Mode.EnableGPC", 44, "03 03 08 00 01 01 01", 43, "03 03 08 00 01 01 02"},
        {"Transponder.Anticollision.Enable", 54, "03 03 38 11 01 02 01", 77, "03 03 05 11 01 02 01"},
        {"Transponder.Miscellaneous.TIDLength", 54, "03 03 37 13 01 00 00", 45, "03 03 04 11 01 00 00"},
        {"AccessProtection.Password", 60, "03 03 00 04 04 00 00", 62, "03 03 00 00 04 00 00"},
        {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSize", 61, "03 03 04 13 01 00 05", 63,
         "03 03 04 13 01 00 00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(After(c.typeA).at(c.name), c.constantA) << c.name;
        EXPECT_EQ(After(c.typeB).at(c.name), c.constantB) << c.name;
    }
}

// Telling constants of the other reader types: sample rows, the rules and
// record layouts of numbered families, the lock and signaler grids.
TEST_F(NamespaceTables, TellingRowsAndLayouts) {
    ExpectGiven({
        // W350n-K3 and -PoE: lock bits from byte 8 up, masks over two blocks
        {351, "AccessProtection.Lock_CFG63", "03 03 00 11 01 03 01"},
        {607, "AccessProtection.Lock_CFG60_62", "03 03 00 11 01 02 01"},
        {607, "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Mask", "03 03 24 04 24 00 00"},
        {607, "OperatingMode.NotificationMode.DataSelector.MacAddress", "03 03 11 01 01 01 01"},
        {351, "HostInterface.LAN.IPv4.IPAddress", nullptr},
        // ARL.P30/P32: the selection mask in block 8, beyond type 33's eight blocks
        {33, "Transponder.HF.ICodeUID_ICodeEPC.SelectionMask.Mask", "03 03 08 01 19 00 00"},
        {31, "OperatingMode.ScanMode.DataSelector.Selector", "03 03 06 03 01 00 00"},
        // W410 and OEM1: the three modes' shared selector; what OEM1 lacks
        {45, "OperatingMode.NotificationMode.DataSelector.RSSI", "03 03 11 01 01 04 01"},
        {46, "AirInterface.Multiplexer.HF.External.Antenna.No8.ActiveTime", "03 03 17 04 02 00 00"},
        {46, "DigitalIO.Input.No1.Mode", nullptr},
        {46, "OperatingMode.ScanMode.DataSelector.Mode.Enable_AntennaPool", nullptr},
        // W620-1: lock rule, 14-bit field, blocks above the type's 87, a 63-byte key
        {44, "AccessProtection.Lock_CFG21", "03 03 00 10 01 05 01"},
        {44, "PeripheralDevice.Output.SettlingTime", "03 03 08 01 02 00 14"},
        {44, "HostInterface.WLAN.Hostname.Name", "03 03 91 02 27 00 00"},
        {44, "HostInterface.WLAN.Security.WPA2.Key", "03 03 79 01 63 00 00"},
        {44, "OperatingMode.ScanMode.DataSelector.RSSI", nullptr},
        // W620-2: the regular layouts of the people counter, LED controller and triggers
        {43, "PeripheralDevice.GatePeopleCounter.BusAddr3.Output.No3.ReadEventActivation.AntennaNo",
         "03 03 08 11 01 00 00"},
        {43, "PeripheralDevice.LedController.BusAddr17.Output.No1.ReadEventActivation.AntennaNo",
         "03 03 08 09 01 00 00"},
        {43, "OperatingMode.ScanMode.Trigger.Source.Input.No3.TriggerUse", "03 03 10 01 01 04 02"},
        {43, "OperatingMode.BufferedReadMode.Trigger.Source.Input.No2.HoldTime", "03 03 10 04 02 00 00"},
        {43, "OperatingMode.NotificationMode.Transmission.Destination.PortNumber", "03 03 83 20 02 00 00"},
        // W740-1: record layouts, three-digit byte counts, and the name given only in prose
        {303, "DigitalIO.Relay.No2.SettlingTime", "03 03 04 21 02 00 00"},
        {303, "DigitalIO.Relay.No1.ReadEventActivation.AntennaNo", "03 03 04 19 01 00 00"},
        {303, "AirInterface.Antenna.HF.No3.Enable_DCPower", "03 03 08 61 01 05 01"},
        {303, "HostInterface.LAN.Remote.Channel2.IPv6.ConnectionHoldTime", "03 03 52 45 01 00 00"},
        {303, "HostInterface.LAN.IPv6.DNS2", "03 03 51 32 16 00 00"},
        {303, "Transponder.Blacklist.Item4", "03 03 18 25 08 00 00"},
        {303, "HostInterface.LAN.Remote.Channel1.Hostname", "03 03 63 00 186 00 00"},
        {303, "OperatingMode.Miscellaneous.HF.ReaderSynchronization.RfOffCondition", "03 03 18 00 01 07 01"},
        {303, "Transponder.Blacklist.Size", "03 03 18 00 01 00 00"},
        // H21 family: the signaler record, blue and red alike; the lock record
        {78, "DigitalIO.Signaler.LED.Blue.ActivationTime", "03 03 02 10 01 00 00"},
        {76, "DigitalIO.Signaler.LED.Red.ActivationTime", "03 03 02 10 01 00 00"},
        {61, "DigitalIO.Signaler.Buzzer.IdleFlashFrequency", "03 03 02 04 01 04 02"},
        {60, "AccessProtection.Lock_CFG48", "03 03 00 10 01 04 01"},
        // E72 and E82
        {77, "HostInterface.USB.HID.KeyStroke_Delay", "03 03 01 11 01 06 02"},
        {77, "OperatingMode.BufferedReadMode.DataSelector.Data", nullptr},
        {54, "AirInterface.Antenna.UHF.Int.RSSIFilter", "03 03 20 03 01 00 00"},
        {54, "AccessProtection.Lock_CFG39", "03 03 00 11 01 07 01"},
        // handhelds: lock grids, signaler grid, the whole-byte block size
        {64, "AccessProtection.Lock_CFG30_39", "03 03 00 10 01 07 01"},
        {64, "OperatingMode.NotificationMode.SeekFunction.Password", "03 03 12 10 04 00 00"},
        {62, "AccessProtection.Lock_CFG36", "03 03 00 11 01 04 01"},
        {62, "DigitalIO.Signaler.LED.Blue.ActiveFlashFrequency", "03 03 02 08 01 02 02"},
        {63, "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSize", "03 03 04 13 01 00 00"},
        {63, "Transponder.Driver.Enable_UHF", nullptr},
    });
}

// Bits that no name of a type's table addresses: no entry touches them (bit
// fields and whole bytes alike).
TEST_F(NamespaceTables, UnnamedBitsStayFree) {
    const struct {
        unsigned int type;
        int block, byte;
        std::initializer_list<int> bits;
    } cases[] = {
        {64, 0, 11, {1, 2, 4, 5, 6, 7}},  // the "no name" cells of the lock grid
        {45, 0, 11, {1, 2, 4, 5, 6, 7}},
        {43, 0, 11, {1, 2, 4, 5, 6, 7}},
        {77, 0, 10, {7}},
        {77, 0, 11, {1, 2, 4, 5, 6, 7}},
        {63, 1, 9, {1}},   // the H22 lacks the UHF driver switch
        {63, 13, 0, {7}},  // and the switch beside the data format
    };
    for (const auto& c : cases) {
        for (const auto& [name, constant] : After(c.type)) {
            int f[7];
            ASSERT_TRUE(WrittenAsSevenFields(constant, f));
            if (f[2] != c.block || f[3] > c.byte || f[3] + f[4] <= c.byte) continue;
            for (int bit : c.bits) {
                const bool wholeBytes = f[6] == 0;
                const int lowest = (f[3] + f[4] - 1 - c.byte) * 8;  // bit 0 of the byte within the field
                const bool touches = wholeBytes || (f[5] <= lowest + bit && lowest + bit < f[5] + f[6]);
                EXPECT_FALSE(touches) << c.type << " " << name << " bit " << bit;
            }
        }
    }
}

}  // namespace
