/*
 * Builds the names and hex values of a memory image's data-array XML and reads and checks its
 * block layout. ReadDataArrayLayout takes "blocks" and "size" only from their fixed attribute
 * positions. CheckDataArrayLayout then tests that layout against the allowed block sizes and the
 * image length before blocks are used.
 */
#include "datamodel/nldm_data_array.h"

#include <algorithm>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/xml_number_scan.h"

namespace nldm {

std::wstring BlockElementName(const wchar_t* prefix, long long n) { return prefix + std::to_wstring(n); }

std::wstring ByteAttributeName(int j) { return L"b" + std::to_wstring(j); }

std::wstring HexByte(unsigned char value) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    // Both indices stay within the 16 digits because each nibble is 0 to 15; for example 0x3A
    // gives L"3A".
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

bool ByteOfHexValue(const std::string& value, unsigned char& byte) {
    unsigned char converted = 0;
    // Only a result of exactly 1 counts. An empty value gives -107, three digits give -108 (odd),
    // and four digits need two bytes, which gives -105. byte is written only after that check.
    if (HexStrToBytes(value, &converted, 1) != 1) return false;
    byte = converted;
    return true;
}

DataArrayLayout ReadDataArrayLayout(NLDM_XMLBase& doc, const NLDM_XMLElement* array) {
    DataArrayLayout layout;
    std::wstring name, value;
    if (doc.GetAttribute(array, 1, name, value) == 0 && name == L"blocks") {
        layout.hasBlocks = true;
        // The narrowed text is kept in a named string because rest only views it and must not
        // outlive it.
        const std::string text = Narrow(value);
        std::string_view rest = text;
        ScanDecimal(rest, layout.blocks);
    }
    if (doc.GetAttribute(array, 2, name, value) == 0 && name == L"size") {
        layout.hasSize = true;
        const std::string text = Narrow(value);
        std::string_view rest = text;
        ScanDecimal(rest, layout.size);
    }
    return layout;
}

int CheckDataArrayLayout(const DataArrayLayout& layout, std::initializer_list<long long> sizes, long long imageLength) {
    // Only a "blocks" that is present is checked; a missing one stays 0 and passes.
    if (layout.hasBlocks && layout.blocks <= 0) return NLDM_ERR_XML_NO_ATTRIBUTE;
    if (layout.hasSize && std::find(sizes.begin(), sizes.end(), layout.size) == sizes.end()) return NLDM_ERR_PARAMETER;
    // Dividing instead of multiplying cannot overflow. For example, imageLength 4096 and size 16
    // allow at most 256 blocks, so 257 fails. A size of 0 skips the test and so avoids a division
    // by zero.
    if (layout.size > 0 && layout.blocks > imageLength / layout.size) return NLDM_ERR_PARAMETER;
    return 0;
}

}  // namespace nldm
