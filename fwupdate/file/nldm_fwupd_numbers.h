// Numbers and version values in the texts of a firmware file.
//
// Numbers are read as C's "%u" and "%d" read them (leading white space, an
// optional sign, decimal digits; never octal or hexadecimal), but without
// undefined behaviour: a value beyond the type's range saturates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads a "%d" number at pos; on success pos moves behind it.
bool ScanInt(std::string_view text, std::size_t& pos, int& value);

// Reads a "%u" number at pos ("-1" is 0xFFFFFFFF); on success pos moves
// behind it.
bool ScanUnsigned(std::string_view text, std::size_t& pos, std::uint32_t& value);

// The "%u" value at the start of text, or fallback when there is none.
std::uint32_t UnsignedOr(std::string_view text, std::uint32_t fallback);

// A version a.b.c held as one value: (a << 16) | (b << 8) | c, each part
// taken as its low 8 bits; parts that are missing count as 0.
int ParseVersionValue(std::string_view text);

// "%02d.%02d.%02d" of the three parts of a version value.
std::string FormatVersionValue(int value);
