// The push buttons of a box: Return presses the one that holds the focus,
// else the default button; the button Return presses is drawn as a plain
// button with a dark outline (no return-arrow mark takes room from its
// text).
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace nlui {

// The mark of the button that Return presses: a dark outline.
inline void DrawDefaultOutline(Fl_Widget& button) {
    fl_color(button.active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    fl_rect(button.x(), button.y(), button.w(), button.h());
}

// A button other than the default one: Return presses it while it holds
// the focus, and it then carries the outline instead of the default button.
class FocusReturnButton : public Fl_Button {
public:
    FocusReturnButton(int x, int y, int w, int h, const char* label = nullptr) : Fl_Button(x, y, w, h, label) {}

protected:
    int handle(int event) override {
        // The outline moves with the focus.
        if ((event == FL_FOCUS || event == FL_UNFOCUS) && window()) window()->redraw();
        const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
        if (event == FL_KEYBOARD && enter && Fl::focus() == this &&
            !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
            do_callback();
            return 1;
        }
        return Fl_Button::handle(event);
    }
    void draw() override {
        Fl_Button::draw();
        if (Fl::focus() == this) DrawDefaultOutline(*this);
    }
};

// The default button: Return presses it while the focus is on no other
// button.
class DefaultButton : public Fl_Return_Button {
public:
    DefaultButton(int x, int y, int w, int h) : Fl_Return_Button(x, y, w, h) {}

protected:
    void draw() override {
        Fl_Button::draw();
        if (!dynamic_cast<FocusReturnButton*>(Fl::focus())) DrawDefaultOutline(*this);
    }
};

}  // namespace nlui
