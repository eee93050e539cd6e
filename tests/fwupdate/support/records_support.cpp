/*
 * Builds S-record and Intel HEX text for test images. The Make functions split an image into
 * chunks, turn each chunk into one line with the line builders, and frame the lines with a header
 * or address record and an end record. PatternBytes supplies repeatable image data.
 */
#include "tests/fwupdate/support/records_support.h"

#include <algorithm>
#include <cstdio>

namespace fwtest {

namespace {

// Uppercase and zero-padded to at least digits characters; the 16-byte buffer holds the widest
// 8-digit value.
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

// The count covers the address bytes, the data and the checksum. Example: S1 at 0x1234 with data
// {0x01} gives count 4, sum 4 + 0x34 + 0x12 + 1 = 0x4B, and checksum ~0x4B & 0xFF = 0xB4, so the
// line is S104123401B4.
std::string SRecordLine(char type, std::uint32_t address, int addressDigits, const Bytes& data) {
    const int count = addressDigits / 2 + static_cast<int>(data.size()) + 1;
    unsigned sum = static_cast<unsigned>(count);
    for (int i = 0; i < addressDigits / 2; ++i) sum += (address >> (8 * i)) & 0xFF;
    std::string line =
        std::string("S") + type + Hex(static_cast<std::uint32_t>(count), 2) + Hex(address, addressDigits);
    for (std::uint8_t b : data) {
        line += Hex(b, 2);
        sum += b;
    }
    return line + Hex(~sum & 0xFF, 2);
}

// The checksum is the two's complement of the low byte of the sum of length, both address bytes,
// type and data; an end record (type 1, no data) gives :00000001FF.
std::string IntelHexLine(int type, std::uint32_t address, const Bytes& data) {
    unsigned sum =
        static_cast<unsigned>(data.size()) + ((address >> 8) & 0xFF) + (address & 0xFF) + static_cast<unsigned>(type);
    std::string line = ":" + Hex(static_cast<std::uint32_t>(data.size()), 2) + Hex(address & 0xFFFF, 4) +
                       Hex(static_cast<std::uint32_t>(type), 2);
    for (std::uint8_t b : data) {
        line += Hex(b, 2);
        sum += b;
    }
    return line + Hex((0x100 - (sum & 0xFF)) & 0xFF, 2);
}

// Addresses advance by addressStep apart from recordLength, so records can leave gaps or overlap.
// The last chunk may be shorter, recordLength must be positive, and an empty image gives only the
// header and end lines.
std::string MakeSRecordText(char type, const Bytes& image, std::uint32_t base, int recordLength,
                            std::uint32_t addressStep, const std::string& lineEnd) {
    const int digits = type == '2' ? 6 : 8;
    std::string text = SRecordLine('0', 0, 4, BytesOf("hdr")) + lineEnd;
    std::uint32_t address = base;
    for (std::size_t pos = 0; pos < image.size(); pos += static_cast<std::size_t>(recordLength)) {
        const std::size_t end = std::min(image.size(), pos + static_cast<std::size_t>(recordLength));
        text += SRecordLine(type, address, digits,
                            Bytes(image.begin() + static_cast<long>(pos), image.begin() + static_cast<long>(end))) +
                lineEnd;
        address += addressStep;
    }
    return text + SRecordLine(type == '2' ? '8' : '7', base, digits, {}) + lineEnd;
}

// The segment goes into the type-4 record high byte first; data addresses are base + pos, cut to
// 16 bits by IntelHexLine.
std::string MakeIntelHexText(const Bytes& image, std::uint16_t segment, std::uint16_t base,
                             const std::string& lineEnd) {
    std::string text =
        IntelHexLine(4, 0, {static_cast<std::uint8_t>(segment >> 8), static_cast<std::uint8_t>(segment)}) + lineEnd;
    for (std::size_t pos = 0; pos < image.size(); pos += 16) {
        const std::size_t end = std::min(image.size(), pos + 16);
        text += IntelHexLine(0, static_cast<std::uint32_t>(base + pos),
                             Bytes(image.begin() + static_cast<long>(pos), image.begin() + static_cast<long>(end))) +
                lineEnd;
    }
    return text + IntelHexLine(1, 0, {}) + lineEnd;
}

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each byte is bits 16 to 23 of a linear congruential state; with wrapping unsigned arithmetic,
// the same count and seed always give the same bytes.
Bytes PatternBytes(std::size_t count, unsigned seed) {
    Bytes bytes(count);
    unsigned state = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

}  // namespace fwtest
