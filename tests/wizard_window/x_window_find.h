// Finding a window of the X server by its name, for the tests that drive
// real windows under a virtual X server.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace wizard_window {

// The first window below window (itself included) whose name is name, or 0.
inline Window FindByName(Display* display, Window window, const std::string& name) {
    char* found = nullptr;
    if (XFetchName(display, window, &found) && found) {
        const bool match = name == found;
        XFree(found);
        if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window result = 0;
    for (unsigned i = 0; i < count && !result; ++i) result = FindByName(display, children[i], name);
    if (children) XFree(children);
    return result;
}

}  // namespace wizard_window
