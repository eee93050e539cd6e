// Which of the program's windows has the keyboard: the one the X server
// gives a key typed now.
//
// The renderer gives a control the keyboard focus only inside a window that
// has the keyboard already. The toolkit asks the window manager to activate
// a window when one of its controls takes the focus while another window has
// the keyboard: the program would take the keyboard from the program the
// user types into.
#pragma once

#include <functional>

class Fl_Window;

namespace nlui {

// The window has the keyboard: it holds the input focus, or the focus
// follows the pointer and the pointer is in it.
bool FltkHasKeyboard(const Fl_Window& window);

// One of the program's shown windows has the keyboard.
bool FltkProgramHasKeyboard();

// From now on the program follows its windows' getting the keyboard: a
// window that asked for the user's attention (it opened while another
// program had the keyboard) asks no more once it has the keyboard, and the
// FltkOnKeyboardArrival's are run. Called before the first window is shown;
// later calls change nothing.
void FltkFollowKeyboardArrivals();

// While it lives, arrived runs once, when the window first gets the
// keyboard, right after the toolkit gave a control of it the focus (a window
// shown without the keyboard gives it to its first control). The program
// follows its windows' keyboard (FltkFollowKeyboardArrivals).
class FltkOnKeyboardArrival {
public:
    FltkOnKeyboardArrival(const Fl_Window& window, std::function<void()> arrived);
    ~FltkOnKeyboardArrival();
    FltkOnKeyboardArrival(const FltkOnKeyboardArrival&) = delete;
    FltkOnKeyboardArrival& operator=(const FltkOnKeyboardArrival&) = delete;

private:
    friend void FltkFollowKeyboardArrivals();
    // Every event of the program's windows.
    static int Dispatch(int event, Fl_Window* window);

    const Fl_Window& window_;
    std::function<void()> arrived_;
    FltkOnKeyboardArrival* outer_ = nullptr;
};

}  // namespace nlui
