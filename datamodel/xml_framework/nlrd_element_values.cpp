/*
 * Converts element texts into record values and back. A text is narrowed, and a number comes from
 * its first word through ScanUnsigned and is then cast to int. The bounded readers refuse an
 * over-long text before parsing it, and writers use NumberText and FlagText.
 */
#include "datamodel/xml_framework/nlrd_element_values.h"

#include <cstdint>
#include <string_view>

#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/xml_number_scan.h"

namespace nlrd {

std::string ElementText(const NLDM_XMLElement* element) {
    return element ? nldm::Narrow(XmlElementText(element)) : std::string();
}

bool ParseNumber(const std::string& text, int& value) {
    std::string_view word = nldm::FirstWord(text);
    std::uint32_t bits = 0;
    if (!nldm::ScanUnsigned(word, bits)) return false;
    // Bits above INT_MAX wrap to negative values, e.g. 4294967295 gives -1.
    value = static_cast<int>(bits);
    return true;
}

bool ReadBoundedNumber(const NLDM_XMLElement* element, std::size_t maxChars, int& field) {
    const std::string text = ElementText(element);
    if (text.size() > maxChars) return false;
    ParseNumber(text, field);
    return true;
}

bool ReadBoundedFlag(const NLDM_XMLElement* element, std::size_t maxChars, bool& field) {
    const std::string text = ElementText(element);
    if (text.size() > maxChars) return false;
    int number = 0;
    // An empty text, a text without a number and "0" all give false.
    field = ParseNumber(text, number) && number != 0;
    return true;
}

std::wstring NumberText(int value) { return std::to_wstring(value); }

std::wstring FlagText(bool value) { return value ? L"1" : L"0"; }

}  // namespace nlrd
