// The few element operations that code outside the in-house document needs:
// the TinyXML readers build detached elements with them and the element
// readers take texts and attributes from them.
#pragma once

#include <cstddef>
#include <string>

#include "datamodel/xml/nldm_xml_base.h"

// A new element with that name, no text, no attributes, both flags clear;
// null when memory runs out.
NLDM_XMLElement* NewXmlElement(const std::wstring& name);
// Appends an attribute; false when memory runs out.
bool AddXmlAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value);
void SetXmlElementText(NLDM_XMLElement* element, const std::wstring& text);
// Frees the element with its attributes and children.
void FreeXmlElement(NLDM_XMLElement* element);

const std::wstring& XmlElementName(const NLDM_XMLElement* element);
const std::wstring& XmlElementText(const NLDM_XMLElement* element);
std::size_t XmlAttributeCount(const NLDM_XMLElement* element);
const std::wstring& XmlAttributeName(const NLDM_XMLElement* element, std::size_t index);
const std::wstring& XmlAttributeValue(const NLDM_XMLElement* element, std::size_t index);
