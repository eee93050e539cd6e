/*
 * Carries one request frame over a reader handle's port and collects its reply. Exchange builds
 * the frame in the handle's frame kind and hands it to Transfer. Transfer finds the port, holds
 * its lock, drops stale input, sends once and feeds reads into a FrameReceiver until it yields a
 * frame or one timeout has passed. A failure is logged with up to one longest frame of the bytes
 * that arrived and kept as the last state. A success keeps the reply's address, data length and
 * status under the reader mutex.
 */
#include "platform/nlarl/exchange.h"

#include <algorithm>
#include <array>

#include "platform/nlarl/errors.h"
#include "platform/nlarl/frame_log.h"
#include "platform/nlcom.h"
#include "platform/nlport/port.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "platform/proto/frame_receiver.h"
#include "platform/proto/protocol_log.h"
#include "platform/proto/secret.h"

namespace nlarl {

namespace {

using nlproto::Direction;
using nlproto::FrameError;

// Bytes asked of the port at most per read.
constexpr std::size_t kReadChunk = 4096;
// Bytes of a failed reply kept for the log: as many as the longest frame.
constexpr std::size_t kKeptBytes = nlproto::kAdvancedMaxFrameSize;

// Turns the receiver's finding into this library's code. kNone and kNoFrame both fall through to
// kErrNoReply.
int ErrorOfFinding(FrameError finding) {
    switch (finding) {
    case FrameError::kBadLength: return kErrBadReplyLength;
    case FrameError::kIncomplete: return kErrIncompleteReply;
    case FrameError::kBadCrc: return kErrBadReplyCrc;
    case FrameError::kWrongAddress: return kErrWrongAddress;
    case FrameError::kWrongCommand: return kErrWrongCommand;
    case FrameError::kNone:
    case FrameError::kNoFrame: break;
    }
    return kErrNoReply;
}

// A receive that found no reply: logged with what arrived.
int ReceiveFailure(Reader& reader, int code, const std::string& text, std::span<const std::uint8_t> arrived) {
    LogReceived(reader, arrived, text.c_str());
    return SetLastState(reader, code);
}

int OwnFailure(Reader& reader, int code, std::span<const std::uint8_t> arrived) {
    char text[kTextSize];
    ErrorText(code, text, sizeof text);
    return ReceiveFailure(reader, code, text, arrived);
}

// The port library's own text of one of its codes.
std::string PortErrorText(nlport::Kind kind, int code) {
    // A kind outside the switch leaves the text empty.
    char text[kTextSize] = "";
    switch (kind) {
    case nlport::Kind::kSerial: NLCOM_GetErrorText(code, text); break;
    case nlport::Kind::kUsb: NLUSB_GetErrorText(code, text); break;
    case nlport::Kind::kTcp: NLTCP_GetErrorText(code, text); break;
    }
    return text;
}

// A failure of the port itself: its own code goes to the caller unchanged,
// and is the port's last error, as after the library's own transfers.
int PortFailure(Reader& reader, nlport::Port& port, const nlport::IoResult& result,
                std::span<const std::uint8_t> arrived) {
    // The port's own code is returned unchanged, not mapped into this library's -4001 .. -4099
    // range.
    const int code = port.ErrorCode(result);
    port.SetLastError(code);
    return ReceiveFailure(reader, code, PortErrorText(port.GetKind(), code), arrived);
}

}  // namespace

int SetLastState(Reader& reader, int code) {
    std::lock_guard<std::mutex> lock(reader.mutex);
    reader.settings.lastState = code;
    return code;
}

int SetLastState(int readerHandle, int code) {
    if (auto reader = FindReader(readerHandle)) SetLastState(*reader, code);
    return code;
}

int Transfer(Reader& reader, std::span<const std::uint8_t> request, std::uint8_t busAddress, std::uint8_t command,
             Reply& reply) {
    int portHandle = 0;
    {
        // The reader mutex is released before any I/O. LogSent, LogReceived and SetLastState lock
        // that same non-recursive std::mutex, so holding it here would block this thread.
        std::lock_guard<std::mutex> lock(reader.mutex);
        portHandle = reader.settings.portHandle;
    }
    if (portHandle == 0) return SetLastState(reader, kErrNoPort);
    const std::shared_ptr<nlport::Port> port = nlport::FindPort(portHandle);
    if (!port) return SetLastState(reader, kErrPortNotOpen);

    nlproto::FrameFilter filter{command, std::nullopt};
    // Replies are filtered by bus address only on serial ports and only for a request not sent to
    // 255. Otherwise any address passes.
    if (busAddress != kBroadcastAddress && port->GetKind() == nlport::Kind::kSerial) filter.busAddress = busAddress;
    nlproto::FrameReceiver receiver(Direction::kReply, filter);
    std::vector<std::uint8_t> arrived;

    // The port lock is held until Transfer returns, through the send and the whole receive loop.
    auto portLock = port->Lock();
    // Dropping unread input first keeps bytes left from an earlier exchange from being taken as
    // this reply.
    port->DiscardInput();
    LogSent(reader, request);
    const nlport::IoResult sent = port->Send(request.data(), request.size());
    if (sent.status != nlport::Io::kOk) return PortFailure(reader, *port, sent, arrived);

    // One deadline covers the whole receive, not each read.
    const std::uint64_t deadline = nlos::MonotonicMs() + port->TimeoutMs();
    std::array<std::uint8_t, kReadChunk> chunk;
    std::vector<std::uint8_t> frame;
    for (;;) {
        // The receiver is asked before each read, so a frame completed by the previous chunk ends
        // the loop without another wait.
        frame = receiver.Take();
        if (!frame.empty()) break;
        const std::uint64_t now = nlos::MonotonicMs();
        // The read asks for what the receiver still wants, clamped to 1 .. 4096. Wanted() of 0
        // still reads 1 byte.
        const std::size_t wanted = std::clamp<std::size_t>(receiver.Wanted(), 1, chunk.size());
        // Each read gets the time left, and 0 once the deadline has passed.
        const nlport::IoResult got = port->ReadSome(chunk.data(), wanted, deadline > now ? deadline - now : 0);
        if (got.status == nlport::Io::kTimeout) {
            // On timeout the receiver is asked once more with its flag set, and whatever that
            // yields ends the wait.
            frame = receiver.Take(true);
            break;
        }
        if (got.status != nlport::Io::kOk) return PortFailure(reader, *port, got, arrived);
        const auto bytes = std::span<const std::uint8_t>(chunk).first(got.count);
        receiver.Append(bytes);
        // At most kKeptBytes bytes are kept for the log. The inner min keeps the subtraction from
        // wrapping once that many have been kept. Example: with 10 bytes of room left, only the
        // first 10 of a chunk are kept.
        const std::size_t keep = std::min(bytes.size(), kKeptBytes - std::min(kKeptBytes, arrived.size()));
        arrived.insert(arrived.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        if (nlos::MonotonicMs() >= deadline) {
            // A line that never stops talking ends the wait too.
            frame = receiver.Take();
            if (frame.empty()) frame = receiver.Take(true);
            break;
        }
    }
    // No frame: the receiver's finding decides the code, and the kept bytes go to the log.
    if (frame.empty()) return OwnFailure(reader, ErrorOfFinding(receiver.Finding()), arrived);

    nlproto::FrameView view;
    nlproto::ParseFrame(frame, Direction::kReply, view);  // the receiver took only sound frames
    reply.busAddress = view.busAddress;
    reply.command = view.command;
    reply.status = view.status;
    // The data position is kept as an offset into frame. Reply::Data() then stays right after the
    // vector is moved into reply.frame.
    reply.dataOffset = static_cast<std::size_t>(view.data.data() - frame.data());
    reply.dataSize = view.data.size();
    reply.frame = std::move(frame);
    LogReceived(reader, reply.frame);
    std::lock_guard<std::mutex> lock(reader.mutex);
    reader.settings.replyAddress = reply.busAddress;
    reader.settings.replyDataLength = reply.dataSize;
    // On success the last state is the reply's status byte, 0 .. 255, never a negative error.
    reader.settings.lastState = reply.status;
    return 0;
}

int Exchange(int readerHandle, std::uint8_t busAddress, std::uint8_t command, std::span<const std::uint8_t> data,
             Reply& reply) {
    const std::shared_ptr<Reader> reader = FindReader(readerHandle);
    if (!reader) return kErrUnknownHandle;
    nlproto::FrameKind kind;
    {
        std::lock_guard<std::mutex> lock(reader->mutex);
        kind = reader->settings.frame;
    }
    std::vector<std::uint8_t> request = nlproto::BuildRequest(kind, busAddress, command, data);
    // BuildRequest gives an empty frame when the data do not fit the handle's frame kind.
    if (request.empty()) return SetLastState(*reader, kErrRequestTooLong);
    const int result = Transfer(*reader, request, busAddress, command, reply);
    // Secret bytes are wiped after the transfer, whatever its result, before the request vector is
    // freed.
    if (nlproto::CarriesSecret(command, data)) nlproto::WipeSecret(request);
    // A negative result is a library or port error. Otherwise the caller gets the reader's status
    // byte.
    return result < 0 ? result : reply.status;
}

}  // namespace nlarl
