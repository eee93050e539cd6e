/*
 * Implements the calls shared by the three port libraries on top of the handle table. Each call
 * checks the handle first, then lengths and pointers, and holds the port's lock for the I/O. On a
 * failed transfer, Failed stores the code as the port's last error and records it in the library's
 * ErrorSpace. Replies are read by ReceiveUntilQuiet with the port's own timeout, and CallClose
 * removes the port from the table before closing it under its lock.
 */
#include "platform/nlport/port_calls.h"

#include <cstdio>

namespace nlport {

namespace {

// One failure code is kept both per port and for the library, so GetLastError can answer either
// for a handle or for handle 0.
int Failed(ErrorSpace& errors, Port& port, int code) {
    port.SetLastError(code);
    errors.Record(code);
    return code;
}

}  // namespace

int CallTransceive(ErrorSpace& errors, Kind kind, int handle, const std::uint8_t* send, int sendLength,
                   std::uint8_t* receive, int receiveSize) {
    std::shared_ptr<Port> port = FindPort(handle, kind);
    if (!port) return errors.Fail(Fault::kUnknownHandle);
    if (sendLength < 0 || receiveSize <= 0) return errors.Fail(Fault::kBadLength);
    if ((sendLength > 0 && !send) || !receive) return errors.Fail(Fault::kNullArgument);
    // The lock is held across discard, send and reply, so another thread's transfer cannot
    // interleave on the same port.
    auto lock = port->Lock();
    // Drops bytes left over from earlier exchanges so they are not taken as part of this reply.
    port->DiscardInput();
    // A sendLength of 0 skips sending and only reads.
    if (sendLength > 0) {
        const IoResult sent = port->Send(send, static_cast<std::size_t>(sendLength));
        if (sent.status != Io::kOk) return Failed(errors, *port, port->ErrorCode(sent));
    }
    const IoResult got = ReceiveUntilQuiet(*port, receive, static_cast<std::size_t>(receiveSize), port->TimeoutMs());
    if (got.status != Io::kOk) return Failed(errors, *port, port->ErrorCode(got));
    return static_cast<int>(got.count);
}

int CallTransmit(ErrorSpace& errors, Kind kind, int handle, const std::uint8_t* data, int length) {
    std::shared_ptr<Port> port = FindPort(handle, kind);
    if (!port) return errors.Fail(Fault::kUnknownHandle);
    if (length < 0) return errors.Fail(Fault::kBadLength);
    if (length > 0 && !data) return errors.Fail(Fault::kNullArgument);
    auto lock = port->Lock();
    const IoResult sent = port->Send(data, static_cast<std::size_t>(length));
    if (sent.status != Io::kOk) return Failed(errors, *port, port->ErrorCode(sent));
    return static_cast<int>(sent.count);
}

int CallReceive(ErrorSpace& errors, Kind kind, int handle, std::uint8_t* buffer, int size) {
    std::shared_ptr<Port> port = FindPort(handle, kind);
    if (!port) return errors.Fail(Fault::kUnknownHandle);
    if (size <= 0) return errors.Fail(Fault::kBadLength);
    if (!buffer) return errors.Fail(Fault::kNullArgument);
    auto lock = port->Lock();
    const IoResult got = ReceiveUntilQuiet(*port, buffer, static_cast<std::size_t>(size), port->TimeoutMs());
    if (got.status != Io::kOk) return Failed(errors, *port, port->ErrorCode(got));
    return static_cast<int>(got.count);
}

int CallClose(ErrorSpace& errors, Kind kind, int handle) {
    // The port is taken out of the table first, so later lookups miss it; the lock then waits for
    // any transfer that already holds the port.
    std::shared_ptr<Port> port = RemovePort(handle, kind);
    if (!port) return errors.Fail(Fault::kUnknownHandle);
    auto lock = port->Lock();
    port->Close();
    return 0;
}

int CallGetLastError(ErrorSpace& errors, Kind kind, int handle, int* code, char* text) {
    if (!code) return errors.Fail(Fault::kNullArgument);
    int last = errors.Last();
    // Handle 0 reports the library-wide last error; an unknown handle fails instead.
    if (handle != 0) {
        std::shared_ptr<Port> port = FindPort(handle, kind);
        if (!port) return errors.Fail(Fault::kUnknownHandle);
        auto lock = port->Lock();
        last = port->LastError();
    }
    *code = last;
    if (text) errors.Text(last, text);
    return 0;
}

int NoteResult(Port& port, int result) {
    // Non-negative results pass through unchanged and leave the port's last error as it was.
    if (result < 0) port.SetLastError(result);
    return result;
}

int CopyVersion(ErrorSpace& errors, const char* version, char* out) {
    if (!out) return errors.Fail(Fault::kNullArgument);
    // out is taken to hold kTextBufferSize bytes; snprintf cuts a longer version text and still
    // ends it with a NUL.
    std::snprintf(out, kTextBufferSize, "%s", version);
    return 0;
}

}  // namespace nlport
