/*
 * The set_ flag is guarded by mutex_, Set wakes every waiter, and Wait runs through the process
 * clock so that virtual timeouts apply.
 */
#include "platform/os/event.h"

namespace nlos {

void Event::Set() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        set_ = true;
    }
    cv_.notify_all();
}

void Event::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = false;
}

bool Event::IsSet() {
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
}

bool Event::Wait(std::uint64_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool signalled = CurrentClock().WaitFor(cv_, lock, timeoutMs, [this] { return set_; });
    // An auto-reset event clears under the same lock, so only one waiter takes each Set.
    if (signalled && !manualReset_) set_ = false;
    return signalled;
}

}  // namespace nlos
