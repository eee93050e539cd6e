// Parameter names and values of the port libraries: names compare without
// regard to case ("BAUD", "baud", "Baud"); values are decimal or plain text
// and every text handed back fits kParamTextSize bytes with its NUL.
#pragma once

#include <cstdint>
#include <string>

namespace nlport {

constexpr int kParamTextSize = 32;

bool SameName(const char* a, const char* b);

// Strict unsigned decimal: digits only, no sign, no blanks, within max.
bool ParseDecimal(const char* text, std::uint64_t max, std::uint64_t& value);

// "0" or "1" (also "OFF"/"ON" in any case).
bool ParseSwitch(const char* text, bool& on);

// Copies text into out, cut to kParamTextSize - 1 characters.
void CopyParamText(const std::string& text, char* out);

}  // namespace nlport
