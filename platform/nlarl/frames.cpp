// Frames of the caller: transparent frames, piggyback frames through the
// reader to its peripheral bus, and building and splitting frames.
#include <algorithm>
#include <cstring>

#include "platform/nlarl.h"
#include "platform/nlarl/command.h"
#include "platform/nlarl/errors.h"
#include "platform/nlarl/exchange.h"
#include "platform/nlarl/nlarl_sized.h"

namespace nlarl {

namespace {

// Piggyback requests use command 0x9F. Their data are this prefix byte, the target, the protocol
// and the caller's frame.
constexpr std::uint8_t kPiggybackCommand = 0x9F;
constexpr std::uint8_t kPiggybackPrefix = 0x00;
// The most header and checksum bytes a request frame adds to its data.
constexpr std::size_t kMaxFrameOverhead = nlproto::kAdvancedHeaderSize + nlproto::kCrcSize;
// A reply frame has at least the status byte besides header and checksum.
constexpr std::size_t kMinReplyOverhead = nlproto::kStandardHeaderSize + 1 + nlproto::kCrcSize;

// Any error other than a bad checksum or no frame at all is taken as a frame shorter or longer
// than its length field.
int ErrorOfSplit(nlproto::FrameError error) {
    switch (error) {
    case nlproto::FrameError::kBadCrc: return kErrBadReplyCrc;
    case nlproto::FrameError::kNoFrame: return kErrBadFrame;
    default: return kErrBadReplyLength;  // shorter or longer than its length field
    }
}

}  // namespace

int SendTransparent(int readerHandle, std::span<const std::uint8_t> frame, bool appendCrc,
                    std::span<std::uint8_t> reply) {
    const std::shared_ptr<Reader> reader = FindReader(readerHandle);
    if (!reader) return kErrUnknownHandle;
    // The caller's frame is copied, so appending the checksum never writes into the caller's
    // buffer.
    std::vector<std::uint8_t> request(frame.begin(), frame.end());
    if (appendCrc) nlproto::AppendCrc(request);
    // The caller's length field must count every byte, the checksum too.
    nlproto::FrameView view;
    // Parsing checks the frame and gives its address and command, which Transfer uses to pick out
    // the reply.
    if (nlproto::ParseFrame(request, nlproto::Direction::kRequest, view) != nlproto::FrameError::kNone)
        return kErrBadFrame;
    Reply answer;
    // Transfer keeps the reply status as the last state. A status other than 0 does not make this
    // call fail.
    const int result = Transfer(*reader, request, view.busAddress, view.command, answer);
    if (result < 0) return result;
    // A reply too long for the buffer is refused whole and nothing is copied. The error is kept as
    // the last state.
    if (answer.frame.size() > reply.size()) return SetLastState(*reader, kErrReplyTooLong);
    std::memcpy(reply.data(), answer.frame.data(), answer.frame.size());
    // The result is the length of the whole reply frame, checksum included, not its status.
    return static_cast<int>(answer.frame.size());
}

int BuildSendProtocol(int readerHandle, std::uint8_t busAddress, std::uint8_t command,
                      std::span<const std::uint8_t> data, std::span<std::uint8_t> frame) {
    const std::shared_ptr<Reader> reader = FindReader(readerHandle);
    if (!reader) return kErrUnknownHandle;
    nlproto::FrameKind kind;
    {
        std::lock_guard<std::mutex> lock(reader->mutex);
        kind = reader->settings.frame;
    }
    // The frame is only built, never sent, so the handle's last state is left as it was.
    const std::vector<std::uint8_t> built = nlproto::BuildRequest(kind, busAddress, command, data);
    if (built.empty()) return kErrRequestTooLong;
    // The built frame is copied only when it fits whole.
    if (built.size() > frame.size()) return kErrBufferTooSmall;
    std::memcpy(frame.data(), built.data(), built.size());
    return static_cast<int>(built.size());
}

int PiggybackCommand(int readerHandle, std::uint8_t readerBusAddress, std::uint8_t target, std::uint8_t protocol,
                     std::span<const std::uint8_t> frame, std::span<std::uint8_t> reply, int& replyLength) {
    // replyLength is zeroed first, so it reads 0 on every failure path.
    replyLength = 0;
    if (frame.empty()) return kErrBadFrame;
    RequestData request;
    request.U8(kPiggybackPrefix).U8(target).U8(protocol).Bytes(frame.data(), frame.size());
    Reply answer;
    const int result = Exchange(readerHandle, readerBusAddress, kPiggybackCommand, request.Span(), answer);
    // Reply data are stored only when the reader answered with status 0. Any other status is
    // returned as it stands.
    if (result != 0) return result;  // an error, or the reader's own status
    const int stored = StoreRest(answer.Data(), reply.data(), reply.size(), &replyLength);
    // A StoreRest failure, such as data longer than reply, is kept as the handle's last state.
    return stored < 0 ? SetLastState(readerHandle, stored) : 0;
}

int SplitRecProtocol(std::span<const std::uint8_t> frame, std::uint8_t& command, std::uint8_t& status,
                     std::span<std::uint8_t> data, int& dataLength) {
    nlproto::FrameView view;
    const nlproto::FrameError error = nlproto::ParseFrame(frame, nlproto::Direction::kReply, view);
    if (error != nlproto::FrameError::kNone) return ErrorOfSplit(error);
    // Data are stored before command and status are written, so on a storage failure those two
    // outputs are left untouched.
    const int stored = StoreRest(view.data, data.data(), data.size(), &dataLength);
    if (stored < 0) return stored;
    command = view.command;
    status = view.status;
    // Success returns the status byte, 0 .. 255, so a reply of status 0x01 returns 1.
    return status;
}

}  // namespace nlarl

