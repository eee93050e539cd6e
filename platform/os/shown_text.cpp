#include "platform/os/shown_text.h"

namespace nlos {

namespace {

unsigned char ByteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// Length of the valid UTF-8 sequence of a character beyond ASCII at text[at],
// 0 when there is none: no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const unsigned char lead = ByteAt(text, at);
    std::size_t length = 0;
    // The range of the second byte, narrower after some leads.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    if (ByteAt(text, at + 1) < low || ByteAt(text, at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((ByteAt(text, at + i) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendEscaped(std::string& shown, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0x0F];
}

}  // namespace

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = ByteAt(text, at);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) AppendEscaped(shown, byte);
            else shown += static_cast<char>(byte);
            ++at;
            continue;
        }
        const std::size_t length = Utf8Length(text, at);
        // U+0080-U+009F are 0xC2 followed by 0x80-0x9F.
        const bool c1Control = length == 2 && byte == 0xC2 && ByteAt(text, at + 1) <= 0x9F;
        if (length == 0 || c1Control) {
            const std::size_t end = at + (length == 0 ? 1 : length);
            for (; at < end; ++at) AppendEscaped(shown, ByteAt(text, at));
            continue;
        }
        shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

}  // namespace nlos
