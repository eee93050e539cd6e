// A Windows-style event on the process clock: manual reset (stays set until
// Reset) or auto reset (one successful wait clears it).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/os/clock.h"

namespace nlos {

class Event {
public:
    explicit Event(bool manualReset, bool initiallySet = false) : manualReset_(manualReset), set_(initiallySet) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet();
    // True when the event was set within timeoutMs (Clock::kInfinite waits
    // without limit); false on timeout.
    bool Wait(std::uint64_t timeoutMs);

private:
    const bool manualReset_;
    bool set_;
    std::mutex mutex_;
    std::condition_variable cv_;
};

}  // namespace nlos
