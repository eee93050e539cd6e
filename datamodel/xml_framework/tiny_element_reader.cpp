/*
 * Wraps a TinyLevelSearch: open, close and load are forwarded to it. Each element the search finds
 * is turned into a detached NLDM_XMLElement carrying the searched name, the text and the
 * attributes, each widened after being cut to m_textLimit bytes. The second Find builds on the
 * first and keeps the copy only when it carries a given attribute, freeing it otherwise.
 */
#include "datamodel/xml_framework/tiny_element_reader.h"

#include <tinyxml.h>

#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"

namespace {

// The text TinyXML hands out for a missing text in some builds; it counts as
// empty.
constexpr const char* kNullText = "(null)";

// strnlen stops at the limit even when no NUL lies within it: a limit of 4 turns "abcdef" into
// L"abcd". A null text gives an empty string.
std::wstring Widen(const char* text, std::size_t limit) {
    return text ? nldm::Widen(std::string_view(text, strnlen(text, limit))) : std::wstring();
}

}  // namespace

int TinyElementReader::Open(const char* path) {
    const int rc = m_search.Open(path);
    // Success (0) is turned into kKeepLastError, so opening alone never overwrites the owner's
    // last error.
    return rc != 0 ? rc : kKeepLastError;
}

int TinyElementReader::Close() {
    m_search.Close();
    return 0;
}

int TinyElementReader::Load(const char* rootName) { return m_search.Load(rootName); }

int TinyElementReader::LoadFromString(const std::wstring& text) { return m_search.LoadFromString(nldm::Narrow(text)); }

NLDM_XMLElement* TinyElementReader::Find(const std::wstring& name, int level, bool next, int& code) {
    // Preset so that a successful search leaves kKeepLastError; the search overwrites it only on
    // failure.
    code = kKeepLastError;
    const TiXmlElement* found = m_search.Find(name, level, next, code);
    if (!found) return nullptr;
    NLDM_XMLElement* element = NewXmlElement(name);
    if (!element) {
        code = NLDM_ERR_NO_MORE_MEM;
        return nullptr;
    }
    const char* text = found->GetText();
    // A missing text and the literal "(null)" text both leave the copy's text unset.
    if (text && std::strcmp(text, kNullText) != 0) SetXmlElementText(element, Widen(text, m_textLimit));
    for (const TiXmlAttribute* a = found->FirstAttribute(); a; a = a->Next()) {
        if (!AddXmlAttribute(element, Widen(a->Name(), m_textLimit), Widen(a->Value(), m_textLimit))) {
            code = NLDM_ERR_NO_MORE_MEM;
            // The element is still returned with the attributes copied so far, so the caller gets
            // a copy to free even when code reports NLDM_ERR_NO_MORE_MEM.
            break;
        }
    }
    return element;
}

NLDM_XMLElement* TinyElementReader::Find(const std::wstring& name, const std::wstring& attributeName, int level,
                                         bool next, int& code) {
    NLDM_XMLElement* element = Find(name, level, next, code);
    if (!element) return nullptr;
    // Names are compared whole; the first match returns the copy with code 0.
    for (std::size_t i = 0; i < XmlAttributeCount(element); ++i) {
        if (XmlAttributeName(element, i) == attributeName) {
            code = 0;
            return element;
        }
    }
    // Without the attribute the copy is freed here, so the caller has nothing to release.
    FreeXmlElement(element);
    code = NLDM_ERR_XML_NO_ATTRIBUTE;
    return nullptr;
}
