// Texts of the protocol log: frames as hexadecimal text, with the secrets of
// key- and password-carrying requests masked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/proto/frame.h"

namespace nlproto {

// Longest log text of one frame: it fits a 1024-byte buffer with its
// terminator.
constexpr std::size_t kLogTextMax = 1023;

// Written in place of each masked byte.
constexpr const char* kMaskedByte = "**";

// "02 00 0C FF 0F": two upper-case digits per byte, one blank between bytes.
// A text that would be longer than maxChars stops after the last byte that
// fits with " ..." behind it.
std::string HexText(std::span<const std::uint8_t> bytes, std::size_t maxChars = kLogTextMax);

// Whether requests of this command carry a password (0xA0, 0xA1, 0xA4) or a
// key (0xA2, 0xA3, 0xAD) in their data.
bool CarriesSecret(std::uint8_t command);
// The same for a request with its data: also the transponder sub-commands
// (the first data byte) that carry a key, 0xB0 of 0xB2 (a MIFARE key) and
// 0xC4 of 0xC1 and 0xC3 (a DESFire key change); their sub-command byte is
// logged in clear.
bool CarriesSecret(std::uint8_t command, std::span<const std::uint8_t> data);

// The log text of a frame as sent or received: HexText, except that in a
// request that carries a secret every byte after the command byte is masked,
// the checksum included (it would give away part of a short password).
// Replies carry no secrets and are written as they are.
std::string FrameLogText(std::span<const std::uint8_t> frame, Direction direction, std::size_t maxChars = kLogTextMax);

}  // namespace nlproto
