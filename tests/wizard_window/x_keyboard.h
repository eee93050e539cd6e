// Who has the keyboard on the X server, for the tests that run real windows
// with and without a window manager: the active window, the urgency hint by
// which a window asks for attention, and a window of the test's own beside
// the program's, which the user works in as in a terminal.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/wizard_window/x_window_stacking.h"

namespace wizard_window {

// The window the user works in: the window manager's active window when one
// runs, else the window that holds the input focus (0 for none).
inline Window ActiveWindow(Display* display) {
    if (WindowManagerRuns(display)) {
        const std::vector<unsigned long> active =
            Property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return active.empty() ? 0 : active[0];
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

// The window asks the user for attention: the urgency hint of its WM_HINTS.
inline bool AsksForAttention(Display* display, Window window) {
    XWMHints* hints = XGetWMHints(display, window);
    const bool urgent = hints && (hints->flags & XUrgencyHint);
    if (hints) XFree(hints);
    return urgent;
}

// The user turns to the window, as with a click into it: the window manager
// is asked to make it active (as a task bar asks), or without one the input
// focus is set on it.
inline void TurnTo(Display* display, Window window) {
    if (WindowManagerRuns(display)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // asked by the user's tool (a task bar)
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    XFlush(display);
}

// A window of the test's own, named and placed where it is made, that the
// user gives the keyboard to as with a click into it; it counts the keys it
// gets.
class UserWindow {
public:
    // The longest the window is waited for to be shown and to take the
    // keyboard, and the slice of that wait.
    static constexpr int kWaitMs = 5000;
    static constexpr int kPollMs = 20;

    UserWindow(Display* display, const std::string& name, int x, int y, int width, int height) : display_(display) {
        const int screen = DefaultScreen(display);
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 1, BlackPixel(display, screen),
                                      WhitePixel(display, screen));
        XStoreName(display, window_, name.c_str());
        // Where it is made, under a window manager too.
        XSizeHints size{};
        size.flags = USPosition | USSize;
        size.x = x;
        size.y = y;
        size.width = width;
        size.height = height;
        XSetWMNormalHints(display, window_, &size);
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(display, window_, &hints);
        XSelectInput(display, window_, KeyPressMask);
        XMapWindow(display, window_);
        XFlush(display);
    }
    ~UserWindow() {
        XDestroyWindow(display_, window_);
        XFlush(display_);
    }
    UserWindow(const UserWindow&) = delete;
    UserWindow& operator=(const UserWindow&) = delete;

    Window Id() const { return window_; }

    // Takes the keyboard as the user's click into it does (TurnTo). true
    // once it is the active window and holds the input focus (the window
    // manager may name it active before the focus has moved, or still name
    // it after a test moved the focus).
    bool TakeKeyboard() {
        for (int waited = 0; waited < kWaitMs && !Viewable(); waited += kPollMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        TurnTo(display_, window_);
        for (int waited = 0; waited < kWaitMs; waited += kPollMs) {
            if (HasKeyboard()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        return HasKeyboard();
    }

    // The keys it got so far.
    int KeysTaken() {
        XEvent event{};
        while (XCheckTypedWindowEvent(display_, window_, KeyPress, &event)) ++keys_;
        return keys_;
    }

private:
    bool HasKeyboard() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus == window_ && ActiveWindow(display_) == window_;
    }
    bool Viewable() {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window_, &attributes) && attributes.map_state == IsViewable;
    }

    Display* display_;
    Window window_ = 0;
    int keys_ = 0;
};

}  // namespace wizard_window
