/*
 * Builds the contents of the sample reader master database in memory from constant tables: three
 * reader classes, a list of reader types, and a generic entry for every further type that the
 * program's name table names. FillSampleDatabase clears the database and passes each table Entry
 * to Fill. Fill turns the row into an NLRD_ReaderRecord with its controller and memory bank
 * records. Class entries are keyed by class number and reader entries by reader type.
 * DescribeEntries prints every field of an entry map in the map's iteration order, so two
 * databases can be compared as text. SampleDatabasePath locates the sample file relative to the
 * test data folder.
 */
#include "tests/datamodel/masterdb/sample_database_support.h"

#include <filesystem>
#include <sstream>
#include <string_view>

#include "datamodel/nldm_reader_types.h"
#include "datamodel/xml_framework/nlrd_text_field.h"

namespace masterdb_test {

namespace {

// Controller type numbers, stored in controllerType and used as the key of record->controllers.
constexpr int kFpga = 1;
constexpr int kRfc = 2;
constexpr int kAcc = 3;

// A memory bank: its NLRD bank type, its first and last configuration block, and its block size,
// copied field by field into NLRD_MemoryBankRecord.
struct Bank {
    int type, first, last, size;
};
// Holds room for two banks, but Fill reads only the first bankCount of them.
struct Controller {
    int type;
    Bank banks[2];
    int bankCount;
};

// One table row, either a reader class or a reader type; number is the map key, and for a class it
// is also the class number.
struct Entry {
    int number;  // class number or reader type
    const char* shortName;
    // Class of a reader type; Fill ignores it for class rows and uses number instead.
    int classNumber;
    const char* family;
    const char* member;
    const char* subMember;
    const char* manual;
    // Interfaces offered; preferred holds one NLRD_COMM_ value.
    bool serial, usb, tcp;
    int preferred;
    int frameSupport;
    int status;
    bool qsw;
    // Only the first controllerCount controllers are copied, so a row with count 0 gets no
    // controller records.
    Controller controllers[3];
    int controllerCount;
};

// Blocks 0 to 63 inclusive, that is 64 blocks, each of size 16.
constexpr Bank kMain64{NLRD_BANK_MAIN_CONFIGURATION, 0, 63, 16};
constexpr Bank kMain128{NLRD_BANK_MAIN_CONFIGURATION, 0, 127, 16};
constexpr Bank kHwSettings{NLRD_BANK_HW_SETTINGS, 0, 7, 16};
// Blocks 64 to 95, that is 32 blocks, each of size 32.
constexpr Bank kAccMain{NLRD_BANK_MAIN_CONFIGURATION, 64, 95, 32};

// Reader classes: the product lines.
const Entry kClasses[] = {
    {1,
     "HF",
     0,
     "HF readers",
     "desktop and mid range",
     "",
     "M-HF-01",
     true,
     true,
     true,
     NLRD_COMM_SERIAL,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {2,
     "UHF",
     0,
     "UHF readers",
     "long range",
     "",
     "M-UHF-01",
     true,
     true,
     true,
     NLRD_COMM_TCP,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain128, kHwSettings}, 2}, {kAcc, {kAccMain}, 1}},
     2},
    {3,
     "HH",
     0,
     "Handheld readers",
     "mobile",
     "",
     "M-HH-01",
     false,
     true,
     false,
     NLRD_COMM_USB,
     2,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
};

// Reader types: the types the simulator and the demo play, named as the
// reader messages name them.
const Entry kReaders[] = {
    {NLDM_RT_ARL_K10,
     "K10",
     1,
     "HF Function Unit",
     "K",
     "10",
     "H10-M",
     true,
     false,
     false,
     NLRD_COMM_SERIAL,
     1,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_ARL_K20,
     "K20",
     2,
     "UHF Function Unit",
     "K",
     "20",
     "U20-M",
     true,
     false,
     false,
     NLRD_COMM_SERIAL,
     1,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_DX26_19_X,
     "DX26",
     1,
     "stoneline",
     "DX26",
     "19-X",
     "H26-M",
     true,
     false,
     false,
     NLRD_COMM_SERIAL,
     1,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_ARL_P30,
     "P30",
     1,
     "arcline",
     "P",
     "30",
     "H30-M",
     true,
     true,
     false,
     NLRD_COMM_USB,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_ARL_P31,
     "P31",
     1,
     "arcline",
     "P",
     "31",
     "H31-M",
     true,
     true,
     false,
     NLRD_COMM_USB,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_ARL_W620_2,
     "W620-2",
     2,
     "widerange",
     "W620",
     "2",
     "U62-M",
     true,
     true,
     true,
     NLRD_COMM_TCP,
     3,
     NLRD_STATUS_FINAL,
     true,
     {{kFpga, {}, 0}, {kRfc, {kMain128, kHwSettings}, 2}, {kAcc, {kAccMain}, 1}},
     3},
    {NLDM_RT_ARL_W410,
     "W410",
     2,
     "widerange",
     "W410",
     "",
     "U41-M",
     true,
     true,
     true,
     NLRD_COMM_TCP,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain128}, 1}},
     1},
    {NLDM_RT_ARL_H21,
     "H21",
     1,
     "midline",
     "H",
     "21",
     "H21-M",
     true,
     true,
     true,
     NLRD_COMM_SERIAL,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kFpga, {}, 0}, {kRfc, {kMain128}, 1}},
     2},
    {NLDM_RT_ARL_H23,
     "H23",
     1,
     "midline",
     "H",
     "23",
     "H23-M",
     true,
     true,
     true,
     NLRD_COMM_TCP,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kFpga, {}, 0}, {kRfc, {kMain128}, 1}},
     2},
    {NLDM_RT_SFD_P30,
     "SFD.P30",
     1,
     "gatewise",
     "SFD",
     "P30",
     "G30-M",
     false,
     true,
     false,
     NLRD_COMM_USB,
     2,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_SFD26_X,
     "SFD26-X",
     1,
     "gatewise",
     "SFD26",
     "X",
     "G26-M",
     false,
     true,
     false,
     NLRD_COMM_USB,
     2,
     NLRD_STATUS_PRELIMINARY,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_ARL_W930,
     "W930",
     2,
     "widerange",
     "W930",
     "",
     "U93-M",
     true,
     true,
     true,
     NLRD_COMM_TCP,
     3,
     NLRD_STATUS_FINAL,
     true,
     {{kRfc, {kMain128, kHwSettings}, 2}, {kAcc, {kAccMain}, 1}},
     2},
    {NLDM_RT_QDS_C1,
     "QDS.C1",
     1,
     "quadline",
     "QDS",
     "C1",
     "Q01-M",
     true,
     true,
     true,
     NLRD_COMM_TCP,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_PALMO_COMPACT,
     "Palmo",
     3,
     "Palmo",
     "compact",
     "",
     "P01-M",
     false,
     true,
     false,
     NLRD_COMM_USB,
     2,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_RUNA_SMART,
     "Runa Smart",
     3,
     "Runa",
     "Smart",
     "",
     "R01-M",
     false,
     true,
     false,
     NLRD_COMM_USB,
     2,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain64}, 1}},
     1},
    {NLDM_RT_W740_1,
     "W740-1",
     2,
     "widerange",
     "W740",
     "1",
     "U74-M",
     true,
     true,
     true,
     NLRD_COMM_TCP,
     3,
     NLRD_STATUS_FINAL,
     false,
     {{kRfc, {kMain128, kHwSettings}, 2}, {kAcc, {kAccMain}, 1}},
     2},
};

