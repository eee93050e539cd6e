/*
 * Copies a text and puts NLDM_CONTROL_REPLACEMENT over each control byte, keeping tab, line feed
 * and carriage return.
 */
#include "datamodel/nldm_shown_text.h"

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string NLDM_ShownText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (IsControl(static_cast<unsigned char>(c))) c = NLDM_CONTROL_REPLACEMENT;
    }
    return shown;
}
