// The reader master database: construction, maps, settings and reading.
#include "datamodel/masterdb/nlrd_master_database.h"

#include <cstring>
#include <new>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/base/nldm_settings.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_held_element.h"
#include "datamodel/xml_framework/nlrd_text_field.h"

namespace {

// The root element SerializeIn looks for when rootName is null or empty.
constexpr const char* kDefaultRoot = "VEXA";
// Longest entry text and keyword.
constexpr std::size_t kTextChars = 99;
// The most characters each numeric or flag field's text may have; a failed nlrd::ReadBoundedNumber
// or nlrd::ReadBoundedFlag check becomes NLDM_ERR_STRING_LENGTH.
constexpr std::size_t kClassNumberChars = 3;
constexpr std::size_t kTypeNumberChars = 5;
constexpr std::size_t kFrameSupportChars = 3;
constexpr std::size_t kFlagChars = 1;
constexpr std::size_t kBlockChars = 3;
constexpr std::size_t kBlockSizeChars = 2;

// Pairs a keyword's exact text with the value stored for it.
struct Keyword {
    const char* text;
    int value;
};
// Values of pref-comm-interface; any other text stores NLRD_COMM_OTHER.
const Keyword kInterfaces[] = {{"Serial", NLRD_COMM_SERIAL}, {"USB", NLRD_COMM_USB}, {"TCP", NLRD_COMM_TCP}};
// Values of status; any other text stores NLRD_STATUS_CONFIDENTIAL.
const Keyword kStatuses[] = {{"confidential", NLRD_STATUS_CONFIDENTIAL},
                             {"public (preliminary)", NLRD_STATUS_PRELIMINARY},
                             {"public (final)", NLRD_STATUS_FINAL}};
// Values of a controller's type attribute; unlike the tables above, an unknown text fails with
// NLDM_ERR_XML_NO_ATTRIBUTE.
const Keyword kControllers[] = {{"FPGA", 1}, {"RFC", 2}, {"ACC", 3}};
// Values of a memory bank's type attribute; an unknown text fails the same way as a controller's.
const Keyword kBanks[] = {{"Undefined", NLRD_BANK_UNDEFINED},
                          {"Main Configuration", NLRD_BANK_MAIN_CONFIGURATION},
                          {"HW-Settings", NLRD_BANK_HW_SETTINGS}};

// Scans the table in order and compares case-sensitively, so "usb" matches nothing. On a miss
// value is left untouched and the caller chooses the fallback.
template <std::size_t N>
bool KeywordValue(const Keyword (&table)[N], const std::string& text, int& value) {
    for (const Keyword& k : table)
        if (text == k.text) {
            value = k.value;
            return true;
        }
    return false;
}

}  // namespace

// The start value is read only after the key succeeded, so a missing key reports the key setting,
// not the start.
int ReadMasterDatabaseKeys(NLRD_MasterDatabaseKeys& keys, std::string* error) {
    if (const int rc = nldm::ReadKeySetting(nldm::kSettingMasterDatabaseKey, keys.key, error); rc != 0) return rc;
    return nldm::ReadStartValueSetting(nldm::kSettingMasterDatabaseStart, keys.start, error);
}

// The empty text selects the standard prolog block for written files.
NLRD_XmlParser_ReaderMasterDatabase::NLRD_XmlParser_ReaderMasterDatabase() { SetPrologComment(L""); }

NLRD_XmlParser_ReaderMasterDatabase::~NLRD_XmlParser_ReaderMasterDatabase() { Clear(); }

void NLRD_XmlParser_ReaderMasterDatabase::Clear() {
    m_readerEntries.clear();
    m_classEntries.clear();
}

// Once set, LoadChecksumStart no longer reads the settings file, for every later serialization of
// this object.
void NLRD_XmlParser_ReaderMasterDatabase::SetChecksumStart(std::uint16_t start) {
    m_checksumStart = start;
    m_startSet = true;
}

// m_startSet is not set after a successful read, so each SerializeIn reads the settings file
// again. The error text is cleared first, so SettingsError describes only this read.
int NLRD_XmlParser_ReaderMasterDatabase::LoadChecksumStart() {
    if (m_startSet) return 0;
    m_settingsError.clear();
    return nldm::ReadStartValueSetting(nldm::kSettingMasterDatabaseStart, m_checksumStart, &m_settingsError);
}

// The pointer stays valid only while the entry is in the map, that is until Clear or the next
// SerializeIn.
const NLRD_ReaderRecord* NLRD_XmlParser_ReaderMasterDatabase::FindReaderEntry(int typeNumber) const {
    const auto it = m_readerEntries.find(typeNumber);
    return it == m_readerEntries.end() ? nullptr : it->second.get();
}

