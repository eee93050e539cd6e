/*
 * Tests the platform clock: a scoped virtual clock that stands in for the current clock, so that
 * sleeps and event waits move time forward at once; the real clock's wall time against the
 * system's; and the event's reset modes and wakeups across threads. Each virtual test creates a
 * ScopedVirtualClock first, so every nlos time call it makes reads that clock until the scope
 * ends.
 */
#include <time.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/os/clock.h"
#include "platform/os/event.h"

namespace {

using nlos::Clock;
using nlos::ScopedVirtualClock;

// A virtual 60 s wait takes no real time; a wait that really slept would
// take the whole minute. Half of it still holds on a loaded machine or a
// sanitizer build.
constexpr auto kRealTimeBound = std::chrono::seconds(30);

// A 60 s sleep must move monotonic time by exactly 60000 ms and wall time by 60 s, while the real
// elapsed time stays under kRealTimeBound.
TEST(VirtualClock, SleepAdvancesAtOnce) {
    ScopedVirtualClock scoped;
    const auto wall0 = nlos::WallSeconds();
    const auto mono0 = nlos::MonotonicMs();
    const auto real0 = std::chrono::steady_clock::now();
    nlos::SleepMs(60'000);
    EXPECT_EQ(nlos::MonotonicMs() - mono0, 60'000u);
    EXPECT_EQ(nlos::WallSeconds() - wall0, 60);
    EXPECT_LT(std::chrono::steady_clock::now() - real0, kRealTimeBound);
}

TEST(VirtualClock, InstallAndRestore) {
    Clock* before = &nlos::CurrentClock();
    EXPECT_FALSE(before->IsVirtual());
    {
        // While the scope lasts, the current clock is virtual and starts at kDefaultStartWall.
        // Leaving the scope must bring back the very same clock object, which is why the check
        // compares addresses.
        ScopedVirtualClock scoped;
        EXPECT_TRUE(nlos::CurrentClock().IsVirtual());
        EXPECT_EQ(nlos::WallSeconds(), nlos::VirtualClock::kDefaultStartWall);
    }
    EXPECT_EQ(&nlos::CurrentClock(), before);
}

// The real clock's wall time is the system's time, in seconds and in
// milliseconds alike (the serial log's stamps are read from it).
TEST(RealClock, WallTimeIsTheSystemsTime) {
    nlos::RealClock clock;
    // Reads CLOCK_REALTIME directly. For example, tv_sec 1000 with tv_nsec 2500000 gives 1000002
    // ms. It is read before and after the clock, so the clock's reads must fall between the two.
    const auto systemMs = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    };
    const std::int64_t before = systemMs();
    const std::int64_t ms = clock.WallMs();
    const std::int64_t seconds = clock.WallSeconds();
    const std::int64_t after = systemMs();
    EXPECT_GE(ms, before);
    EXPECT_LE(ms, after);
    // Seconds are checked against the millisecond bounds divided by 1000, so a second boundary
    // crossed between the reads still passes.
    EXPECT_GE(seconds, before / 1000);
    EXPECT_LE(seconds, after / 1000);
}

TEST(Event, SixtySecondWaitTimesOutInVirtualTime) {
    ScopedVirtualClock scoped;
    nlos::Event event(true);
    const auto mono0 = nlos::MonotonicMs();
    const auto real0 = std::chrono::steady_clock::now();
    // Nothing sets the event, so Wait returns false only after the whole virtual minute has
    // passed.
    EXPECT_FALSE(event.Wait(60'000));
    EXPECT_EQ(nlos::MonotonicMs() - mono0, 60'000u);
    EXPECT_LT(std::chrono::steady_clock::now() - real0, kRealTimeBound);
}

// A manual-reset event stays set across waits until Reset is called. An auto-reset event clears on
// the first wait that succeeds, so Wait(0) returns true once and then false.
TEST(Event, ManualResetStaysSetAutoResetClears) {
    nlos::Event manual(true);
    nlos::Event automatic(false);
    manual.Set();
    automatic.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(automatic.Wait(0));
    EXPECT_FALSE(automatic.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(0));
}

TEST(Event, SetFromAnotherThreadWakesTheWaiter) {
    nlos::Event event(false);
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        event.Set();
    });
    EXPECT_TRUE(event.Wait(Clock::kInfinite));
    setter.join();
}

// With a real grace of 5000 ms, a virtual wait of 3000 ms still sees a Set from another thread.
// Because the set ends the wait, virtual time must not move at all.
TEST(Event, VirtualWaitSeesASetWithinTheGrace) {
    ScopedVirtualClock scoped;
    scoped.clock().SetRealGraceMs(5000);
    nlos::Event event(true);
    const auto mono0 = nlos::MonotonicMs();
    std::thread setter([&] { event.Set(); });
    EXPECT_TRUE(event.Wait(3000));
    setter.join();
    EXPECT_EQ(nlos::MonotonicMs(), mono0);
}

}  // namespace
