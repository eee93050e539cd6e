/*
 * Builds and checks host-protocol frames. A frame is a header (one length byte for the standard
 * kind; a start byte and a two-byte big-endian length for the advanced kind) ending in bus address
 * and command, then a status byte in replies only, then data, then a CRC-16 of all the bytes
 * before it, low byte first. The length field counts the whole frame, checksum included.
 * BuildRequest and BuildReply check the data size and hand off to Assemble, which appends the
 * checksum through AppendCrc. ParseFrame finds the kind from the first byte, checks length and
 * checksum, and fills a FrameView whose data points into the bytes passed in.
 */
#include "platform/proto/frame.h"

#include "platform/proto/crc16.h"

namespace nlproto {

namespace {

std::size_t HeaderSize(FrameKind kind) {
    return kind == FrameKind::kAdvanced ? kAdvancedHeaderSize : kStandardHeaderSize;
}

std::size_t StatusSize(Direction direction) { return direction == Direction::kReply ? 1 : 0; }

// Writes header, status and data with a length field of the final size, then
// the checksum; the caller has checked that the data fit.
std::vector<std::uint8_t> Assemble(FrameKind kind, std::uint8_t busAddress, std::uint8_t command,
                                   const std::uint8_t* status, std::span<const std::uint8_t> data) {
    const std::size_t size = HeaderSize(kind) + (status ? 1 : 0) + data.size() + kCrcSize;
    std::vector<std::uint8_t> frame;
    frame.reserve(size);
    if (kind == FrameKind::kAdvanced) {
        frame.push_back(kAdvancedStart);
        // Big-endian: a size of 300 is sent as 0x01 then 0x2C.
        frame.push_back(static_cast<std::uint8_t>(size >> 8));
        frame.push_back(static_cast<std::uint8_t>(size));
    } else {
        // Only the low byte of size is kept here.
        frame.push_back(static_cast<std::uint8_t>(size));
    }
    frame.push_back(busAddress);
    frame.push_back(command);
    if (status) frame.push_back(*status);
    frame.insert(frame.end(), data.begin(), data.end());
    AppendCrc(frame);
    return frame;
}

}  // namespace

std::size_t MinFrameSize(FrameKind kind, Direction direction) {
    return HeaderSize(kind) + StatusSize(direction) + kCrcSize;
}

std::size_t MaxFrameSize(FrameKind kind) {
    return kind == FrameKind::kAdvanced ? kAdvancedMaxFrameSize : kStandardMaxFrameSize;
}

std::size_t MaxDataLength(FrameKind kind, Direction direction) {
    return MaxFrameSize(kind) - MinFrameSize(kind, direction);
}

// The command is the last header byte, with the bus address just before it.
std::size_t CommandOffset(FrameKind kind) { return HeaderSize(kind) - 1; }

bool KindOfFirstByte(std::uint8_t firstByte, FrameKind& kind) {
    if (firstByte == kAdvancedStart) {
        kind = FrameKind::kAdvanced;
        return true;
    }
    // A first byte smaller than the shortest standard request cannot be a length, so no frame
    // starts there; any other byte except the advanced start is taken as a standard length.
    if (firstByte < MinFrameSize(FrameKind::kStandard, Direction::kRequest)) return false;
    kind = FrameKind::kStandard;
    return true;
}

std::vector<std::uint8_t> BuildRequest(FrameKind kind, std::uint8_t busAddress, std::uint8_t command,
                                       std::span<const std::uint8_t> data) {
    // Too much data gives an empty vector rather than a cut-short frame.
    if (data.size() > MaxDataLength(kind, Direction::kRequest)) return {};
    return Assemble(kind, busAddress, command, nullptr, data);
}

std::vector<std::uint8_t> BuildReply(FrameKind kind, std::uint8_t busAddress, std::uint8_t command, std::uint8_t status,
                                     std::span<const std::uint8_t> data) {
    if (data.size() > MaxDataLength(kind, Direction::kReply)) {
        // An oversized reply is still sent, as one without data carrying the too-long status, so
        // the other side still gets an answer.
        status = kStatusReplyTooLong;
        data = {};
    }
    return Assemble(kind, busAddress, command, &status, data);
}

void AppendCrc(std::vector<std::uint8_t>& frame) {
    // Covers every byte already in frame; a CRC of 0x1234 is appended as 0x34 then 0x12.
    const std::uint16_t crc = Crc16(kCrc16Preset, frame.data(), frame.size());
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

FrameError ParseFrame(std::span<const std::uint8_t> bytes, Direction direction, FrameView& frame) {
    if (bytes.empty()) return FrameError::kIncomplete;
    FrameKind kind;
    if (!KindOfFirstByte(bytes[0], kind)) return FrameError::kNoFrame;
    std::size_t length = bytes[0];
    if (kind == FrameKind::kAdvanced) {
        if (bytes.size() < 3) return FrameError::kIncomplete;
        length = static_cast<std::size_t>(bytes[1]) << 8 | bytes[2];
    }
    // The minimum depends on direction, since a reply needs one more byte for its status.
    if (length < MinFrameSize(kind, direction)) return FrameError::kBadLength;
    if (bytes.size() < length) return FrameError::kIncomplete;
    // bytes must hold exactly one frame: more bytes than the length field gives is an error, not
    // the start of a second frame.
    if (bytes.size() > length) return FrameError::kBadLength;

    const std::size_t body = length - kCrcSize;
    const std::uint16_t crc = Crc16(kCrc16Preset, bytes.data(), body);
    if (bytes[body] != static_cast<std::uint8_t>(crc) || bytes[body + 1] != static_cast<std::uint8_t>(crc >> 8))
        return FrameError::kBadCrc;

    const std::size_t header = HeaderSize(kind);
    const std::size_t dataStart = header + StatusSize(direction);
    frame.kind = kind;
    frame.busAddress = bytes[header - 2];
    frame.command = bytes[header - 1];
    frame.status = direction == Direction::kReply ? bytes[header] : 0;
    // data is a view into bytes and stays valid only as long as they do.
    frame.data = bytes.subspan(dataStart, body - dataStart);
    return FrameError::kNone;
}

}  // namespace nlproto
