// Feeds arbitrary bytes to the frame parser, the stream receiver and the log
// text and checks what they hand out. The first byte picks the direction, the
// filter and the size of the pieces the stream arrives in; the rest is the
// stream.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/proto/frame.h"
#include "platform/proto/frame_receiver.h"
#include "platform/proto/protocol_log.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A frame that parses must be exactly what the builders make of its content.
void CheckParsed(std::span<const std::uint8_t> bytes, nlproto::Direction direction) {
    nlproto::FrameView view;
    if (nlproto::ParseFrame(bytes, direction, view) != nlproto::FrameError::kNone) return;
    const std::vector<std::uint8_t> rebuilt =
        direction == nlproto::Direction::kReply
            ? nlproto::BuildReply(view.kind, view.busAddress, view.command, view.status, view.data)
            : nlproto::BuildRequest(view.kind, view.busAddress, view.command, view.data);
    Require(std::vector<std::uint8_t>(bytes.begin(), bytes.end()) == rebuilt);
}

void CheckFound(std::span<const std::uint8_t> frame, nlproto::Direction direction, const nlproto::FrameFilter& filter) {
    nlproto::FrameView view;
    Require(nlproto::ParseFrame(frame, direction, view) == nlproto::FrameError::kNone);
    Require(!filter.command || *filter.command == view.command);
    Require(!filter.busAddress || *filter.busAddress == view.busAddress);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    const auto direction = (options & 0x01) ? nlproto::Direction::kReply : nlproto::Direction::kRequest;
    nlproto::FrameFilter filter;
    if ((options & 0x02) && stream.size() > 0) filter.command = stream[stream.size() / 2];
    if ((options & 0x04) && stream.size() > 1) filter.busAddress = stream[1];
    const std::size_t piece = 1 + (options >> 3);

    CheckParsed(stream, direction);
    Require(nlproto::FrameLogText(stream, direction).size() <= nlproto::kLogTextMax);
    Require(nlproto::FrameLogText(stream, direction, options).size() <= options);

    // The stream in pieces, and in one piece: the same frames either way,
    // unless a frame was only found at the end of input.
    const auto receive = [&](std::size_t pieceSize, std::size_t& fromEnd) {
        nlproto::FrameReceiver receiver(direction, filter);
        std::vector<std::vector<std::uint8_t>> frames;
        std::size_t taken = 0;
        for (std::size_t at = 0; at < stream.size(); at += pieceSize) {
            receiver.Append(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
            for (auto frame = receiver.Take(); !frame.empty(); frame = receiver.Take()) frames.push_back(frame);
            Require(receiver.Buffered() < nlproto::kAdvancedMaxFrameSize);
            Require(receiver.Wanted() >= 1);
        }
        for (auto frame = receiver.Take(true); !frame.empty(); frame = receiver.Take(true)) {
            frames.push_back(frame);
            ++fromEnd;
        }
        Require(receiver.Buffered() == 0);
        for (const auto& frame : frames) {
            CheckFound(frame, direction, filter);
            taken += frame.size();
        }
        Require(taken <= stream.size());
        return frames;
    };
    std::size_t fromEndInPieces = 0, fromEndWhole = 0;
    const auto inPieces = receive(piece, fromEndInPieces);
    const auto whole = receive(stream.size() + 1, fromEndWhole);
    if (fromEndInPieces == 0 && fromEndWhole == 0) Require(inPieces == whole);
    return 0;
}
