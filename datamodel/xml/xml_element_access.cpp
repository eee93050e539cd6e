/*
 * Allocates, fills, reads and frees the detached element records. Allocation failures surface as
 * null or false instead of exceptions.
 */
#include "datamodel/xml/xml_element_access.h"

#include <new>

NLDM_XMLElement* NewXmlElement(const std::wstring& name) {
    // nothrow new gives null instead of throwing when memory runs out.
    NLDM_XMLElement* element = new (std::nothrow) NLDM_XMLElement();
    if (element) element->name = name;
    return element;
}

bool AddXmlAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) {
    // Only bad_alloc is caught; element must not be null.
    try {
        element->attributes.push_back(NLDM_XMLAttribute{name, value});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void SetXmlElementText(NLDM_XMLElement* element, const std::wstring& text) { element->text = text; }

// Deleting null does nothing.
void FreeXmlElement(NLDM_XMLElement* element) { delete element; }

const std::wstring& XmlElementName(const NLDM_XMLElement* element) { return element->name; }
const std::wstring& XmlElementText(const NLDM_XMLElement* element) { return element->text; }
std::size_t XmlAttributeCount(const NLDM_XMLElement* element) { return element->attributes.size(); }
// The index is not checked; it must be below XmlAttributeCount.
const std::wstring& XmlAttributeName(const NLDM_XMLElement* element, std::size_t index) {
    return element->attributes[index].name;
}
const std::wstring& XmlAttributeValue(const NLDM_XMLElement* element, std::size_t index) {
    return element->attributes[index].value;
}
