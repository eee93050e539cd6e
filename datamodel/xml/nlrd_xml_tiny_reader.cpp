/*
 * Implements the reader interface over a TinyLevelSearch. Opening and loading are forwarded to
 * m_search, and their result codes are recorded through SetLastError. A find returns a newly
 * allocated, detached copy of the TinyXML element. The caller owns that copy and releases it with
 * FreeXmlElement; AddChild does this itself.
 */
#include "datamodel/xml/nlrd_xml_tiny_reader.h"

#include "datamodel/nldm_errors.h"
#include "datamodel/xml/nlrd_element_values.h"
#include "datamodel/xml/nlrd_xml_base.h"
#include "datamodel/xml/tiny_element_copy.h"

int NLRD_XmlParser_TinyReader::OpenDocument(const char* path) {
    const int result = m_search.Open(path);
    // A success returns 0 without touching the recorded error.
    return result != 0 ? SetLastError(result) : 0;
}

int NLRD_XmlParser_TinyReader::CloseDocument() {
    SetLastError(0);
    m_search.Close();
    return 0;
}

int NLRD_XmlParser_TinyReader::LoadDocument(const char* rootName) {
    SetLastError(0);
    return SetLastError(m_search.Load(rootName));
}

int NLRD_XmlParser_TinyReader::LoadFromString(const std::wstring& text) {
    // Each wide character is cut to its low byte before TinyXML parses the text.
    return SetLastError(m_search.LoadFromString(nlrd::Narrow(text)));
}

// The child is freed and the parent is left alone, so the caller must not use child afterwards.
int NLRD_XmlParser_TinyReader::AddChild(NLDM_XMLElement*, NLDM_XMLElement* child) {
    SetLastError(0);
    FreeXmlElement(child);
    return 0;
}

NLDM_XMLElement* NLRD_XmlParser_TinyReader::FindElement(const std::wstring& name, int level, bool next) {
    int error = 0;
    const TiXmlElement* found = m_search.Find(name, level, next, error);
    if (!found) {
        SetLastError(error);
        return nullptr;
    }
    // A copy that fails partway still returns the element with the attributes copied so far, and
    // the error is recorded.
    NLDM_XMLElement* element = CopyTinyElement(*found, name, kTextLimit, error);
    if (error != 0) SetLastError(error);
    return element;
}

NLDM_XMLElement* NLRD_XmlParser_TinyReader::FindElement(const std::wstring& name, const std::wstring& attributeName,
                                                        int level, bool next) {
    NLDM_XMLElement* element = FindElement(name, level, next);
    if (!element) return nullptr;
    // Only the first element that FindElement finds is checked; a later sibling carrying the
    // attribute is not looked for. The name comparison is exact.
    for (std::size_t i = 0; i < XmlAttributeCount(element); ++i) {
        if (XmlAttributeName(element, i) == attributeName) {
            SetLastError(0);
            return element;
        }
    }
    // The copy made above is released here, so a miss leaks nothing.
    FreeXmlElement(element);
    SetLastError(NLDM_ERR_XML_NO_ATTRIBUTE);
    return nullptr;
}
