// What the FLTK renderer tells the desktop's window manager about its
// windows: every window besides the program's first belongs to a window of
// the program (so that it comes up, and stays, on top of it, whatever the
// window manager's focus-stealing prevention makes of a new window), is a
// dialog without minimise and maximise functions, and is wide enough for its
// caption in the title bar. A window that comes while another program has
// the keyboard leaves the keyboard there and asks for attention.
//
// Without a window manager the hints are there all the same and change
// nothing.
#pragma once

#include <string>

class Fl_Window;

namespace nlui {

// The window a new modal window (a dialog, a message box) belongs to: the
// modal window that takes the user's input now, else first (the program's
// first window); null when neither is shown.
Fl_Window* FltkModalOwner(Fl_Window* first);

// Places window centred over owner (over the screen without one), moved in
// as far as needed to lie on the screen that holds owner's middle. A window
// manager keeps the place.
void FltkPlaceOver(Fl_Window& window, Fl_Window* owner);

// Shows window as one that belongs to owner (when owner is shown and another
// window): transient for it, a dialog with neither minimise nor maximise.
// While another program has the keyboard, the window leaves it there and
// asks for the user's attention. The hints are there before the window
// manager takes the window on. true when the window may take the keyboard
// (the program had it, or the window belongs to none).
bool FltkShowOwned(Fl_Window& window, Fl_Window* owner);

// While it lives, the windows without input of their own that belong to
// owner (the windows in which an update asks the user to wait or to press a
// button) belong to modal, a box shown over owner, and stand over it, as do
// those shown meanwhile: they stay readable. Then they belong to owner
// again. A window manager takes modal for a window of the dialog type that
// belongs to owner, no more for a modal one (which it would keep above
// them); the toolkit keeps it modal for the user's input. A box over no
// such window is left as it is, unless windowsMayCome (a box that stands
// while an update runs).
class FltkWindowsOverModal {
public:
    FltkWindowsOverModal(Fl_Window* owner, Fl_Window& modal, bool windowsMayCome);
    ~FltkWindowsOverModal();
    FltkWindowsOverModal(const FltkWindowsOverModal&) = delete;
    FltkWindowsOverModal& operator=(const FltkWindowsOverModal&) = delete;

private:
    unsigned long owner_ = 0, modal_ = 0;  // the X windows
};

// Width in pixels a window needs for its caption in a window manager's title
// bar: the caption in a bold font a little larger than most title fonts, and
// the room of the window's icon and buttons beside it.
int FltkCaptionWidth(const std::string& caption);

}  // namespace nlui
