#include "sim/wire.h"

#include <cctype>

#include "platform/proto/crc16.h"

namespace nlsim {

namespace {

constexpr std::uint8_t kStx = 0x02;

bool ChecksumOk(const std::uint8_t* frame, std::size_t len) {
    const std::uint16_t crc = nlproto::Crc16(nlproto::kCrc16Preset, frame, len - 2);
    return frame[len - 2] == (crc & 0xFF) && frame[len - 1] == (crc >> 8);
}

ScanResult Scan(const std::uint8_t* buf, std::size_t len, bool withStatus) {
    ScanResult r;
    if (len == 0) return r;
    const std::uint8_t first = buf[0];
    std::size_t frameLen = 0;
    std::size_t header = 0;  // bytes before the data (status included)
    FrameKind kind;
    if (first == kStx) {
        if (len < 3) return r;
        frameLen = (std::size_t(buf[1]) << 8) | buf[2];
        header = withStatus ? 6 : 5;
        kind = FrameKind::Advanced;
    } else if (first >= kMinStandardRequest) {
        frameLen = first;
        header = withStatus ? 4 : 3;
        kind = FrameKind::Standard;
    } else {
        r.status = ScanStatus::Skip;
        r.consumed = 1;
        return r;
    }
    if (frameLen < header + 2) {
        r.status = ScanStatus::Skip;
        r.consumed = 1;
        return r;
    }
    if (len < frameLen) return r;
    if (!ChecksumOk(buf, frameLen)) {
        r.status = ScanStatus::Skip;
        r.consumed = 1;
        return r;
    }
    const std::size_t at = kind == FrameKind::Advanced ? 3 : 1;
    r.status = ScanStatus::Found;
    r.consumed = frameLen;
    r.frame.kind = kind;
    r.frame.address = buf[at];
    r.frame.command = buf[at + 1];
    // For a reply the status stays in front of the data.
    r.frame.data.assign(buf + at + 2, buf + frameLen - 2);
    return r;
}

}  // namespace

ScanResult ScanRequest(const std::uint8_t* buf, std::size_t len) { return Scan(buf, len, false); }
ScanResult ScanReply(const std::uint8_t* buf, std::size_t len) { return Scan(buf, len, true); }

void AppendChecksum(Bytes& frame) {
    const std::uint16_t crc = nlproto::Crc16(nlproto::kCrc16Preset, frame.data(), frame.size());
    frame.push_back(std::uint8_t(crc & 0xFF));
    frame.push_back(std::uint8_t(crc >> 8));
}

Bytes BuildFrame(FrameKind kind, std::uint8_t address, std::uint8_t command,
                 std::optional<std::uint8_t> status, const Bytes& data) {
    const std::size_t body = 2 + (status ? 1 : 0) + data.size() + 2;  // adr cmd [st] data crc
    Bytes f;
    if (kind == FrameKind::Advanced) {
        const std::size_t total = 3 + body;
        f = {kStx, std::uint8_t(total >> 8), std::uint8_t(total & 0xFF)};
    } else {
        f = {std::uint8_t(1 + body)};
    }
    f.push_back(address);
    f.push_back(command);
    if (status) f.push_back(*status);
    f.insert(f.end(), data.begin(), data.end());
    AppendChecksum(f);
    return f;
}

std::string ToHex(const std::uint8_t* data, std::size_t len) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(len * 3);
    for (std::size_t i = 0; i < len; ++i) {
        if (i) s += ' ';
        s += digits[data[i] >> 4];
        s += digits[data[i] & 0x0F];
    }
    return s;
}

std::optional<Bytes> FromHex(const std::string& text) {
    Bytes out;
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == ':' || c == '-' || c == '\t') {
            if (high >= 0) return std::nullopt;
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (high < 0) {
            high = v;
        } else {
            out.push_back(std::uint8_t(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0) return std::nullopt;
    return out;
}

}  // namespace nlsim
