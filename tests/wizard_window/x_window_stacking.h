// What the X server and a window manager say about a window's place among
// the others, for the tests that run real windows with and without a window
// manager: whether one runs, a window's transient-for window, its type, its
// Motif hints, and the stacking order (the window manager's, or the X
// server's without one).
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wizard_window {

// The values of a property of 32-bit items (atoms, windows, numbers).
inline std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
    std::vector<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands items of format 32 as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

// A window manager runs: it names its check window on the root window.
inline bool WindowManagerRuns(Display* display) {
    return !Property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// The window that window is transient for, or 0.
inline Window TransientFor(Display* display, Window window) {
    Window owner = 0;
    return XGetTransientForHint(display, window, &owner) ? owner : 0;
}

// The window manager's clients from the bottom of the stack to its top.
inline std::vector<Window> StackingOrder(Display* display) {
    const std::vector<unsigned long> list =
        Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return {list.begin(), list.end()};
}

// upper comes after lower in order (windows from the bottom to the top).
inline bool ComesAfter(const std::vector<Window>& order, Window upper, Window lower) {
    const auto up = std::find(order.begin(), order.end(), upper);
    const auto low = std::find(order.begin(), order.end(), lower);
    return up != order.end() && low != order.end() && up > low;
}

// upper stands above lower in the window manager's stacking order.
inline bool StandsAbove(Display* display, Window upper, Window lower) {
    return ComesAfter(StackingOrder(display), upper, lower);
}

// upper stands above lower on the screen: in the window manager's stacking
// order when one runs, else among the root window's children (bottom to
// top).
inline bool OnScreenAbove(Display* display, Window upper, Window lower) {
    if (WindowManagerRuns(display)) return StandsAbove(display, upper, lower);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    const std::vector<Window> order(children, children + count);
    if (children) XFree(children);
    return ComesAfter(order, upper, lower);
}

// Why window does not belong to owner as a dialog of it ("" when it does):
// transient for owner, of the dialog type, without minimise and maximise
// functions, and under a window manager stacked above owner.
inline std::string NotOwnedBy(Display* display, Window window, Window owner) {
    if (TransientFor(display, window) != owner) return "not transient for its owner";
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const std::vector<unsigned long> types = Property(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (std::find(types.begin(), types.end(), dialog) == types.end()) return "not of the dialog type";
    // flags, functions, decorations: the functions are given, and neither
    // minimise (8) nor maximise (16) is among them.
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const std::vector<unsigned long> hints = Property(display, window, "_MOTIF_WM_HINTS", motif);
    if (hints.size() < 3 || !(hints[0] & 1) || (hints[1] & 1) || (hints[1] & (8 | 16)))
        return "its functions allow minimising or maximising";
    if (WindowManagerRuns(display) && !StandsAbove(display, window, owner))
        return "stacked below its owner by the window manager";
    return "";
}

}  // namespace wizard_window
