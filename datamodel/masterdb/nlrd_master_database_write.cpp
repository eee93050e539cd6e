// Writing the reader master database.
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/masterdb/nlrd_master_database.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_text_field.h"

namespace {

// The root element name when the caller gives none or an empty one.
constexpr const char* kDefaultRoot = "VEXA";
// Written documents are version 1.0.
constexpr int kDocumentVersion = 0x0100;

// Any value other than USB or TCP, NLRD_COMM_OTHER included, is written as "Serial".
const wchar_t* InterfaceKeyword(int value) {
    if (value == NLRD_COMM_USB) return L"USB";
    if (value == NLRD_COMM_TCP) return L"TCP";
    return L"Serial";
}

// Any status other than preliminary or final, including an unknown number, is written as
// "confidential".
const wchar_t* StatusKeyword(int value) {
    if (value == NLRD_STATUS_PRELIMINARY) return L"public (preliminary)";
    if (value == NLRD_STATUS_FINAL) return L"public (final)";
    return L"confidential";
}

// Null for an unknown controller type; WriteControllers turns that into
// NLDM_ERR_XML_CONTROLLER_TYPE.
const wchar_t* ControllerKeyword(int type) {
    switch (type) {
    case 1: return L"FPGA";
    case 2: return L"RFC";
    case 3: return L"ACC";
    default: return nullptr;
    }
}

// Only bank types 0, 1 and 0x20 have a keyword; null makes WriteControllers fail with
// NLDM_ERR_XML_MEMORY_BANK_TYPE.
const wchar_t* BankKeyword(int type) {
    switch (type) {
    case NLRD_BANK_UNDEFINED: return L"Undefined";
    case NLRD_BANK_MAIN_CONFIGURATION: return L"Main Configuration";
    case NLRD_BANK_HW_SETTINGS: return L"HW-Settings";
    default: return nullptr;
    }
}

// The first line of every prolog and the standard block after it.
constexpr const wchar_t* kPrologTitle = L"<!-- Reader Master Database -->";
// Ends in a newline, so SetPrologComment puts the description on the line after one blank line.
constexpr const wchar_t* kPrologMaker =
    L"<!-- NOLT ELECTRONIC -->\n"
    L"<!-- Reader identification and configuration data -->\n";
constexpr const wchar_t* kPrologDescription =
    L"<!-- Names, families, numbers, interfaces and controllers of the reader classes and reader types -->";

}  // namespace

// The prolog is two newlines, the title line, then either the caller's text or the standard maker
// and description block, then two more newlines; a non-empty text replaces the whole standard
// block, not just part of it.
void NLRD_XmlParser_ReaderMasterDatabase::SetPrologComment(const std::wstring& text) {
    std::wstring prolog = L"\n\n";
    prolog += kPrologTitle;
    prolog += L"\n";
    if (!text.empty()) {
        prolog += text;
    } else {
        prolog += kPrologMaker;
        prolog += L"\n";
        prolog += kPrologDescription;
    }
    prolog += L"\n\n";
    NLRD_XmlParser_Base::SetPrologComment(prolog);
}

