// The user-interface thread: its windows, its message queue, its timers and
// its loops.
//
// The thread that makes the context is the UI thread. Other threads reach
// its windows only through Send (synchronous: the sender waits until the
// handler ran), Post (queued, first in first out) and Invoke (a synchronous
// call). Every loop of the UI thread serves them: the modal loops of dialogs
// nested in each other, message boxes and the folder chooser (all of them
// ServeWhile), and PumpUntil. Sent messages are served before posted ones; a
// message to a window that has gone is dropped (a send then gives 0).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/user_dialogs.h"
#include "platform/ui/backend.h"
#include "platform/ui/ui_types.h"

namespace nlui {

class Dialog;

class UiContext {
public:
    // The calling thread becomes the UI thread; the context is installed as
    // the process's current one until it is destroyed.
    explicit UiContext(Backend& backend);
    // Releases every thread that still waits in Send or Invoke (its send
    // gives 0) and uninstalls the context.
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // The installed context, or null.
    static UiContext* Current();

    Backend& GetBackend() { return backend_; }
    bool IsUiThread() const { return std::this_thread::get_id() == uiThread_; }

    // ---- Windows ------------------------------------------------------------
    WindowId Register(Dialog& dialog);
    void Unregister(WindowId id);
    // The live window of the id, or null.
    Dialog* Find(WindowId id) const;
    // Live top-level windows in the order they were made.
    std::vector<Dialog*> TopLevelWindows() const;
    // Dialogs running modally, innermost last.
    const std::vector<Dialog*>& ModalStack() const { return modal_; }

    // ---- Messages -----------------------------------------------------------
    LRESULT Send(WindowId window, unsigned message, WPARAM wParam, LPARAM lParam);
    // false when the context is closing.
    bool Post(WindowId window, unsigned message, WPARAM wParam, LPARAM lParam);
    // Runs call on the UI thread and returns when it has run (at once when
    // called on the UI thread); false when the context closed first.
    bool Invoke(const std::function<void()>& call);

    // ---- Timers (on the process clock) --------------------------------------
    void SetTimer(WindowId window, unsigned id, unsigned ms);
    void KillTimer(WindowId window, unsigned id);
    void KillTimers(WindowId window);
    // Milliseconds until the next timer is due (0: due now;
    // nlos::Clock::kInfinite: no timer).
    std::uint64_t MsUntilNextTimer() const;

    // ---- Loops --------------------------------------------------------------
    // Serves one unit of work: a sent message or call, else every due timer,
    // else one posted message. false when nothing was waiting.
    bool ServeOne();
    void ServeAll();
    // The modal loop of dialog: serves work until the dialog ends; when the
    // backend says nothing can come any more, the dialog ends with IDCANCEL
    // and the context is marked stuck.
    void RunModalLoop(Dialog& dialog);
    // The loop every nested wait of the UI thread runs (a dialog's modal
    // loop, a message box, the folder chooser): serves work, brings the
    // windows in line and waits in the backend, while stands() holds, so
    // that no other thread's send waits on whatever window stands. false
    // when the backend said nothing can come any more.
    bool ServeWhile(const std::function<bool()>& stands);
    // Serves work (never a scripted step) until done() holds or limitMs
    // passed on the process clock; done()'s last value.
    bool PumpUntil(const std::function<bool()>& done, std::uint64_t limitMs);
    // Waits at most realMs (real time) for work from another thread; true
    // when some is waiting. For backends.
    bool WaitForWork(std::uint64_t realMs);
    // A loop gave up because nothing could come (a test that forgot a step).
    bool Stuck() const { return stuck_; }

    // The model's revision: grows with every change a renderer must show.
    std::uint64_t Revision() const { return revision_; }
    void Touch() { ++revision_; }
    // Brings the real windows in line with the model at once: before the UI
    // thread blocks in a long call, so that what the model shows meanwhile
    // (a busy line) is seen.
    void RenderNow() { backend_.Render(*this); }

    // ---- Services (any thread) ----------------------------------------------
    // A message box, shown on the UI thread; without a UI thread to show it
    // (the context is closing) it is answered OK or No. An empty caption
    // gives the program's name. With standsWhile the box goes by itself
    // once it no longer holds, and is not shown when it holds no more at
    // the box's turn (see BoxRequest).
    nlos::BoxAnswer MessageBox(const std::string& text, const std::string& caption, nlos::BoxButtons buttons,
                               BoxIcon icon, std::function<bool()> standsWhile = {});
    // The program's name, the caption of boxes that name no caption of their
    // own (set before any box is shown).
    void SetProgramName(const std::string& name) { programName_ = name; }
    // The folder chooser (UI thread): true and the folder when one was picked.
    bool BrowseForFolder(const std::string& title, const std::string& initial, std::string& chosen);
    bool OpenWithViewer(const std::string& path);
    void SetWaitCursor(bool on);
    // The warning sound (UI thread).
    void MessageBeep() { backend_.MessageBeep(); }

private:
    struct Work {
        enum class Kind { Send, Post, Call } kind = Kind::Post;
        WindowId window = 0;
        unsigned message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        std::function<void()> call;
        LRESULT result = 0;
        bool done = false;
    };
    struct Timer {
        WindowId window;
        unsigned id;
        unsigned interval;
        std::uint64_t due;
    };

    // Queues work from another thread and waits until the UI thread served
    // it; false when the context closed first.
    bool SendAndWait(const std::shared_ptr<Work>& work);
    void Serve(Work& work);
    bool FireDueTimers();

    Backend& backend_;
    const std::thread::id uiThread_;
    UiContext* previous_;
    mutable std::mutex windowsMutex_;  // windows_ is read by senders too
    std::map<WindowId, Dialog*> windows_;
    WindowId nextWindow_ = 1;
    std::vector<Dialog*> modal_;
    std::vector<Timer> timers_;
    std::uint64_t revision_ = 1;
    bool stuck_ = false;
    std::string programName_;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<Work>> sent_;
    std::deque<std::shared_ptr<Work>> posted_;
    bool closing_ = false;
};

// The current context (it must exist).
UiContext& Ui();

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A message box with an OK button and the program's name as its caption, on
// the UI thread (any thread may call it); with standsWhile it goes by itself
// once that no longer holds (see UiContext::MessageBox).
int AfxMessageBox(const std::string& text, BoxIcon icon, std::function<bool()> standsWhile = {});

}  // namespace nlui
