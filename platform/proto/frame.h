// Host-protocol frames: building and parsing one frame over byte buffers.
//
// Two frame kinds carry the same content, a bus address, a command byte, in a
// reply the reader's status byte, and data:
//
//   standard request  LEN ADR CMD data.. CRC_lo CRC_hi              LEN 5..255
//   standard reply    LEN ADR CMD STATUS data.. CRC_lo CRC_hi       LEN 6..255
//   advanced request  02 LEN_H LEN_L ADR CMD data.. CRC_lo CRC_hi    LEN 7..65535
//   advanced reply    02 LEN_H LEN_L ADR CMD STATUS data.. CRC_lo CRC_hi  LEN 8..65535
//
// LEN is the size of the whole frame, its own bytes and the checksum included;
// the advanced length is big-endian. The checksum is Crc16 (preset 0xFFFF)
// over every byte before it, sent low byte first. A first byte of 0x02 marks
// the advanced frame; a standard frame never starts with it (its LEN is at
// least 5), and a first byte of 0, 1, 3 or 4 starts no frame at all.
//
// Capacity: a standard frame carries at most 250 request or 249 reply data
// bytes, an advanced frame 65528 or 65527. A request that does not fit its
// frame cannot be built. A reply that does not fit is what a reader refuses
// to send: it answers status 0x80 with no data instead (BuildReply does that),
// and the host may repeat the command in the advanced frame.
//
// Nothing here does I/O or keeps state; frame_receiver.h finds frames in a
// byte stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nlproto {

enum class FrameKind { kStandard, kAdvanced };

// Requests go from the host to the reader, replies back; a reply has the
// status byte, so its minimum size is one more.
enum class Direction { kRequest, kReply };

constexpr std::uint8_t kAdvancedStart = 0x02;
constexpr std::size_t kCrcSize = 2;
constexpr std::size_t kStandardHeaderSize = 3;  // LEN ADR CMD
constexpr std::size_t kAdvancedHeaderSize = 5;  // 02 LEN_H LEN_L ADR CMD
constexpr std::size_t kStandardMaxFrameSize = 255;
constexpr std::size_t kAdvancedMaxFrameSize = 65535;

// The status a reader answers when the reply does not fit the request's frame.
constexpr std::uint8_t kStatusReplyTooLong = 0x80;

// What is wrong with bytes that were meant to be a frame, or why a stream
// holds no frame yet. The stream scanner reports the most telling finding, so
// the later values outrank the earlier ones.
enum class FrameError {
    kNone = 0,
    kNoFrame,       // no byte that can start a frame (0, 1, 3, 4 or nothing)
    kBadLength,     // the length field is below the minimum, or the frame is
                    // longer than its length field says
    kIncomplete,    // fewer bytes than the length field says
    kBadCrc,        // the checksum does not match
    kWrongAddress,  // a sound frame, but from another bus address
    kWrongCommand,  // a sound frame, but for another command
};

// A parsed frame; data points into the parsed bytes.
struct FrameView {
    FrameKind kind = FrameKind::kStandard;
    std::uint8_t busAddress = 0;
    std::uint8_t command = 0;
    std::uint8_t status = 0;  // replies only
    std::span<const std::uint8_t> data;
};

// Smallest and largest whole frame, and the most data bytes, of a kind.
std::size_t MinFrameSize(FrameKind kind, Direction direction);
std::size_t MaxFrameSize(FrameKind kind);
std::size_t MaxDataLength(FrameKind kind, Direction direction);

// Offset of the command byte (the address byte is just before it).
std::size_t CommandOffset(FrameKind kind);

// The kind a frame starting with this byte has; false for 0, 1, 3 and 4.
bool KindOfFirstByte(std::uint8_t firstByte, FrameKind& kind);

// A request frame; empty when the data do not fit the kind.
std::vector<std::uint8_t> BuildRequest(FrameKind kind, std::uint8_t busAddress, std::uint8_t command,
                                       std::span<const std::uint8_t> data);

// A reply frame as a reader sends it: when the data do not fit the kind, the
// frame carries status kStatusReplyTooLong and no data instead.
std::vector<std::uint8_t> BuildReply(FrameKind kind, std::uint8_t busAddress, std::uint8_t command, std::uint8_t status,
                                     std::span<const std::uint8_t> data);

// Appends the checksum of all bytes in frame, low byte first (frames whose
// header the caller wrote itself).
void AppendCrc(std::vector<std::uint8_t>& frame);

// Parses bytes that must be exactly one whole frame of the direction. On
// kNone, frame describes it (its data point into bytes).
FrameError ParseFrame(std::span<const std::uint8_t> bytes, Direction direction, FrameView& frame);

}  // namespace nlproto
