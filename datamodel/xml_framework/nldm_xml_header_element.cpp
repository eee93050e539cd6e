// The file-header element of the framework's documents (versions 1.3 and
// 2.0) and the parts of the reader and writer interfaces shared by every
// reader and writer. The routines reach the tree only through the
// interfaces' own operations.
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "datamodel/xml_framework/xml_local_time.h"
#include "datamodel/xml_framework/xml_number_scan.h"
#include "platform/os/clock.h"

namespace {

// Names header values apart from element names, so both layouts share one switch; Library stands
// for "nldm-version" in 1.3 and "nldm-core-version" in 2.0.
enum class Field {
    DocumentType,
    DocumentVersion,
    MinToolVersion,
    Vendor,
    Library,
    Service,
    Date,
    Time,
    Comment,
    Checksum
};

// One header child: the element name as written and looked up, and the value it carries.
struct Child {
    const wchar_t* name;
    Field field;
};

// Children of "file-header" in the order they are written. The readers
// look them up in this order (date and time are not read), each after the
// one before, so a file must keep the order.
constexpr Child kHeader13[] = {
    {L"document-type", Field::DocumentType},
    {L"document-version", Field::DocumentVersion},
    {L"vendor", Field::Vendor},
    {L"nldm-version", Field::Library},
    {L"date", Field::Date},
    {L"time", Field::Time},
    {L"comment", Field::Comment},
    {L"checksum", Field::Checksum},
};
// Version 2.0 adds min-tool-version and nldm-service-version and renames the library version
// element.
constexpr Child kHeader20[] = {
    {L"document-type", Field::DocumentType},
    {L"document-version", Field::DocumentVersion},
    {L"min-tool-version", Field::MinToolVersion},
    {L"vendor", Field::Vendor},
    {L"nldm-core-version", Field::Library},
    {L"nldm-service-version", Field::Service},
    {L"date", Field::Date},
    {L"time", Field::Time},
    {L"comment", Field::Comment},
    {L"checksum", Field::Checksum},
};

// version2 picks the layout; reading and writing both walk the span in table order.
std::span<const Child> Layout(bool version2) {
    return version2 ? std::span<const Child>(kHeader20) : std::span<const Child>(kHeader13);
}

// Passed as the level argument: the file header is searched at level 1, its children at level 2.
constexpr const wchar_t* kFileHeader = L"file-header";
constexpr int kHeaderLevel = 1;
constexpr int kChildLevel = 2;

std::string_view ExpectedVendor(const char* vendor) {
    // A null or empty vendor falls back to NLDM_XML_DEFAULT_VENDOR, both for the check on reading
    // and for the text on writing. A header written with the default therefore reads back against
    // the default.
    return vendor && *vendor ? std::string_view(vendor) : std::string_view(NLDM_XML_DEFAULT_VENDOR);
}

// "%u.%u": major * 256 + minor, each taken modulo 256.
std::int32_t ReadVersion(std::string_view text) {
    std::uint32_t parts[2];
    nldm::ScanSeparated(nldm::FirstWord(text), '.', parts, 2);
    // Example: "1.3 extra" gives FirstWord "1.3", parts {1, 3}, result 1 * 256 + 3 = 259.
    return static_cast<std::int32_t>((parts[0] % 256) * 256 + parts[1] % 256);
}

// "%02u.%02u.%02u": a * 65536 + b * 256 + c, each taken modulo 256.
std::int32_t ReadLibraryVersion(std::string_view text) {
    std::uint32_t parts[3];
    nldm::ScanSeparated(nldm::FirstWord(text), '.', parts, 3, 2);
    // Example: "01.02.03" gives parts {1, 2, 3}, result 65536 + 512 + 3 = 66051.
    return static_cast<std::int32_t>((parts[0] % 256) * 65536 + (parts[1] % 256) * 256 + parts[2] % 256);
}

std::string VersionText(std::int32_t version) {
    // Inverse of ReadVersion for values 0 to 65535: 259 gives "1.3".
    return std::to_string((version / 256) % 256) + "." + std::to_string(version % 256);
}

}  // namespace

