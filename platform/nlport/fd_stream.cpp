/*
 * Implements the descriptor-backed stream, where every wait goes through WaitFor so that reads,
 * blocked writes and WaitWritable share one timing rule on the process clock. Write loops until
 * all bytes are taken and waits for room when the descriptor is full. ReadSome waits for
 * readability and then reads once without blocking. Sockets use send and recv with flags that turn
 * a broken peer into an error rather than a signal; serial lines use plain write and read.
 * DiscardInput and PeerClosed inspect the descriptor without waiting.
 */
#include "platform/nlport/fd_stream.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/os/clock.h"

namespace nlport {

namespace {

// Bytes thrown away per read while a socket's input is discarded.
constexpr std::size_t kDiscardChunk = 4096;

// Waits for events on fd at most timeoutMs on the process clock.
// Returns the revents, 0 on timeout, -1 on failure.
int WaitFor(int fd, short events, std::uint64_t timeoutMs) {
    nlos::Clock& clock = nlos::CurrentClock();
    const std::uint64_t start = clock.MonotonicMs();
    // The remaining time is recomputed on each pass, so a poll cut short by EINTR resumes with
    // only what is left; e.g. a 500 ms timeout interrupted after 200 ms polls again for 300 ms.
    for (;;) {
        const std::uint64_t elapsed = clock.MonotonicMs() - start;
        const std::uint64_t remaining = elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
        pollfd p{fd, events, 0};
        // poll takes an int, so a very long timeout is clamped to INT_MAX and the rest is waited
        // in further passes.
        const int slice = static_cast<int>(std::min<std::uint64_t>(remaining, INT_MAX));
        const int r = ::poll(&p, 1, slice);
        if (r > 0) return p.revents;
        if (r < 0 && errno != EINTR) return -1;
        if (r == 0) {
            // Only a poll given no time at all ends in a timeout; after a real timeout, the next
            // pass sees remaining 0, polls once more without waiting, and returns 0 if still
            // nothing is ready.
            if (remaining == 0) return 0;
            // A virtual clock does not move by itself: count the real wait.
            if (clock.IsVirtual()) clock.Advance(remaining);
        }
    }
}

}  // namespace

// Any non-zero revents counts as ready, including POLLERR or POLLHUP without POLLOUT, so a failed
// connect also yields 1.
int WaitWritable(int fd, std::uint64_t timeoutMs) {
    const int revents = WaitFor(fd, POLLOUT, timeoutMs);
    if (revents < 0) return -1;
    return revents == 0 ? 0 : 1;
}

// A negative fd owns nothing; copying is deleted, so the descriptor is closed only by this one
// object.
FdStream::~FdStream() {
    if (fd_ >= 0) ::close(fd_);
}

// Partial writes advance done, and the result's count reports the bytes taken even on failure;
// e.g. 100 of 300 bytes sent before a timeout gives kWriteFailed with count 100 and ETIMEDOUT.
IoResult FdStream::Write(const std::uint8_t* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = kind_ == FdKind::kSocket ? ::send(fd_, data + done, length - done, MSG_NOSIGNAL)
                                                   : ::write(fd_, data + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // On a full buffer, waits up to kWriteTimeoutMs for room; readiness without POLLOUT means
        // hang-up or error and is reported as closed.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int revents = WaitFor(fd_, POLLOUT, kWriteTimeoutMs);
            if (revents > 0 && (revents & POLLOUT)) continue;
            if (revents == 0) return IoResult{Io::kWriteFailed, done, ETIMEDOUT};
            if (revents > 0) return IoResult{Io::kClosed, done, 0};
            return IoResult{Io::kWriteFailed, done, errno};
        }
        // A write returning 0 with bytes left sets no errno, so it is treated as EIO and reported
        // as closed.
        const int err = n < 0 ? errno : EIO;
        if (err == EPIPE || err == ECONNRESET || err == EIO) return IoResult{Io::kClosed, done, err};
        return IoResult{Io::kWriteFailed, done, err};
    }
    return IoResult{Io::kOk, done, 0};
}

// The overall deadline is tracked here as well, because a wake-up with nothing to read loops back
// and must wait only what is left of timeoutMs.
IoResult FdStream::ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) {
    nlos::Clock& clock = nlos::CurrentClock();
    const std::uint64_t start = clock.MonotonicMs();
    for (;;) {
        const std::uint64_t elapsed = clock.MonotonicMs() - start;
        const std::uint64_t remaining = elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
        const int revents = WaitFor(fd_, POLLIN, remaining);
        if (revents < 0) return IoResult{Io::kReadFailed, 0, errno};
        if (revents == 0) return IoResult{Io::kTimeout, 0, 0};
        const ssize_t n =
            kind_ == FdKind::kSocket ? ::recv(fd_, buffer, size, MSG_DONTWAIT) : ::read(fd_, buffer, size);
        if (n > 0) return IoResult{Io::kOk, static_cast<std::size_t>(n), 0};
        // Readable with nothing to read is the end of the stream (a hung-up
        // line gives 0 or EIO).
        if (n == 0) return IoResult{Io::kClosed, 0, 0};
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
            // With remaining 0 the last poll had no time left, so a spurious wake-up ends as a
            // timeout instead of spinning.
            if (remaining == 0) return IoResult{Io::kTimeout, 0, 0};
            continue;
        }
        if (errno == EIO || errno == ECONNRESET) return IoResult{Io::kClosed, 0, errno};
        return IoResult{Io::kReadFailed, 0, errno};
    }
}

void FdStream::DiscardInput() {
    // A terminal's pending input is flushed in one call; for a socket, FIONREAD gives the byte
    // count queued at this moment.
    if (kind_ == FdKind::kTty) {
        ::tcflush(fd_, TCIFLUSH);
        return;
    }
    // Only what is queued now is dropped: a peer that never pauses must not
    // keep the caller here.
    int queued = 0;
    if (::ioctl(fd_, FIONREAD, &queued) != 0 || queued <= 0) return;
    std::uint8_t sink[kDiscardChunk];
    std::size_t left = static_cast<std::size_t>(queued);
    while (left > 0) {
        const ssize_t n = ::recv(fd_, sink, std::min(left, sizeof sink), MSG_DONTWAIT);
        // Stops at the first empty or failing non-blocking read, so this never waits.
        if (n <= 0) break;
        left -= static_cast<std::size_t>(n);
    }
}

bool FdStream::PeerClosed() {
    pollfd p{fd_, POLLIN, 0};
    // Polls with a zero timeout; no pending event means the peer counts as alive.
    if (::poll(&p, 1, 0) <= 0) return false;
    if (kind_ == FdKind::kSocket) {
        std::uint8_t probe = 0;
        // Peeking one byte tells waiting data (alive), an orderly close (0) and a hard error apart
        // without consuming any input.
        const ssize_t n = ::recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
    // On a tty, a hang-up or error counts only when no input is left to read.
    return (p.revents & (POLLHUP | POLLERR)) != 0 && (p.revents & POLLIN) == 0;
}

}  // namespace nlport
