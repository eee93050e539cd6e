#include "platform/ui/fltk/fltk_window_manager.h"

// Fl_X (a window's X side) is among the toolkit's internals.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/ui/fltk/fltk_keyboard.h"
#include "platform/ui/fltk/fltk_text_fit.h"

namespace nlui {

namespace {

// The caption is measured in the dialog font's size, bold: about the size of
// the title fonts of common desktops (8 to 10 points), a little above most.
constexpr int kCaptionFontSize = kFltkFontSize;
// Room of a title bar beside its caption: the window's icon, the buttons
// (minimise, maximise and close on a normal window) and the margins.
constexpr int kTitleBarRoom = 100;

// The Motif window manager hints: which fields are given, the functions the
// window allows and the decorations it asks for.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFunctionMove = 1L << 2;
constexpr long kMwmFunctionClose = 1L << 5;
constexpr long kMwmDecorationBorder = 1L << 1;
constexpr long kMwmDecorationTitle = 1L << 3;
constexpr long kMwmDecorationMenu = 1L << 4;
constexpr int kMwmHintsFields = 5;

// While it lives the X server serves the program alone: a window manager
// handles a new window's map request only after it, when the window's hints
// are all there. It is let go however the holder's scope ends. Nothing may
// wait for another program's answer meanwhile.
class ServerHeld {
public:
    explicit ServerHeld(Display* display) : display_(display) { XGrabServer(display_); }
    ~ServerHeld() {
        XUngrabServer(display_);
        XFlush(display_);
    }
    ServerHeld(const ServerHeld&) = delete;
    ServerHeld& operator=(const ServerHeld&) = delete;

private:
    Display* display_;
};

// The window, new while another program has the keyboard, leaves it there:
// a window manager does not focus a new window whose last user input was
// at time 0, and the urgency hint asks the user to turn to it (the
// toolkit's hints, such as that the window takes input, stay).
void AskForAttentionOnly(Display* display, Window xid) {
    const long never = 0;
    XChangeProperty(display, xid, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&never), 1);
    XWMHints* hints = XGetWMHints(display, xid);
    XWMHints none{};
    XWMHints& urgent = hints ? *hints : none;
    urgent.flags |= XUrgencyHint;
    XSetWMHints(display, xid, &urgent);
    if (hints) XFree(hints);
}

}  // namespace

void FltkPlaceOver(Fl_Window& window, Fl_Window* owner) {
    const bool over = owner && owner != &window && owner->shown();
    int sx = 0, sy = 0, sw = Fl::w(), sh = Fl::h();
    if (over) Fl::screen_work_area(sx, sy, sw, sh, owner->x() + owner->w() / 2, owner->y() + owner->h() / 2);
    else Fl::screen_work_area(sx, sy, sw, sh, 0);
    const int x = over ? owner->x() + (owner->w() - window.w()) / 2 : sx + (sw - window.w()) / 2;
    const int y = over ? owner->y() + (owner->h() - window.h()) / 2 : sy + (sh - window.h()) / 2;
    window.position(std::clamp(x, sx, sx + std::max(0, sw - window.w())),
                    std::clamp(y, sy, sy + std::max(0, sh - window.h())));
}

Fl_Window* FltkModalOwner(Fl_Window* first) {
    if (Fl_Window* modal = Fl::modal(); modal && modal->shown()) return modal;
    return first && first->shown() ? first : nullptr;
}

