// The CRC-16 routines of the system.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nlproto {

// Preset of the host-protocol frames and the firmware-file images.
constexpr std::uint16_t kCrc16Preset = 0xFFFF;

// CRC-16 with the reflected polynomial 0x8408, no final xor, continued from
// crc: host-protocol frames (preset 0xFFFF, sent low byte first), firmware
// images and the keyed metadata checksums.
std::uint16_t Crc16(std::uint16_t crc, const std::uint8_t* data, std::size_t length);

// CRC-16/XMODEM (polynomial 0x1021, not reflected, no final xor) continued
// from crc.
std::uint16_t Crc16XModem(std::uint16_t crc, const std::uint8_t* data, std::size_t length);
// The same with preset 0: the checksum of an XModem block.
std::uint16_t Crc16XModem(const std::uint8_t* data, std::size_t length);

}  // namespace nlproto