// Frees the parsed tree before recording the code, so no failure path leaves the document loaded.
int NLRD_XmlParser_ReaderMasterDatabase::Fail(int code) {
    DeleteTree();
    return SetLastError(code);
}

// Order: clear header and maps, load the checksum start, parse, read the header, then class
// entries, reader entries, and finally compare checksums. A null or empty path returns its code
// without SetLastError.
int NLRD_XmlParser_ReaderMasterDatabase::SerializeIn(const char* path, const char* vendor, const char* rootName,
                                                     const unsigned char* key, int keyLength) {
    if (!path || !*path) return NLDM_ERR_STRING_LENGTH;
    if (!vendor) vendor = "";
    m_header.Clear();
    Clear();
    // A missing or malformed start setting stops before the file is opened; its text is in
    // SettingsError.
    if (const int rc = LoadChecksumStart(); rc != 0) return SetLastError(rc);

    int rc = OpenDocument(path, "r");
    if (rc == 0) rc = LoadDocument(rootName);
    if (rc != 0) return SetLastError(rc);
    SetWriterMode(false);

    const std::string root = (rootName && *rootName) ? rootName : kDefaultRoot;
    HeldElement rootElement = FindHeld(*this, nullptr, nldm::Widen(root), 0, false);
    if (!rootElement) return GetLastError();
    // Only a negative result from ReadFileHeader is a failure.
    if ((rc = ReadFileHeader(rootElement.get(), vendor)) < 0) return SetLastError(rc);
    // The document type must match exactly, so another versioned document read with this parser
    // fails here.
    if (std::strcmp(m_header.documentType, NLRD_MASTER_DATABASE_DOCUMENT_TYPE) != 0)
        return Fail(NLDM_ERR_XML_FILE_TYPE);

    m_vendorElementName = *vendor ? "vendor" : "nolt";
    // A failure before an entry is stored keeps the entries read before;
    // one after it empties the maps.
    const auto entryFailure = [&](int code, bool stored) {
        // Clear empties both maps, not only the failing kind. Example: the third class fails after
        // being stored, so both maps end empty; had it failed before storing, the first two
        // classes would remain.
        if (stored) Clear();
        return Fail(code);
    };
    {
        // The class list is optional; the reader list below is required.
        HeldElement classList = FindHeld(*this, rootElement.get(), L"class-type-list", 1, true);
        if (classList) {
            while (true) {
                // The loop ends when FindHeld yields no further class element.
                HeldElement entry = FindHeld(*this, classList.get(), L"class", 2, true);
                if (!entry) break;
                bool stored = false;
                if ((rc = ReadEntry(NLRD_ENTRY_CLASS, entry.get(), 3, stored)) != 0) return entryFailure(rc, stored);
            }
        }
    }
    HeldElement readerList = FindHeld(*this, rootElement.get(), L"reader-type-list", 1, true);
    if (!readerList) return Fail(GetLastError());
    while (true) {
        HeldElement entry = FindHeld(*this, readerList.get(), L"reader", 2, true);
        if (!entry) break;
        // A reader's fields lie under its vendor element, so they are read one level deeper (4)
        // than a class's (3).
        HeldElement vendorElement = FindHeld(*this, entry.get(), nldm::Widen(m_vendorElementName), 3, true);
        if (!vendorElement) return Fail(GetLastError());
        bool stored = false;
        if ((rc = ReadEntry(NLRD_ENTRY_READER, vendorElement.get(), 4, stored)) != 0) return entryFailure(rc, stored);
    }
    // The tree is freed before the checksum, which CalcChecksum computes from the header and the
    // maps alone.
    DeleteTree();

    // Both sides are compared as unsigned 32-bit, so a negative int result matches the same bit
    // pattern in the header, for example -1 and 0xFFFFFFFF.
    int checksum = CalcChecksum(vendor);
    // The key is used only when both key and a positive keyLength are given.
    if (keyLength > 0 && key) checksum = CalcCrc16(checksum, reinterpret_cast<const char*>(key), keyLength);
    return SetLastError(
        static_cast<std::uint32_t>(checksum) == static_cast<std::uint32_t>(m_header.checksum) ? 0 : NLDM_ERR_CHECKSUM);
}

