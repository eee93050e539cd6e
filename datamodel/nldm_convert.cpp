/*
 * Converts between hex text and bytes or unsigned numbers. Upper-case digits are written and the
 * most significant byte comes first; parsers accept either case. The pointer-and-length parser
 * rejects any non-hex character, while the string parser skips them.
 */
#include "datamodel/nldm_convert.h"

#include <cstring>

#include "datamodel/base/nldm_errors.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of a hex digit of either case, -1 for any other character.
int NibbleOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsHexDigit(char c) { return NibbleOf(c) >= 0; }

// Writes exactly two characters and no terminating zero.
void WriteHexByte(unsigned char byte, char* out) {
    out[0] = kHexDigits[byte >> 4];
    out[1] = kHexDigits[byte & 0x0F];
}

// Writes the bytes of value, most significant first, as 2 x size digits.
void WriteHexNumber(unsigned long long value, int size, char* out) {
    // Byte i comes from shift 8 x (size - 1 - i); for example 0x1234 with size 4 gives "00001234".
    for (int i = 0; i < size; ++i) WriteHexByte(static_cast<unsigned char>(value >> (8 * (size - 1 - i))), out + 2 * i);
}

}  // namespace

int HexStrToBytes(const char* text, int textLength, unsigned char* out, int outSize) {
    if (text == nullptr || out == nullptr) return NLDM_ERR_NULL_POINTER;
    if (textLength == 0) return NLDM_ERR_STRING_LENGTH;
    if (textLength % 2 != 0) return NLDM_ERR_ODD_STRING_LENGTH;
    const int count = textLength / 2;
    if (outSize < count) return NLDM_ERR_BUFFER_LENGTH;
    // An even negative length gets past the checks above and writes nothing, returning 0.
    if (count < 0) return 0;
    // A character that is not a hex digit would silently become a zero
    // nibble: refuse the text before anything is written.
    for (int i = 0; i < textLength; ++i) {
        if (!IsHexDigit(text[i])) return NLDM_ERR_PARAMETER;
    }
    // Byte i is built from characters 2i and 2i+1; for example "0aFF" gives 0x0A, 0xFF.
    for (int i = 0; i < count; ++i) out[i] = HexCharsToByte(text[2 * i], text[2 * i + 1]);
    return count;
}

// Non-hex characters are skipped and digits are paired across them; for example "12 ab" gives
// 0x12, 0xAB and returns 2, while "1 2 3" has three digits and is refused.
int HexStrToBytes(const std::string& text, unsigned char* out, int outSize) {
    if (out == nullptr) return NLDM_ERR_NULL_POINTER;
    if (text.empty()) return NLDM_ERR_STRING_LENGTH;
    std::size_t digits = 0;
    for (char c : text) digits += IsHexDigit(c) ? 1 : 0;
    if (digits % 2 != 0) return NLDM_ERR_ODD_STRING_LENGTH;
    // The output size is checked against the digit count before anything is written.
    if (outSize < 0 || static_cast<std::size_t>(outSize) < digits / 2) return NLDM_ERR_BUFFER_LENGTH;
    int count = 0;
    int high = -1;
    for (char c : text) {
        const int nibble = NibbleOf(c);
        if (nibble < 0) continue;
        if (high < 0) {
            high = nibble;
        } else {
            out[count++] = static_cast<unsigned char>(high << 4 | nibble);
            high = -1;
        }
    }
    return count;
}

int HexStrToUInt(const char* text, int textLength, unsigned int* value) {
    if (text == nullptr || value == nullptr) return NLDM_ERR_NULL_POINTER;
    if (textLength == 0) return NLDM_ERR_STRING_LENGTH;
    if (textLength % 2 != 0) return NLDM_ERR_ODD_STRING_LENGTH;
    // Accepts 1 to 4 bytes; for example "0A0B" gives 0x0A0B = 2571.
    if (textLength < 2 || textLength > 8) return NLDM_ERR_BUFFER_LENGTH;
    unsigned char bytes[4];
    const int count = HexStrToBytes(text, textLength, bytes, sizeof bytes);
    if (count < 0) return count;
    unsigned int number = 0;
    for (int i = 0; i < count; ++i) number = number << 8 | bytes[i];
    *value = number;
    return 0;
}

