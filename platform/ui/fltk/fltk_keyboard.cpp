#include "platform/ui/fltk/fltk_keyboard.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <utility>

namespace nlui {

namespace {

// How deep below the root window the window under the pointer is looked
// for (a window manager's frame, then the program's window).
constexpr int kMaxPointerDepth = 8;

// The innermost living FltkOnKeyboardArrival.
FltkOnKeyboardArrival* arrivals = nullptr;

// The program's shown window of the X window, or null.
Fl_Window* ProgramWindow(Window xid) {
    if (xid == None) return nullptr;
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
        if (fl_xid(window) == xid) return window;
    return nullptr;
}

// The program's window that a key typed now goes to, or null: the window
// with the input focus, or, while the focus follows the pointer, the window
// under the pointer.
Fl_Window* KeyboardWindow() {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(fl_display, &focus, &revert);
    if (focus != PointerRoot) return ProgramWindow(focus);
    Window at = DefaultRootWindow(fl_display);
    for (int depth = 0; depth < kMaxPointerDepth; ++depth) {
        Window root = None, child = None;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        if (!XQueryPointer(fl_display, at, &root, &child, &rootX, &rootY, &x, &y, &mask) || child == None)
            return nullptr;
        if (Fl_Window* own = ProgramWindow(child)) return own;
        at = child;
    }
    return nullptr;
}

// The user turned to the window: its urgency hint, by which it asked for
// attention while another program had the keyboard, is cleared (a task bar
// would go on flashing it). The toolkit's other hints stay.
void StopAskingForAttention(Fl_Window& window) {
    const Window xid = window.shown() ? fl_xid(&window) : None;
    if (xid == None) return;
    XWMHints* hints = XGetWMHints(fl_display, xid);
    if (!hints) return;
    if (hints->flags & XUrgencyHint) {
        hints->flags &= ~XUrgencyHint;
        XSetWMHints(fl_display, xid, hints);
        XFlush(fl_display);
    }
    XFree(hints);
}

}  // namespace

bool FltkHasKeyboard(const Fl_Window& window) { return fl_display && KeyboardWindow() == &window; }

bool FltkProgramHasKeyboard() { return fl_display && KeyboardWindow() != nullptr; }

void FltkFollowKeyboardArrivals() {
    static bool following = false;
    if (!std::exchange(following, true)) Fl::event_dispatch(FltkOnKeyboardArrival::Dispatch);
}

FltkOnKeyboardArrival::FltkOnKeyboardArrival(const Fl_Window& window, std::function<void()> arrived)
    : window_(window), arrived_(std::move(arrived)), outer_(arrivals) {
    arrivals = this;
}

FltkOnKeyboardArrival::~FltkOnKeyboardArrival() { arrivals = outer_; }

int FltkOnKeyboardArrival::Dispatch(int event, Fl_Window* window) {
    // The toolkit takes the event first: a control of the window that got
    // the keyboard has the focus then.
    const int taken = Fl::handle_(event, window);
    if (event != FL_FOCUS || !window) return taken;
    StopAskingForAttention(*window);
    for (FltkOnKeyboardArrival* arrival = arrivals; arrival; arrival = arrival->outer_) {
        if (!arrival->arrived_ || window != &arrival->window_) continue;
        const std::function<void()> arrived = std::move(arrival->arrived_);
        arrival->arrived_ = nullptr;
        arrived();
    }
    return taken;
}

}  // namespace nlui
