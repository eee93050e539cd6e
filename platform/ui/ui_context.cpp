/*
 * Runs the UI thread's message handling. The constructor installs the context as the current one.
 * Other threads hand work over through two locked queues, sent (Send, Invoke) and posted (Post),
 * and wake the thread through the condition variable and the backend. ServeOne takes one sent
 * item, else all due timers, else one posted item; ServeWhile and PumpUntil repeat it and render
 * or wait in between. Windows sit in a map under their own mutex so that senders can look them up,
 * while timers and the modal stack take no lock.
 */
#include "platform/ui/ui_context.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "platform/os/clock.h"
#include "platform/ui/dialog.h"

namespace nlui {

namespace {

std::atomic<UiContext*> g_current{nullptr};

}  // namespace

// The context installed before this one is remembered, and the destructor reinstates it.
UiContext::UiContext(Backend& backend)
    : backend_(backend), uiThread_(std::this_thread::get_id()), previous_(g_current.exchange(this)) {}

UiContext::~UiContext() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        // Pending sends are marked done while closing_ is set under the same lock, so every waiter
        // in SendAndWait wakes and returns false.
        for (auto& work : sent_) work->done = true;
        sent_.clear();
        posted_.clear();
    }
    cv_.notify_all();
    g_current.store(previous_);
}

UiContext* UiContext::Current() { return g_current.load(); }

UiContext& Ui() {
    UiContext* ui = UiContext::Current();
    if (!ui) throw std::logic_error("no user-interface context");
    return *ui;
}

WindowId UiContext::Register(Dialog& dialog) {
    const WindowId id = nextWindow_++;
    {
        std::lock_guard<std::mutex> lock(windowsMutex_);
        windows_[id] = &dialog;
    }
    Touch();
    return id;
}

void UiContext::Unregister(WindowId id) {
    {
        std::lock_guard<std::mutex> lock(windowsMutex_);
        windows_.erase(id);
    }
    // The window's timers and modal entry go with it, so no later WM_TIMER or modal check reaches
    // the unregistered dialog.
    KillTimers(id);
    modal_.erase(std::remove_if(modal_.begin(), modal_.end(), [id](Dialog* d) { return d->GetSafeHwnd() == id; }),
                 modal_.end());
    Touch();
}

Dialog* UiContext::Find(WindowId id) const {
    std::lock_guard<std::mutex> lock(windowsMutex_);
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second;
}

std::vector<Dialog*> UiContext::TopLevelWindows() const {
    std::vector<Dialog*> top;
    std::lock_guard<std::mutex> lock(windowsMutex_);
    for (const auto& [id, dialog] : windows_)
        if (!dialog->Parent()) top.push_back(dialog);
    return top;
}

LRESULT UiContext::Send(WindowId window, unsigned message, WPARAM wParam, LPARAM lParam) {
    // On the UI thread the handler is called directly; queueing the message would leave the thread
    // waiting on itself.
    if (IsUiThread()) {
        Dialog* dialog = Find(window);
        return dialog ? dialog->Dispatch(message, wParam, lParam) : 0;
    }
    // A send to a window that has gone gives 0 at once.
    if (!Find(window)) return 0;
    auto work = std::make_shared<Work>();
    work->kind = Work::Kind::Send;
    work->window = window;
    work->message = message;
    work->wParam = wParam;
    work->lParam = lParam;
    // A context that closed before serving gives 0, the same as a window that has gone.
    if (!SendAndWait(work)) return 0;
    return work->result;
}

bool UiContext::Post(WindowId window, unsigned message, WPARAM wParam, LPARAM lParam) {
    auto work = std::make_shared<Work>();
    work->window = window;
    work->message = message;
    work->wParam = wParam;
    work->lParam = lParam;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closing_) return false;
        posted_.push_back(std::move(work));
    }
    cv_.notify_all();
    // Wake lets a backend that is blocked in its own event wait see the work; cv_ covers
    // WaitForWork.
    backend_.Wake();
    return true;
}

