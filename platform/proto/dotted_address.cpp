/*
 * Reads IPv4 addresses strictly, part by part, and prints them in plain decimal.
 */
#include "platform/proto/dotted_address.h"

#include <cstdio>

namespace nlproto {

namespace {

constexpr int kParts = 4;
constexpr int kMaxDigits = 3;
constexpr int kMaxPart = 255;

}  // namespace

std::optional<DottedAddress> ReadDottedAddress(std::string_view text) {
    DottedAddress address{};
    std::size_t at = 0;
    for (int part = 0; part < kParts; ++part) {
        // Each part after the first needs a dot before it, so "1.2.3" fails at the end of the
        // text.
        if (part > 0 && (at >= text.size() || text[at++] != '.')) return std::nullopt;
        int value = 0, digits = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            // No number so long that it would wrap into the range.
            if (++digits > kMaxDigits) return std::nullopt;
            value = value * 10 + (text[at] - '0');
        }
        // Refuses an empty part, as in "1..2.3", and a value such as "256".
        if (digits == 0 || value > kMaxPart) return std::nullopt;
        address[static_cast<std::size_t>(part)] = static_cast<std::uint8_t>(value);
    }
    // Text after the fourth part, as in "1.2.3.4.5", is refused.
    if (at != text.size()) return std::nullopt;
    return address;
}

std::string DottedAddressText(const DottedAddress& address) {
    char text[sizeof "255.255.255.255"];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
    return text;
}

}  // namespace nlproto
