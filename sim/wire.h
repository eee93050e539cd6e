// Host-protocol frames as the simulated reader sees them, on top of the
// shared frame codec (platform/proto/frame.h), plus the hex texts of the
// trace and of reader descriptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/proto/frame.h"

namespace nlsim {

using Bytes = std::vector<std::uint8_t>;
using nlproto::FrameKind;

// One request frame, its data copied out of the received bytes.
struct Frame {
    FrameKind kind = FrameKind::kAdvanced;
    std::uint8_t address = 0;
    std::uint8_t command = 0;
    Bytes data;  // everything between the command byte and the checksum
};

// Bytes that are exactly one sound request frame; nullopt otherwise.
std::optional<Frame> ParseRequest(const std::uint8_t* bytes, std::size_t len);

// A reply in the request's frame kind (status 0x80 without data when the
// data do not fit a standard frame).
Bytes BuildReply(FrameKind kind, std::uint8_t address, std::uint8_t command, std::uint8_t status, const Bytes& data);

// Whether a reply of that many data bytes fits the frame kind.
bool ReplyFits(FrameKind kind, std::size_t dataLength);

// "02 00 0C ..." with upper-case digits, the whole of it.
std::string ToHex(const std::uint8_t* data, std::size_t len);
inline std::string ToHex(const Bytes& b) { return ToHex(b.data(), b.size()); }

// Reads hex digits; blanks, ':' and '-' may stand between bytes. nullopt
// for an odd digit count or another character.
std::optional<Bytes> FromHex(const std::string& text);

}  // namespace nlsim
