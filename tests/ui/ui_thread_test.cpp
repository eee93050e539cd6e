// The UI thread's queue: synchronous sends from another thread while the UI
// thread sits in a nested modal dialog, posts, timers on the process clock,
// and the boxes and information windows an update worker asks for.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/os/clock.h"
#include "platform/os/event.h"
#include "platform/ui/ui_user_dialogs.h"
#include "platform/ui/user_input.h"
#include "ui_support.h"

namespace {

using namespace nlui;
using namespace uitest;

// Two message numbers in the application range that only need to differ.
constexpr unsigned kNotice = WM_APP_FIRST + 0x25;
constexpr unsigned kFinished = WM_APP_FIRST + 0x45;
// Each handshake waits up to 3 s before counting a timeout, so a lost notice fails the count
// instead of hanging the test.
constexpr std::uint64_t kHandshakeMs = 3000;

// While the UI thread sits in nested's modal loop, a worker sends 200 notices to the frame one by
// one. Each notice must reach the frame's handler in order before the next is sent.
TEST(UiThread, SendsFromAWorkerAreServedInANestedModalLoop) {
    Headless h;
    SampleDialog frame;
    ASSERT_TRUE(frame.Create(nullptr));
    nlos::Event handled(true);
    std::vector<int> received;
    frame.OnMessage(kNotice, [&](WPARAM w, LPARAM) {
        received.push_back(static_cast<int>(w));
        handled.Set();
        return 0;
    });

    SampleDialog nested;  // a modal dialog over the frame, as Log Options is
    nested.OnMessage(kFinished, [&](WPARAM, LPARAM) {
        nested.EndDialog(IDOK);
        return 0;
    });
    std::atomic<int> timeouts{0};
    std::atomic<WindowId> nestedId{0};
    std::thread worker;
    // The callback reads nested's id and starts the worker. The id sits in an atomic because the
    // worker thread reads it.
    h.backend.Then([&] {
        nestedId = nested.GetSafeHwnd();
        worker = std::thread([&] {
            for (int i = 0; i < 200; ++i) {
                h.ui.Send(frame.GetSafeHwnd(), kNotice, static_cast<WPARAM>(i), 0);
                nlos::SleepMs(0);
                // The worker resets the event after every wait, so each Wait covers exactly one
                // notice.
                if (!handled.Wait(kHandshakeMs)) ++timeouts;
                handled.Reset();
            }
            // Posting kFinished ends the modal loop with IDOK. Only then can the main thread join
            // the worker.
            h.ui.Post(nestedId, kFinished, 0, 0);
        });
    });
    EXPECT_EQ(nested.DoModal(), IDOK);
    worker.join();

    ASSERT_EQ(received.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(received[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(timeouts, 0);
    // Stuck stays false because the loop never gave up waiting.
    EXPECT_FALSE(h.ui.Stuck());
}

// A post queued before DestroyWindow is dropped when the queue is served. A Send from another
// thread to the gone id returns 0 without running the handler.
TEST(UiThread, MessagesToAWindowThatWentAreDropped) {
    Headless h;
    SampleDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    int handled = 0;
    dlg.OnMessage(kNotice, [&](WPARAM, LPARAM) { return ++handled; });
    const WindowId id = dlg.GetSafeHwnd();
    EXPECT_TRUE(h.ui.Post(id, kNotice, 0, 0));
    dlg.DestroyWindow();
    h.ui.ServeAll();
    LRESULT fromWorker = -1;
    std::thread([&] { fromWorker = h.ui.Send(id, kNotice, 0, 0); }).join();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(fromWorker, 0);
}

TEST(UiThread, PostsKeepTheirOrder) {
    Headless h;
    SampleDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    std::vector<int> seen;
    dlg.OnMessage(kNotice, [&](WPARAM w, LPARAM) {
        seen.push_back(static_cast<int>(w));
        // A post made while handling comes after those already queued.
        if (w == 1) dlg.PostMessage(kNotice, 9);
        return 0;
    });
    for (int i = 1; i <= 3; ++i) dlg.PostMessage(kNotice, static_cast<WPARAM>(i));
    h.ui.ServeAll();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 9}));
}

// On the virtual clock, the two ticks land exactly 400 ms after the start. Killing the timer in
// the handler leaves no timer pending.
TEST(UiThread, TimerOnTheVirtualClock) {
    nlos::ScopedVirtualClock clock;
    Headless h;
    SampleDialog dlg;
    std::uint64_t start = 0, fired = 0;
    int count = 0;
    dlg.OnTimer([&](unsigned id) {
        EXPECT_EQ(id, 1u);
        fired = nlos::MonotonicMs();
        if (++count == 2) {
            dlg.KillTimer(1);
            dlg.EndDialog(IDOK);
        }
    });
    h.backend.Then([&] {
        start = nlos::MonotonicMs();
        dlg.SetTimer(1, 200);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Two ticks, 200 ms apart, the first 200 ms after the start.
    EXPECT_EQ(fired - start, 400u);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(h.ui.MsUntilNextTimer(), nlos::Clock::kInfinite);
}

TEST(UiThread, WorkerBoxesAndInfoWindowsAreShownOnTheUiThread) {
    Headless h;
    UiUserDialogs dialogs(h.ui);
    std::thread::id boxThread;
    // The responder records the thread that shows the box and answers Yes to a Yes/No box.
    h.backend.boxResponder = [&](const BoxRequest& box) {
        boxThread = std::this_thread::get_id();
        return box.buttons == nlos::BoxButtons::YesNo ? nlos::BoxAnswer::Yes : nlos::BoxAnswer::Ok;
    };
    SampleDialog dlg;
    std::size_t windowsWhileShown = 0;
    nlos::BoxAnswer answer = nlos::BoxAnswer::No;
    std::thread worker;
    h.backend.Then([&] {
        worker = std::thread([&] {
            answer = dialogs.MessageBox("Continue?", "Info", nlos::BoxButtons::YesNo, nlos::BoxIcon::Question);
            {
                // The information window lasts as long as info. Invoke counts the windows on the
                // UI thread while the window is shown.
                auto info = dialogs.ShowInfo("Info Message", "Please press the\n\nPower-On Button");
                h.ui.Invoke([&] { windowsWhileShown = h.ui.TopLevelWindows().size(); });
            }
            h.ui.Post(dlg.GetSafeHwnd(), kFinished, 0, 0);
        });
    });
    dlg.OnMessage(kFinished, [&](WPARAM, LPARAM) {
        dlg.EndDialog(IDOK);
        return 0;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    worker.join();
    EXPECT_EQ(answer, nlos::BoxAnswer::Yes);
    EXPECT_EQ(boxThread, std::this_thread::get_id());
    EXPECT_EQ(windowsWhileShown, 2u);  // the dialog and the information window
    // After info's scope ends and the dialog closes, no top-level window remains.
    EXPECT_TRUE(h.ui.TopLevelWindows().empty());
    ASSERT_EQ(h.backend.Boxes().size(), 1u);
    EXPECT_EQ(h.backend.Boxes()[0].caption, "Info");
}

TEST(UiThread, ALoopWithNothingToComeGivesUp) {
    Headless h;
    // With nothing scheduled, the modal loop gives up after the 100 ms limit. It returns IDCANCEL
    // and reports Stuck.
    h.backend.stuckLimitMs = 100;
    SampleDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(h.ui.Stuck());
}

}  // namespace