int BytesToHexStr(const unsigned char* data, int count, char* out, int outSize) {
    if (data == nullptr || out == nullptr) return NLDM_ERR_NULL_POINTER;
    // Needs room for two digits per byte plus a terminating zero; 2LL keeps 2 x count from
    // overflowing int.
    if (count < 0 || outSize < 0 || outSize < 2LL * count + 1) return NLDM_ERR_BUFFER_LENGTH;
    // Zero-filling the whole buffer leaves the text terminated.
    std::memset(out, 0, static_cast<std::size_t>(outSize));
    for (int i = 0; i < count; ++i) WriteHexByte(data[i], out + 2 * i);
    return 0;
}

int BytesToHexStr(const unsigned char* data, int count, std::string& out) {
    if (data == nullptr) return NLDM_ERR_NULL_POINTER;
    if (count < 0) return NLDM_ERR_BUFFER_LENGTH;
    // The string holds exactly 2 x count characters, with no extra terminator inside it.
    std::string text(2 * static_cast<std::size_t>(count), '\0');
    for (int i = 0; i < count; ++i) WriteHexByte(data[i], &text[2 * static_cast<std::size_t>(i)]);
    out = std::move(text);
    return 0;
}

// Always eight digits with leading zeros; for example 255 gives "000000FF".
int UIntToHexStr(unsigned int value, std::string& out) {
    char text[9] = {};
    WriteHexNumber(value, 4, text);
    out = text;
    return 0;
}

int UIntToHexStr(unsigned int value, char* out, int outSize) {
    if (out == nullptr) return NLDM_ERR_NULL_POINTER;
    if (outSize < 9) return NLDM_ERR_BUFFER_LENGTH;
    std::memset(out, 0, static_cast<std::size_t>(outSize));
    WriteHexNumber(value, 4, out);
    return 0;
}

// A negative value shows its two's complement bits; for example -1 gives sixteen F digits.
int UInt64ToHexStr(long long value, std::string& out) {
    char text[17] = {};
    WriteHexNumber(static_cast<unsigned long long>(value), 8, text);
    out = text;
    return 0;
}

// Writes the eight bytes most significant first; bytes past the eighth are left as they were.
int UInt64ToBytes(long long value, unsigned char* out, int outSize) {
    if (out == nullptr) return NLDM_ERR_NULL_POINTER;
    if (outSize < 8) return NLDM_ERR_BUFFER_LENGTH;
    const auto bits = static_cast<unsigned long long>(value);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * (7 - i)));
    return 0;
}

// A character that is not a hex digit counts as 0; for example 'G' and '1' give 0x01.
unsigned char HexCharsToByte(char high, char low) {
    const int h = NibbleOf(high);
    const int l = NibbleOf(low);
    return static_cast<unsigned char>((h < 0 ? 0 : h) << 4 | (l < 0 ? 0 : l));
}

// An empty text counts as hex.
bool IsHexStr(const std::string& text) {
    for (char c : text) {
        if (!IsHexDigit(c)) return false;
    }
    return true;
}

// Copies only the hex digits and returns how many were copied; no terminating zero is written, and
// outSize must cover the whole input, not just the digits.
int FilterHexDigits(const std::string& text, char* out, int outSize) {
    if (out == nullptr) return NLDM_ERR_NULL_POINTER;
    if (outSize <= 0 || static_cast<std::size_t>(outSize) < text.size()) return NLDM_ERR_BUFFER_LENGTH;
    int count = 0;
    for (char c : text) {
        if (IsHexDigit(c)) out[count++] = c;
    }
    return count;
}
