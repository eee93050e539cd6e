// A stream over a file descriptor: a serial device or a connected socket.
// Waits go through the process clock, so a timeout is counted the same way
// as every other wait of the system.
#pragma once

#include <cstdint>

#include "platform/nlport/stream.h"

namespace nlport {

// Longest wait for a device or socket to take bytes before a send fails.
constexpr std::uint64_t kWriteTimeoutMs = 5000;

enum class FdKind { kTty, kSocket };

// Waits until fd is writable (a connect in progress has ended), at most
// timeoutMs on the process clock (a virtual clock is advanced by the time a
// real wait took). Returns 1 when ready, 0 on timeout, -1 on failure (errno).
int WaitWritable(int fd, std::uint64_t timeoutMs);

class FdStream final : public Stream {
public:
    // Takes ownership of fd, which must be non-blocking.
    FdStream(int fd, FdKind kind) : fd_(fd), kind_(kind) {}
    ~FdStream() override;
    FdStream(const FdStream&) = delete;
    FdStream& operator=(const FdStream&) = delete;

    int Fd() const { return fd_; }

    IoResult Write(const std::uint8_t* data, std::size_t length) override;
    IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) override;
    void DiscardInput() override;
    bool PeerClosed() override;

private:
    int fd_;
    FdKind kind_;
};

}  // namespace nlport
