// The open ports of the serial, USB and TCP/IP libraries.
//
// All three libraries keep their ports in this one process-wide table, so a
// handle means the same port to every caller: the data manager that binds the
// libraries at run time, the update engine that calls them directly, and the
// host-protocol library that carries frames over them. Handles are positive;
// USB handles carry kUsbHandleBit, TCP/IP handles kTcpHandleBit, serial
// handles neither. A closed handle is never given out again.
//
// The host-protocol library reaches a port through FindPort and, holding
// Lock(), uses Send, ReadSome and DiscardInput with the port's TimeoutMs as
// its reply wait; ErrorCode turns a failed result into the port library's
// own code, which it passes on unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/nlport/errors.h"
#include "platform/nlport/stream.h"

namespace nlport {

enum class Kind { kSerial, kUsb, kTcp };

constexpr int kUsbHandleBit = 0x10000000;
constexpr int kTcpHandleBit = 0x20000000;

class Port {
public:
    Port(Kind kind, ErrorSpace& errors) : kind_(kind), errors_(errors) {}
    virtual ~Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    int Handle() const { return handle_; }
    Kind GetKind() const { return kind_; }

    // Serialises the use of the port; every operation below expects it held.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }

    // The port's "Timeout" parameter in milliseconds.
    virtual std::uint64_t TimeoutMs() const = 0;
    virtual IoResult Send(const std::uint8_t* data, std::size_t length) = 0;
    virtual IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) = 0;
    virtual void DiscardInput() = 0;
    // Called once when the port leaves the table: releases the device.
    virtual void Close() = 0;

    // The library's code for a failed result (0 for kOk).
    int ErrorCode(const IoResult& result) const;

    // Last error of this port (0 after a success).
    int LastError() const { return lastError_; }
    void SetLastError(int code) { lastError_ = code; }

private:
    friend int RegisterPort(std::shared_ptr<Port> port);
    const Kind kind_;
    ErrorSpace& errors_;
    int handle_ = 0;
    int lastError_ = 0;
    std::mutex mutex_;
};

// Enters an opened port into the table and gives it its handle.
int RegisterPort(std::shared_ptr<Port> port);
// The open port of a handle, or null.
std::shared_ptr<Port> FindPort(int handle);
// The open port of a handle when it is of the given kind, or null.
std::shared_ptr<Port> FindPort(int handle, Kind kind);
// Takes the port out of the table (the caller closes it); null when unknown.
std::shared_ptr<Port> RemovePort(int handle, Kind kind);
// The next open handle of that kind after previous (0 starts), 0 at the end.
int NextPort(Kind kind, int previous);

// Reads a reply that has no framing the library knows: waits up to
// firstByteMs for the first byte, then goes on while further bytes follow
// within kQuietGapMs, until the buffer is full. A timeout before the first
// byte is the result kTimeout.
IoResult ReceiveUntilQuiet(Port& port, std::uint8_t* buffer, std::size_t size, std::uint64_t firstByteMs);

// A quiet line for this long ends a reply read by ReceiveUntilQuiet.
constexpr std::uint64_t kQuietGapMs = 30;

}  // namespace nlport
