/*
 * Converts between bytes and base64 text in caller buffers. Base64Encode pads with '=' and ends
 * its output with a NUL; Base64Decode skips characters outside the alphabet and writes no NUL.
 */
#include "datamodel/xml/nldm_base64.h"

#include <cstddef>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a base64 character, -1 outside the alphabet.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

unsigned Base64Decode(const char* text, unsigned char* out, unsigned textLength, unsigned capacity) {
    // capacity must be at least 4 so that the first full group of three bytes fits; empty text
    // decodes to 0 bytes.
    if (!text || !out || capacity < 4 || textLength == 0) return 0;
    unsigned written = 0;
    int group[4] = {0, 0, 0, 0};
    int held = 0;
    for (unsigned i = 0; i < textLength; ++i) {
        const int value = ValueOf(text[i]);
        // Padding '=', spaces and line breaks are skipped like any other character outside the
        // alphabet.
        if (value < 0) continue;
        group[held++] = value;
        if (held < 4) continue;
        out[written++] = static_cast<unsigned char>((group[0] << 2) | ((group[1] >> 4) & 3));
        out[written++] = static_cast<unsigned char>(((group[1] << 4) | (group[2] >> 2)) & 0xFF);
        out[written++] = static_cast<unsigned char>(((group[2] << 6) | group[3]) & 0xFF);
        held = 0;
        // Stops with the rest of the text unread once three more bytes could pass capacity.
        if (written + 3 > capacity) return written;
    }
    // A last group of two or three characters; missing values count as 0.
    // The check after the last full group leaves room for these.
    if (held >= 2) {
        // A last group of 19, 22, 4 gives bytes 77 and (22 << 4 | 1) & 0xFF = 97; a single
        // leftover value is dropped.
        if (held == 2) group[2] = 0;
        out[written++] = static_cast<unsigned char>((group[0] << 2) | ((group[1] >> 4) & 3));
        if (held == 3) out[written++] = static_cast<unsigned char>(((group[1] << 4) | (group[2] >> 2)) & 0xFF);
    }
    return written;
}

unsigned Base64Encode(const unsigned char* data, char* out, unsigned length, unsigned capacity) {
    if (!out || capacity == 0) return 0;
    if (!data) length = 0;
    unsigned stored = 0;
    auto put = [&](char c) {
        // Output stops silently one short of capacity, keeping the last place for the NUL; the
        // return value counts the characters stored.
        if (stored < capacity - 1) out[stored++] = c;
    };
    for (std::size_t i = 0; i < length; i += 3) {
        const std::size_t left = length - i;
        const unsigned b0 = data[i];
        const unsigned b1 = left > 1 ? data[i + 1] : 0;
        const unsigned b2 = left > 2 ? data[i + 2] : 0;
        put(kAlphabet[b0 >> 2]);
        put(kAlphabet[((b0 & 3) << 4) | (b1 >> 4)]);
        // A last group of one byte ends in "==" and of two bytes in "=": byte 77 alone gives
        // values 19 and 16, then "==".
        put(left > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=');
        put(left > 2 ? kAlphabet[b2 & 63] : '=');
    }
    out[stored] = '\0';
    return stored;
}
