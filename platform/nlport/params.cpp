/*
 * Parses and returns parameter values of the port libraries: case-blind name matching, bounded
 * strict decimals, on/off switches and truncating copies into fixed-size buffers.
 */
#include "platform/nlport/params.h"

#include <strings.h>

#include <cstring>

namespace nlport {

// A null on either side never matches.
bool SameName(const char* a, const char* b) { return a && b && ::strcasecmp(a, b) == 0; }

bool ParseDecimal(const char* text, std::uint64_t max, std::uint64_t& value) {
    if (!text || !*text) return false;
    std::uint64_t v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(*p - '0');
        // Checked after each digit, so a long text fails as soon as it passes max; e.g. with max
        // 600000, "6000000" fails at its seventh digit.
        if (v > max) return false;
    }
    // value is written only on success, so a failed parse leaves the caller's value unchanged.
    value = v;
    return true;
}

bool ParseSwitch(const char* text, bool& on) {
    if (!text) return false;
    if (std::strcmp(text, "1") == 0 || SameName(text, "ON")) {
        on = true;
        return true;
    }
    if (std::strcmp(text, "0") == 0 || SameName(text, "OFF")) {
        on = false;
        return true;
    }
    return false;
}

void CopyParamText(const std::string& text, char* out) {
    // out must hold kParamTextSize bytes; e.g. a 40-character text keeps its first 31 characters
    // plus the NUL.
    const std::size_t n = text.size() < kParamTextSize - 1 ? text.size() : kParamTextSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace nlport
