#include "platform/proto/frame_scan.h"

#include <algorithm>

namespace nlproto {

namespace {

// What the bytes from one position on are, as a frame start.
enum class Candidate {
    kNone,        // no frame starts here
    kPending,     // a wanted frame may start here; more bytes will tell
    kUnwanted,    // an unfinished frame whose header the filter does not want
    kSkipFrame,   // a sound frame the filter does not want
    kFrame,       // a sound, wanted frame
};

struct Classified {
    Candidate candidate = Candidate::kNone;
    std::size_t length = 0;  // kPending: missing bytes; kFrame, kSkipFrame: frame size
    FrameError finding = FrameError::kNoFrame;
};

bool Differs(const std::optional<std::uint8_t>& wanted, std::uint8_t value) {
    return wanted && *wanted != value;
}

Classified Pending(std::size_t missing) {
    return {Candidate::kPending, missing, FrameError::kIncomplete};
}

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
            return {Candidate::kUnwanted, 0, FrameError::kNoFrame};
        return Pending(length - rest.size());
    }

    FrameView frame;
    const FrameError error = ParseFrame(rest.first(length), direction, frame);
    if (error != FrameError::kNone) return {Candidate::kNone, 0, error};
    if (Differs(filter.busAddress, frame.busAddress)) return {Candidate::kSkipFrame, length, FrameError::kWrongAddress};
    if (Differs(filter.command, frame.command)) return {Candidate::kSkipFrame, length, FrameError::kWrongCommand};
    return {Candidate::kFrame, length, FrameError::kNone};
}

}  // namespace

FrameScan FindFrame(std::span<const std::uint8_t> bytes, Direction direction, const FrameFilter& filter,
                    bool endOfInput) {
    FrameScan scan;
    // An unwanted frame still arriving keeps its bytes: once complete it tells
    // why no frame came (another command or address), but nobody waits for it.
    std::size_t firstUnsettled = bytes.size();
    for (std::size_t i = 0; i < bytes.size();) {
        const Classified c = Classify(bytes.subspan(i), direction, filter);
        if (c.candidate == Candidate::kFrame) {
            scan.offset = i;
            scan.size = c.length;
            scan.finding = FrameError::kNone;
            return scan;
        }
        if (!endOfInput && c.candidate == Candidate::kPending) {
            scan.offset = std::min(firstUnsettled, i);
            scan.needed = c.length;
            scan.incomplete = true;
            return scan;
        }
        if (!endOfInput && c.candidate == Candidate::kUnwanted) firstUnsettled = std::min(firstUnsettled, i);
        scan.finding = std::max(scan.finding, c.finding);
        i += c.candidate == Candidate::kSkipFrame ? c.length : 1;
    }
    // The next wanted frame can only start after these bytes.
    scan.offset = firstUnsettled;
    scan.needed = MinFrameSize(FrameKind::kStandard, direction);
    return scan;
}

FrameReceiver::FrameReceiver(Direction direction, FrameFilter filter)
    : direction_(direction), filter_(filter), wanted_(MinFrameSize(FrameKind::kStandard, direction)) {}

void FrameReceiver::Append(std::span<const std::uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> FrameReceiver::Take(bool endOfInput) {
    const FrameScan scan = FindFrame(buffer_, direction_, filter_, endOfInput);
    if (scan.size == 0) {
        finding_ = std::max(finding_, scan.finding);
        incomplete_ = scan.incomplete;
        wanted_ = scan.needed;
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(scan.offset));
        return {};
    }
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(scan.offset);
    const auto end = begin + static_cast<std::ptrdiff_t>(scan.size);
    std::vector<std::uint8_t> frame(begin, end);
    buffer_.erase(buffer_.begin(), end);
    finding_ = FrameError::kNoFrame;
    incomplete_ = false;
    wanted_ = MinFrameSize(FrameKind::kStandard, direction_);
    return frame;
}

FrameError FrameReceiver::Finding() const {
    return incomplete_ ? std::max(finding_, FrameError::kIncomplete) : finding_;
}

void FrameReceiver::Reset() {
    buffer_.clear();
    finding_ = FrameError::kNoFrame;
    incomplete_ = false;
    wanted_ = MinFrameSize(FrameKind::kStandard, direction_);
}

}  // namespace nlproto