// --- reader -----------------------------------------------------------------

int NLDM_XmlParser_Reader::SetOwnerError(int code) { return m_owner ? m_owner->SetLastError(code) : code; }

// Without an owner there is nowhere an error is kept, so 0 is reported.
int NLDM_XmlParser_Reader::OwnerError() const { return m_owner ? m_owner->GetLastError() : 0; }

int NLDM_XmlParser_Reader::GetAttribute(const NLDM_XMLElement* element, int index, std::string& name,
                                        std::string& value) {
    // Stored as the owner's last error as well as returned.
    return SetOwnerError(nldm::GetNarrowAttribute(element, index, name, value));
}

int NLDM_XmlParser_Reader::ReadFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    return ReadHeader(parent, vendor, false);
}

int NLDM_XmlParser_Reader::ReadFileHeaderV2(NLDM_XMLElement* parent, const char* vendor) {
    return ReadHeader(parent, vendor, true);
}

int NLDM_XmlParser_Reader::ReadHeader(NLDM_XMLElement* parent, const char* vendor, bool version2) {
    // A null parent is stored on the owner. A missing owner only returns the code, since there is
    // nowhere to store it.
    if (!parent) return SetOwnerError(NLDM_ERR_NULL_POINTER);
    if (!m_owner) return NLDM_ERR_NULL_POINTER;
    // Fields are written into the owner's header as each element is read, so a header refused
    // midway (say, a wrong vendor) leaves the fields read before it changed.
    NLDM_XmlFileHeader& header = m_owner->Header();

    // Readers keep their lookup outcome as the owner's last error, so OwnerError gives the miss
    // code after the tree is dropped.
    NLDM_XMLElement* fileHeader = FindElement(kFileHeader, kHeaderLevel, false);
    if (!fileHeader) {
        DeleteTree();
        return OwnerError();
    }
    // A reader that keeps no tree frees what it is handed back; fileHeader
    // is then only passed along as the parent, never looked at.
    AddChild(parent, NLDM_XMLElementPtr(fileHeader));

    // Only the first child lookup starts afresh; every later one passes next true and continues
    // from the one before.
    bool next = false;
    for (const Child& child : Layout(version2)) {
        // Skipping date and time means a file is never refused for lacking them.
        if (child.field == Field::Date || child.field == Field::Time) continue;
        // Freed here when the header is refused, else handed back below.
        NLDM_XMLElementPtr element(FindElement(child.name, kChildLevel, next));
        next = true;
        if (!element) {
            DeleteTree();
            return OwnerError();
        }
        // Values are taken before the element is handed back: a reader may
        // free what it is given.
        const std::string text = nldm::Narrow(element->text);
        switch (child.field) {
        case Field::DocumentType:
            // An empty or over-long type keeps the header's earlier value rather than being cut
            // short.
            if (!text.empty() && text.size() <= NLDM_XmlFileHeader::kMaxDocumentType) header.documentType = text;
            break;
        case Field::DocumentVersion: header.documentVersion = ReadVersion(text); break;
        case Field::MinToolVersion: header.minToolVersion = ReadVersion(text); break;
        case Field::Vendor: {
            const std::string_view expected = ExpectedVendor(vendor);
            // The whole wide text must equal the expected vendor exactly; any difference drops the
            // tree and refuses the file as the wrong type.
            if (element->text != nldm::Widen(expected)) {
                DeleteTree();
                return SetOwnerError(NLDM_ERR_XML_FILE_TYPE);
            }
            // Taken from the expected vendor, which equals the element text at this point, cut to
            // kMaxVendor characters.
            header.vendor = std::string(expected.substr(0, NLDM_XmlFileHeader::kMaxVendor));
            break;
        }
        case Field::Library: header.libraryVersion = ReadLibraryVersion(text); break;
        case Field::Service: header.libraryServiceVersion = ReadLibraryVersion(text); break;
        case Field::Comment:
            if (!text.empty() && text.size() <= NLDM_XmlFileHeader::kMaxComment) header.comment = text;
            break;
        case Field::Checksum: {
            std::string_view word = nldm::FirstWord(text);
            std::uint32_t checksum = 0;
            // A checksum whose first word does not scan as unsigned leaves the earlier header
            // value.
            if (nldm::ScanUnsigned(word, checksum)) header.checksum = checksum;
            break;
        }
        case Field::Date:
        case Field::Time: break;
        }
        AddChild(fileHeader, std::move(element));
    }
    // Success clears the owner's last error.
    return SetOwnerError(0);
}

