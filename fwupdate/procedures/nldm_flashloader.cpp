/*
 * Builds the flash-loader request frames of the reader protocol, reads fields out of the activate
 * answer, and parses version, device-id and key texts for the update procedures. A frame starts
 * with 0x02, then a big-endian length, the bus address and the flash-loader command. The Activate*
 * helpers return parameter bytes that BuildRequestWithParams wraps into a frame. PackageCount
 * splits an image by the packet length taken from the answer.
 */
#include "fwupdate/procedures/nldm_flashloader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datamodel/nldm_convert.h"
#include "datamodel/nldm_shown_text.h"

namespace nlfl {

namespace {

// Device ids are 32 bits: 8 hexadecimal digits.
constexpr std::size_t kDeviceIdDigits = 8;
// Digits of a login key per key type (AES-128, AES-192, AES-256).
constexpr std::size_t kKeyDigits[] = {32, 48, 64};

// The length field counts two bytes more than the frame handed over, big-endian in bytes 1 and 2:
// 10 bytes handed over give 12, stored as 00 0C.
void PutLength(std::uint8_t* frame, int handedOver) {
    const int length = handedOver + 2;
    frame[1] = static_cast<std::uint8_t>(length >> 8);
    frame[2] = static_cast<std::uint8_t>(length);
}

}  // namespace

// Writes bytes 0 and 3 to 9 in place and returns kHeaderSize plus dataLength; a negative
// dataLength counts as zero.
int BuildRequest(std::uint8_t* frame, std::uint8_t busAddress, std::uint8_t target, std::uint8_t sub, std::uint8_t flag,
                 std::uint16_t number, const std::uint8_t* data, int dataLength) {
    frame[0] = 0x02;
    frame[3] = busAddress;
    frame[4] = NLDM_FWUPD_CMD_FLASHLOADER;
    frame[5] = target;
    frame[6] = sub;
    frame[7] = flag;
    frame[8] = static_cast<std::uint8_t>(number >> 8);
    frame[9] = static_cast<std::uint8_t>(number);
    // memmove because data may overlap the frame; data already sitting at the payload offset is
    // not moved.
    if (dataLength > 0 && data != frame + kHeaderSize) std::memmove(frame + kHeaderSize, data, dataLength);
    const int handedOver = kHeaderSize + (dataLength > 0 ? dataLength : 0);
    PutLength(frame, handedOver);
    return handedOver;
}

Bytes BuildRequestWithParams(std::uint8_t busAddress, const Bytes& params) {
    constexpr std::size_t kInFront = 5;  // 02 LEN_H LEN_L adr 0F
    Bytes frame(kInFront + params.size());
    frame[0] = 0x02;
    frame[3] = busAddress;
    frame[4] = NLDM_FWUPD_CMD_FLASHLOADER;
    std::copy(params.begin(), params.end(), frame.begin() + kInFront);
    // The length counts the whole vector, so 3 parameter bytes give an 8-byte frame with length
    // 10.
    PutLength(frame.data(), static_cast<int>(frame.size()));
    return frame;
}

Bytes ActivatePlain(std::uint8_t target) { return {target, NLDM_FWUPD_SUB_ACTIVATE, 0x00, 0x00, 0x00}; }

Bytes ActivateRevisionAssembly(std::uint8_t target, std::uint8_t revision, std::uint8_t assembly) {
    // Revision 0 and assembly 0 fall back to the plain five-byte form.
    if (revision == 0 && assembly == 0) return ActivatePlain(target);
    return {target, NLDM_FWUPD_SUB_ACTIVATE, 0x01, 0x03, revision, assembly};
}

Bytes ActivateShort(std::uint8_t target) { return {target, NLDM_FWUPD_SUB_ACTIVATE, 0x00}; }

Bytes ActivateBank(std::uint8_t target) { return {target, NLDM_FWUPD_SUB_ACTIVATE}; }

// Only the low 16 bits of subType are sent, and each version number is cut to one byte.
Bytes ActivateModuleBank(std::uint8_t target, std::uint32_t subType, const std::string& version) {
    const std::array<int, 3> v = VersionNumbers(version);
    return {target,
            NLDM_FWUPD_SUB_ACTIVATE,
            0x01,
            static_cast<std::uint8_t>(subType >> 8),
            static_cast<std::uint8_t>(subType),
            0x01,
            static_cast<std::uint8_t>(v[0]),
            static_cast<std::uint8_t>(v[1]),
            static_cast<std::uint8_t>(v[2])};
}

int ActivatePacketLength(const std::uint8_t* reply) { return (reply[6] << 8) | reply[7]; }

int ActivateMaxTimeout(const std::uint8_t* reply) { return (reply[8] << 8) | reply[9]; }

// Rounds up: 1000 bytes in 256-byte packets give 3 full packages plus one for the 232 left, so 4.
int PackageCount(std::size_t imageLength, int packetLength) {
    const std::size_t packet = static_cast<std::size_t>(packetLength);
    return static_cast<int>(imageLength / packet + (imageLength % packet != 0 ? 1 : 0));
}

std::string ByteDump(const std::uint8_t* bytes, int count) {
    std::string text = " - << ";
    char hex[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(hex, sizeof hex, "%02X ", bytes[i]);
        text += hex;
    }
    return text;
}

// Splits at CR and keeps only the pieces holding an LF: "A\r\nB\r" yields "\nB". The <= also
// visits the empty piece after a trailing CR.
std::string JoinFlashText(const std::string& text) {
    std::string joined;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (piece.find('\n') != std::string::npos) joined += piece;
        start = end + 1;
    }
    return NLDM_ShownText(joined);
}

// "1.2.3" gives 0x010203; text without three numbers gives 0.
std::uint32_t VersionValue(const std::string& text) {
    unsigned a = 0, b = 0, c = 0;
    if (std::sscanf(text.c_str(), "%u.%u.%u", &a, &b, &c) != 3) return 0;
    return (a << 16) | (b << 8) | c;
}

std::array<int, 3> VersionNumbers(const std::string& text) {
    std::array<int, 3> numbers{};
    // Numbers sscanf cannot read stay 0.
    std::sscanf(text.c_str(), "%d.%d.%d", &numbers[0], &numbers[1], &numbers[2]);
    return numbers;
}

void LeadingVersionNumbers(const std::string& text, int* major, int* minor) {
    const std::array<int, 3> numbers = VersionNumbers(text);
    *major = numbers[0];
    *minor = numbers[1];
}

// One to eight hex digits are left-padded to eight, so "1A2B" is read as "00001A2B". Empty, longer
// or non-hex text and a failed conversion all give 0.
std::uint32_t DeviceIdFromText(const std::string& text) {
    if (text.empty() || text.size() > kDeviceIdDigits || !IsHexStr(text)) return 0;
    const std::string padded = std::string(kDeviceIdDigits - text.size(), '0') + text;
    unsigned int id = 0;
    if (HexStrToUInt(padded.c_str(), static_cast<int>(kDeviceIdDigits), &id) != 0) return 0;
    return id;
}

// keyType indexes kKeyDigits, so only 0 to 2 are accepted.
bool KeyMatchesType(const std::string& key, int keyType) {
    if (keyType < 0 || keyType >= static_cast<int>(std::size(kKeyDigits))) return false;
    return key.size() == kKeyDigits[keyType] && IsHexStr(key);
}

}  // namespace nlfl
