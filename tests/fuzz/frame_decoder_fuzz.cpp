// Feeds arbitrary bytes to the frame parser, the stream scanner and the log
// text and checks what they hand out. The first byte picks the direction, the filter and the
// size of the pieces the stream arrives in; the rest is the stream.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/proto/frame.h"
#include "platform/proto/frame_scan.h"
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

void CheckFound(std::span<const std::uint8_t> frame, nlproto::Direction direction,
                const nlproto::FrameFilter& filter) {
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

    for (bool endOfInput : {false, true}) {
        const nlproto::FrameScan scan = nlproto::FindFrame(stream, direction, filter, endOfInput);
        Require(scan.offset <= stream.size());
        if (scan.size > 0) {
            Require(scan.offset + scan.size <= stream.size());
            CheckFound(stream.subspan(scan.offset, scan.size), direction, filter);
        } else {
            Require(scan.needed >= 1);
            Require(!(endOfInput && scan.incomplete));
        }
    }

    nlproto::FrameReceiver receiver(direction, filter);
    std::size_t taken = 0;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        receiver.Append(stream.subspan(at, std::min(piece, stream.size() - at)));
        for (auto frame = receiver.Take(); !frame.empty(); frame = receiver.Take()) {
            CheckFound(frame, direction, filter);
            taken += frame.size();
        }
        Require(receiver.Buffered() <= nlproto::kAdvancedMaxFrameSize);
    }
    for (auto frame = receiver.Take(true); !frame.empty(); frame = receiver.Take(true)) {
        CheckFound(frame, direction, filter);
        taken += frame.size();
    }
    Require(receiver.Buffered() == 0);
    Require(taken <= stream.size());
    return 0;
}