using namespace nlarl;

int NLARL_SendTransparent(int readerHandle, const unsigned char* frame, int length, unsigned char* reply, int replySize,
                          int appendCrc, int /*reserved*/) {
    if (!frame || !reply) return kErrNullArgument;
    // appendCrc must be exactly 0 or 1. Any other value gives kErrBadValue before the handle is
    // looked up.
    if (length <= 0 || replySize <= 0 || (appendCrc != 0 && appendCrc != 1)) return kErrBadValue;
    return SendTransparent(readerHandle, {frame, static_cast<std::size_t>(length)}, appendCrc == 1,
                           {reply, static_cast<std::size_t>(replySize)});
}

int NLARL_BuildSendProtocol(int readerHandle, unsigned char busAddress, unsigned char command,
                            const unsigned char* data, int dataLength, unsigned char* frame, int /*reserved*/) {
    if (!frame || (!data && dataLength > 0)) return kErrNullArgument;
    if (dataLength < 0) return kErrBadValue;
    const std::size_t size = static_cast<std::size_t>(dataLength);
    // The frame buffer is taken to hold dataLength plus the largest header and checksum.
    return BuildSendProtocol(readerHandle, busAddress, command, {data, size}, {frame, size + kMaxFrameOverhead});
}

int NLARL_0x9F_Piggyback_Command(int readerHandle, unsigned char readerBusAddress, int /*reserved*/,
                                 unsigned char target, unsigned char protocol, const unsigned char* frame,
                                 int frameLength, unsigned char* replyFrame, int* replyLength) {
    if (!frame || !replyFrame || !replyLength) return kErrNullArgument;
    // *replyLength goes in as the size of replyFrame and comes back as the number of reply data
    // bytes stored.
    if (frameLength <= 0 || *replyLength <= 0) return kErrBadValue;
    return PiggybackCommand(readerHandle, readerBusAddress, target, protocol,
                            {frame, static_cast<std::size_t>(frameLength)},
                            {replyFrame, static_cast<std::size_t>(*replyLength)}, *replyLength);
}

int NLARL_SplitRecProtocol(int readerHandle, const unsigned char* frame, int frameLength, unsigned char* command,
                           unsigned char* status, unsigned char* data, int* dataLength, int /*reserved*/) {
    if (!frame || !command || !status || !data || !dataLength) return kErrNullArgument;
    if (frameLength <= 0) return kErrBadValue;
    // The handle is only checked to exist. Splitting reads no reader state.
    if (!FindReader(readerHandle)) return kErrUnknownHandle;
    const std::size_t size = static_cast<std::size_t>(frameLength);
    // The data buffer is taken to hold the frame length less header, status and checksum. A frame
    // no longer than that overhead gives 0 bytes of room.
    const std::size_t room = size > kMinReplyOverhead ? size - kMinReplyOverhead : 0;
    return SplitRecProtocol({frame, size}, *command, *status, {data, room}, *dataLength);
}
