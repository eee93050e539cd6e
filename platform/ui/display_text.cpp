/*
 * Turns text into its displayed form in one pass, byte by byte; bytes from 0x80 up are kept.
 */
#include "platform/ui/display_text.h"

namespace nlui {

std::string DisplayText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += '\n';
            // A CR followed by LF makes one line feed: "a\r\nb\rc" gives "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
            if (c != '\x7f') out += c;
        }
    }
    return out;
}

}  // namespace nlui
