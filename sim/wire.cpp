/*
 * Adapts the shared frame codec to the simulator and converts between bytes and hex text.
 * ParseRequest turns received bytes into a Frame that owns a copy of its data. BuildReply and
 * ReplyFits hand reply building and size limits to the codec. ToHex and FromHex serve traces and
 * reader descriptions.
 */
#include "sim/wire.h"

#include <cctype>
#include <limits>

#include "platform/proto/protocol_log.h"

namespace nlsim {

std::optional<Frame> ParseRequest(const std::uint8_t* bytes, std::size_t len) {
    nlproto::FrameView view;
    // Any error the codec reports becomes nullopt, and the reason is not passed on to the caller.
    if (nlproto::ParseFrame({bytes, len}, nlproto::Direction::kRequest, view) != nlproto::FrameError::kNone)
        return std::nullopt;
    Frame f;
    f.kind = view.kind;
    f.address = view.busAddress;
    f.command = view.command;
    f.data.assign(view.data.begin(), view.data.end());
    return f;
}

Bytes BuildReply(FrameKind kind, std::uint8_t address, std::uint8_t command, std::uint8_t status, const Bytes& data) {
    return nlproto::BuildReply(kind, address, command, status, data);
}

bool ReplyFits(FrameKind kind, std::size_t dataLength) {
    return dataLength <= nlproto::MaxDataLength(kind, nlproto::Direction::kReply);
}

std::string ToHex(const std::uint8_t* data, std::size_t len) {
    // The size_t maximum as the limit asks the codec for the whole text, with nothing cut short.
    return nlproto::HexText({data, len}, std::numeric_limits<std::size_t>::max());
}

std::optional<Bytes> FromHex(const std::string& text) {
    Bytes out;
    // high holds the first digit of a pending pair, or -1 while no digit is pending.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == ':' || c == '-' || c == '\t') {
            // A separator between the two digits of one byte is refused: "AB CD" gives two bytes,
            // but "A B" gives nullopt.
            if (high >= 0) return std::nullopt;
            continue;
        }
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isxdigit(u)) return std::nullopt;
        // isxdigit has already passed the character, so a letter is 'a' to 'f' in either case; 'c'
        // upper-cases to 'C' and gives 12.
        const int v = std::isdigit(u) ? c - '0' : std::toupper(u) - 'A' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(std::uint8_t(high << 4 | v));
            high = -1;
        }
    }
    // A trailing half byte, as in "ABC", is refused. Empty text or text of separators only gives
    // an empty vector.
    if (high >= 0) return std::nullopt;
    return out;
}

}  // namespace nlsim
