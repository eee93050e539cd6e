#include "datamodel/fileheader/nldm_base64.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each byte as a base64 character, -1 outside the alphabet.
constexpr std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr auto kValues = MakeValues();

// A group of four characters decodes by four look-ups: table k holds each
// character's six bits already moved to their place in the group's 24 bits
// (character 0 highest), or kOutside for a byte outside the alphabet, so the
// four looked-up values or'ed together are the group's three bytes, with
// kOutside set when any character is not part of the alphabet.
constexpr std::uint32_t kOutside = 1u << 24;
using GroupTable = std::array<std::uint32_t, 256>;
constexpr GroupTable MakeGroupTable(int shift) {
    GroupTable table{};
    for (unsigned c = 0; c < 256; ++c)
        table[c] = kValues[c] < 0 ? kOutside : static_cast<std::uint32_t>(kValues[c]) << shift;
    return table;
}
constexpr GroupTable kGroup0 = MakeGroupTable(18);
constexpr GroupTable kGroup1 = MakeGroupTable(12);
constexpr GroupTable kGroup2 = MakeGroupTable(6);
constexpr GroupTable kGroup3 = MakeGroupTable(0);

// The 24 bits of the four characters at in, kOutside set when one of them
// is not part of the alphabet.
std::uint32_t Group(const unsigned char* in) {
    return kGroup0[in[0]] | kGroup1[in[1]] | kGroup2[in[2]] | kGroup3[in[3]];
}

// The six bytes of two groups, stored at once in their order.
void PutTwoGroups(unsigned char* out, std::uint32_t first, std::uint32_t second) {
    std::uint64_t bits = ((std::uint64_t{first} << 24) | second) << 16;
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    std::memcpy(out, &bits, 6);
}

void PutGroup(unsigned char* out, std::uint32_t bits) {
    out[0] = static_cast<unsigned char>(bits >> 16);
    out[1] = static_cast<unsigned char>(bits >> 8);
    out[2] = static_cast<unsigned char>(bits);
}

}  // namespace

unsigned Base64Decode(const char* text, unsigned char* out, unsigned textLength, unsigned capacity) {
    if (!text || !out || capacity < 4 || textLength == 0) return 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    // Decoding stops after the last group whose three bytes still leave room
    // for three more, the way the capacity check after every group has it.
    const unsigned lastGroup = capacity / 3;
    unsigned groups = 0;
    unsigned written = 0;
    std::uint32_t held = 0;  // six bits per character of a group begun
    int heldCount = 0;
    unsigned i = 0;
    while (i < textLength) {
        // Whole groups of four alphabet characters in a row, two at a time
        // while there is text and room for more than two; the first group
        // with another character goes on one character at a time.
        if (heldCount == 0) {
            while (textLength - i >= 8 && lastGroup - groups > 2) {
                const std::uint32_t first = Group(in + i);
                const std::uint32_t second = Group(in + i + 4);
                if ((first | second) & kOutside) break;
                PutTwoGroups(out + written, first, second);
                written += 6;
                i += 8;
                groups += 2;
            }
            while (textLength - i >= 4) {
                const std::uint32_t bits = Group(in + i);
                if (bits & kOutside) break;
                PutGroup(out + written, bits);
                written += 3;
                i += 4;
                if (++groups == lastGroup) return written;
            }
        }
        if (i == textLength) break;
        const int value = kValues[in[i++]];
        if (value < 0) continue;
        held = (held << 6) | static_cast<std::uint32_t>(value);
        if (++heldCount < 4) continue;
        PutGroup(out + written, held);
        written += 3;
        held = 0;
        heldCount = 0;
        if (++groups == lastGroup) return written;
    }
    // A last group of two or three characters; missing values count as 0.
    // The stop after the last full group leaves room for these.
    if (heldCount >= 2) {
        held <<= 6 * (4 - heldCount);
        out[written++] = static_cast<unsigned char>(held >> 16);
        if (heldCount == 3) out[written++] = static_cast<unsigned char>(held >> 8);
    }
    return written;
}

unsigned Base64Encode(const unsigned char* data, char* out, unsigned length, unsigned capacity) {
    if (!out || capacity == 0) return 0;
    if (!data) length = 0;
    unsigned stored = 0;
    auto put = [&](char c) {
        if (stored < capacity - 1) out[stored++] = c;
    };
    for (std::size_t i = 0; i < length; i += 3) {
        const std::size_t left = length - i;
        const unsigned b0 = data[i];
        const unsigned b1 = left > 1 ? data[i + 1] : 0;
        const unsigned b2 = left > 2 ? data[i + 2] : 0;
        put(kAlphabet[b0 >> 2]);
        put(kAlphabet[((b0 & 3) << 4) | (b1 >> 4)]);
        put(left > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=');
        put(left > 2 ? kAlphabet[b2 & 63] : '=');
    }
    out[stored] = '\0';
    return stored;
}
