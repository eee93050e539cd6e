/*
 * Connects a test straight to a SimReader with no real port. Connect refuses a TCP link while the
 * reader is not accepting and a USB link while its device is absent; otherwise it records the
 * connection and builds a link with its own Session and the reader's current epoch for that port
 * kind. Send passes bytes through the session and queues each reply as a chunk due at a time on
 * the process clock; Receive hands the chunks out once due, sleeping for the gap or the whole
 * timeout. A new reader epoch, or a reply marked as a disconnect, only sets closing_, so queued
 * replies can still be read before the link reports -1 and notifies the reader. The mutex guards
 * every field and is released before sleeping and before calling back into the reader.
 */
#include "sim/inprocess_link.h"

#include <algorithm>
#include <cstring>

#include "platform/os/clock.h"

namespace nlsim {

std::shared_ptr<InProcessLink> InProcessLink::Connect(SimReader& reader, PortKind kind) {
    if (kind == PortKind::Tcp && !reader.TcpAccepting()) return nullptr;
    if (kind == PortKind::Usb && !reader.UsbPresent()) return nullptr;
    reader.NoteConnection(kind, true);
    return std::shared_ptr<InProcessLink>(new InProcessLink(reader, kind));
}

InProcessLink::InProcessLink(SimReader& reader, PortKind kind)
    : reader_(reader), kind_(kind), session_(reader, kind, true), epoch_(reader.Epoch(kind)) {}

InProcessLink::~InProcessLink() { Close(); }

void InProcessLink::CheckEpochLocked() {
    // The link is marked closing rather than closed, so replies queued before the epoch changed
    // can still be read.
    if (open_ && !closing_ && reader_.Epoch(kind_) != epoch_) closing_ = true;
}

bool InProcessLink::Send(const std::uint8_t* data, std::size_t len) {
    std::lock_guard<std::mutex> lock(mutex_);
    CheckEpochLocked();
    if (!open_ || closing_) return false;
    const std::uint32_t baud = reader_.SerialBaud();
    // At a mismatched baud rate the frame is dropped but Send still reports true, as a wire would;
    // a zero on either side skips the check.
    if (kind_ == PortKind::Serial && baud != 0 && baud_ != 0 && baud_ != baud) return true;
    const std::uint64_t now = nlos::MonotonicMs();
    // Every reply of this frame is timed from the same now, so a reply with delayMs 20 falls due
    // 20 ms after the frame was handled.
    for (Reply& r : session_.Receive(data, len)) {
        // A disconnect reply drops itself and every reply after it in the same frame.
        if (r.disconnect) {
            closing_ = true;
            break;
        }
        pending_.push_back({now + r.delayMs, std::move(r.bytes)});
    }
    // Checked again because handling the frame may have changed the reader's epoch.
    CheckEpochLocked();
    return true;
}

int InProcessLink::Receive(std::uint8_t* out, std::size_t max, std::uint64_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    CheckEpochLocked();
    const std::uint64_t now = nlos::MonotonicMs();
    if (pending_.empty() && open_ && !closing_) {
        // A bootloader terminal may say something by itself meanwhile.
        for (Reply& r : reader_.TerminalOutput(kind_, now + timeoutMs, true))
            pending_.push_back({now + r.delayMs, std::move(r.bytes)});
    }
    if (pending_.empty()) {
        if (!open_ || closing_) {
            // Only the first call that finds the link closing with nothing queued notifies the
            // reader; after that open_ is false and callers just get -1.
            if (open_) {
                open_ = false;
                lock.unlock();
                reader_.NoteConnection(kind_, false);
                reader_.OnDisconnect(kind_);
            }
            return -1;
        }
        lock.unlock();
        nlos::SleepMs(timeoutMs);
        return 0;
    }
    Chunk& first = pending_.front();
    // Example: now 1000, timeout 50, first chunk due 1080: sleep 50, return 0, and leave the chunk
    // queued for a later call.
    if (first.dueMs > now + timeoutMs) {
        lock.unlock();
        nlos::SleepMs(timeoutMs);
        return 0;
    }
    // Due within the timeout: sleep just the gap, then take the lock again; a Flush or Close
    // during the sleep can empty the queue, hence the check.
    if (first.dueMs > now) {
        const std::uint64_t wait = first.dueMs - now;
        lock.unlock();
        nlos::SleepMs(wait);
        lock.lock();
        if (pending_.empty()) return 0;
    }
    Chunk& chunk = pending_.front();
    const std::size_t n = std::min(max, chunk.bytes.size());
    std::memcpy(out, chunk.bytes.data(), n);
    // A read shorter than the chunk leaves the rest at the front, so a long reply comes out over
    // several calls.
    chunk.bytes.erase(chunk.bytes.begin(), chunk.bytes.begin() + n);
    if (chunk.bytes.empty()) pending_.pop_front();
    return static_cast<int>(n);
}

void InProcessLink::Flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
}

bool InProcessLink::IsOpen() {
    std::lock_guard<std::mutex> lock(mutex_);
    CheckEpochLocked();
    // A closing link counts as open while replies remain to be read.
    return open_ && !(closing_ && pending_.empty());
}

void InProcessLink::Close() {
    bool wasOpen;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The destructor calls Close as well, so the reader hears of the disconnect exactly once,
        // from whichever call first clears open_.
        wasOpen = open_;
        open_ = false;
        pending_.clear();
    }
    if (wasOpen) {
        reader_.NoteConnection(kind_, false);
        reader_.OnDisconnect(kind_);
    }
}

void InProcessLink::SetBaud(std::uint32_t baud) {
    std::lock_guard<std::mutex> lock(mutex_);
    baud_ = baud;
}

}  // namespace nlsim
