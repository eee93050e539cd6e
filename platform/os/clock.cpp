/*
 * The process-wide clock seam holds an atomic pointer to the installed clock, which defaults to a
 * static RealClock, and every free function forwards to it. The RealClock reads the chrono system
 * and steady clocks. The VirtualClock keeps a millisecond counter that only SleepMs, Advance or a
 * timed-out WaitFor moves forward.
 */
#include "platform/os/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace nlos {

namespace {

// This object has static storage, so the fallback pointer stays valid for the whole process.
RealClock g_realClock;
// The pointer is atomic so that a test thread can install a clock while other threads read it.
std::atomic<Clock*> g_clock{&g_realClock};

}  // namespace

// Seconds are derived from WallMs so the two agree, for example 1999 ms gives 1 s.
std::int64_t RealClock::WallSeconds() { return WallMs() / 1000; }

std::int64_t RealClock::WallMs() {
    using namespace std::chrono;
    return static_cast<std::int64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::uint64_t RealClock::MonotonicMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint64_t RealClock::MonotonicUs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void RealClock::SleepMs(std::uint64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool RealClock::WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint64_t timeoutMs,
                        const std::function<bool()>& pred) {
    // A milliseconds count is signed, so kInfinite cannot be passed to wait_for as a duration and
    // needs a plain wait.
    if (timeoutMs == kInfinite) {
        cv.wait(lock, pred);
        return true;
    }
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

VirtualClock::VirtualClock(std::int64_t startWallSeconds) : startWall_(startWallSeconds) {}

std::int64_t VirtualClock::WallSeconds() { return WallMs() / 1000; }

// For example, a start of 100 s and nowMs_ of 2500 gives 102500 ms and a WallSeconds of 102.
std::int64_t VirtualClock::WallMs() { return startWall_ * 1000 + static_cast<std::int64_t>(nowMs_.load()); }

std::uint64_t VirtualClock::MonotonicMs() { return nowMs_.load(); }

void VirtualClock::SleepMs(std::uint64_t ms) {
    Advance(ms);
    // Let other threads of the test run as a real sleep would.
    std::this_thread::yield();
}

void VirtualClock::Advance(std::uint64_t ms) { nowMs_.fetch_add(ms); }

bool VirtualClock::WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint64_t timeoutMs,
                           const std::function<bool()>& pred) {
    // A condition that already holds costs neither real nor virtual time.
    if (pred()) return true;
    if (timeoutMs == kInfinite) {
        cv.wait(lock, pred);
        return true;
    }
    // The real grace never exceeds the timeout itself, so a 5 ms wait blocks at most 5 real ms.
    const std::uint64_t grace = std::min<std::uint64_t>(graceMs_.load(), timeoutMs);
    if (cv.wait_for(lock, std::chrono::milliseconds(grace), pred)) return true;
    // The whole timeout is charged to virtual time at once, and the result is whatever pred() says
    // now.
    Advance(timeoutMs);
    return pred();
}

Clock& CurrentClock() { return *g_clock.load(); }

void InstallClock(Clock* clock) { g_clock.store(clock ? clock : &g_realClock); }

// Each shorthand reads the installed clock at call time.
std::int64_t WallSeconds() { return CurrentClock().WallSeconds(); }
std::int64_t WallMs() { return CurrentClock().WallMs(); }
std::uint64_t MonotonicMs() { return CurrentClock().MonotonicMs(); }
std::uint64_t MonotonicUs() { return CurrentClock().MonotonicUs(); }
void SleepMs(std::uint64_t ms) { CurrentClock().SleepMs(ms); }

}  // namespace nlos