// Sets the header, computes the checksum, builds the whole element tree in memory, and only then
// opens and writes the file, so a failure while building leaves the file untouched.
int NLRD_XmlParser_ReaderMasterDatabase::SerializeOut(const char* path, const char* vendor, const char* rootName,
                                                      const unsigned char* key, int keyLength) {
    if (!path || !*path) return NLDM_ERR_STRING_LENGTH;
    // A null vendor counts as no vendor, so class entries and the family fields are written and
    // checksummed.
    if (!vendor) vendor = "";
    if (const int rc = LoadChecksumStart(); rc != 0) return SetLastError(rc);
    SetWriterMode(true);

    // Type and version must be set before CalcChecksum, which mixes both into the checksum.
    StoreTextFieldCut(m_header.documentType, NLRD_MASTER_DATABASE_DOCUMENT_TYPE);
    m_header.documentVersion = kDocumentVersion;
    // The same vendor string that controls which entries are written also controls which fields
    // the checksum covers, so the file and its checksum agree.
    int checksum = CalcChecksum(vendor);
    // The key, when given, is mixed in after all entries, so the checksum changes with the key but
    // the document text does not show it.
    if (keyLength > 0 && key) checksum = CalcCrc16(checksum, reinterpret_cast<const char*>(key), keyLength);
    m_header.checksum = checksum;

    const std::string root = (rootName && *rootName) ? rootName : kDefaultRoot;
    NLDM_XMLElement* rootElement = CreateElement(nldm::Widen(root), true, false);
    if (!rootElement) return Fail(GetLastError());
    // A tree left in the writer already has a root: the new one is refused
    // (and freed), and the old tree is not written as the data base.
    if (AddChild(nullptr, NLDM_XMLElementPtr(rootElement)) != 0) return Fail(GetLastError());
    // Only a negative result counts as failure here, unlike the other calls, which fail on any
    // non-zero result.
    if (const int rc = WriteFileHeader(rootElement, vendor); rc < 0) return SetLastError(rc);

    // Each reader entry is wrapped in an element of this name: "vendor" when a vendor is given,
    // otherwise "nolt".
    m_vendorElementName = *vendor ? "vendor" : "nolt";
    NLDM_XMLElement* classList = CreateElement(L"class-type-list", true, false);
    if (!classList) return Fail(GetLastError());
    AddChild(rootElement, NLDM_XMLElementPtr(classList));
    // The class list element is always written, but stays empty when a vendor is given.
    if (!*vendor) {
        for (const auto& [number, entry] : m_classEntries) {
            NLDM_XMLElement* element = CreateElement(L"class", true, false);
            if (!element) return Fail(GetLastError());
            AddChild(classList, NLDM_XMLElementPtr(element));
            // Errors from WriteEntry return its code as it is, without another Fail call.
            if (const int rc = WriteEntry(*entry, NLRD_ENTRY_CLASS, element); rc != 0) return rc;
        }
    }
    NLDM_XMLElement* readerList = CreateElement(L"reader-type-list", true, false);
    if (!readerList) return Fail(GetLastError());
    AddChild(rootElement, NLDM_XMLElementPtr(readerList));
    for (const auto& [number, entry] : m_readerEntries) {
        NLDM_XMLElement* element = CreateElement(L"reader", true, false);
        if (!element) return Fail(GetLastError());
        AddChild(readerList, NLDM_XMLElementPtr(element));
        NLDM_XMLElement* vendorElement = CreateElement(nldm::Widen(m_vendorElementName), true, false);
        if (!vendorElement) return Fail(GetLastError());
        AddChild(element, NLDM_XMLElementPtr(vendorElement));
        if (const int rc = WriteEntry(*entry, NLRD_ENTRY_READER, vendorElement); rc != 0) return rc;
    }

    // The mode "w" creates or truncates the file at path.
    if (const int rc = OpenDocument(path, "w"); rc != 0) return Fail(rc);
    // A document that did not reach the disk is a failure, not a success.
    const int written = WriteDocument();
    // The document is closed and the tree deleted even when writing failed, so the writer holds no
    // tree afterwards in either case.
    CloseDocument();
    DeleteTree();
    return SetLastError(written);
}