// --- writer -----------------------------------------------------------------

int NLDM_XmlParser_Writer::SetOwnerError(int code) { return m_owner ? m_owner->SetLastError(code) : code; }

int NLDM_XmlParser_Writer::OwnerError() const { return m_owner ? m_owner->GetLastError() : 0; }

int NLDM_XmlParser_Writer::WriteFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    return WriteHeader(parent, vendor, false);
}

int NLDM_XmlParser_Writer::WriteFileHeaderV2(NLDM_XMLElement* parent, const char* vendor) {
    return WriteHeader(parent, vendor, true);
}

int NLDM_XmlParser_Writer::WriteHeader(NLDM_XMLElement* parent, const char* vendor, bool version2) {
    if (!parent) return SetOwnerError(NLDM_ERR_NULL_POINTER);
    if (!m_owner) return NLDM_ERR_NULL_POINTER;
    // Read only: the header's values are written out as they stand, and any change must be made
    // before this call.
    const NLDM_XmlFileHeader& header = m_owner->Header();

    NLDM_XMLElement* fileHeader = CreateElement(kFileHeader, true, false);
    if (!fileHeader) {
        DeleteTree();
        return OwnerError();
    }
    // Attached before its children are made, so a later failure removes it along with everything
    // else through DeleteTree.
    AddChild(parent, NLDM_XMLElementPtr(fileHeader));

    // Date and time come from one reading of the clock.
    const std::time_t now = static_cast<std::time_t>(nlos::WallSeconds());
    // Every layout entry is written, including date and time that the reader skips.
    for (const Child& child : Layout(version2)) {
        std::string text;
        switch (child.field) {
        // Written as stored with no length check here; on reading, an over-long type or comment is
        // ignored.
        case Field::DocumentType: text = header.documentType; break;
        case Field::DocumentVersion: text = VersionText(header.documentVersion); break;
        case Field::MinToolVersion: text = VersionText(header.minToolVersion); break;
        case Field::Vendor: text = std::string(ExpectedVendor(vendor)); break;
        // Library and service versions come from this build's constants, not from the header.
        case Field::Library: text = NLDM_XML_LIBRARY_VERSION; break;
        case Field::Service: text = NLDM_XML_SERVICE_VERSION; break;
        // Local date and time formatting of the same single clock reading.
        case Field::Date: text = nldm::LocalTimeText(now, "%Y-%m-%d"); break;
        case Field::Time: text = nldm::LocalTimeText(now, "%X"); break;
        case Field::Comment: text = header.comment; break;
        // Written signed, read back unsigned: the same 32 bits.
        case Field::Checksum: text = std::to_string(static_cast<std::int32_t>(header.checksum)); break;
        }
        // Children are created with lineBreak false, unlike the file-header element itself.
        NLDM_XMLElement* element = CreateElement(child.name, false, false);
        if (!element) {
            DeleteTree();
            return OwnerError();
        }
        SetElementText(element, nldm::Widen(text));
        AddChild(fileHeader, NLDM_XMLElementPtr(element));
    }
    // Success clears the owner's last error; WriteFileHeader in the base stores this result again.
    return SetOwnerError(0);
}
