#include "platform/proto/crc16.h"

namespace nlproto {

std::uint16_t Crc16(std::uint16_t crc, const std::uint8_t* data, std::size_t length) {
    constexpr std::uint16_t kPolynomial = 0x8408;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ kPolynomial) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

std::uint16_t Crc16XModem(const std::uint8_t* data, std::size_t length) {
    constexpr std::uint16_t kPolynomial = 0x1021;
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<std::uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ kPolynomial) : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

}  // namespace nlproto
