#include "platform/ui/fltk/fltk_message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/display_text.h"
#include "platform/ui/fltk/fltk_alt_shortcut.h"
#include "platform/ui/fltk/fltk_default_button.h"
#include "platform/ui/fltk/fltk_text_fit.h"
#include "platform/ui/fltk/fltk_window_manager.h"
#include "platform/ui/ui_context.h"

namespace nlui {

namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
// Lines longer than this wrap (pixels).
constexpr int kMaxTextWidth = 640;

class BoxIconView : public Fl_Box {
public:
    BoxIconView(int x, int y, BoxIcon icon) : Fl_Box(x, y, kIconSize, kIconSize), icon_(icon) {}

protected:
    void draw() override {
        const int cx = x(), cy = y(), s = kIconSize;
        const char* glyph = "i";
        Fl_Color back = fl_rgb_color(30, 100, 200);
        Fl_Color fore = FL_WHITE;
        if (icon_ == BoxIcon::Warning) {
            fl_color(fl_rgb_color(240, 190, 30));
            fl_polygon(cx + s / 2, cy + 1, cx + s - 1, cy + s - 2, cx + 1, cy + s - 2);
            fl_color(FL_BLACK);
            fl_font(FL_HELVETICA_BOLD, 20);
            fl_draw("!", cx, cy + 6, s, s - 6, FL_ALIGN_CENTER);
            return;
        }
        if (icon_ == BoxIcon::Error) {
            back = fl_rgb_color(200, 30, 30);
            glyph = "X";
        } else if (icon_ == BoxIcon::Question) {
            glyph = "?";
        }
        fl_color(back);
        fl_pie(cx, cy, s, s, 0, 360);
        fl_color(fore);
        fl_font(FL_HELVETICA_BOLD, 20);
        fl_draw(glyph, cx, cy, s, s, FL_ALIGN_CENTER);
    }

private:
    BoxIcon icon_;
};

struct Answer {
    nlos::BoxAnswer value;
    bool given = false;
};

void Answered(Fl_Widget* widget, void* data) {
    auto* answer = static_cast<Answer*>(data);
    answer->given = true;
    widget->window()->hide();
}

}  // namespace

nlos::BoxAnswer ShowFltkMessageBox(const BoxRequest& box, Fl_Window* owner) {
    const bool yesNo = box.buttons == nlos::BoxButtons::YesNo;
    const std::string text = DisplayText(box.text);
    int textW = 0, textH = 0;
    FltkMeasureText(text, 0, textW, textH);
    if (textW > kMaxTextWidth) {
        textW = kMaxTextWidth;
        FltkMeasureText(text, kMaxTextWidth, textW, textH);
    }
    const int buttons = yesNo ? 2 : 1;
    const int buttonsW = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
    const int textX = kMargin + kIconSize + kMargin;
    const int width = std::max({textX + textW + 8 + kMargin, buttonsW + 2 * kMargin, FltkCaptionWidth(box.caption)});
    const int bodyH = std::max(textH, kIconSize);
    const int height = kMargin + bodyH + kMargin + kButtonHeight + kMargin;

    Fl_Double_Window window(width, height);
    window.copy_label(box.caption.c_str());
    new BoxIconView(kMargin, kMargin, box.icon);
    auto* body = new Fl_Box(textX, kMargin, width - textX - kMargin, bodyH);
    body->copy_label(text.c_str());
    body->labelsize(kFltkFontSize);
    body->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    Answer first{yesNo ? nlos::BoxAnswer::Yes : nlos::BoxAnswer::Ok};
    Answer second{nlos::BoxAnswer::No};
    const int bx = (width - buttonsW) / 2, by = height - kMargin - kButtonHeight;
    auto* firstButton = new DefaultButton(bx, by, kButtonWidth, kButtonHeight);
    firstButton->label(yesNo ? "&Yes" : "OK");
    firstButton->callback(Answered, &first);
    if (yesNo) {
        auto* no = new FocusReturnButton(bx + kButtonWidth + kButtonGap, by, kButtonWidth, kButtonHeight, "&No");
        no->callback(Answered, &second);
    }
    window.end();
    FltkAltShortcutsBelow(window);
    // Escape and the close box answer a box of OK alone with OK. A question
    // is answered only by its own buttons (a click, Return or Space on the
    // focused one, Alt and its letter), as the desktop's Yes/No boxes are:
    // an Escape meant for another window never answers it.
    if (yesNo) window.callback([](Fl_Widget*, void*) {});
    else window.callback([](Fl_Widget* w, void*) { w->hide(); });
    window.set_modal();
    FltkPlaceOver(window, owner);
    // The box takes the keyboard where the program has it; else it asks for
    // attention and its first button takes the focus once the user turns to
    // it. The focus raises the box: the windows that stay above it come
    // after.
    if (FltkShowOwned(window, owner)) firstButton->take_focus();
    const FltkWindowsOverModal readable(owner, window, static_cast<bool>(box.standsWhile));
    // The UI thread's work is served while the box stands: a run that sends
    // to the wizard meanwhile goes on.
    Ui().ServeWhile([&] {
        if (window.shown() && box.standsWhile && !box.standsWhile()) window.hide();
        return window.shown();
    });
    if (first.given) return first.value;
    // A question's No, or a box that went without an answer (a run's end,
    // a closing renderer).
    return yesNo ? nlos::BoxAnswer::No : nlos::BoxAnswer::Ok;
}

}  // namespace nlui
