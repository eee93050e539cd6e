// Helpers shared by the two forms of a memory image in XML: the data array of
// the configuration file (one attribute per byte) and the profile data array
// (a mask and one attribute per byte).
//
// A data array is the element "data-array" with the attributes "name",
// "blocks" and "size" in this order and one empty child element per block,
// named by a prefix and the block number ("CFG0", "data12").
#pragma once

#include <initializer_list>
#include <string>

#include "datamodel/xml/nldm_xml_base.h"

namespace nldm {

// The element name of block n.
std::wstring BlockElementName(const wchar_t* prefix, long long n);
// Attribute name of byte j of a block: "b" and j.
std::wstring ByteAttributeName(int j);
// Two upper-case hex digits.
std::wstring HexByte(unsigned char value);

// The byte of an attribute value that converts to exactly one byte (two hex
// digits once every other character is dropped). False for any other value;
// the caller then leaves its byte as it was.
bool ByteOfHexValue(const std::string& value, unsigned char& byte);

// Block count and block size of a data array, taken by position as the
// writer puts them: index 1 counts only when named "blocks", index 2 only
// when named "size". A value that is missing, named otherwise or not a
// number stays 0.
struct DataArrayLayout {
    long long blocks = 0;
    long long size = 0;
    bool hasBlocks = false;
    bool hasSize = false;
};
DataArrayLayout ReadDataArrayLayout(NLDM_XMLBase& doc, const NLDM_XMLElement* array);

// 0 when the image can take the layout; -206 for a "blocks" of 0 or below;
// -106 for a "size" not in sizes, or more blocks than imageLength / size
// (compared so, no count can wrap the product of blocks and size).
int CheckDataArrayLayout(const DataArrayLayout& layout, std::initializer_list<long long> sizes, long long imageLength);

}  // namespace nldm
