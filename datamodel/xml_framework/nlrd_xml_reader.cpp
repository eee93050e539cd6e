/*
 * Implements the format-independent part of the reader: error reporting into the owner, attribute
 * access and the file header. SetLastError stores a code in the owner when one is set and returns
 * the code either way. GetAttribute narrows one attribute by index after checking its index and
 * length. ReadFileHeader finds the file-header element and reads its six children in order into
 * the owner's header. It hands each found element back and deletes the tree when it fails.
 */
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_text_field.h"
#include "datamodel/xml_framework/nlrd_xml_base.h"
#include "datamodel/xml_framework/nlrd_xml_interfaces.h"
#include "datamodel/xml_framework/xml_number_scan.h"

namespace {

// The expected vendor when ReadFileHeader is given a null or empty one.
constexpr const char* kDefaultVendor = "NOLT ELECTRONIC";
// Longest attribute name or value that GetAttribute hands out.
constexpr std::size_t kAttributeLimit = 255;
// Only this many characters of a header number's first word count.
constexpr std::size_t kHeaderNumberChars = 511;

std::string_view HeaderNumberWord(const std::string& text) {
    return nldm::FirstWord(text).substr(0, kHeaderNumberChars);
}

}  // namespace

int NLRD_XmlParser_Reader::SetLastError(int code) { return m_owner ? m_owner->SetLastError(code) : code; }

int NLRD_XmlParser_Reader::GetAttribute(NLDM_XMLElement* element, int index, std::string& name, std::string& value) {
    if (!element) return SetLastError(NLDM_ERR_NULL_POINTER);
    // Only indexes 0..count-1 are valid; a negative index or one past the last gives
    // NLDM_ERR_XML_NO_ATTRIBUTE.
    if (index < 0 || static_cast<std::size_t>(index) >= XmlAttributeCount(element))
        return SetLastError(NLDM_ERR_XML_NO_ATTRIBUTE);
    const std::wstring& wideName = XmlAttributeName(element, static_cast<std::size_t>(index));
    const std::wstring& wideValue = XmlAttributeValue(element, static_cast<std::size_t>(index));
    if (wideName.size() > kAttributeLimit || wideValue.size() > kAttributeLimit)
        return SetLastError(NLDM_ERR_STRING_LENGTH);
    name = nldm::Narrow(wideName);
    value = nldm::Narrow(wideValue);
    return SetLastError(0);
}

int NLRD_XmlParser_Reader::ReadFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    if (!parent) return SetLastError(NLDM_ERR_NULL_POINTER);
    NLRD_XmlFileHeader& header = m_owner->Header();

    // file-header is a first lookup at level 1. Without it, the tree is deleted and the owner's
    // last error is returned.
    NLDM_XMLElement* fileHeader = FindElement(L"file-header", 1, false);
    if (!fileHeader) {
        DeleteTree();
        return m_owner->GetLastError();
    }
    // Hands the children and then the file-header element back.
    const auto fail = [&](NLDM_XMLElement* child, int code) {
        if (child) AddChild(fileHeader, NLDM_XMLElementPtr(child));
        AddChild(parent, NLDM_XMLElementPtr(fileHeader));
        DeleteTree();
        return SetLastError(code);
    };

    // The children in their order; "date" and "time" between them are skipped.
    const wchar_t* const children[] = {L"document-type", L"document-version", L"vendor",
                                       L"nldm-version",  L"comment",          L"checksum"};
    const std::string expectedVendor = (vendor && *vendor) ? vendor : kDefaultVendor;
    for (const wchar_t* name : children) {
        // Only document-type is a first lookup; each later child is a following lookup at level 2.
        NLDM_XMLElement* element = FindElement(name, 2, std::wcscmp(name, L"document-type") != 0);
        if (!element) return fail(nullptr, m_owner->GetLastError());
        const std::string text = nlrd::ElementText(element);
        if (std::wcscmp(name, L"document-type") == 0) {
            if (!text.empty()) StoreTextField(header.documentType, text);
        } else if (std::wcscmp(name, L"document-version") == 0) {
            std::uint32_t numbers[2];
            nldm::ScanSeparated(HeaderNumberWord(text), '.', numbers, 2);
            // Two dot-separated parts are packed as major<<8 | minor, each masked to 8 bits: "1.2"
            // gives 258.
            header.documentVersion = static_cast<int>(((numbers[0] & 0xFF) << 8) | (numbers[1] & 0xFF));
        } else if (std::wcscmp(name, L"vendor") == 0) {
            // The vendor must match exactly; a mismatch returns NLDM_ERR_XML_FILE_TYPE.
            if (text != expectedVendor) return fail(element, NLDM_ERR_XML_FILE_TYPE);
            StoreTextFieldCut(header.vendor, expectedVendor);
        } else if (std::wcscmp(name, L"nldm-version") == 0) {
            std::uint32_t numbers[3];
            nldm::ScanSeparated(HeaderNumberWord(text), '.', numbers, 3, 2);
            // Three parts are packed as bytes: "2.1.5" gives (2<<16)|(1<<8)|5 = 131333.
            header.nldmVersion =
                static_cast<int>(((numbers[0] & 0xFF) << 16) | ((numbers[1] & 0xFF) << 8) | (numbers[2] & 0xFF));
        } else if (std::wcscmp(name, L"comment") == 0) {
            if (!text.empty()) StoreTextField(header.comment, text);
        } else {
            std::string_view word = HeaderNumberWord(text);
            std::uint32_t checksum = 0;
            // A checksum that does not scan leaves the previous value.
            if (nldm::ScanUnsigned(word, checksum)) header.checksum = static_cast<int>(checksum);
        }
        // Each element read is handed back to file-header before the next lookup.
        AddChild(fileHeader, NLDM_XMLElementPtr(element));
    }
    AddChild(parent, NLDM_XMLElementPtr(fileHeader));
    return SetLastError(0);
}
