/*
 * Converts element text to numbers and flags, and numbers and flags back to wide text. ElementText
 * narrows the element's wide text byte for byte. FirstWord trims it to its first blank-separated
 * word. ScanInt parses that word. The ReadBounded* functions first reject texts longer than the
 * caller's limit, and only then parse into the field.
 */
#include "datamodel/xml/nlrd_element_values.h"

#include <cstdint>
#include <string>

namespace nlrd {

namespace {

// The six characters that the C locale's isspace accepts; anything else, including bytes of 0x80
// and above, counts as part of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    narrow.reserve(text.size());
    // Only the low byte of each character survives, so 0x141 becomes 0x41.
    for (wchar_t c : text) narrow.push_back(static_cast<char>(static_cast<unsigned>(c) & 0xFF));
    return narrow;
}

std::wstring Widen(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    // Going through unsigned char keeps bytes of 0x80 and above as characters 0x80..0xFF instead
    // of negative values.
    for (char c : text) wide.push_back(static_cast<unsigned char>(c));
    return wide;
}

std::string ElementText(const NLDM_XMLElement* element) {
    return element ? Narrow(XmlElementText(element)) : std::string();
}

// Gives an empty string when the text is empty or all blanks.
std::string FirstWord(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    std::size_t end = begin;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return text.substr(begin, end - begin);
}

// A width of 0 means no limit; otherwise the sign counts against the width. The magnitude
// saturates at UINT64_MAX and only the low 32 bits are kept as two's complement: "4294967297"
// gives 1, "-1" gives -1, and a saturated magnitude gives -1. On failure neither p nor value
// changes.
bool ScanInt(const char*& p, std::size_t width, int& value) {
    const char* q = p;
    std::size_t used = 0;
    const auto room = [&] { return width == 0 || used < width; };
    bool negative = false;
    if (room() && (*q == '+' || *q == '-')) {
        negative = *q == '-';
        ++q;
        ++used;
    }
    std::uint64_t magnitude = 0;
    bool digits = false;
    while (room() && *q >= '0' && *q <= '9') {
        const std::uint64_t digit = static_cast<std::uint64_t>(*q - '0');
        magnitude = magnitude > (UINT64_MAX - digit) / 10 ? UINT64_MAX : magnitude * 10 + digit;
        digits = true;
        ++q;
        ++used;
    }
    if (!digits) return false;
    const std::uint64_t bits = negative ? 0 - magnitude : magnitude;
    value = static_cast<int>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    p = q;
    return true;
}

// Only a leading number counts and trailing characters are ignored: "12abc" gives 12 and returns
// true, while "abc" returns false.
bool ParseNumber(const std::string& text, int& value) {
    const std::string word = FirstWord(text);
    const char* p = word.c_str();
    return ScanInt(p, 0, value);
}

// Returns false only for a text over maxChars. An unparsable text or a null element still returns
// true and leaves field unchanged.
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
    // Any text that does not start with a number, and a null element, set the flag false.
    field = ParseNumber(text, number) && number != 0;
    return true;
}

std::wstring NumberText(int value) { return std::to_wstring(value); }

std::wstring FlagText(bool value) { return value ? L"1" : L"0"; }

}  // namespace nlrd
