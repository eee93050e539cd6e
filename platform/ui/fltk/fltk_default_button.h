// The default push button (Enter presses it), drawn as a plain button with a
// dark outline: no return-arrow mark takes room from its text.
#pragma once

#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

namespace nlui {

class DefaultButton : public Fl_Return_Button {
public:
    DefaultButton(int x, int y, int w, int h) : Fl_Return_Button(x, y, w, h) {}

protected:
    void draw() override {
        Fl_Button::draw();
        fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
        fl_rect(x(), y(), w(), h());
    }
};

}  // namespace nlui
