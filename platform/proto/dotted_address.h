// IPv4 addresses as the program reads and writes them: four decimal numbers
// joined by dots, the same for the command line and the wizard's field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nlproto {

using DottedAddress = std::array<std::uint8_t, 4>;

// The four numbers of text: exactly four parts joined by dots, each one to
// three decimal digits of at most 255. A leading zero is a decimal digit
// ("010" is 10, never octal 8); a sign, a blank, a hexadecimal part, a name,
// a whole number ("2130706433") or fewer parts ("127.1") is no address.
std::optional<DottedAddress> ReadDottedAddress(std::string_view text);

// "a.b.c.d" in decimal without leading zeros: the one text of an address.
std::string DottedAddressText(const DottedAddress& address);

}  // namespace nlproto
