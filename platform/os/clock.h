// The one clock of the process.
//
// Everything that waits (update procedures, the reader object, port timeouts,
// wizard handshakes, the simulator's own delays) asks this seam for the time
// and sleeps through it. The real clock is the default; tests install a
// VirtualClock so that a 60 s reboot wait runs in microseconds.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace nlos {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the epoch (the wall clock the reboot deadlines use).
    virtual std::int64_t WallSeconds() = 0;
    // The same wall clock in milliseconds since the epoch, for time stamps
    // finer than a second: its seconds are WallSeconds().
    virtual std::int64_t WallMs() = 0;
    // A monotonic millisecond counter.
    virtual std::uint64_t MonotonicMs() = 0;
    // The same counter in microseconds, for what must be timed finer than a
    // millisecond (a serial line's pace); a clock without finer steps gives
    // its milliseconds.
    virtual std::uint64_t MonotonicUs() { return MonotonicMs() * 1000; }
    virtual void SleepMs(std::uint64_t ms) = 0;
    // Waits on cv (lock held) until pred() holds or timeoutMs passed;
    // kInfinite waits without limit. Returns pred().
    virtual bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint64_t timeoutMs,
                         const std::function<bool()>& pred) = 0;
    // True when time only moves because somebody waits (tests).
    virtual bool IsVirtual() const { return false; }
    // Lets time pass on a virtual clock; the real clock ignores it.
    virtual void Advance(std::uint64_t /*ms*/) {}

    static constexpr std::uint64_t kInfinite = UINT64_MAX;
};

class RealClock final : public Clock {
public:
    std::int64_t WallSeconds() override;
    std::int64_t WallMs() override;
    std::uint64_t MonotonicMs() override;
    std::uint64_t MonotonicUs() override;
    void SleepMs(std::uint64_t ms) override;
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint64_t timeoutMs,
                 const std::function<bool()>& pred) override;
};

// Time moves only when somebody sleeps or a wait times out: sleeping advances
// it at once. A wait for a condition gives other threads a short real grace
// period to make it true before it is judged timed out.
class VirtualClock final : public Clock {
public:
    // Defaults to a fixed, arbitrary wall time so logs written in tests are
    // reproducible.
    explicit VirtualClock(std::int64_t startWallSeconds = kDefaultStartWall);

    std::int64_t WallSeconds() override;
    std::int64_t WallMs() override;
    std::uint64_t MonotonicMs() override;
    void SleepMs(std::uint64_t ms) override;
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint64_t timeoutMs,
                 const std::function<bool()>& pred) override;
    bool IsVirtual() const override { return true; }
    void Advance(std::uint64_t ms) override;

    // Real milliseconds a condition wait grants other threads (default 20).
    void SetRealGraceMs(std::uint64_t ms) { graceMs_ = ms; }

    // 2022-04-08 10:30:00 UTC
    static constexpr std::int64_t kDefaultStartWall = 1649413800;

private:
    std::int64_t startWall_;
    std::atomic<std::uint64_t> nowMs_{0};
    std::atomic<std::uint64_t> graceMs_{20};
};

// The installed clock (the real one unless a test installed another).
Clock& CurrentClock();
// Installs a clock for the whole process; nullptr puts the real clock back.
// The caller keeps ownership and must uninstall before destroying it.
void InstallClock(Clock* clock);

// Shorthands for the installed clock.
std::int64_t WallSeconds();
std::int64_t WallMs();
std::uint64_t MonotonicMs();
std::uint64_t MonotonicUs();
void SleepMs(std::uint64_t ms);

// Installs a virtual clock for one scope (a test).
class ScopedVirtualClock {
public:
    explicit ScopedVirtualClock(std::int64_t startWallSeconds = VirtualClock::kDefaultStartWall)
        : clock_(startWallSeconds), previous_(&CurrentClock()) {
        InstallClock(&clock_);
    }
    ~ScopedVirtualClock() { InstallClock(previous_); }
    ScopedVirtualClock(const ScopedVirtualClock&) = delete;
    ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;
    VirtualClock& clock() { return clock_; }

private:
    VirtualClock clock_;
    Clock* previous_;
};

}  // namespace nlos
