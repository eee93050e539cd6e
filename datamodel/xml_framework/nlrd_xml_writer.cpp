/*
 * Builds the "file-header" element of an output document below a given parent, using the owner's
 * header data. It adds a parent element and then, in a fixed order, text children for document
 * type, document version, vendor, data manager version, local date, local time, comment and
 * checksum. If any element cannot be created or hung in, CreationFailure frees the whole tree and
 * returns the owner's last error. On success the last error is set to 0.
 */
#include <ctime>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_text_field.h"
#include "datamodel/xml_framework/nlrd_xml_base.h"
#include "datamodel/xml_framework/nlrd_xml_interfaces.h"
#include "datamodel/xml_framework/xml_local_time.h"
#include "platform/os/clock.h"

namespace {

// Used whenever the caller passes a null or empty vendor.
constexpr const char* kDefaultVendor = "NOLT ELECTRONIC";
// The version of the data manager that every written header names.
constexpr const wchar_t* kNldmVersionText = L"05.06.03";

}  // namespace

// Frees everything built so far, so no half-written header is left in the tree, and returns the
// error the owner recorded last.
int NLRD_XmlParser_Writer::CreationFailure() {
    DeleteTree();
    return m_owner->GetLastError();
}

NLDM_XMLElement* NLRD_XmlParser_Writer::AddTextElement(NLDM_XMLElement* parent, const std::wstring& name,
                                                       const std::wstring& text) {
    NLDM_XMLElement* element = CreateElement(name, false, false);
    if (!element) return nullptr;
    SetElementText(element, text);
    // A refused element (a second root) is freed by AddChild: null then.
    return AddChild(parent, NLDM_XMLElementPtr(element)) == 0 ? element : nullptr;
}

NLDM_XMLElement* NLRD_XmlParser_Writer::AddParentElement(NLDM_XMLElement* parent, const std::wstring& name) {
    NLDM_XMLElement* element = CreateElement(name, true, false);
    if (!element) return nullptr;
    return AddChild(parent, NLDM_XMLElementPtr(element)) == 0 ? element : nullptr;
}

int NLRD_XmlParser_Writer::WriteFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    // A null parent builds nothing and only records NLDM_ERR_NULL_POINTER as the last error.
    if (!parent) return m_owner->SetLastError(NLDM_ERR_NULL_POINTER);
    const NLRD_XmlFileHeader& header = m_owner->Header();

    NLDM_XMLElement* fileHeader = AddParentElement(parent, L"file-header");
    if (!fileHeader) return CreationFailure();

    // The clock is read once, so the date and time children describe the same second.
    const std::time_t now = static_cast<std::time_t>(nlos::WallSeconds());
    // The version is written as high byte "." low byte, and bits above 16 are ignored: 0x0203
    // gives "2.3".
    const int version = header.documentVersion;
    const std::pair<const wchar_t*, std::wstring> children[] = {
        {L"document-type", nldm::Widen(TextField(header.documentType))},
        {L"document-version", nlrd::NumberText((version >> 8) & 0xFF) + L"." + nlrd::NumberText(version & 0xFF)},
        {L"vendor", nldm::Widen((vendor && *vendor) ? vendor : kDefaultVendor)},
        {L"nldm-version", kNldmVersionText},
        {L"date", nldm::Widen(nldm::LocalTimeText(now, "%Y-%m-%d"))},
        {L"time", nldm::Widen(nldm::LocalTimeText(now, "%X"))},
        {L"comment", nldm::Widen(TextField(header.comment))},
        {L"checksum", nlrd::NumberText(header.checksum)},
    };
    // Children are hung in array order, so that order is the order in the written header.
    for (const auto& [name, text] : children) {
        if (!AddTextElement(fileHeader, name, text)) return CreationFailure();
    }
    return m_owner->SetLastError(0);
}
