/*
 * Helpers for the simulated modules: the WLAN module hands each package to its Kermit receiver
 * together with any fault set for that packet number, the barcode engine recognises
 * length-prefixed records, BarcodeSection builds the engine's 30-byte section of reader
 * information, and VersionNamedIn reads a three-part version from the text at an image's start.
 */
#include "sim/modules.h"

#include <algorithm>

namespace nlsim {

namespace {

constexpr std::size_t kModeSize = 30;
constexpr std::size_t kOffsetByte = 3;
constexpr std::size_t kVersionByte = 4;
constexpr std::size_t kNumbersSize = 6;
// Reader firmware from which the section holds numbers.
constexpr std::uint8_t kNumbersFromMajor = 1;
constexpr std::uint8_t kNumbersFromMinor = 99;
// The word in an image's header that its version follows, and how far into
// the image it is looked for.
constexpr char kVersionWord[] = "FIRMWARE ";
constexpr std::size_t kVersionSearchBytes = 256;

}  // namespace

Bytes SimWlanModule::OnPackage(const Bytes& package, const std::map<int, KermitFault>& faults) {
    // Faults are keyed by 1-based packet number, so the packet about to arrive is
    // PacketsReceived() + 1.
    const auto fault = faults.find(receiver_.PacketsReceived() + 1);
    return receiver_.Receive(package, fault == faults.end() ? KermitFault::None : fault->second);
}

bool SimBarcodeEngine::IsRecord(const Bytes& package) {
    // A record is a length byte followed by exactly that many bytes: {3, a, b, c} is one, {0} and
    // {3, a} are not.
    return !package.empty() && package[0] != 0 && package.size() == std::size_t(package[0]) + 1;
}

Bytes BarcodeSection(const BarcodeEngineConfig& engine, const Bytes& readerFirmware) {
    Bytes section(kModeSize, 0);
    if (!engine.version) return section;
    const auto& v = *engine.version;
    const std::string text =
        !engine.text.empty() ? engine.text
                             : "S" + std::to_string(v[0]) + "-" + std::to_string(v[1]) + "-R" + std::to_string(v[2]);
    Bytes fw = readerFirmware;
    fw.resize(3, 0);
    // Short firmware is padded with zeros before the compare; numbers appear from 1.99 on, so 1.98
    // gives text only and 2.0 gives numbers.
    const bool numbers = fw[0] > kNumbersFromMajor || (fw[0] == kNumbersFromMajor && fw[1] >= kNumbersFromMinor);
    const std::size_t room = kModeSize - kVersionByte;
    if (!numbers) {
        // Text alone may take at most 25 of the 26 bytes, so at least one 0 follows it.
        const std::size_t n = std::min(text.size(), room - 1);
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), section.begin() + kVersionByte);
        return section;
    }
    // The text with its 0 in front of the numbers, or no text when both do
    // not fit.
    const std::size_t offset = text.size() + 1 + kNumbersSize <= room ? text.size() + 1 : 0;
    // Example: "S1-2-R3" needs 7 + 1 + 6 = 14 of 26 bytes, so the offset is 8 and the numbers
    // start at byte 12; a 20-character text needs 27, so the offset is 0 and the numbers start at
    // byte 4.
    section[kOffsetByte] = std::uint8_t(offset);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset > 0 ? text.size() : 0),
              section.begin() + kVersionByte);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each version part is written high byte first.
        section[kVersionByte + offset + 2 * i] = std::uint8_t(v[i] >> 8);
        section[kVersionByte + offset + 2 * i + 1] = std::uint8_t(v[i] & 0xFF);
    }
    return section;
}

std::optional<Bytes> VersionNamedIn(const Bytes& image) {
    const std::string head(image.begin(),
                           image.begin() + static_cast<std::ptrdiff_t>(std::min(image.size(), kVersionSearchBytes)));
    const std::size_t word = head.find(kVersionWord);
    if (word == std::string::npos) return std::nullopt;
    Bytes version;
    // sizeof counts the terminating 0 of the word, so subtracting 1 puts at on the first digit.
    std::size_t at = word + sizeof kVersionWord - 1;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (at >= head.size() || head[at] != '.') return std::nullopt;
            ++at;
        }
        unsigned value = 0;
        std::size_t digits = 0;
        // Each part takes 1 to 4 digits and must not exceed 255: "FIRMWARE 1.12.3" gives {1, 12,
        // 3}, "FIRMWARE 1.300.0" gives nullopt.
        for (; at < head.size() && head[at] >= '0' && head[at] <= '9' && digits < 4; ++at, ++digits)
            value = value * 10 + unsigned(head[at] - '0');
        if (digits == 0 || value > 0xFF) return std::nullopt;
        version.push_back(std::uint8_t(value));
    }
    return version;
}

}  // namespace nlsim
