/*
 * Decimal numbers are read the way "%d" and "%u" read them, through one scanner, ScanMagnitude,
 * which caps the magnitude at a limit its caller picks so that no step overflows; version values
 * pack three such numbers into one int and print them back.
 */
#include "fwupdate/file/nldm_fwupd_numbers.h"

#include <cstdio>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Sign and magnitude of a decimal number at pos (white space skipped); the
// magnitude saturates at limit.
bool ScanMagnitude(std::string_view text, std::size_t& pos, std::uint64_t limit, bool& negative,
                   std::uint64_t& magnitude) {
    std::size_t i = pos;
    while (i < text.size() && IsBlank(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digits = i;
    magnitude = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Capping after each digit keeps magnitude * 10 well inside 64 bits, since magnitude never
        // exceeds a 32-bit limit before the next multiply.
        if (magnitude > limit) magnitude = limit;
        ++i;
    }
    // A sign with no digits after it fails and leaves pos where it was.
    if (i == digits) return false;
    pos = i;
    return true;
}

}  // namespace

bool ScanInt(std::string_view text, std::size_t& pos, int& value) {
    // One above INT_MAX, so "-2147483648" keeps its full magnitude while positive values clamp to
    // INT_MAX.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + 1;
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ScanMagnitude(text, pos, kLimit, negative, magnitude)) return false;
    if (negative) value = static_cast<int>(-static_cast<std::int64_t>(magnitude));
    else value = static_cast<int>(magnitude >= kLimit ? kLimit - 1 : magnitude);
    return true;
}

bool ScanUnsigned(std::string_view text, std::size_t& pos, std::uint32_t& value) {
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ScanMagnitude(text, pos, kLimit, negative, magnitude)) return false;
    // A negative value wraps modulo 2^32: "-1" gives 0 - 1, whose low 32 bits are 0xFFFFFFFF.
    value = static_cast<std::uint32_t>(negative ? (0 - magnitude) : magnitude);
    return true;
}

std::uint32_t UnsignedOr(std::string_view text, std::uint32_t fallback) {
    std::size_t pos = 0;
    std::uint32_t value = 0;
    return ScanUnsigned(text, pos, value) ? value : fallback;
}

int ParseVersionValue(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (pos >= text.size() || text[pos++] != '.')) break;
        if (!ScanInt(text, pos, parts[i])) break;
    }
    // Example: "8.10" gives the parts 8, 10 and 0, and so the value 0x080A00.
    return ((parts[0] & 0xFF) << 16) | ((parts[1] & 0xFF) << 8) | (parts[2] & 0xFF);
}

std::string FormatVersionValue(int value) {
    char text[16];
    // Each part is 0 to 255, so even "255.255.255" fits the 16-byte buffer.
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return text;
}