// Reads the fields of one entry below entry (at level), stores it in its map
// and reads its controllers and the rest.
int NLRD_XmlParser_ReaderMasterDatabase::ReadEntry(int kind, NLDM_XMLElement* entry, int level, bool& stored) {
    // On an allocation failure stored stays false, so the entries read before are kept.
    std::unique_ptr<NLRD_ReaderRecord> owned(new (std::nothrow) NLRD_ReaderRecord());
    if (!owned) return NLDM_ERR_NO_MORE_MEM;
    NLRD_ReaderRecord* record = owned.get();
    const bool isClass = kind == NLRD_ENTRY_CLASS;

    // A missing element gives NLDM_ERR_XML_ELEMENT_MISSING; a text over 99 characters gives
    // NLDM_ERR_STRING_LENGTH before anything is stored.
    const auto text = [&](const wchar_t* name, char(&field)[NLRD_RECORD_TEXT_SIZE]) -> int {
        HeldElement e = FindHeld(*this, entry, name, level, true);
        if (!e) return NLDM_ERR_XML_ELEMENT_MISSING;
        const std::string value = nlrd::ElementText(e.get());
        if (value.size() > kTextChars) return NLDM_ERR_STRING_LENGTH;
        StoreTextField(field, value);
        return 0;
    };
    // A missing optional element is not an error, and the field keeps its default.
    const auto number = [&](const wchar_t* name, std::size_t chars, bool required, int& field) -> int {
        HeldElement e = FindHeld(*this, entry, name, level, true);
        if (!e) return required ? NLDM_ERR_XML_ELEMENT_MISSING : 0;
        return nlrd::ReadBoundedNumber(e.get(), chars, field) ? 0 : NLDM_ERR_STRING_LENGTH;
    };

    int rc = 0;
    // Fields are read in document order, and the first failure ends the entry before it is stored.
    // class-number is required only for classes; type-number is read only for readers.
    if ((rc = text(L"name", record->name)) != 0 || (rc = text(L"short-name", record->shortName)) != 0 ||
        (rc = number(L"class-number", kClassNumberChars, isClass, record->classNumber)) != 0 ||
        (!isClass && (rc = number(L"type-number", kTypeNumberChars, true, record->typeNumber)) != 0) ||
        (rc = text(L"family", record->family)) != 0 || (rc = text(L"member", record->member)) != 0 ||
        (rc = text(L"sub-member", record->subMember)) != 0 || (rc = text(L"manual", record->manual)) != 0)
        return rc;

    // The first entry of a number stays; a later one is read on and dropped.
    EntryMap& map = isClass ? m_classEntries : m_readerEntries;
    // Classes are keyed by class number, readers by type number.
    const int entryKey = isClass ? record->classNumber : record->typeNumber;
    // For a duplicate number, owned is not moved and frees the record on return. The tail is still
    // read into it, and stored is still set, so a later failure empties the maps.
    if (map.find(entryKey) == map.end()) map.emplace(entryKey, std::move(owned));
    stored = true;
    return ReadEntryTail(record, kind, entry, level);
}

int NLRD_XmlParser_ReaderMasterDatabase::ReadEntryTail(NLRD_ReaderRecord* record, int kind, NLDM_XMLElement* entry,
                                                       int level) {
    // Controllers come first, and an entry without any is rejected.
    int rc = ReadControllers(record, kind, entry, level);
    if (rc != 0) return rc;
    if (record->controllers.empty()) return NLDM_ERR_XML_ELEMENT_MISSING;

    // Flags lie one level below parent and are all required.
    const auto flag = [&](NLDM_XMLElement* parent, const wchar_t* name, bool& field) -> int {
        HeldElement e = FindHeld(*this, parent, name, level + 1, true);
        if (!e) return NLDM_ERR_XML_ELEMENT_MISSING;
        return nlrd::ReadBoundedFlag(e.get(), kFlagChars, field) ? 0 : NLDM_ERR_STRING_LENGTH;
    };
    // A keyword: the whole text compared exactly; other texts give fallback.
    const auto keyword = [&](NLDM_XMLElement* parent, const wchar_t* name, int lookupLevel, const auto& table,
                             int fallback, int& field) -> int {
        // A missing keyword element is not an error; the field keeps its value.
        HeldElement e = FindHeld(*this, parent, name, lookupLevel, true);
        if (!e) return 0;
        const std::string text = nlrd::ElementText(e.get());
        if (text.size() > kTextChars) return NLDM_ERR_STRING_LENGTH;
        if (!KeywordValue(table, text, field)) field = fallback;
        return 0;
    };
    {
        // comm-interfaces is required for readers only; inside it the three flags are required.
        HeldElement comm = FindHeld(*this, entry, L"comm-interfaces", level, true);
        if (!comm && kind == NLRD_ENTRY_READER) return NLDM_ERR_XML_ELEMENT_MISSING;
        if (comm) {
            if ((rc = flag(comm.get(), L"has-usb", record->hasUsb)) != 0 ||
                (rc = flag(comm.get(), L"has-tcp", record->hasTcp)) != 0 ||
                (rc = flag(comm.get(), L"has-serial", record->hasSerial)) != 0 ||
                (rc = keyword(comm.get(), L"pref-comm-interface", level + 1, kInterfaces, NLRD_COMM_OTHER,
                              record->preferredInterface)) != 0)
                return rc;
        }
    }
    {
        // frame-support is required for both kinds.
        HeldElement e = FindHeld(*this, entry, L"frame-support", level, true);
        if (!e) return NLDM_ERR_XML_ELEMENT_MISSING;
        if (!nlrd::ReadBoundedNumber(e.get(), kFrameSupportChars, record->frameSupport)) return NLDM_ERR_STRING_LENGTH;
    }
    if ((rc = keyword(entry, L"status", level, kStatuses, NLRD_STATUS_CONFIDENTIAL, record->status)) != 0) return rc;
    // miscellaneous is optional, but when present its support-qsw flag is required.
    HeldElement misc = FindHeld(*this, entry, L"miscellaneous", level, true);
    if (misc) return flag(misc.get(), L"support-qsw", record->supportQsw);
    return 0;
}

