/*
 * Implements the in-process link between one host port and a peer. Host writes go straight to the
 * peer's OnHostBytes, while peer bytes wait in toHost_ with a ready time until ReadSome hands them
 * out, all under mutex_. ended_ stops new traffic in both directions; CloseByHost also drops the
 * queue and tells the peer once.
 */
#include <algorithm>
#include <cstring>

#include "platform/nlport/endpoint.h"
#include "platform/os/clock.h"

namespace nlport {

// The lock is released before the peer is called, so the peer may Send on this channel from
// OnHostBytes without deadlock; the whole length always counts as written.
IoResult Channel::Write(const std::uint8_t* data, std::size_t length) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ended_) return IoResult{Io::kClosed, 0, 0};
    }
    peer_->OnHostBytes(*this, data, length);
    return IoResult{Io::kOk, length, 0};
}

std::size_t Channel::TakeReady(std::uint8_t* buffer, std::size_t size, std::uint64_t nowMs) {
    std::size_t taken = 0;
    // Copies across chunks in ready order and stops at the first chunk not yet due; e.g. 10 bytes
    // asked from a 4-byte then an 8-byte chunk take 4 + 6 and leave 2 queued at offset 6.
    while (taken < size && !toHost_.empty() && toHost_.front().readyAtMs <= nowMs) {
        Chunk& chunk = toHost_.front();
        const std::size_t n = std::min(size - taken, chunk.bytes.size() - chunk.offset);
        std::memcpy(buffer + taken, chunk.bytes.data() + chunk.offset, n);
        chunk.offset += n;
        taken += n;
        if (chunk.offset == chunk.bytes.size()) toHost_.pop_front();
    }
    return taken;
}

// Returns at once when atMs has passed; on the real clock the wait ends early when Send or Hangup
// changes the queue length or ends the link, and the caller loops to check again.
void Channel::WaitUntil(std::unique_lock<std::mutex>& lock, std::uint64_t atMs) {
    nlos::Clock& clock = nlos::CurrentClock();
    const std::uint64_t now = clock.MonotonicMs();
    if (atMs <= now) return;
    if (clock.IsVirtual()) {
        // A virtual clock is moved forward instead of waited on, so no real time passes.
        clock.Advance(atMs - now);
        return;
    }
    const std::size_t queued = toHost_.size();
    clock.WaitFor(cv_, lock, atMs - now, [&] { return ended_ || toHost_.size() != queued; });
}

// The deadline is fixed once; each pass first hands out due bytes, even after the peer has ended,
// then waits for the first queued chunk when it falls due before the deadline.
IoResult Channel::ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) {
    nlos::Clock& clock = nlos::CurrentClock();
    const std::uint64_t deadline = clock.MonotonicMs() + timeoutMs;
    bool peerAsked = false;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        const std::uint64_t now = clock.MonotonicMs();
        if (const std::size_t n = TakeReady(buffer, size, now); n > 0) return IoResult{Io::kOk, n, 0};
        if (ended_) return IoResult{Io::kClosed, 0, 0};
        if (!toHost_.empty() && toHost_.front().readyAtMs <= deadline) {
            WaitUntil(lock, toHost_.front().readyAtMs);
            continue;
        }
        // The peer is asked at most once per call, with the lock released so it may Send; bytes it
        // sends from OnHostWaits are read on a later pass.
        if (!peerAsked && now < deadline) {
            peerAsked = true;
            lock.unlock();
            peer_->OnHostWaits(*this, deadline);
            lock.lock();
            continue;
        }
        // Reached only with nothing due before the deadline, so a timeout of 0 returns kTimeout
        // unless bytes are already due.
        if (now >= deadline) return IoResult{Io::kTimeout, 0, 0};
        WaitUntil(lock, deadline);
    }
}

void Channel::DiscardInput() {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::uint64_t now = nlos::MonotonicMs();
    // Bytes not yet due have not arrived; they stay.
    while (!toHost_.empty() && toHost_.front().readyAtMs <= now) toHost_.pop_front();
}

// True only once the link has ended and every queued byte has been read or dropped.
bool Channel::PeerClosed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_ && toHost_.empty();
}

// Empty sends are dropped. upper_bound inserts after every chunk with the same ready time, so
// equal-time chunks keep send order; e.g. delays 5, 0, 5 queue as 0, 5, 5.
void Channel::Send(const std::uint8_t* data, std::size_t length, std::uint64_t delayMs) {
    if (length == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (ended_) return;
    Chunk chunk{nlos::MonotonicMs() + delayMs, std::vector<std::uint8_t>(data, data + length)};
    auto at = std::upper_bound(toHost_.begin(), toHost_.end(), chunk.readyAtMs,
                               [](std::uint64_t t, const Chunk& c) { return t < c.readyAtMs; });
    toHost_.insert(at, std::move(chunk));
    cv_.notify_all();
}

void Channel::Hangup() {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    cv_.notify_all();
}

bool Channel::Ended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}

// closedByHost_ makes a repeated call return early, so the peer hears OnClose once, and only after
// the lock is released.
void Channel::CloseByHost() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closedByHost_) return;
        closedByHost_ = true;
        ended_ = true;
        toHost_.clear();
        cv_.notify_all();
    }
    peer_->OnClose(*this);
}

void Channel::NotifyLineSettings(const LineSettings& settings) { peer_->OnLineSettings(*this, settings); }

}  // namespace nlport
