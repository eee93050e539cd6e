// Table-driven CRC-16 that takes kSlice bytes per step ("slicing"): table k
// holds the effect of a byte that still has k bytes after it in the step,
// so one step is kSlice independent table look-ups combined by xor. A
// firmware image of several megabytes is checked once per open and once per
// update, and every protocol frame carries the same checksum.
#include "platform/proto/crc16.h"

#include <array>

namespace nlproto {
namespace {

constexpr std::uint16_t kReflectedPolynomial = 0x8408;
constexpr std::uint16_t kXModemPolynomial = 0x1021;
// Bytes per step of the main loop.
constexpr std::size_t kSlice = 16;

using Tables = std::array<std::array<std::uint16_t, 256>, kSlice>;

// Reflected form: the register shifts right, a byte enters at the low end.
constexpr Tables MakeReflectedTables() {
    Tables t{};
    for (unsigned i = 0; i < 256; ++i) {
        auto crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ kReflectedPolynomial)
                            : static_cast<std::uint16_t>(crc >> 1);
        t[0][i] = crc;
    }
    for (std::size_t k = 1; k < kSlice; ++k)
        for (unsigned i = 0; i < 256; ++i)
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
    return t;
}

// XModem form: the register shifts left, a byte enters at the high end.
constexpr Tables MakeXModemTables() {
    Tables t{};
    for (unsigned i = 0; i < 256; ++i) {
        auto crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ kXModemPolynomial)
                                 : static_cast<std::uint16_t>(crc << 1);
        t[0][i] = crc;
    }
    for (std::size_t k = 1; k < kSlice; ++k)
        for (unsigned i = 0; i < 256; ++i)
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 8]);
    return t;
}

constexpr Tables kReflected = MakeReflectedTables();
constexpr Tables kXModem = MakeXModemTables();

// The register meets the first two bytes of a step; the other bytes of the
// step go through their tables unchanged.
std::uint16_t ReflectedStep(std::uint16_t crc, const std::uint8_t* p) {
    unsigned value = kReflected[kSlice - 1][(p[0] ^ crc) & 0xFF] ^ kReflected[kSlice - 2][(p[1] ^ (crc >> 8)) & 0xFF];
    for (std::size_t k = 2; k < kSlice; ++k) value ^= kReflected[kSlice - 1 - k][p[k]];
    return static_cast<std::uint16_t>(value);
}

std::uint16_t XModemStep(std::uint16_t crc, const std::uint8_t* p) {
    unsigned value = kXModem[kSlice - 1][(p[0] ^ (crc >> 8)) & 0xFF] ^ kXModem[kSlice - 2][(p[1] ^ crc) & 0xFF];
    for (std::size_t k = 2; k < kSlice; ++k) value ^= kXModem[kSlice - 1 - k][p[k]];
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::uint16_t Crc16(std::uint16_t crc, const std::uint8_t* data, std::size_t length) {
    for (; length >= kSlice; length -= kSlice, data += kSlice) crc = ReflectedStep(crc, data);
    for (; length > 0; --length, ++data)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ kReflected[0][(crc ^ *data) & 0xFF]);
    return crc;
}

std::uint16_t Crc16XModem(std::uint16_t crc, const std::uint8_t* data, std::size_t length) {
    for (; length >= kSlice; length -= kSlice, data += kSlice) crc = XModemStep(crc, data);
    for (; length > 0; --length, ++data)
        crc = static_cast<std::uint16_t>((crc << 8) ^ kXModem[0][((crc >> 8) ^ *data) & 0xFF]);
    return crc;
}

std::uint16_t Crc16XModem(const std::uint8_t* data, std::size_t length) { return Crc16XModem(0, data, length); }

}  // namespace nlproto
