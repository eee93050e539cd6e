// Finding host-protocol frames in a byte stream (frame layout in frame.h).
//
// A receiver reads whatever arrives: garbage, partial frames, frames of other
// readers or late replies. Every position is tried as a frame start:
//  - bytes that cannot start a frame (0, 1, 3, 4, a length below the minimum)
//    are skipped, and so is a complete candidate whose checksum fails; garbage
//    is never fatal;
//  - a frame that the filter does not want is not waited for, and when it
//    is complete and sound it is noted as the reason why nothing came;
//  - the earliest wanted candidate that is still incomplete is waited for,
//    so a frame carried inside a longer frame (a piggyback reply) is never
//    taken for the outer one. When no more bytes will come (the line went
//    quiet or the wait is over), the caller takes with endOfInput:
//    unfinished candidates are then given up, and a sound frame behind a
//    garbage byte that looked like a length is still found.
// The filter also settles most such false starts early: the command and
// address bytes of a candidate are compared as soon as they are there.
//
// A host waiting for a reply makes a receiver for the exchange, filtered on
// the command sent (and on the bus address where only that reader may
// answer), reads up to Wanted() bytes at a time (never more than the frame
// needs when no garbage came), appends them and takes; when the wait is over
// it takes once more with endOfInput. If that finds nothing either,
// Finding() says why: kNoFrame (no reply), kIncomplete or kBadLength,
// kBadCrc, kWrongAddress, kWrongCommand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/proto/frame.h"

namespace nlproto {

// The frames a receiver waits for; an empty field accepts any value.
struct FrameFilter {
    std::optional<std::uint8_t> command;
    std::optional<std::uint8_t> busAddress;
};

// Collects received bytes and hands out whole frames. Each position is
// judged once; the receiver holds no more than the bytes that frames still
// arriving need (after each Take).
class FrameReceiver {
public:
    explicit FrameReceiver(Direction direction, FrameFilter filter = {});

    void Append(std::span<const std::uint8_t> bytes);
    // The next wanted frame, with the bytes before it dropped; empty when
    // there is none yet. With endOfInput no more bytes are expected: frames
    // still arriving are given up, so a frame behind them can be taken.
    std::vector<std::uint8_t> Take(bool endOfInput = false);
    // After a Take that found nothing: how many more bytes at least before
    // the next Take can find a frame.
    std::size_t Wanted() const { return wanted_; }
    // Why the last Take found nothing: the most telling finding since the
    // last frame taken (the larger FrameError value wins), kIncomplete while
    // a wanted frame is arriving, and kNoFrame when nothing frame-like came.
    FrameError Finding() const;
    std::size_t Buffered() const { return buffer_.size(); }
    // Forgets all bytes and findings (before a new request).
    void Reset();

private:
    // An unwanted frame still arriving: once complete it tells why no frame
    // came (another command or address), but nobody waits for it.
    struct Watch {
        std::uint64_t start;
        std::uint64_t end;
    };

    std::span<const std::uint8_t> From(std::uint64_t position) const;
    void Note(FrameError finding);
    void DropBefore(std::uint64_t position);

    Direction direction_;
    FrameFilter filter_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t base_ = 0;  // stream position of buffer_[0]
    std::uint64_t next_ = 0;  // first stream position not judged yet
    std::vector<Watch> watches_;
    std::size_t wanted_;
    FrameError finding_ = FrameError::kNoFrame;
    bool incomplete_ = false;
};

}  // namespace nlproto
