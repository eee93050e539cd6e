/*
 * Turns frames into hexadecimal log text and masks the secret part of requests. ClearPrefix finds
 * the frame's command byte from the kind its first byte names. It then gives how many leading
 * bytes stay in clear: up to the command byte when the command carries a secret, up to the
 * sub-command byte when the command and first data byte do, and the whole frame otherwise. Render
 * writes that many bytes as digits and every later byte as kMaskedByte, cutting the text to
 * maxChars. HexText is Render with every byte in clear.
 */
#include "platform/proto/protocol_log.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nlproto {

namespace {

constexpr std::array<std::uint8_t, 6> kSecretCommands = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xAD};
// Command and sub-command of the transponder requests that carry a key.
constexpr std::array<std::array<std::uint8_t, 2>, 3> kSecretSubCommands = {{{0xB2, 0xB0}, {0xC1, 0xC4}, {0xC3, 0xC4}}};
constexpr std::string_view kCut = " ...";
constexpr std::size_t kCharsPerByte = 3;  // two digits and the blank before the next

// Number of leading bytes written in clear; the rest is masked.
std::size_t ClearPrefix(std::span<const std::uint8_t> frame, Direction direction) {
    FrameKind kind;
    // Replies, empty frames and frames whose first byte names no known kind are written whole in
    // clear.
    if (direction != Direction::kRequest || frame.empty() || !KindOfFirstByte(frame[0], kind)) return frame.size();
    const std::size_t commandAt = CommandOffset(kind);
    // A frame too short to reach its command byte has no data to mask.
    if (frame.size() <= commandAt) return frame.size();
    if (CarriesSecret(frame[commandAt])) return commandAt + 1;
    // Only reached when the command alone carries nothing, so the sub-command byte is kept in
    // clear as well.
    if (CarriesSecret(frame[commandAt], frame.subspan(commandAt + 1))) return commandAt + 2;
    return frame.size();
}

std::string Render(std::span<const std::uint8_t> bytes, std::size_t clear, std::size_t maxChars) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::size_t shown = bytes.size();
    // The full text is 3 characters per byte less the last blank; the empty check keeps 0 * 3 - 1
    // from wrapping around. With maxChars 10 and 5 bytes, 14 > 10 cuts: shown = (10 - 4 + 1) / 3 =
    // 2, giving "AB CD ..." of 9 characters.
    const bool cut = !bytes.empty() && bytes.size() * kCharsPerByte - 1 > maxChars;
    if (cut) shown = maxChars > kCut.size() ? (maxChars - kCut.size() + 1) / kCharsPerByte : 0;

    std::string text;
    text.reserve(shown * kCharsPerByte + kCut.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += ' ';
        if (i < clear) {
            text += kDigits[bytes[i] >> 4];
            text += kDigits[bytes[i] & 0x0F];
        } else {
            text += kMaskedByte;
        }
    }
    // With no byte shown the leading blank of " ..." is dropped, and the resize then trims "..."
    // to a maxChars below 3.
    if (cut) text += shown > 0 ? kCut : kCut.substr(1);
    if (text.size() > maxChars) text.resize(maxChars);
    return text;
}

}  // namespace

std::string HexText(std::span<const std::uint8_t> bytes, std::size_t maxChars) {
    return Render(bytes, bytes.size(), maxChars);
}

bool CarriesSecret(std::uint8_t command) {
    return std::find(kSecretCommands.begin(), kSecretCommands.end(), command) != kSecretCommands.end();
}

bool CarriesSecret(std::uint8_t command, std::span<const std::uint8_t> data) {
    if (CarriesSecret(command)) return true;
    if (data.empty()) return false;
    const std::array<std::uint8_t, 2> pair = {command, data[0]};
    return std::find(kSecretSubCommands.begin(), kSecretSubCommands.end(), pair) != kSecretSubCommands.end();
}

std::string FrameLogText(std::span<const std::uint8_t> frame, Direction direction, std::size_t maxChars) {
    return Render(frame, ClearPrefix(frame, direction), maxChars);
}

}  // namespace nlproto