// Writes name, short name, class number, the type number for readers only, the remaining texts,
// the controllers, the comm-interfaces group, frame support, status and the miscellaneous group,
// in that order under parent.
int NLRD_XmlParser_ReaderMasterDatabase::WriteEntry(NLRD_ReaderRecord& record, int kind, NLDM_XMLElement* parent) {
    // Returns false only when the element cannot be created; the text is set before the element is
    // attached to its parent.
    const auto add = [&](NLDM_XMLElement* to, const wchar_t* name, const std::wstring& text) {
        NLDM_XMLElement* e = CreateElement(name, false, false);
        if (!e) return false;
        SetElementText(e, text);
        AddChild(to, NLDM_XMLElementPtr(e));
        return true;
    };
    // Each text field is read up to its fixed size of NLRD_RECORD_TEXT_SIZE bytes and widened
    // before it is stored.
    const auto text = [&](const wchar_t* name, const char(&field)[NLRD_RECORD_TEXT_SIZE]) {
        return add(parent, name, nldm::Widen(TextField(field)));
    };
    const bool isClass = kind == NLRD_ENTRY_CLASS;
    if (!text(L"name", record.name) || !text(L"short-name", record.shortName) ||
        !add(parent, L"class-number", nlrd::NumberText(record.classNumber)) ||
        (!isClass && !add(parent, L"type-number", nlrd::NumberText(record.typeNumber))) ||
        !text(L"family", record.family) || !text(L"member", record.member) || !text(L"sub-member", record.subMember) ||
        !text(L"manual", record.manual))
        return Fail(GetLastError());
    // Controllers come after manual and before comm-interfaces, so their place in the element
    // order is fixed.
    if (const int rc = WriteControllers(&record, kind, parent); rc != 0) return rc;

    NLDM_XMLElement* comm = CreateElement(L"comm-interfaces", false, false);
    if (!comm) return Fail(GetLastError());
    AddChild(parent, NLDM_XMLElementPtr(comm));
    // frame-support and status go to parent, not to comm, so they follow the comm-interfaces
    // element as its siblings.
    if (!add(comm, L"has-usb", nlrd::FlagText(record.hasUsb)) ||
        !add(comm, L"has-tcp", nlrd::FlagText(record.hasTcp)) ||
        !add(comm, L"has-serial", nlrd::FlagText(record.hasSerial)) ||
        !add(comm, L"pref-comm-interface", InterfaceKeyword(record.preferredInterface)) ||
        !add(parent, L"frame-support", nlrd::NumberText(record.frameSupport)) ||
        !add(parent, L"status", StatusKeyword(record.status)))
        return Fail(GetLastError());
    NLDM_XMLElement* misc = CreateElement(L"miscellaneous", false, false);
    if (!misc) return Fail(GetLastError());
    AddChild(parent, NLDM_XMLElementPtr(misc));
    if (!add(misc, L"support-qsw", nlrd::FlagText(record.supportQsw))) return Fail(GetLastError());
    return 0;
}

// Adds one controller element per map entry, in ascending type order, each with one memory-bank
// element per bank in ascending bank type.
int NLRD_XmlParser_ReaderMasterDatabase::WriteControllers(NLRD_ReaderRecord* record, int kind,
                                                          NLDM_XMLElement* parent) {
    if (!record || (kind != NLRD_ENTRY_CLASS && kind != NLRD_ENTRY_READER)) return NLDM_ERR_NULL_POINTER;
    for (const auto& [type, controller] : record->controllers) {
        const wchar_t* keyword = ControllerKeyword(type);
        // An unknown type stops the loop; elements already added for earlier controllers stay in
        // the tree.
        if (!keyword) return Fail(NLDM_ERR_XML_CONTROLLER_TYPE);
        NLDM_XMLElement* element = CreateElement(L"controller", true, false);
        if (!element) return Fail(GetLastError());
        AddChild(parent, NLDM_XMLElementPtr(element));
        AddAttribute(element, L"type", keyword);
        for (const auto& [bankType, bank] : controller->memoryBanks) {
            const wchar_t* bankKeyword = BankKeyword(bankType);
            if (!bankKeyword) return Fail(NLDM_ERR_XML_MEMORY_BANK_TYPE);
            NLDM_XMLElement* bankElement = CreateElement(L"memory-bank", true, false);
            if (!bankElement) return Fail(GetLastError());
            AddChild(element, NLDM_XMLElementPtr(bankElement));
            AddAttribute(bankElement, L"type", bankKeyword);
            // The three values are written in this order as child elements, for example first 0,
            // last 7, size 16.
            const std::pair<const wchar_t*, int> values[] = {{L"first-cfg-block", bank->firstCfgBlock},
                                                             {L"last-cfg-block", bank->lastCfgBlock},
                                                             {L"cfg-blocksize", bank->cfgBlockSize}};
            for (const auto& [name, value] : values) {
                NLDM_XMLElement* e = CreateElement(name, false, false);
                if (!e) return Fail(GetLastError());
                SetElementText(e, nlrd::NumberText(value));
                AddChild(bankElement, NLDM_XMLElementPtr(e));
            }
        }
    }
    // Clears the last error only when every controller and bank was written.
    SetLastError(0);
    return 0;
}
