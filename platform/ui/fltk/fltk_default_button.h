// The default push button (Enter presses it), drawn as a plain button with a
// dark outline: no return-arrow mark takes room from its text.
#pragma once

#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

namespace nlui {

// The mark of the button that Return presses: a dark outline.
inline void DrawDefaultOutline(Fl_Widget& button) {
    fl_color(button.active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    fl_rect(button.x(), button.y(), button.w(), button.h());
}

class DefaultButton : public Fl_Return_Button {
public:
    DefaultButton(int x, int y, int w, int h) : Fl_Return_Button(x, y, w, h) {}

protected:
    void draw() override {
        Fl_Button::draw();
        DrawDefaultOutline(*this);
    }
};

}  // namespace nlui
