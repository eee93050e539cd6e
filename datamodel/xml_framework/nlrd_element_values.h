// How the master-database element readers and writers turn element texts
// into values and back: texts narrowed to the low byte of each character,
// numbers from the first blank-delimited word, flags, keywords.
#pragma once

#include <cstddef>
#include <string>

#include "datamodel/xml/xml_element_access.h"

namespace nlrd {

// The element's text narrowed ("" for a null element).
std::string ElementText(const NLDM_XMLElement* element);

// The first word of text read as a signed decimal number, as "%d" reads it;
// false when it holds none.
bool ParseNumber(const std::string& text, int& value);

// Reads a number field: a text longer than maxChars is refused (false);
// otherwise a text with a number stores it, one without leaves the field.
bool ReadBoundedNumber(const NLDM_XMLElement* element, std::size_t maxChars, int& field);
// The same for a flag: a text without a number makes it false.
bool ReadBoundedFlag(const NLDM_XMLElement* element, std::size_t maxChars, bool& field);

// "%d" of value, wide.
std::wstring NumberText(int value);
// "1" or "0".
std::wstring FlagText(bool value);

}  // namespace nlrd
