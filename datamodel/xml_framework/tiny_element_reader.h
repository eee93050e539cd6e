// What the two TinyXML-based document readers share: one TinyXML document
// searched level by level, with every element found handed out as a detached
// copy (name as searched, text and attributes widened byte for byte and cut
// to a limit). Each operation returns the code that the reader stores as its
// owner's last error, or kKeepLastError where the last error stays as it was.
#pragma once

#include <cstddef>
#include <string>

#include "datamodel/xml/xml_element_access.h"
#include "datamodel/xml_framework/tiny_level_search.h"

class TinyElementReader {
public:
    static constexpr int kKeepLastError = 1;

    TinyElementReader(std::size_t nameLimit, std::size_t textLimit) : m_search(nameLimit), m_textLimit(textLimit) {}

    // Binds a new document to path; NLDM_ERR_OPEN_FILE, else kKeepLastError.
    int Open(const char* path);
    // Deletes the document; 0.
    int Close();
    // Reads the file; 0 or the code of TinyLevelSearch::Load.
    int Load(const char* rootName);
    // Parses text narrowed byte for byte; 0 or the code of
    // TinyLevelSearch::LoadFromString.
    int LoadFromString(const std::wstring& text);
    // The copy of the element found, or null; code is the failure's code,
    // kKeepLastError on success (NLDM_ERR_NO_MORE_MEM when an attribute could
    // not be copied).
    NLDM_XMLElement* Find(const std::wstring& name, int level, bool next, int& code);
    // The same, but an element without the attribute attributeName is freed
    // and gives NLDM_ERR_XML_NO_ATTRIBUTE; success gives 0.
    NLDM_XMLElement* Find(const std::wstring& name, const std::wstring& attributeName, int level, bool next, int& code);

private:
    TinyLevelSearch m_search;
    std::size_t m_textLimit;
};