// Every other type of the program's name table is listed under its name,
// with the name behind "VX " as its short name and family, so that the
// wizard names each reader the program knows.
Entry NamedOnly(unsigned type, const std::string& shortName) {
    // The returned Entry points into shortName's buffer, so shortName must stay alive until Fill
    // has copied the text; FillSampleDatabase calls Fill while its string is still in scope.
    return {static_cast<int>(type),
            shortName.c_str(),
            0,
            shortName.c_str(),
            "",
            "",
            "",
            true,
            true,
            true,
            NLRD_COMM_SERIAL,
            3,
            NLRD_STATUS_FINAL,
            false,
            {{kRfc, {kMain64}, 1}},
            1};
}

// Indexed by class number, so every class row in kClasses needs a number from 1 to 3; slot 0
// belongs to no class.
const char* const kClassNames[] = {"", "VX HF reader class", "VX UHF reader class", "VX handheld reader class"};

// Stores the new record at map[e.number] and replaces any record already under that key. For a
// class, classNumber is e.number and typeNumber is 0. For a reader type, classNumber comes from
// the row and typeNumber is e.number. For example, the K10 row gives class 1 and type
// NLDM_RT_ARL_K10.
void Fill(NLRD_XmlParser_ReaderMasterDatabase::EntryMap& map, const Entry& e, const char* name, bool isClass) {
    auto record = std::make_unique<NLRD_ReaderRecord>();
    StoreTextFieldCut(record->name, name);
    StoreTextFieldCut(record->shortName, e.shortName);
    record->classNumber = isClass ? e.number : e.classNumber;
    record->typeNumber = isClass ? 0 : e.number;
    StoreTextFieldCut(record->family, e.family);
    StoreTextFieldCut(record->member, e.member);
    StoreTextFieldCut(record->subMember, e.subMember);
    StoreTextFieldCut(record->manual, e.manual);
    record->hasSerial = e.serial;
    record->hasUsb = e.usb;
    record->hasTcp = e.tcp;
    record->preferredInterface = e.preferred;
    record->frameSupport = e.frameSupport;
    record->status = e.status;
    record->supportQsw = e.qsw;
    // Banks are keyed by bank type and controllers by controller type, so a second bank or
    // controller of the same type within one row would replace the first.
    for (int c = 0; c < e.controllerCount; ++c) {
        auto controller = std::make_unique<NLRD_ControllerRecord>();
        controller->controllerType = e.controllers[c].type;
        for (int b = 0; b < e.controllers[c].bankCount; ++b) {
            const Bank& bank = e.controllers[c].banks[b];
            controller->memoryBanks[bank.type] = std::make_unique<NLRD_MemoryBankRecord>(
                NLRD_MemoryBankRecord{bank.type, bank.first, bank.last, bank.size});
        }
        record->controllers[controller->controllerType] = std::move(controller);
    }
    map[e.number] = std::move(record);
}

}  // namespace

