// What a backend gives the window layer: the wait of a loop that has nothing
// to do, the mirror of the model into real windows, and the services that
// talk to the user outside any dialog (message boxes, the folder chooser,
// opening a file in the desktop's viewer).
//
// The headless backend (tests) plays scripted steps and answers boxes from
// a responder; the FLTK backend shows real windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/os/user_dialogs.h"

namespace nlui {

class UiContext;

using BoxIcon = nlos::BoxIcon;

struct BoxRequest {
    std::string text;
    std::string caption;
    nlos::BoxButtons buttons = nlos::BoxButtons::Ok;
    BoxIcon icon = BoxIcon::Error;
    // When given, the box stands only while it holds (asked on the UI thread
    // between the events the box serves) and then goes as if answered OK
    // (No): a box about a state that ends by itself.
    std::function<bool()> standsWhile;
};

class Backend {
public:
    virtual ~Backend() = default;

    // A loop of the UI thread has nothing to do: waits until work may be
    // there (user input, a message from another thread, or the next timer,
    // due in untilTimerMs; Clock::kInfinite without one). false when no
    // work can ever come (the loop then gives up).
    virtual bool Idle(UiContext& ui, std::uint64_t untilTimerMs) = 0;
    // Another thread queued work for the UI thread.
    virtual void Wake() {}
    // The model changed: bring the real windows in line with it.
    virtual void Render(UiContext& /*ui*/) {}

    // A modal message box on the UI thread.
    virtual nlos::BoxAnswer MessageBox(const BoxRequest& box) = 0;
    // The folder chooser: true and the folder in chosen when the user picked
    // one.
    virtual bool BrowseForFolder(const std::string& title, const std::string& initial, std::string& chosen) = 0;
    // Opens path with the desktop's viewer; false when that could not start.
    virtual bool OpenWithViewer(const std::string& path) = 0;
    virtual void SetWaitCursor(bool /*on*/) {}
    // The system's warning sound.
    virtual void MessageBeep() {}
};

}  // namespace nlui
