// A byte stream to a device: a serial line, a socket or an in-process peer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nlport {

// Outcome of one stream operation.
enum class Io {
    kOk,
    kTimeout,  // nothing arrived within the wait
    kClosed,   // the far side hung up
    kAbsent,   // the device is not there (USB)
    kWriteFailed,
    kReadFailed,
};

struct IoResult {
    Io status = Io::kOk;
    std::size_t count = 0;  // bytes moved
    int sysError = 0;       // errno of a system failure
};

class Stream {
public:
    virtual ~Stream() = default;
    // Sends all bytes.
    virtual IoResult Write(const std::uint8_t* data, std::size_t length) = 0;
    // Waits up to timeoutMs on the process clock for the first byte and
    // returns what is there then (at most size bytes, at least one).
    virtual IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) = 0;
    // Drops every byte that has arrived and not been read.
    virtual void DiscardInput() = 0;
    // True when the far side is known to have hung up (checked without
    // waiting); bytes still unread count as alive.
    virtual bool PeerClosed() = 0;
};

}  // namespace nlport
