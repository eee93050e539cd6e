/*
 * Parses the seven decimal fields of an access constant, reading them in order until one fails,
 * and derives the memory id or byte address from the parsed fields.
 */
#include "datamodel/nldm_access_constant.h"

#include <climits>

#include "datamodel/base/nldm_errors.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one decimal field at *text; false (and *text unchanged) when none
// starts there.
bool ReadField(const char*& text, int& value) {
    // Works on a copy, so a failed read leaves the caller's position where it was.
    const char* p = text;
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!IsDecimalDigit(*p)) return false;
    long long magnitude = 0;
    for (; IsDecimalDigit(*p); ++p) {
        // Digits stop accumulating once the value passes INT_MAX, so the long long cannot overflow
        // however many digits follow; for example "-2147483649" stops at 2147483649 and clamps to
        // INT_MIN.
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*p - '0');
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    value = signedValue > INT_MAX ? INT_MAX : signedValue < INT_MIN ? INT_MIN : static_cast<int>(signedValue);
    text = p;
    return true;
}

}  // namespace

NLDM_AccessConstant ParseAccessConstant(const char* accessConstant) {
    NLDM_AccessConstant fields;
    int* const order[] = {&fields.Family,        &fields.MemId,     &fields.BlockNumber, &fields.ByteNumber,
                          &fields.NumberOfBytes, &fields.BitNumber, &fields.NumberOfBits};
    const char* p = accessConstant;
    // Fields are read in declaration order; the first one that is missing stops the loop, so "3
    // 16" sets only Family and MemId.
    for (int* field : order) {
        if (!ReadField(p, *field)) break;
    }
    return fields;
}

int AccessConstantToMemId(const char* accessConstant) {
    if (accessConstant == nullptr) return NLDM_ERR_NULL_POINTER;
    return ParseAccessConstant(accessConstant).MemId;
}

int AccessConstantToAddress(const char* accessConstant, int blockSize) {
    if (accessConstant == nullptr) return NLDM_ERR_NULL_POINTER;
    if (blockSize != 4 && blockSize != 16 && blockSize != 32) return NLDM_ERR_BLOCK_SIZE;
    const NLDM_AccessConstant fields = ParseAccessConstant(accessConstant);
    // Computed in long long so a large block number cannot overflow; for example block 5, byte 2
    // with block size 4 gives 22.
    const long long address = static_cast<long long>(blockSize) * fields.BlockNumber + fields.ByteNumber;
    if (address < 0 || address > INT_MAX) return NLDM_ERR_PARAMETER;
    return static_cast<int>(address);
}
