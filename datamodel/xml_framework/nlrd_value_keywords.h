// Keywords of the parameter-database values: data types and value formats.
#pragma once

#include <string>

#include "datamodel/xml/xml_element_access.h"

class NLRD_XmlParser_Base;

namespace nlrd {

// NLRD_DataType of a keyword; 0 for any other text.
int DataTypeOf(const std::string& keyword);
// The keyword of a data type; "" outside 1 to 7.
std::wstring DataTypeKeyword(int dataType);

// The format given by the element's first attribute when it is named
// "format" (NLRD_ValueFormat; up to maxFormat), else 0.
int ValueFormatOf(NLRD_XmlParser_Base& owner, NLDM_XMLElement* element, int maxFormat = 4);
// The keyword of a value format; "" outside 1 to 4.
std::wstring ValueFormatKeyword(int format);

}  // namespace nlrd
