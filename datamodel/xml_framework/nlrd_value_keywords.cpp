/*
 * Maps data-type and value-format keywords to their enum numbers by position in two wide tables,
 * and back. IndexOf compares the widened keyword only with entries 1 to last, so the empty entry 0
 * never matches and unknown text gives 0. KeywordAt returns "" for 0 or any index outside the
 * table.
 */
#include "datamodel/xml_framework/nlrd_value_keywords.h"

#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_xml_base.h"

namespace nlrd {

namespace {

// Indexed by NLRD_DataType.
const wchar_t* const kDataTypes[] = {L"",          L"Boolean", L"UByte",      L"UInteger",
                                     L"ULongLong", L"String",  L"BCD-String", L"ASCII-String"};
// Indexed by NLRD_ValueFormat.
const wchar_t* const kFormats[] = {L"", L"bin", L"hex", L"dez", L"string"};

template <std::size_t N>
int IndexOf(const wchar_t* const (&table)[N], const std::string& keyword, int last) {
    // The keyword is widened again on every pass; the loop also stops at the table's end when last
    // exceeds it.
    for (int i = 1; i <= last && i < static_cast<int>(N); ++i)
        if (nldm::Widen(keyword) == table[i]) return i;
    return 0;
}

template <std::size_t N>
std::wstring KeywordAt(const wchar_t* const (&table)[N], int index) {
    return index > 0 && index < static_cast<int>(N) ? table[index] : L"";
}

}  // namespace

int DataTypeOf(const std::string& keyword) { return IndexOf(kDataTypes, keyword, 7); }

std::wstring DataTypeKeyword(int dataType) { return KeywordAt(kDataTypes, dataType); }

int ValueFormatOf(NLRD_XmlParser_Base& owner, NLDM_XMLElement* element, int maxFormat) {
    std::string name, value;
    if (owner.GetAttribute(element, 0, name, value) != 0 || name != "format") return 0;
    // With maxFormat 3, as combobox values use, "string" is not matched and yields 0.
    return IndexOf(kFormats, value, maxFormat);
}

std::wstring ValueFormatKeyword(int format) { return KeywordAt(kFormats, format); }

}  // namespace nlrd
