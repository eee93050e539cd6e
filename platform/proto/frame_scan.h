// Finding host-protocol frames in a byte stream (frame layout in frame.h).
//
// A receiver reads whatever arrives: garbage, partial frames, frames of other
// readers or late replies. The scan tries every position as a frame start:
//  - bytes that cannot start a frame (0, 1, 3, 4, a length below the minimum)
//    are skipped, and so is a complete candidate whose checksum fails; garbage
//    is never fatal;
//  - a sound frame that the filter does not want is skipped whole, and an
//    unfinished one is not waited for;
//  - the earliest candidate that is still incomplete is waited for, so a frame
//    carried inside a longer frame (a piggyback reply) is never taken for the
//    outer one. When no more bytes will come (the line went quiet or the wait
//    is over), the caller scans with endOfInput: unfinished candidates are then
//    given up, and a sound frame behind a garbage byte that looked like a
//    length is still found.
// The filter also settles most such false starts early: the command and
// address bytes of a candidate are compared as soon as they are there.
//
// A host waiting for a reply: a FrameReceiver filtered on the command sent
// (and on the bus address where only that reader may answer); read up to
// Wanted() bytes at a time, Append, Take; when the wait is over, Take(true)
// once more. If that finds nothing either, Finding() says why: kNoFrame (no
// reply), kIncomplete or kBadLength, kBadCrc, kWrongAddress, kWrongCommand.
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

struct FrameScan {
    // Where the frame found starts. With no frame: how many leading bytes can
    // never become part of a wanted frame (the caller may drop them).
    std::size_t offset = 0;
    // Size of the frame found; 0 when there is none (yet).
    std::size_t size = 0;
    // No frame: how many more bytes at least before one can be complete.
    std::size_t needed = 0;
    // No frame: the most telling thing about the bytes that are settled (the
    // larger FrameError value wins); kNone when a frame was found.
    FrameError finding = FrameError::kNoFrame;
    // No frame: a wanted frame has begun and is waiting for its bytes.
    bool incomplete = false;
};

FrameScan FindFrame(std::span<const std::uint8_t> bytes, Direction direction, const FrameFilter& filter = {},
                    bool endOfInput = false);

// Collects received bytes and hands out whole frames; holds no more than the
// bytes a frame may still need (after each Take).
class FrameReceiver {
public:
    explicit FrameReceiver(Direction direction, FrameFilter filter = {});

    void Append(std::span<const std::uint8_t> bytes);
    // The next wanted frame, with the bytes before it dropped; empty when
    // there is none yet. endOfInput as for FindFrame.
    std::vector<std::uint8_t> Take(bool endOfInput = false);
    // After a Take that found nothing: how many more bytes at least before
    // the next Take can find a frame.
    std::size_t Wanted() const { return wanted_; }
    // Why the last Take found nothing: the most telling finding since the
    // last frame taken, kIncomplete while a frame is being received, and
    // kNoFrame when nothing frame-like came.
    FrameError Finding() const;
    std::size_t Buffered() const { return buffer_.size(); }
    // Forgets all bytes and findings (before a new request).
    void Reset();

private:
    Direction direction_;
    FrameFilter filter_;
    std::vector<std::uint8_t> buffer_;
    std::size_t wanted_;
    FrameError finding_ = FrameError::kNoFrame;
    bool incomplete_ = false;
};

}  // namespace nlproto