int NLRD_XmlParser_ReaderMasterDatabase::ReadControllers(NLRD_ReaderRecord* record, int kind, NLDM_XMLElement* parent,
                                                         int level) {
    if (!record || (kind != NLRD_ENTRY_CLASS && kind != NLRD_ENTRY_READER)) return NLDM_ERR_NULL_POINTER;
    // The type named by the element's first attribute "type".
    const auto typeOf = [&](NLDM_XMLElement* element, const auto& table, int& type) -> int {
        std::string name, value;
        // Only the first attribute is examined: an element whose type attribute comes second fails
        // with NLDM_ERR_XML_NO_ATTRIBUTE.
        if (const int rc = GetAttribute(element, 0, name, value); rc != 0) return rc;
        if (name != "type" || !KeywordValue(table, value, type)) return NLDM_ERR_XML_NO_ATTRIBUTE;
        return 0;
    };
    const auto blockValue = [&](NLDM_XMLElement* bank, const wchar_t* name, bool next, std::size_t chars,
                                int& field) -> int {
        // A missing element returns the code FindHeld left; only first-cfg-block passes false for
        // next, and the two after it pass true.
        HeldElement e = FindHeld(*this, bank, name, level + 2, next);
        if (!e) return GetLastError();
        return nlrd::ReadBoundedNumber(e.get(), chars, field) ? 0 : NLDM_ERR_STRING_LENGTH;
    };

    while (true) {
        HeldElement controller = FindHeld(*this, parent, L"controller", level, true);
        if (!controller) break;
        int type = 0;
        if (const int rc = typeOf(controller.get(), kControllers, type); rc != 0) return rc;
        std::unique_ptr<NLRD_ControllerRecord> owned(new (std::nothrow) NLRD_ControllerRecord());
        if (!owned) return NLDM_ERR_NO_MORE_MEM;
        // With a duplicate type, owned stays unmoved: its banks are read and then freed when this
        // iteration ends.
        owned->controllerType = type;
        NLRD_ControllerRecord* target = owned.get();
        // An existing type keeps the first controller; this one is read on.
        if (record->controllers.find(type) == record->controllers.end())
            record->controllers.emplace(type, std::move(owned));

        while (true) {
            HeldElement bank = FindHeld(*this, controller.get(), L"memory-bank", level + 1, true);
            if (!bank) break;
            int bankType = 0;
            if (const int rc = typeOf(bank.get(), kBanks, bankType); rc != 0) return rc;
            std::unique_ptr<NLRD_MemoryBankRecord> ownedBank(new (std::nothrow) NLRD_MemoryBankRecord());
            if (!ownedBank) return NLDM_ERR_NO_MORE_MEM;
            ownedBank->bankType = bankType;
            NLRD_MemoryBankRecord* values = ownedBank.get();
            // A duplicate bank type likewise keeps the first bank; the values below then go into
            // the bank that is dropped.
            if (target->memoryBanks.find(bankType) == target->memoryBanks.end())
                target->memoryBanks.emplace(bankType, std::move(ownedBank));
            int rc = 0;
            if ((rc = blockValue(bank.get(), L"first-cfg-block", false, kBlockChars, values->firstCfgBlock)) != 0 ||
                (rc = blockValue(bank.get(), L"last-cfg-block", true, kBlockChars, values->lastCfgBlock)) != 0 ||
                (rc = blockValue(bank.get(), L"cfg-blocksize", true, kBlockSizeChars, values->cfgBlockSize)) != 0)
                return rc;
        }
    }
    // Success resets the last error; a controller without memory banks is accepted.
    SetLastError(0);
    return 0;
}
