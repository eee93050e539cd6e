// Reading numbers from header and probe texts the way the C scanf
// conversions "%u" and "%d" read them, without their undefined corners.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nldm {

// An unsigned decimal: leading blanks skipped, an optional sign (a minus
// negates modulo 2^32), at most width characters of sign and digits (0: no
// limit). text moves behind it. False, and text unchanged, when no digit.
bool ScanUnsigned(std::string_view& text, std::uint32_t& value, std::size_t width = 0);

// Numbers separated by one separator character, as "%u.%u" or
// "%02u.%02u.%02u" read them: a number that cannot be read, and every one
// after it, is 0.
void ScanSeparated(std::string_view text, char separator, std::uint32_t* values, int count, std::size_t width = 0);

// The first blank-separated word of text.
std::string_view FirstWord(std::string_view text);

// A signed decimal as "%d" reads it (leading blanks, an optional sign, the
// digits), without overflow: a number beyond the range of long long gives
// its nearest end, which callers' range checks then refuse. text moves
// behind it. False, value and text unchanged, when there is no digit.
bool ScanDecimal(std::string_view& text, long long& value);

// An unsigned hexadecimal as "%X" reads it (leading blanks, an optional "0x"
// or "0X", the digits in either case), without overflow: a number beyond 64
// bits gives all bits set. False, value unchanged, when there is no digit.
bool ScanHex(std::string_view text, std::uint64_t& value);

}  // namespace nldm