bool FltkShowOwned(Fl_Window& window, Fl_Window* owner) {
    if (!owner || owner == &window || !owner->shown() || window.shown()) {
        window.show();
        return true;
    }
    // The atoms are asked for before the window is made: asking waits for
    // the server's answer and so sends all that waits to go out, and
    // nothing may go out between the window's map request and its hints.
    // So the window manager finds them when it takes the window on.
    Display* display = fl_display;
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const bool takesKeyboard = FltkProgramHasKeyboard();
    // A window that must leave the keyboard where it is has to say so before
    // the window manager takes it on, whatever reaches the server first: the
    // server serves the program alone meanwhile. (No control takes the
    // focus while the window is made, as none of the program's windows has
    // the keyboard: nothing waits for another program, an input method.)
    std::optional<ServerHeld> held;
    if (!takesKeyboard) held.emplace(display);
    // Nor does the toolkit give it the focus as it makes a modal window: it
    // would ask the window manager to activate it where it has not yet seen
    // that another program took the keyboard. It takes the focus once the
    // user turns to it.
    const bool focusable = window.visible_focus() != 0;
    if (!takesKeyboard) window.clear_visible_focus();
    window.show();
    if (focusable) window.set_visible_focus();
    const Window xid = fl_xid(&window);
    if (!xid) return takesKeyboard;
    XSetTransientForHint(display, xid, fl_xid(owner));
    XChangeProperty(display, xid, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog),
                    1);
    // Moved and closed, never minimised, maximised or resized.
    const long hints[kMwmHintsFields] = {kMwmHintsFunctions | kMwmHintsDecorations,
                                         kMwmFunctionMove | kMwmFunctionClose,
                                         kMwmDecorationBorder | kMwmDecorationTitle | kMwmDecorationMenu, 0, 0};
    XChangeProperty(display, xid, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints),
                    kMwmHintsFields);
    if (!takesKeyboard) AskForAttentionOnly(display, xid);
    return takesKeyboard;
}

namespace {

// The shown windows that are no modal window and belong to the X window
// owner.
std::vector<Window> ModelessOwnedBy(Window owner) {
    std::vector<Window> owned;
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        Window transientFor = 0;
        const Window xid = fl_xid(window);
        if (!window->modal() && xid && XGetTransientForHint(fl_display, xid, &transientFor) && transientFor == owner)
            owned.push_back(xid);
    }
    return owned;
}

// A window manager keeps a modal window above every other window that
// belongs to the same window, also above the windows that belong to the
// modal one. So that these stand over it, the window manager is told that
// the window is modal no more: the toolkit still keeps it modal for the
// user's input, and it still belongs to its owner (stays above it).
void DropWindowManagerModal(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(fl_display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0;  // remove
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_MODAL", False));
    event.xclient.data.l[3] = 1;  // asked by an application
    XSendEvent(fl_display, DefaultRootWindow(fl_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

// The window belongs to owner from now on and is raised: above it, under a
// window manager too, which keeps a window over the one it belongs to.
void HandOver(Window window, Window owner) {
    XSetTransientForHint(fl_display, window, owner);
    XRaiseWindow(fl_display, window);
}

}  // namespace

FltkWindowsOverModal::FltkWindowsOverModal(Fl_Window* owner, Fl_Window& modal, bool windowsMayCome) {
    if (!owner || !owner->shown() || !modal.shown()) return;
    owner_ = fl_xid(owner);
    modal_ = fl_xid(&modal);
    std::vector<Window> owned = ModelessOwnedBy(owner_);
    std::erase(owned, modal_);
    // A window shown while the box stands belongs to it all the same, and is
    // handed back when it goes.
    if (owned.empty() && !windowsMayCome) return;
    DropWindowManagerModal(modal_);
    for (Window window : owned) HandOver(window, modal_);
    XFlush(fl_display);
}

FltkWindowsOverModal::~FltkWindowsOverModal() {
    if (!modal_) return;
    // The owner may have gone meanwhile: only a window still shown is
    // handed its windows back.
    bool ownerShown = false;
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
        ownerShown = ownerShown || fl_xid(window) == owner_;
    if (!ownerShown) return;
    for (Window window : ModelessOwnedBy(modal_)) HandOver(window, owner_);
    XFlush(fl_display);
}

int FltkCaptionWidth(const std::string& caption) {
    fl_font(FL_HELVETICA_BOLD, kCaptionFontSize);
    return static_cast<int>(fl_width(caption.c_str()) + 0.999) + kTitleBarRoom;
}

}  // namespace nlui