bool UiContext::Invoke(const std::function<void()>& call) {
    if (IsUiThread()) {
        call();
        return true;
    }
    auto work = std::make_shared<Work>();
    work->kind = Work::Kind::Call;
    work->call = call;
    return SendAndWait(work);
}

bool UiContext::SendAndWait(const std::shared_ptr<Work>& work) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (closing_) return false;
    sent_.push_back(work);
    // The lock is dropped while notifying and waking, then taken again before the wait. done is
    // only set under mutex_, so the wakeup cannot be missed.
    lock.unlock();
    cv_.notify_all();
    backend_.Wake();
    lock.lock();
    // A synchronous send waits as long as the UI thread needs, as a window
    // message does; a closing context releases it.
    cv_.wait(lock, [&] { return work->done || closing_; });
    // On close the destructor also sets done, so only done without closing_ counts as served.
    return work->done && !closing_;
}

void UiContext::Serve(Work& work) {
    switch (work.kind) {
    case Work::Kind::Call: work.call(); break;
    case Work::Kind::Send:
    case Work::Kind::Post:
        // A message for a window that has gone is dropped, and result stays 0.
        if (Dialog* dialog = Find(work.window)) work.result = dialog->Dispatch(work.message, work.wParam, work.lParam);
        break;
    }
}

bool UiContext::ServeOne() {
    std::shared_ptr<Work> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Sends and calls go first because their senders are blocked; posted messages wait behind
        // due timers.
        if (!sent_.empty()) {
            work = sent_.front();
            sent_.pop_front();
        }
    }
    if (work) {
        Serve(*work);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // done is set under the lock so that the sender's wait predicate sees it.
            work->done = true;
        }
        cv_.notify_all();
        return true;
    }
    if (FireDueTimers()) return true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!posted_.empty()) {
            work = posted_.front();
            posted_.pop_front();
        }
    }
    if (!work) return false;
    Serve(*work);
    return true;
}

void UiContext::ServeAll() {
    while (ServeOne()) {
    }
}

void UiContext::SetTimer(WindowId window, unsigned id, unsigned ms) {
    KillTimer(window, id);
    // Setting an existing id replaces it and restarts its interval: SetTimer(w, 1, 100) at 5000 ms
    // makes it due at 5100.
    timers_.push_back({window, id, ms, nlos::MonotonicMs() + ms});
}

void UiContext::KillTimer(WindowId window, unsigned id) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.window == window && t.id == id; }),
                  timers_.end());
}

void UiContext::KillTimers(WindowId window) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window; }),
                  timers_.end());
}

std::uint64_t UiContext::MsUntilNextTimer() const {
    if (timers_.empty()) return nlos::Clock::kInfinite;
    const std::uint64_t now = nlos::MonotonicMs();
    std::uint64_t next = nlos::Clock::kInfinite;
    // A timer that is already overdue gives 0. At now 1000, timers due at 900 and 1300 give 0;
    // with only the one due at 1300 the result is 300.
    for (const Timer& t : timers_) next = std::min(next, t.due <= now ? 0 : t.due - now);
    return next;
}

bool UiContext::FireDueTimers() {
    const std::uint64_t now = nlos::MonotonicMs();
    // The handlers may set and kill timers: fire from a copy, and only those
    // that are still set.
    std::vector<Timer> due;
    for (Timer& t : timers_) {
        if (t.due > now) continue;
        due.push_back(t);
        // The next due time counts from now, so a late timer fires once instead of catching up: a
        // 100 ms timer due at 1000 and fired at 1250 is next due at 1350.
        t.due = now + t.interval;
    }
    for (const Timer& t : due) {
        const bool stillSet = std::any_of(timers_.begin(), timers_.end(),
                                          [&](const Timer& s) { return s.window == t.window && s.id == t.id; });
        if (!stillSet) continue;
        if (Dialog* dialog = Find(t.window)) dialog->Dispatch(WM_TIMER, t.id, 0);
    }
    return !due.empty();
}

