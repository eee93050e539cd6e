// Host-protocol frames as the simulated reader sees them on the wire.
//
//   advanced request  02 LEN_H LEN_L ADR CMD data.. CRC_lo CRC_hi
//   advanced reply    02 LEN_H LEN_L ADR CMD STATUS data.. CRC_lo CRC_hi
//   standard request  LEN ADR CMD data.. CRC_lo CRC_hi          (LEN 5..255)
//   standard reply    LEN ADR CMD STATUS data.. CRC_lo CRC_hi
//
// LEN counts the whole frame including the checksum; the checksum is the
// CRC-16 of every byte before it (preset 0xFFFF), low byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nlsim {

using Bytes = std::vector<std::uint8_t>;

enum class FrameKind { Standard, Advanced };

struct Frame {
    FrameKind kind = FrameKind::Advanced;
    std::uint8_t address = 0;
    std::uint8_t command = 0;
    Bytes data;  // everything between the command byte and the checksum
};

enum class ScanStatus {
    NeedMore,  // the buffer starts like a frame that is not complete yet
    Found,     // a whole frame with a good checksum starts the buffer
    Skip,      // the first `consumed` bytes are no frame: drop them and look again
};

struct ScanResult {
    ScanStatus status = ScanStatus::NeedMore;
    std::size_t consumed = 0;
    Frame frame;
};

// Smallest frame lengths (checksum included).
constexpr std::size_t kMinStandardRequest = 5;
constexpr std::size_t kMinAdvancedRequest = 7;
// Largest reply data a standard frame can carry (LEN is one byte).
constexpr std::size_t kMaxStandardReplyData = 255 - 6;

// Looks for a request frame at the start of buf. Bytes that cannot start a
// frame (0, 1, 3, 4) and frames with a bad checksum are skipped one byte at a
// time so that the reader resynchronises on the next frame.
ScanResult ScanRequest(const std::uint8_t* buf, std::size_t len);

// The same for a reply frame (a status byte after the command).
ScanResult ScanReply(const std::uint8_t* buf, std::size_t len);

// Builds a request (no status) or a reply (with status) frame.
Bytes BuildFrame(FrameKind kind, std::uint8_t address, std::uint8_t command,
                 std::optional<std::uint8_t> status, const Bytes& data);

// Appends the checksum to a frame whose length field is already set.
void AppendChecksum(Bytes& frame);

// "02 00 0C ..." with upper-case digits.
std::string ToHex(const std::uint8_t* data, std::size_t len);
inline std::string ToHex(const Bytes& b) { return ToHex(b.data(), b.size()); }

// Reads hex digits, ignoring blanks, ':' and '-' between bytes; nullopt for
// an odd digit count or another character.
std::optional<Bytes> FromHex(const std::string& text);

}  // namespace nlsim
