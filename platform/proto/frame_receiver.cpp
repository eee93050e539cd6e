#include "platform/proto/frame_receiver.h"

#include <algorithm>

namespace nlproto {

namespace {

// What the bytes from one position on are, as a frame start.
enum class Candidate {
    kNone,      // no wanted frame starts here
    kPending,   // a wanted frame may start here; more bytes will tell
    kUnwanted,  // an unfinished frame whose header the filter does not want
    kFrame,     // a sound, wanted frame
};

struct Classified {
    Candidate candidate = Candidate::kNone;
    std::size_t length = 0;  // kPending: missing bytes; kUnwanted, kFrame: frame size
    FrameError finding = FrameError::kNoFrame;
};

bool Differs(const std::optional<std::uint8_t>& wanted, std::uint8_t value) { return wanted && *wanted != value; }

Classified Pending(std::size_t missing) { return {Candidate::kPending, missing, FrameError::kIncomplete}; }

Classified Classify(std::span<const std::uint8_t> rest, Direction direction, const FrameFilter& filter) {
    FrameKind kind;
    if (!KindOfFirstByte(rest[0], kind)) return {};

    const std::size_t minSize = MinFrameSize(kind, direction);
    if (kind == FrameKind::kAdvanced && rest.size() < 3) return Pending(minSize - rest.size());
    const std::size_t length =
        kind == FrameKind::kAdvanced ? (static_cast<std::size_t>(rest[1]) << 8 | rest[2]) : rest[0];
    if (length < minSize) return {Candidate::kNone, 0, FrameError::kBadLength};

    if (rest.size() < length) {
        // Header bytes that are already there must fit the filter, or this
        // is no start worth waiting for.
        const std::size_t commandAt = CommandOffset(kind);
        if ((rest.size() > commandAt - 1 && Differs(filter.busAddress, rest[commandAt - 1])) ||
            (rest.size() > commandAt && Differs(filter.command, rest[commandAt])))
            return {Candidate::kUnwanted, length, FrameError::kNoFrame};
        return Pending(length - rest.size());
    }

    FrameView frame;
    const FrameError error = ParseFrame(rest.first(length), direction, frame);
    if (error != FrameError::kNone) return {Candidate::kNone, 0, error};
    if (Differs(filter.busAddress, frame.busAddress)) return {Candidate::kNone, 0, FrameError::kWrongAddress};
    if (Differs(filter.command, frame.command)) return {Candidate::kNone, 0, FrameError::kWrongCommand};
    return {Candidate::kFrame, length, FrameError::kNone};
}

}  // namespace

FrameReceiver::FrameReceiver(Direction direction, FrameFilter filter)
    : direction_(direction), filter_(filter), wanted_(MinFrameSize(FrameKind::kStandard, direction)) {}

void FrameReceiver::Append(std::span<const std::uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> FrameReceiver::Take(bool endOfInput) {
    const std::uint64_t end = base_ + buffer_.size();

    // Unwanted frames that are complete now (or never will be) are judged.
    std::erase_if(watches_, [&](const Watch& watch) {
        if (watch.end > end && !endOfInput) return false;
        Note(Classify(From(watch.start), direction_, filter_).finding);
        return true;
    });

    std::uint64_t at = next_;
    while (at < end) {
        const Classified c = Classify(From(at), direction_, filter_);
        if (c.candidate == Candidate::kFrame) {
            const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(at - base_);
            std::vector<std::uint8_t> frame(first, first + static_cast<std::ptrdiff_t>(c.length));
            next_ = at + c.length;
            DropBefore(next_);
            watches_.clear();
            finding_ = FrameError::kNoFrame;
            incomplete_ = false;
            wanted_ = MinFrameSize(FrameKind::kStandard, direction_);
            return frame;
        }
        if (!endOfInput && c.candidate == Candidate::kPending) {
            next_ = at;
            incomplete_ = true;
            wanted_ = c.length;
            DropBefore(watches_.empty() ? at : std::min(at, watches_.front().start));
            return {};
        }
        if (!endOfInput && c.candidate == Candidate::kUnwanted) watches_.push_back({at, at + c.length});
        else Note(c.finding);
        // The next position even behind an unwanted sound frame: had it
        // arrived in pieces, its inner positions would have been judged
        // before it was complete.
        ++at;
    }
    // The next wanted frame can only start after these bytes.
    next_ = end;
    incomplete_ = false;
    wanted_ = MinFrameSize(FrameKind::kStandard, direction_);
    DropBefore(watches_.empty() ? end : watches_.front().start);
    return {};
}

FrameError FrameReceiver::Finding() const {
    return incomplete_ ? std::max(finding_, FrameError::kIncomplete) : finding_;
}

void FrameReceiver::Reset() {
    buffer_.clear();
    watches_.clear();
    base_ = next_ = 0;
    finding_ = FrameError::kNoFrame;
    incomplete_ = false;
    wanted_ = MinFrameSize(FrameKind::kStandard, direction_);
}

std::span<const std::uint8_t> FrameReceiver::From(std::uint64_t position) const {
    return std::span(buffer_).subspan(static_cast<std::size_t>(position - base_));
}

void FrameReceiver::Note(FrameError finding) { finding_ = std::max(finding_, finding); }

void FrameReceiver::DropBefore(std::uint64_t position) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position - base_));
    base_ = position;
}

}  // namespace nlproto
