/*
 * Parses numbers out of string views by hand, in the manner of the scanf conversions, saturating
 * instead of overflowing. ScanUnsigned and ScanDecimal move the view past what they read, which
 * lets ScanSeparated chain ScanUnsigned calls across separator characters. ScanHex and FirstWord
 * take the view by value and leave the caller's text alone.
 */
#include "datamodel/xml_framework/xml_number_scan.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace nldm {

namespace {

// The cast keeps negative char values out of isspace, where they are undefined.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ScanUnsigned(std::string_view& text, std::uint32_t& value, std::size_t width) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    // The width counts from the first non-blank, so leading blanks do not use it up: " 1234" with
    // width 2 reads 12.
    const std::size_t limit = width == 0 ? text.size() : std::min(text.size(), pos + width);
    bool negative = false;
    if (pos < limit && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    std::uint64_t number = 0;
    bool overflow = false;
    const std::size_t digits = pos;
    while (pos < limit && text[pos] >= '0' && text[pos] <= '9') {
        const unsigned digit = static_cast<unsigned>(text[pos++] - '0');
        // Once overflow is set, the remaining digits are still consumed, so the text moves past
        // the whole number.
        if (number > (UINT64_MAX - digit) / 10) overflow = true;
        else number = number * 10 + digit;
    }
    // A lone sign or no digit returns false; text is changed only at the end, so it stays as it
    // was.
    if (pos == digits) return false;
    // As strtoul: a number too large for the widest unsigned type gives all
    // bits set; a minus negates in unsigned arithmetic.
    if (overflow) number = UINT64_MAX;
    else if (negative) number = 0 - number;
    // Only the low 32 bits are kept: "-1" gives 0xFFFFFFFF, "4294967296" gives 0, and an overflow
    // gives 0xFFFFFFFF.
    value = static_cast<std::uint32_t>(number);
    text.remove_prefix(pos);
    return true;
}

void ScanSeparated(std::string_view text, char separator, std::uint32_t* values, int count, std::size_t width) {
    // Everything is zeroed first, so values after the point where scanning stops read as 0.
    for (int i = 0; i < count; ++i) values[i] = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // A missing separator ends the scan: "1.2" with count 3 gives 1, 2, 0.
            if (text.empty() || text.front() != separator) return;
            text.remove_prefix(1);
        }
        if (!ScanUnsigned(text, values[i], width)) return;
    }
}

std::string_view FirstWord(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    std::size_t end = begin;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return text.substr(begin, end - begin);
}

bool ScanDecimal(std::string_view& text, long long& value) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    const std::size_t digits = pos;
    // Accumulated as a negative number, whose range is the larger one.
    long long number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        const int digit = text[pos++] - '0';
        // Each digit is subtracted, and LLONG_MIN is taken once the next step would pass it: "12"
        // runs 0, -1, -12.
        number = number < (LLONG_MIN + digit) / 10 ? LLONG_MIN : number * 10 - digit;
    }
    if (pos == digits) return false;
    // Negating LLONG_MIN would overflow, so a saturated positive number becomes LLONG_MAX.
    // "-9223372036854775808" yields exactly LLONG_MIN.
    value = negative ? number : (number == LLONG_MIN ? LLONG_MAX : -number);
    text.remove_prefix(pos);
    return true;
}

bool ScanHex(std::string_view text, std::uint64_t& value) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (text.substr(pos, 2) == "0x" || text.substr(pos, 2) == "0X") pos += 2;
    const std::size_t digits = pos;
    std::uint64_t number = 0;
    while (pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos]))) {
        const char c = text[pos++];
        // OR-ing 0x20 lowercases 'A'..'F', so 'B' becomes 'b', which gives 11.
        const unsigned nibble = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        // Once saturated, the number stays above the threshold, so it keeps all bits set through
        // any further digits.
        number = number > (UINT64_MAX >> 4) ? UINT64_MAX : number << 4 | nibble;
    }
    if (pos == digits) return false;
    value = number;
    return true;
}

}  // namespace nldm
