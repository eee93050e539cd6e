/*
 * Decodes EPC fields from a serial number by bit position. For each of the four types, kLayouts
 * gives the bit widths of the four fields. Field adds up the widths before a field to find its
 * first bit, and ReadBits collects that field's bits, most significant first. The value and text
 * views run NLDM_EpcCheck before indexing kLayouts. The size helpers instead fall back to row 0
 * when the type is out of range.
 */
#include "reader/records/nldm_epc.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "datamodel/base/nldm_errors.h"

namespace {

constexpr int kFieldCount = 4;

// One EPC type: the widths of header, manager, object class and serial
// number in bits, and the minimum digits of each in the dotted text and in
// the text of a single field.
struct EpcLayout {
    int bits[kFieldCount];
    int textDigits[kFieldCount];
    int fieldDigits[kFieldCount];
    int bytes;
};

// Rows are indexed by EPC type; bytes is the serial length the widths cover, 96 bits as 12 bytes
// or 64 bits as 8.
constexpr EpcLayout kLayouts[] = {
    {{8, 28, 24, 36}, {2, 7, 6, 9}, {2, 7, 6, 9}, 12},
    {{2, 21, 17, 24}, {2, 6, 5, 6}, {2, 6, 5, 6}, 8},
    {{2, 15, 13, 34}, {2, 4, 4, 9}, {2, 6, 5, 6}, 8},
    {{2, 26, 13, 23}, {2, 7, 4, 8}, {2, 6, 5, 6}, 8},
};

int Index(NLDM_EpcField field) { return static_cast<int>(field); }

// Digits a field gets: its padding, or more when its bits need more.
int Digits(int bits, int padding) { return std::max(padding, (bits + 3) / 4); }

std::uint64_t ReadBits(const unsigned char* bytes, int first, int count) {
    std::uint64_t value = 0;
    for (int bit = first; bit < first + count; ++bit) {
        // Bit 0 is the top bit of byte 0; bit 10, for example, is byte 1 shifted right by 5.
        value = value << 1 | ((bytes[bit / 8] >> (7 - bit % 8)) & 1u);
    }
    return value;
}

std::uint64_t Field(const NLDM_EpcSource& epc, int field) {
    const EpcLayout& layout = kLayouts[epc.type];
    int first = 0;
    // For type 0 the serial field starts at bit 8 + 28 + 24 = 60.
    for (int i = 0; i < field; ++i) first += layout.bits[i];
    return ReadBits(epc.snr, first, layout.bits[field]);
}

}  // namespace

int NLDM_EpcCheck(const NLDM_EpcSource& epc) {
    if (!epc.isEpc) return NLDM_ERR_IDD_IS_NO_EPC;
    if (epc.type >= std::size(kLayouts)) return NLDM_ERR_UNKNOWN_EPC_TYPE;
    return 0;
}

std::int64_t NLDM_EpcFieldValue(const NLDM_EpcSource& epc, NLDM_EpcField field) {
    // The negative error shares the return type with field values, which are at most 36 bits and
    // so never negative.
    if (int rc = NLDM_EpcCheck(epc)) return rc;
    return static_cast<std::int64_t>(Field(epc, Index(field)));
}

// A type outside 0..3 uses row 0 and gives 12.
int NLDM_EpcByteCount(unsigned char type) { return kLayouts[type < std::size(kLayouts) ? type : 0].bytes; }

int NLDM_EpcText(const NLDM_EpcSource& epc, char* out, int size) {
    if (int rc = NLDM_EpcCheck(epc)) return rc;
    if (!out) return NLDM_ERR_NULL_POINTER;
    const EpcLayout& layout = kLayouts[epc.type];
    int digits[kFieldCount];
    // Each field gets the larger of its padding and (bits + 3) / 4 hex digits, so type 0 adds 2 +
    // 7 + 6 + 9 and needs 28.
    int needed = kFieldCount;  // three dots and the terminator
    for (int i = 0; i < kFieldCount; ++i) {
        digits[i] = Digits(layout.bits[i], layout.textDigits[i]);
        needed += digits[i];
    }
    // For type 0, a size of 27 is refused with the buffer-length error.
    if (size < needed) return NLDM_ERR_BUFFER_LENGTH;
    // The * width takes each count from digits, so the text fills exactly the size checked above.
    std::snprintf(out, static_cast<std::size_t>(size), "%0*llX.%0*llX.%0*llX.%0*llX", digits[0],
                  static_cast<unsigned long long>(Field(epc, 0)), digits[1],
                  static_cast<unsigned long long>(Field(epc, 1)), digits[2],
                  static_cast<unsigned long long>(Field(epc, 2)), digits[3],
                  static_cast<unsigned long long>(Field(epc, 3)));
    return 0;
}

int NLDM_EpcFieldTextSize(unsigned char type, NLDM_EpcField field) {
    const EpcLayout& layout = kLayouts[type < std::size(kLayouts) ? type : 0];
    // The + 1 is the terminator; type 2's manager has 15 bits, so 4 digits, padding 6 wins, giving
    // 7.
    return Digits(layout.bits[Index(field)], layout.fieldDigits[Index(field)]) + 1;
}

int NLDM_EpcFieldText(const NLDM_EpcSource& epc, NLDM_EpcField field, char* out, int size) {
    if (int rc = NLDM_EpcCheck(epc)) return rc;
    if (!out) return NLDM_ERR_NULL_POINTER;
    const int needed = NLDM_EpcFieldTextSize(epc.type, field);
    if (size < needed) return NLDM_ERR_BUFFER_LENGTH;
    std::snprintf(out, static_cast<std::size_t>(size), "%0*llX", needed - 1,
                  static_cast<unsigned long long>(Field(epc, Index(field))));
    return 0;
}

// Shifting by 6 leaves only the top two bits, so the result is always 0..3, a valid kLayouts row.
unsigned char NLDM_EpcTypeOfSnr(const unsigned char* snr) { return static_cast<unsigned char>(snr[0] >> 6); }

// Always reads eight bytes, whatever snrLength says.
std::uint64_t NLDM_Snr64(const unsigned char* snr) { return ReadBits(snr, 0, 64); }