void UiContext::RunModalLoop(Dialog& dialog) {
    modal_.push_back(&dialog);
    Touch();
    // ServeWhile gives false only when the backend reported that nothing can come.
    if (!ServeWhile([&] { return !dialog.Ended(); })) {
        stuck_ = true;
        dialog.EndDialog(IDCANCEL);
    }
    // The dialog is removed by pointer because Unregister may already have taken it out by its id.
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &dialog), modal_.end());
    Touch();
}

bool UiContext::ServeWhile(const std::function<bool()>& stands) {
    while (stands()) {
        if (ServeOne()) continue;
        // Rendering happens only once the queues are empty, so a burst of work is rendered once.
        // stands() is tested again because the render may end the dialog.
        backend_.Render(*this);
        if (!stands()) break;
        if (!backend_.Idle(*this, MsUntilNextTimer())) return false;
    }
    return true;
}

bool UiContext::PumpUntil(const std::function<bool()>& done, std::uint64_t limitMs) {
    // The slice of real time one wait for other threads takes.
    constexpr std::uint64_t kSliceMs = 10;
    const std::uint64_t start = nlos::MonotonicMs();
    while (!done()) {
        if (ServeOne()) continue;
        // The limit is checked only when no work is waiting, and the result is done() at that
        // moment, so a condition met by the last served item still gives true.
        if (nlos::MonotonicMs() - start >= limitMs) return done();
        backend_.Render(*this);
        // On a virtual clock each idle slice moves the clock by 10 ms, so timers come due without
        // real waiting; a limitMs of 100 ends after about ten idle slices.
        if (!WaitForWork(kSliceMs) && nlos::CurrentClock().IsVirtual()) nlos::CurrentClock().Advance(kSliceMs);
    }
    return true;
}

bool UiContext::WaitForWork(std::uint64_t realMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A closing context makes the wait return true at once.
    return cv_.wait_for(lock, std::chrono::milliseconds(realMs),
                        [&] { return !sent_.empty() || !posted_.empty() || closing_; });
}

nlos::BoxAnswer UiContext::MessageBox(const std::string& text, const std::string& caption, nlos::BoxButtons buttons,
                                      BoxIcon icon, std::function<bool()> standsWhile) {
    const nlos::BoxAnswer unanswered = buttons == nlos::BoxButtons::Ok ? nlos::BoxAnswer::Ok : nlos::BoxAnswer::No;
    nlos::BoxAnswer answer = unanswered;
    const BoxRequest box{text, caption.empty() ? programName_ : caption, buttons, icon, std::move(standsWhile)};
    // The windows are brought in line first: a window that went before the
    // box (a wait box) is not left standing beside it.
    if (!Invoke([&] {
            backend_.Render(*this);
            if (!box.standsWhile || box.standsWhile()) answer = backend_.MessageBox(box);
        }))
        return unanswered;
    return answer;
}

bool UiContext::BrowseForFolder(const std::string& title, const std::string& initial, std::string& chosen) {
    // chosen is cleared first, so a backend that sets nothing on cancel leaves it empty.
    chosen.clear();
    return backend_.BrowseForFolder(title, initial, chosen);
}

bool UiContext::OpenWithViewer(const std::string& path) { return backend_.OpenWithViewer(path); }

void UiContext::SetWaitCursor(bool on) { backend_.SetWaitCursor(on); }

WaitCursor::WaitCursor() {
    // Without a context the wait cursor is not shown, and nothing happens.
    if (UiContext* ui = UiContext::Current()) ui->SetWaitCursor(true);
}

WaitCursor::~WaitCursor() {
    if (UiContext* ui = UiContext::Current()) ui->SetWaitCursor(false);
}

int AfxMessageBox(const std::string& text, BoxIcon icon, std::function<bool()> standsWhile) {
    Ui().MessageBox(text, "", nlos::BoxButtons::Ok, icon, std::move(standsWhile));
    // The box's answer is dropped; the result is IDOK in every case.
    return IDOK;
}

}  // namespace nlui