// Clearing first makes the result independent of what db held before. Classes come first, then the
// table's reader types, then the named-only types.
void FillSampleDatabase(NLRD_XmlParser_ReaderMasterDatabase& db) {
    db.Clear();
    // The class name comes from kClassNames by class number, so it never depends on the row's
    // shortName.
    for (const Entry& e : kClasses) Fill(db.ClassEntries(), e, kClassNames[e.number], true);
    for (const Entry& e : kReaders)
        Fill(db.ReaderEntries(), e, GetReaderTypeName(static_cast<unsigned>(e.number)), false);
    // The short name drops the maker prefix only when the name starts with it; rfind(kMaker, 0) ==
    // 0 is a prefix test. For example, "VX GWS.X52" gives "GWS.X52", and a name without the prefix
    // is kept whole.
    constexpr std::string_view kMaker = "VX ";
    for (unsigned type : GetNamedReaderTypes()) {
        // Types already filled from kReaders keep their table row instead of the generic entry.
        if (db.ReaderEntries().count(static_cast<int>(type)) != 0) continue;
        std::string_view name = GetReaderTypeName(type);
        const std::string shortName(name.substr(name.rfind(kMaker, 0) == 0 ? kMaker.size() : 0));
        // The record name is the full name from the name table, prefix included.
        Fill(db.ReaderEntries(), NamedOnly(type, shortName), GetReaderTypeName(type), false);
    }
}

// Writes one line per entry. The line holds the key and the text fields, then the four flags
// hasSerial, hasUsb, hasTcp and supportQsw back to back as digits (e.g. 1110), then the preferred
// interface, frame support and status. Last comes one bracket group per controller that lists its
// banks as (type first last size).
std::string DescribeEntries(const NLRD_XmlParser_ReaderMasterDatabase::EntryMap& entries) {
    std::ostringstream out;
    for (const auto& [key, r] : entries) {
        out << key << ": " << r->name << " | " << r->shortName << " | " << r->classNumber << " | " << r->typeNumber
            << " | " << r->family << " | " << r->member << " | " << r->subMember << " | " << r->manual << " | "
            << r->hasSerial << r->hasUsb << r->hasTcp << r->supportQsw << " | " << r->preferredInterface << " | "
            << r->frameSupport << " | " << r->status;
        // Controllers and banks appear in their maps' iteration order, so two databases compare
        // equal only if their keys match too.
        for (const auto& [type, controller] : r->controllers) {
            out << " [" << type;
            for (const auto& [bankType, bank] : controller->memoryBanks)
                out << " (" << bankType << ' ' << bank->firstCfgBlock << ' ' << bank->lastCfgBlock << ' '
                    << bank->cfgBlockSize << ')';
            out << ']';
        }
        out << '\n';
    }
    return out.str();
}

// Two parent_path steps climb from the data folder to the top of the tree, where samples/ holds
// the file. A trailing separator in NLDM_TEST_DATA_DIR would use up one of the two steps.
std::string SampleDatabasePath() {
    // The test data folder is tests/data at the top of the tree.
    const std::filesystem::path top = std::filesystem::path(NLDM_TEST_DATA_DIR).parent_path().parent_path();
    return (top / "samples" / NLRD_MASTER_DATABASE_FILE_NAME).string();
}

}  // namespace masterdb_test
