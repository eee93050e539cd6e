// A user's keys and the window manager's close request, sent to a window of
// the X server, for the tests that drive real windows under a virtual X
// server.
#pragma once

#include <X11/Xlib.h>

namespace wizard_window {

// A key pressed and let go, sent to the window, with the modifiers of state
// held.
inline void SendKeyEvents(Display* display, Window window, KeySym key, unsigned state = 0) {
    for (int type : {KeyPress, KeyRelease}) {
        XKeyEvent event{};
        event.type = type;
        event.display = display;
        event.window = window;
        event.root = DefaultRootWindow(display);
        event.time = CurrentTime;
        event.x = event.y = 1;
        event.same_screen = True;
        event.keycode = XKeysymToKeycode(display, key);
        event.state = state;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
    }
    XFlush(display);
}

// A key pressed and let go in the window, with the modifiers of state held:
// the window takes the keyboard first, as after the user's click into it.
inline void SendKey(Display* display, Window window, KeySym key, unsigned state = 0) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    SendKeyEvents(display, window, key, state);
}

// A key typed on the keyboard: it goes where the server sends a real key,
// to the window that holds the input focus (to the window under the pointer
// while the focus follows the pointer). Nothing takes it while no window
// holds the focus.
inline void TypeKey(Display* display, KeySym key, unsigned state = 0) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == PointerRoot) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        focus = child;
    }
    if (focus != None) SendKeyEvents(display, focus, key, state);
}

// The close box: the request a window manager sends when it is clicked.
inline void SendCloseRequest(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace wizard_window
