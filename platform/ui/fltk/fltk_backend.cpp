#include "platform/ui/fltk/fltk_backend.h"

// Fl_X (a window's X side) is among the toolkit's internals.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/os/clock.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/display_text.h"
#include "platform/ui/fltk/fltk_alt_shortcut.h"
#include "platform/ui/fltk/fltk_default_button.h"
#include "platform/ui/fltk/fltk_display.h"
#include "platform/ui/fltk/fltk_folder_chooser.h"
#include "platform/ui/fltk/fltk_keyboard.h"
#include "platform/ui/fltk/fltk_message_box.h"
#include "platform/ui/fltk/fltk_text_fit.h"
#include "platform/ui/fltk/fltk_window_manager.h"
#include "platform/ui/picture.h"
#include "platform/ui/shell_open.h"
#include "platform/ui/ui_context.h"
#include "platform/ui/user_input.h"

namespace nlui {

namespace {

// The longest one wait for user input lasts before the loop looks at its
// queue again (other threads wake it at once anyway).
constexpr double kMaxWaitSeconds = 0.25;
// Pixels a report list's row has beyond its font's height.
constexpr int kRowPadding = 3;
// How near a column's border in a list's header a press starts a drag of
// it, and the least width a drag leaves a column (pixels).
constexpr int kColumnGrab = 3;
constexpr int kMinColumnWidth = 20;
// The longest a newly shown window is waited for to be on the screen, and
// the slice of one wait.
constexpr std::uint64_t kExposeWaitMs = 500;
constexpr double kExposeSliceSeconds = 0.01;
// The most an edit without a limit takes.
constexpr int kMaxInputSize = 32767;

// A label as FLTK draws it: line ends as line ends, no control characters,
// and "@" (which starts a symbol there) doubled.
std::string LabelText(const std::string& text) {
    std::string out;
    for (char c : DisplayText(text)) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}

class FltkBackend;

// What a widget stands for in the model.
struct Binding {
    FltkBackend* backend;
    WindowId window;
    int control;
};

// A widget that tells the model when it takes the keyboard focus.
template <class W>
class Focusing : public W {
public:
    Focusing(int x, int y, int w, int h) : W(x, y, w, h) {}
    int handle(int event) override;
};

// A push button; the one Return clicks in its window carries the Return
// mark. Return itself is taken by the window (TopWindow), never by a
// button, so that it goes where the mark shows.
class PushButton : public Focusing<Fl_Button> {
public:
    PushButton(int x, int y, int w, int h) : Focusing<Fl_Button>(x, y, w, h) {}
    bool returnMark = false;
    void draw() override {
        Fl_Button::draw();
        if (returnMark) DrawDefaultOutline(*this);
    }
};

// A radio button: one Tab stop for its whole group (only the checked radio
// takes the focus from Tab), the arrow keys move the check within the
// group.
class RadioButton : public Focusing<Fl_Round_Button> {
public:
    RadioButton(int x, int y, int w, int h) : Focusing<Fl_Round_Button>(x, y, w, h) {}
    int handle(int event) override;
};

// A drop-down list: Up and Down choose the item before or after the chosen
// one (CBN_SELCHANGE as a pick from the open list), and leave the focus where
// it is.
class ComboChoice : public Focusing<Fl_Choice> {
public:
    ComboChoice(int x, int y, int w, int h) : Focusing<Fl_Choice>(x, y, w, h) {}
    int handle(int event) override;
};

// A frame around the whole widget while it holds the focus: lists and text
// windows show no caret of their own.
void DrawFocusFrame(Fl_Widget& widget) {
    if (Fl::focus() != &widget || !Fl::visible_focus()) return;
    fl_color(FL_FOREGROUND_COLOR);
    fl_line_style(FL_DOT);
    fl_rect(widget.x() + 1, widget.y() + 1, widget.w() - 2, widget.h() - 2);
    fl_line_style(FL_SOLID);
}

// A report list: a header of column titles over a browser whose clicks go
// to the model as row clicks (left or right button).
class ReportList : public Fl_Group {
public:
    ReportList(int x, int y, int w, int h);
    class Header;
    class Rows;
    Header* header;
    Rows* rows;
    std::vector<std::string> titles;
    std::vector<int> widths;     // the column widths, ended by 0
    std::vector<int> rowWidths;  // the same without the last: it takes the rest of a row
};

// The column titles; a border between two columns can be dragged to widen
// or narrow the column on its left (the last column takes the rest).
class ReportList::Header : public Fl_Box {
public:
    Header(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {}
    void draw() override {
        draw_box();
        const auto* list = static_cast<ReportList*>(parent());
        fl_font(FL_HELVETICA_BOLD, kFltkListFontSize);
        fl_color(FL_FOREGROUND_COLOR);
        int at = x() + 3;
        for (std::size_t i = 0; i < list->titles.size() && i < list->widths.size(); ++i) {
            fl_push_clip(at, y(), std::max(0, list->widths[i] - 4), h());
            const std::string title = FltkEllipsized(list->titles[i], list->widths[i] - 6);
            fl_draw(title.c_str(), at, y(), list->widths[i], h(), FL_ALIGN_LEFT);
            fl_pop_clip();
            at += list->widths[i];
        }
    }
    int handle(int event) override;

private:
    int dragged_ = -1;  // the column whose right border is dragged
    int dragStartX_ = 0, dragStartWidth_ = 0;
    bool resizeCursor_ = false;
};

class ReportList::Rows : public Fl_Hold_Browser {
public:
    Rows(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}
    int handle(int event) override;
    void draw() override {
        Fl_Hold_Browser::draw();
        DrawFocusFrame(*this);
        DrawRowCursor();
    }
    // While the list holds the focus: a dotted frame around the row the
    // arrow keys and Space act on (the chosen row, or the first while none
    // is).
    void DrawRowCursor();
    // Rows a little higher than the font: a cell is cut to its row, and the
    // font's underscores lie below its descent.
    int item_height(void* item) const override { return Fl_Hold_Browser::item_height(item) + kRowPadding; }
    // The cells in their columns; a text longer than its column ends with
    // "...".
    void item_draw(void* item, int x, int y, int w, int h) const override;
};

ReportList::ReportList(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
    header = new Header(x, y, w, kFltkListHeaderHeight);
    header->box(FL_THIN_UP_BOX);
    rows = new Rows(x, y + kFltkListHeaderHeight, w, h - kFltkListHeaderHeight);
    // No row is wider than the list: its last column takes the rest.
    rows->has_scrollbar(Fl_Browser_::VERTICAL);
    rows->textsize(kFltkListFontSize);
    rows->column_char('\t');
    // No character of a cell is read as a format of the browser.
    rows->format_char('\x01');
    end();
}

// A text display that owns its buffer: the buffer is made before the
// display and goes after it (the display's destructor still reaches it).
struct TextBufferHolder {
    std::unique_ptr<Fl_Text_Buffer> owned = std::make_unique<Fl_Text_Buffer>();
};
// Its lines wrap at its width, so that no line is cut behind the scroll bar;
// a tab stop is a little wider than the dialog font's short captions
// ("Reader:"), so that the values after one or two tabs ("Reader:\t\t",
// "detected at Port:\t") line up with a gap before them.
class OwningTextDisplay : private TextBufferHolder, public Focusing<Fl_Text_Display> {
public:
    OwningTextDisplay(int x, int y, int w, int h) : Focusing<Fl_Text_Display>(x, y, w, h) {
        buffer(owned.get());
        textsize(kFltkListFontSize);
        wrap_mode(WRAP_AT_BOUNDS, 0);
        const double column = std::max(1.0, col_to_x(1));
        owned->tab_distance(std::max(1, static_cast<int>(kTabStopPixels / column + 0.5)));
    }
    int handle(int event) override {
        // The focus shows as a frame: it is drawn anew when it comes or goes.
        if (event == FL_FOCUS || event == FL_UNFOCUS) redraw();
        return Focusing<Fl_Text_Display>::handle(event);
    }
    void draw() override {
        Fl_Text_Display::draw();
        DrawFocusFrame(*this);
    }
    // Shows the text from its line (counted by line feeds) on, as far as the
    // text reaches.
    void ShowFromLine(int line) {
        const int at = owned->skip_lines(0, line);
        scroll(count_lines(0, at, true) + 1, 0);
    }

private:
    static constexpr double kTabStopPixels = 58;
};

// A top-level window: Return goes to the model, which clicks the button
// that carries the Return mark.
class TopWindow : public Fl_Double_Window {
public:
    TopWindow(int w, int h) : Fl_Double_Window(w, h) {}
    int handle(int event) override;
};

// The items of a drop-down list as menu entries of our own.
struct Menu {
    std::vector<std::string> texts;
    std::vector<Fl_Menu_Item> items;
};

struct View {
    WindowId id = 0;
    WindowId top = 0;                    // the top-level window it lies in
    Fl_Double_Window* window = nullptr;  // a top-level window
    Fl_Group* group = nullptr;           // a child page inside its parent's window
    int originX = 0, originY = 0;        // of the dialog within its window
    std::map<int, Fl_Widget*> widgets;   // by index of the control
    std::map<int, std::uint64_t> revisions;
    std::vector<std::unique_ptr<Binding>> bindings;
    std::vector<std::unique_ptr<Fl_RGB_Image>> images;
    std::map<int, Menu> menus;
    std::string caption;
};

class FltkBackend;

// The backends that exist (all on the window thread). A wake that another
// thread sent just before its backend was destroyed stays in FLTK's queue and
// is served by the next loop: it must find its backend gone and do nothing.
std::set<const FltkBackend*>& LiveBackends() {
    static std::set<const FltkBackend*> live;
    return live;
}

class FltkBackend final : public Backend {
public:
    FltkBackend() {
        Fl::lock();  // lets other threads wake the loop with Fl::awake
        Fl::scheme("gtk+");
        Fl::visual(FL_RGB);
        FL_NORMAL_SIZE = kFltkFontSize;
        FltkFollowKeyboardArrivals();
        LiveBackends().insert(this);
    }
    ~FltkBackend() override {
        LiveBackends().erase(this);
        Fl::remove_timeout(&FltkBackend::OnTimer, this);
        for (auto& [id, view] : views_) Drop(view, view.group != nullptr);
        views_.clear();
        Fl::do_widget_deletion();
        Fl::flush();
    }

    bool Idle(UiContext& ui, std::uint64_t untilTimerMs) override {
        double wait = kMaxWaitSeconds;
        if (untilTimerMs != nlos::Clock::kInfinite) wait = std::min(wait, static_cast<double>(untilTimerMs) / 1000.0);
        Fl::wait(wait);
        (void)ui;
        return true;
    }

    void Wake() override {
        // One wake at a time is enough: the callback serves all that waits.
        if (!wakePending_.exchange(true)) Fl::awake(&FltkBackend::OnAwake, this);
    }

    void Render(UiContext& ui) override;

    nlos::BoxAnswer MessageBox(const BoxRequest& box) override {
        return ShowFltkMessageBox(box, FltkModalOwner(FirstWindow(nullptr)));
    }

    // Over the window it is opened from; a path that names no folder is
    // said in a box of the program.
    bool BrowseForFolder(const std::string& title, const std::string& initial, std::string& chosen) override {
        return ChooseFltkFolder(
            title, initial, chosen,
            [](const std::string& text) {
                if (UiContext* ui = UiContext::Current())
                    ui->MessageBox(text, "", nlos::BoxButtons::Ok, BoxIcon::Warning);
            },
            FltkModalOwner(FirstWindow(nullptr)));
    }

    bool OpenWithViewer(const std::string& path) override { return OpenWithDesktopViewer(path); }

    void MessageBeep() override { fl_beep(FL_BEEP_DEFAULT); }

    void SetWaitCursor(bool on) override {
        for (auto& [id, view] : views_)
            if (view.window && view.window->shown()) view.window->cursor(on ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
        Fl::flush();
    }

    // The window got the keyboard: the widget of the model's focus in it
    // takes the focus (false when there is none that can).
    bool FocusOnKeyboard(WindowId top) {
        Fl_Widget* widget = FocusWidget(top);
        return widget && widget->take_focus();
    }

    // A widget took the keyboard focus.
    void TookFocus(Binding& binding) {
        UiContext* ui = UiContext::Current();
        Dialog* dialog = ui ? ui->Find(binding.window) : nullptr;
        // A widget the toolkit gave the focus while the windows are brought
        // in line (the one that held it was disabled or hidden) is nobody's
        // choice: the model's focus is followed right after.
        if (!dialog || bringingInLine_) return;
        // The model's focus already there: the widget only followed it.
        if (dialog->TopLevel().FocusRecord() == std::make_pair(binding.window, binding.control)) return;
        UserFocus(*dialog, binding.control);
        AfterInput();
    }

    // What a widget's input means for the model.
    void Input(Binding& binding, Fl_Widget* widget);
    // The widget that took the input is drawn as the model holds it.
    void ShowAsTheModelHolds(const Binding& binding);
    void ListClick(Binding& binding, int row, bool right) {
        if (Dialog* dialog = Find(binding)) {
            if (right) UserRightClickRow(*dialog, binding.control, row);
            else UserClickRow(*dialog, binding.control, row);
        }
        AfterInput();
    }
    // Return in a window.
    void Enter(WindowId window) {
        UiContext* ui = UiContext::Current();
        if (Dialog* dialog = ui ? ui->Find(window) : nullptr) UserEnter(*dialog);
        AfterInput();
    }
    // A column of a list dragged to width pixels at its header.
    void ColumnDrag(Binding& binding, int column, int width) {
        if (Dialog* dialog = Find(binding)) UserResizeColumn(*dialog, binding.control, column, width);
        AfterInput();
    }
    // An arrow key on a radio: the next radio of its group (step 1) or the
    // one before (-1).
    void RadioArrow(Binding& binding, int step) {
        if (Dialog* dialog = Find(binding)) UserStepRadio(*dialog, binding.control, step);
        AfterInput();
    }
    void CloseRequest(WindowId window) {
        UiContext* ui = UiContext::Current();
        if (Dialog* dialog = ui ? ui->Find(window) : nullptr) UserClose(*dialog);
        AfterInput();
    }

private:
    static void OnAwake(void* self) {
        auto* backend = static_cast<FltkBackend*>(self);
        if (!LiveBackends().count(backend)) return;
        backend->wakePending_ = false;
        backend->ServeAndRender();
    }
    static void OnTimer(void* self) { static_cast<FltkBackend*>(self)->ServeAndRender(); }

    // Work may come while a loop of FLTK's own runs (an open menu): it is
    // served there too. While a new window is waited for, no handler may
    // run: the wake is given again once the window is there, so that it
    // reaches whatever loop waits then.
    void ServeAndRender() {
        if (exposing_) {
            wokenWhileExposing_ = true;
            return;
        }
        if (UiContext* ui = UiContext::Current()) {
            ui->ServeAll();
            Render(*ui);
        }
    }
    void AfterInput() {
        if (UiContext* ui = UiContext::Current()) Render(*ui);
    }
    Dialog* Find(const Binding& binding) {
        UiContext* ui = UiContext::Current();
        return ui ? ui->Find(binding.window) : nullptr;
    }

    View& Ensure(Dialog& dialog);
    void Build(View& view, Dialog& dialog);
    Fl_Widget* MakeWidget(View& view, Control& control, int index);
    void Sync(View& view, Dialog& dialog);
    void SyncControl(View& view, Control& control, Fl_Widget* widget);
    // The widget of the model's focus in the top-level window, when it can
    // take the keyboard focus (shown and enabled); else null.
    Fl_Widget* FocusWidget(WindowId top);
    // The widget of the model's focus takes the keyboard focus.
    void FollowFocus(Dialog& top);
    // The Return mark on the button Return clicks, and on no other.
    void MarkReturnButton(View& view, Dialog& dialog, const Control* returnButton);
    // The program's first window that is shown (the wizard's frame), other
    // than but: the window that the program's other windows belong to.
    Fl_Window* FirstWindow(const Fl_Window* but);
    // Removes the view's widgets (a page whose window goes too is deleted
    // with the window).
    void Drop(View& view, bool withItsWindow = false);

    // Waits (bounded) until the windows shown by the last render are on the
    // screen and drawn: the UI thread may block next (a wait box while a
    // file is read), and a window mapped but not yet drawn would stay blank.
    void WaitForExposure();

    std::map<WindowId, View> views_;
    std::vector<Fl_Window*> newlyShown_;
    bool exposing_ = false;
    bool wokenWhileExposing_ = false;
    bool bringingInLine_ = false;
    std::uint64_t rendered_ = 0;
    std::atomic<bool> wakePending_{false};
};

template <class W>
int Focusing<W>::handle(int event) {
    const int taken = W::handle(event);
    if (event == FL_FOCUS && taken) {
        if (auto* binding = static_cast<Binding*>(this->user_data())) binding->backend->TookFocus(*binding);
    }
    return taken;
}

int RadioButton::handle(int event) {
    if (event == FL_KEYBOARD) {
        int step = 0;
        switch (Fl::event_key()) {
        case FL_Down:
        case FL_Right: step = 1; break;
        case FL_Up:
        case FL_Left: step = -1; break;
        default: break;
        }
        auto* binding = static_cast<Binding*>(user_data());
        if (step && binding) {
            binding->backend->RadioArrow(*binding, step);
            return 1;
        }
    }
    return Focusing<Fl_Round_Button>::handle(event);
}

int ComboChoice::handle(int event) {
    const int key = Fl::event_key();
    if (event == FL_KEYBOARD && (key == FL_Up || key == FL_Down) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
        const int items = menu() ? menu()->size() - 1 : 0;
        const int chosen = std::clamp(value() + (key == FL_Down ? 1 : -1), 0, std::max(0, items - 1));
        if (items > 0 && chosen != value()) {
            value(chosen);
            do_callback();
        }
        return 1;
    }
    return Focusing<Fl_Choice>::handle(event);
}

int TopWindow::handle(int event) {
    // The window gets the keyboard (the user turned to it): the focus goes
    // where the model has it, not where the toolkit last had it.
    if (event == FL_FOCUS) {
        auto* binding = static_cast<Binding*>(user_data());
        if (binding && binding->backend->FocusOnKeyboard(binding->window)) return 1;
    }
    const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
    // A key reaches the window when the widget with the focus and its
    // groups left it (an edit of one line leaves Return).
    const bool key = event == FL_KEYBOARD || event == FL_SHORTCUT;
    if (key && enter && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
        if (auto* binding = static_cast<Binding*>(user_data())) {
            binding->backend->Enter(binding->window);
            return 1;
        }
    }
    return Fl_Double_Window::handle(event);
}

int ReportList::Rows::handle(int event) {
    auto* binding = static_cast<Binding*>(user_data());
    // The keys of a list view, from the row cursor (the chosen row, or the
    // first while none is): Up and Down move it and choose the row it comes
    // to as a click does, Space chooses its row. The arrows never take the
    // focus out of the list, an empty one neither.
    const int key = Fl::event_key();
    if (event == FL_KEYBOARD && binding && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) &&
        (key == FL_Up || key == FL_Down || key == FL_Left || key == FL_Right || key == ' ')) {
        const int cursor = value() > 0 ? value() : 1;
        int row = cursor;
        if (key == FL_Up) row = std::max(1, cursor - 1);
        if (key == FL_Down) row = std::min(size(), cursor + 1);
        const bool chooses = key == ' ' || ((key == FL_Up || key == FL_Down) && row != value());
        if (size() > 0 && chooses) {
            select(row);
            binding->backend->ListClick(*binding, row - 1, false);
        }
        return 1;
    }
    int taken = Fl_Hold_Browser::handle(event);
    if (event == FL_RELEASE && binding)
        binding->backend->ListClick(*binding, value() - 1, Fl::event_button() == FL_RIGHT_MOUSE);
    if (event == FL_FOCUS || event == FL_UNFOCUS) redraw();
    if (event == FL_FOCUS && taken) {
        if (auto* focused = static_cast<Binding*>(user_data())) focused->backend->TookFocus(*focused);
    }
    return taken;
}

void ReportList::Rows::item_draw(void* item, int x, int y, int w, int h) const {
    const auto* list = static_cast<const ReportList*>(parent());
    Fl_Color color = textcolor();
    if (item_selected(item)) color = fl_contrast(color, selection_color());
    if (!active_r()) color = fl_inactive(color);
    fl_font(textfont(), textsize());
    fl_color(color);
    const std::string line = item_text(item);
    std::size_t start = 0;
    for (std::size_t column = 0; w > kFltkCellMargin; ++column) {
        const std::size_t end = std::min(line.find('\t', start), line.size());
        const bool lastCell = end == line.size() || column >= list->rowWidths.size() || list->rowWidths[column] == 0;
        const int width = lastCell ? w : std::min(w, list->rowWidths[column]);
        const std::string cell = FltkCellText(line.substr(start, end - start), width);
        fl_draw(cell.c_str(), x + 3, y, width - kFltkCellMargin, h, FL_ALIGN_LEFT | FL_ALIGN_CLIP, nullptr, 0);
        if (lastCell) break;
        x += width;
        w -= width;
        start = end + 1;
    }
}

int ReportList::Header::handle(int event) {
    auto* list = static_cast<ReportList*>(parent());
    // The columns' right borders, but the last one's (the list's edge).
    const auto borderAt = [&](int at) {
        int border = x();
        for (std::size_t i = 0; i + 2 < list->widths.size(); ++i) {
            border += list->widths[i];
            if (std::abs(at - border) <= kColumnGrab) return static_cast<int>(i);
        }
        return -1;
    };
    const auto showResizeCursor = [&](bool on) {
        if (on == resizeCursor_ || !window()) return;
        resizeCursor_ = on;
        window()->cursor(on ? FL_CURSOR_WE : FL_CURSOR_DEFAULT);
    };
    switch (event) {
    case FL_ENTER:
    case FL_MOVE: showResizeCursor(borderAt(Fl::event_x()) >= 0); return 1;
    case FL_LEAVE:
        if (dragged_ < 0) showResizeCursor(false);
        return 1;
    case FL_PUSH:
        dragged_ = borderAt(Fl::event_x());
        if (dragged_ < 0) return 0;
        dragStartX_ = Fl::event_x();
        dragStartWidth_ = list->widths[static_cast<std::size_t>(dragged_)];
        return 1;
    case FL_DRAG: {
        if (dragged_ < 0) return 0;
        auto* binding = static_cast<Binding*>(list->user_data());
        if (!binding) return 1;
        // Every column stays at least a little wide, the last one too.
        std::vector<int> others;
        for (std::size_t i = 0; i + 2 < list->widths.size(); ++i)
            if (static_cast<int>(i) != dragged_) others.push_back(list->widths[i]);
        const int widest = FltkLastColumnRoom(list->rows->w(), others) - kMinColumnWidth;
        const int width = std::clamp(dragStartWidth_ + Fl::event_x() - dragStartX_, kMinColumnWidth,
                                     std::max(kMinColumnWidth, widest));
        binding->backend->ColumnDrag(*binding, dragged_, width);
        return 1;
    }
    case FL_RELEASE:
        if (dragged_ < 0) return 0;
        dragged_ = -1;
        showResizeCursor(borderAt(Fl::event_x()) >= 0);
        return 1;
    case FL_HIDE:
        dragged_ = -1;
        showResizeCursor(false);
        return Fl_Box::handle(event);
    default: return Fl_Box::handle(event);
    }
}

void ReportList::Rows::DrawRowCursor() {
    if (Fl::focus() != this || !Fl::visible_focus() || size() == 0) return;
    const int line = value() > 0 ? value() : 1;
    int x = 0, y = 0, w = 0, h = 0;
    bbox(x, y, w, h);
    int top = y - position();
    for (int i = 1; i < line; ++i) top += item_height(find_line(i));
    fl_push_clip(x, y, w, h);
    fl_color(fl_contrast(FL_FOREGROUND_COLOR, value() == line ? selection_color() : color()));
    fl_line_style(FL_DOT);
    fl_rect(x + 1, top, w - 2, item_height(find_line(line)));
    fl_line_style(FL_SOLID);
    fl_pop_clip();
}

void WidgetCallback(Fl_Widget* widget, void*) {
    // The binding is the widget's user data; a widget whose window went has
    // none any more.
    if (auto* binding = static_cast<Binding*>(widget->user_data())) binding->backend->Input(*binding, widget);
}

// Escape and the close box.
void WindowCallback(Fl_Widget* window, void*) {
    if (auto* binding = static_cast<Binding*>(window->user_data())) binding->backend->CloseRequest(binding->window);
}

void FltkBackend::Input(Binding& binding, Fl_Widget* widget) {
    Dialog* dialog = Find(binding);
    Control* control = dialog ? dialog->GetDlgItem(binding.control) : nullptr;
    if (!control) return;
    switch (control->Kind()) {
    case ControlKind::PushButton: UserClick(*dialog, binding.control); break;
    case ControlKind::CheckBox:
    case ControlKind::Radio: UserClick(*dialog, binding.control); break;
    case ControlKind::Edit: UserType(*dialog, binding.control, static_cast<Fl_Input_*>(widget)->value()); break;
    case ControlKind::ComboList:
        UserSelectItem(*dialog, binding.control, static_cast<Fl_Choice*>(widget)->value());
        break;
    case ControlKind::IpAddress:
        UserTypeAddress(*dialog, binding.control, static_cast<Fl_Input*>(widget)->value());
        break;
    default: break;
    }
    ShowAsTheModelHolds(binding);
    AfterInput();
}

void FltkBackend::ShowAsTheModelHolds(const Binding& binding) {
    // A check box or radio button toggles itself under a click, Space or its
    // Alt letter, and a drop-down list shows the item picked, before the
    // model has its say: a click on the checked radio leaves it checked in
    // the model, while the widget went empty. Such a widget is drawn again
    // from the model whether its state changed there or not. The handler
    // may have closed the window meanwhile.
    Dialog* dialog = Find(binding);
    Control* control = dialog ? dialog->GetDlgItem(binding.control) : nullptr;
    const auto view = views_.find(binding.window);
    if (!control || view == views_.end()) return;
    switch (control->Kind()) {
    case ControlKind::CheckBox:
    case ControlKind::Radio:
    case ControlKind::ComboList: {
        const int index = dialog->IndexOf(*control);
        SyncControl(view->second, *control, view->second.widgets.at(index));
        view->second.revisions[index] = control->Revision();
        break;
    }
    default: break;
    }
}

View& FltkBackend::Ensure(Dialog& dialog) {
    auto it = views_.find(dialog.GetSafeHwnd());
    if (it != views_.end()) return it->second;
    View& view = views_[dialog.GetSafeHwnd()];
    view.id = dialog.GetSafeHwnd();
    Build(view, dialog);
    return view;
}

void FltkBackend::Build(View& view, Dialog& dialog) {
    const PixelRect& r = dialog.WindowRect();
    if (Dialog* parent = dialog.Parent()) {
        View& outer = views_.at(parent->GetSafeHwnd());
        Fl_Group* container = outer.window ? static_cast<Fl_Group*>(outer.window) : outer.group;
        view.originX = outer.originX + r.x;
        view.originY = outer.originY + r.y;
        container->begin();
        view.group = new Fl_Group(view.originX, view.originY, r.w, r.h);
        view.group->box(FL_NO_BOX);
    } else {
        view.window = new TopWindow(r.w, r.h);
        auto binding = std::make_unique<Binding>(Binding{this, view.id, 0});
        view.window->callback(WindowCallback, binding.get());
        view.window->user_data(binding.get());
        view.bindings.push_back(std::move(binding));
        view.window->begin();
    }
    const auto& controls = dialog.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        view.widgets[static_cast<int>(i)] = MakeWidget(view, *controls[i], static_cast<int>(i));
    Fl_Group* own = view.window ? static_cast<Fl_Group*>(view.window) : view.group;
    own->end();
    if (view.group) {
        Fl_Group* container = view.group->parent();
        container->end();
    }
}

Fl_Widget* FltkBackend::MakeWidget(View& view, Control& control, int index) {
    const DluRect& d = control.Rect();
    const int x = view.originX + DluToPixelsX(d.x), y = view.originY + DluToPixelsY(d.y);
    const int w = std::max(1, DluToPixelsX(d.w)), h = std::max(1, DluToPixelsY(d.h));
    Fl_Widget* widget = nullptr;
    switch (control.Kind()) {
    case ControlKind::PushButton: widget = new PushButton(x, y, w, h); break;
    case ControlKind::CheckBox: widget = new Focusing<Fl_Check_Button>(x, y, w, h); break;
    case ControlKind::Radio: widget = new RadioButton(x, y, w, h); break;
    case ControlKind::Edit: {
        Fl_Input* input = nullptr;
        if (control.Style() & kStyleMultiline) input = new Focusing<Fl_Multiline_Input>(x, y, w, h);
        else if (control.Style() & kStylePassword) input = new Focusing<Fl_Secret_Input>(x, y, w, h);
        else if (control.Style() & kStyleNumber) input = new Focusing<Fl_Int_Input>(x, y, w, h);
        else input = new Focusing<Fl_Input>(x, y, w, h);
        input->when(FL_WHEN_CHANGED);
        widget = input;
        break;
    }
    case ControlKind::Label: {
        auto* box = new Fl_Box(x, y, w, h);
        box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
        widget = box;
        break;
    }
    case ControlKind::GroupBox: {
        auto* box = new Fl_Box(x, y + 6, w, h - 6);
        box->box(FL_ENGRAVED_FRAME);
        box->align(FL_ALIGN_TOP_LEFT);
        widget = box;
        break;
    }
    case ControlKind::Line: {
        auto* box = new Fl_Box(x, y, w, 2);
        box->box(FL_ENGRAVED_BOX);
        widget = box;
        break;
    }
    case ControlKind::Picture: {
        auto* box = new Fl_Box(x, y, w, h);
        if (const Picture* picture = FindPicture(control.PictureId())) {
            view.images.push_back(
                std::make_unique<Fl_RGB_Image>(picture->rgb.data(), picture->width, picture->height, 3));
            box->image(view.images.back().get());
            box->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        }
        widget = box;
        break;
    }
    case ControlKind::Frame: widget = new Fl_Box(x, y, w, h); break;
    case ControlKind::ComboList: {
        auto* choice = new ComboChoice(x, y, w, std::min(h, 24));
        widget = choice;
        break;
    }
    case ControlKind::ListView: widget = new ReportList(x, y, w, h); break;
    case ControlKind::Progress: {
        auto* bar = new Fl_Progress(x, y, w, h);
        bar->selection_color(FL_DARK_BLUE);
        widget = bar;
        break;
    }
    case ControlKind::IpAddress: {
        auto* input = new Focusing<Fl_Input>(x, y, w, h);
        input->when(FL_WHEN_CHANGED);
        widget = input;
        break;
    }
    case ControlKind::RichEdit: {
        widget = new OwningTextDisplay(x, y, w, h);
        break;
    }
    }
    auto binding = std::make_unique<Binding>(Binding{this, view.id, control.Id()});
    widget->callback(WidgetCallback);
    widget->user_data(binding.get());
    if (auto* list = dynamic_cast<ReportList*>(widget)) {
        list->rows->when(FL_WHEN_NEVER);
        list->rows->user_data(binding.get());
    }
    view.bindings.push_back(std::move(binding));
    view.revisions[index] = 0;
    return widget;
}

void FltkBackend::SyncControl(View& view, Control& control, Fl_Widget* widget) {
    control.IsWindowVisible() ? widget->show() : widget->hide();
    control.IsWindowEnabled() ? widget->activate() : widget->deactivate();
    const int index = control.Owner().IndexOf(control);
    switch (control.Kind()) {
    case ControlKind::Label:
    case ControlKind::GroupBox: widget->copy_label(LabelText(control.GetWindowText()).c_str()); break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::Radio: {
        auto* button = static_cast<Fl_Button*>(widget);
        button->copy_label(LabelText(control.GetWindowText()).c_str());
        FltkAltShortcut(*button);
        if (control.Kind() != ControlKind::PushButton) button->value(control.GetCheck() ? 1 : 0);
        break;
    }
    case ControlKind::Edit: {
        auto* input = static_cast<Fl_Input_*>(widget);
        if (control.GetWindowText() != input->value()) input->value(control.GetWindowText().c_str());
        input->maximum_size(control.Limit() ? static_cast<int>(control.Limit()) : kMaxInputSize);
        input->readonly(control.IsReadOnly() ? 1 : 0);
        // A read-only field takes no click, Tab stop or focus, so it never
        // shows a caret.
        control.IsReadOnly() ? input->set_output() : input->clear_output();
        if (Fl::focus() == input) input->position(control.SelEnd(), control.SelStart());
        break;
    }
    case ControlKind::ComboList: {
        // The items are given as menu entries of our own, so that no
        // character of a text is read as menu structure.
        Menu& menu = view.menus[index];
        if (menu.texts != control.Items()) {
            menu.texts = control.Items();
            menu.items.assign(menu.texts.size() + 1, Fl_Menu_Item{});
            for (std::size_t i = 0; i < menu.texts.size(); ++i) menu.items[i].text = menu.texts[i].c_str();
            static_cast<Fl_Choice*>(widget)->menu(menu.items.data());
        }
        static_cast<Fl_Choice*>(widget)->value(control.GetCurSel());
        break;
    }
    case ControlKind::ListView: {
        auto* list = static_cast<ReportList*>(widget);
        list->titles.clear();
        list->widths.clear();
        for (const ListColumn& column : control.Columns()) {
            list->titles.push_back(column.title);
            list->widths.push_back(column.width);
        }
        list->rowWidths.assign(list->widths.begin(), list->widths.end() - (list->widths.empty() ? 0 : 1));
        list->rowWidths.push_back(0);
        list->widths.push_back(0);
        list->rows->column_widths(list->rowWidths.data());
        // The rows are made anew; where the list was scrolled to stays, and
        // the selected row is brought into view (the arrow keys move it).
        const int scrolled = list->rows->position();
        list->rows->clear();
        for (const ListRow& row : control.Rows()) {
            std::string line;
            for (std::size_t i = 0; i < row.cells.size(); ++i) line += (i ? "\t" : "") + row.cells[i];
            list->rows->add(line.c_str());
        }
        list->rows->position(scrolled);
        const int selected = control.GetFirstSelected();
        if (selected >= 0) {
            list->rows->select(selected + 1);
            if (!list->rows->displayed(selected + 1)) list->rows->middleline(selected + 1);
        }
        list->redraw();
        break;
    }
    case ControlKind::Progress: {
        auto* bar = static_cast<Fl_Progress*>(widget);
        bar->minimum(static_cast<float>(control.Low()));
        bar->maximum(static_cast<float>(std::max(control.High(), control.Low() + 1)));
        bar->value(static_cast<float>(control.Pos()));
        break;
    }
    case ControlKind::IpAddress: {
        auto* input = static_cast<Fl_Input*>(widget);
        // Keep what the user is typing until it is a whole address.
        if (Fl::focus() != input) input->value(control.AddressText().c_str());
        break;
    }
    case ControlKind::RichEdit: {
        auto* display = static_cast<OwningTextDisplay*>(widget);
        Fl_Text_Buffer* buffer = display->buffer();
        // Line ends as line ends (a CR LF that a log line brought is one),
        // and no control character drawn as a box.
        const std::string text = DisplayText(control.GetWindowText());
        char* shown = buffer->text();
        if (text != shown) buffer->text(text.c_str());
        std::free(shown);
        display->ShowFromLine(control.FirstVisibleLine());
        break;
    }
    default: break;
    }
}

void FltkBackend::Sync(View& view, Dialog& dialog) {
    const auto& controls = dialog.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const int index = static_cast<int>(i);
        Control& control = *controls[i];
        // Which radio Tab stops at follows the whole group's checks.
        if (control.Kind() == ControlKind::Radio)
            control.IsTabStop() ? view.widgets.at(index)->set_visible_focus()
                                : view.widgets.at(index)->clear_visible_focus();
        if (view.revisions[index] == control.Revision()) continue;
        view.revisions[index] = control.Revision();
        SyncControl(view, control, view.widgets.at(index));
    }
    if (view.window) {
        if (view.caption != dialog.GetWindowText()) {
            view.caption = dialog.GetWindowText();
            view.window->copy_label(view.caption.c_str());
        }
        if (dialog.IsWindowVisible() && !view.window->shown()) {
            const PixelRect& r = dialog.WindowRect();
            // Wide enough for the caption in the window manager's title bar;
            // the room it adds lies right of the controls.
            const int width = std::max(r.w, FltkCaptionWidth(view.caption));
            view.window->size(width, r.h);
            if (dialog.IsModal()) view.window->set_modal();
            // A dialog belongs to the window it was opened over, a modeless
            // window (an information, a wait box) to the frame, or to a
            // message box that stands over it (it is handed back when the
            // box goes), so that it stays readable. It opens centred over
            // that window (the first window over the screen).
            Fl_Window* first = FirstWindow(view.window);
            Fl_Window* modal = FltkModalOwner(first);
            const bool overBox = modal && std::none_of(views_.begin(), views_.end(),
                                                       [&](const auto& other) { return other.second.window == modal; });
            Fl_Window* owner = dialog.IsModal() || overBox ? modal : first;
            FltkPlaceOver(*view.window, owner);
            FltkShowOwned(*view.window, owner);
            newlyShown_.push_back(view.window);
        } else if (!dialog.IsWindowVisible() && view.window->shown()) {
            view.window->hide();
        }
        dialog.IsWindowEnabled() ? view.window->activate() : view.window->deactivate();
    } else {
        dialog.IsWindowVisible() ? view.group->show() : view.group->hide();
    }
}

Fl_Window* FltkBackend::FirstWindow(const Fl_Window* but) {
    UiContext* ui = UiContext::Current();
    if (!ui) return nullptr;
    for (Dialog* top : ui->TopLevelWindows()) {
        const auto it = views_.find(top->GetSafeHwnd());
        if (it != views_.end() && it->second.window && it->second.window != but && it->second.window->shown())
            return it->second.window;
    }
    return nullptr;
}

Fl_Widget* FltkBackend::FocusWidget(WindowId top) {
    UiContext* ui = UiContext::Current();
    Dialog* topDialog = ui ? ui->Find(top) : nullptr;
    if (!topDialog) return nullptr;
    const auto focus = topDialog->FocusRecord();
    const auto owner = views_.find(focus.first);
    Dialog* dialog = ui->Find(focus.first);
    Control* control = dialog ? dialog->GetDlgItem(focus.second) : nullptr;
    if (owner == views_.end() || !control) return nullptr;
    Fl_Widget* widget = owner->second.widgets.at(dialog->IndexOf(*control));
    if (auto* list = dynamic_cast<ReportList*>(widget)) widget = list->rows;
    return widget->visible_r() && widget->active_r() ? widget : nullptr;
}

void FltkBackend::FollowFocus(Dialog& top) {
    // Followed at every render, not only when the model's focus moved: a
    // widget that FLTK let go (disabled, hidden, its window not yet shown)
    // takes it again once it can.
    Fl_Widget* widget = FocusWidget(top.GetSafeHwnd());
    if (!widget || Fl::focus() == widget) return;
    // Never taken from a window above it (a message box, the folder
    // chooser, another modal dialog) or from an open menu; and only in a
    // window that has the keyboard (it takes the focus when it gets the
    // keyboard).
    if (Fl::grab() || (Fl::modal() && Fl::modal() != widget->window())) return;
    if (const Fl_Window* window = widget->top_window(); window && FltkHasKeyboard(*window)) widget->take_focus();
}

void FltkBackend::MarkReturnButton(View& view, Dialog& dialog, const Control* returnButton) {
    const auto& controls = dialog.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* button = dynamic_cast<PushButton*>(view.widgets.at(static_cast<int>(i)));
        const bool mark = controls[i].get() == returnButton;
        if (!button || button->returnMark == mark) continue;
        button->returnMark = mark;
        // The window draws the button's place anew: the outline covers the
        // corners that the button's rounded box leaves to what lies below.
        if (Fl_Window* window = button->window())
            window->damage(FL_DAMAGE_ALL, button->x(), button->y(), button->w(), button->h());
        else button->redraw();
    }
}

void FltkBackend::Render(UiContext& ui) {
    Fl::remove_timeout(&FltkBackend::OnTimer, this);
    const std::uint64_t untilTimer = ui.MsUntilNextTimer();
    if (untilTimer != nlos::Clock::kInfinite)
        Fl::add_timeout(static_cast<double>(untilTimer) / 1000.0, &FltkBackend::OnTimer, this);
    if (ui.Revision() == rendered_) return;
    rendered_ = ui.Revision();

    bringingInLine_ = true;
    std::set<WindowId> live;
    const Control* returnButton = nullptr;
    std::function<void(Dialog&, WindowId)> visit = [&](Dialog& dialog, WindowId top) {
        live.insert(dialog.GetSafeHwnd());
        View& view = Ensure(dialog);
        view.top = top;
        Sync(view, dialog);
        MarkReturnButton(view, dialog, returnButton);
        for (Dialog* child : dialog.Children()) visit(*child, top);
    };
    const std::vector<Dialog*> tops = ui.TopLevelWindows();
    for (Dialog* top : tops) {
        returnButton = top->ReturnButton();
        visit(*top, top->GetSafeHwnd());
    }

    // Windows that went: a page goes with its window when both went.
    std::vector<WindowId> gone;
    for (const auto& [id, view] : views_)
        if (!live.count(id)) gone.push_back(id);
    for (WindowId id : gone) {
        View& view = views_.at(id);
        Drop(view, view.group && !live.count(view.top));
    }
    for (WindowId id : gone) views_.erase(id);
    bringingInLine_ = false;

    for (Dialog* top : tops) FollowFocus(*top);
    Fl::flush();
    WaitForExposure();
}

// The program's dispatch of events, which DropUserInput stands in front of.
Fl_Event_Dispatch dispatchBehindDrop = nullptr;

// While a new window is waited for, what the user does is dropped: no page
// handler may run in the middle of the one that showed the window. Every
// other event goes on as always (a window that gets the keyboard meanwhile
// is followed).
int DropUserInput(int event, Fl_Window* window) {
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_KEYDOWN:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_MOUSEWHEEL:
    case FL_PASTE: return 0;
    default: return dispatchBehindDrop ? dispatchBehindDrop(event, window) : Fl::handle_(event, window);
    }
}

void FltkBackend::WaitForExposure() {
    std::vector<Fl_Window*> shown;
    shown.swap(newlyShown_);
    if (shown.empty() || exposing_) return;
    exposing_ = true;
    const Fl_Event_Dispatch previous = Fl::event_dispatch();
    dispatchBehindDrop = previous;
    Fl::event_dispatch(DropUserInput);
    const std::uint64_t start = nlos::MonotonicMs();
    for (Fl_Window* window : shown) {
        while (nlos::MonotonicMs() - start < kExposeWaitMs) {
            // A window that went meanwhile is not waited for.
            bool live = false;
            for (const auto& [id, view] : views_) live = live || view.window == window;
            Fl_X* x = live && window->shown() ? Fl_X::i(window) : nullptr;
            if (!x || !x->wait_for_expose) break;
            Fl::wait(kExposeSliceSeconds);
        }
    }
    Fl::event_dispatch(previous);
    Fl::flush();
    exposing_ = false;
    if (std::exchange(wokenWhileExposing_, false)) Wake();
}

void FltkBackend::Drop(View& view, bool withItsWindow) {
    for (auto& [index, widget] : view.widgets) {
        widget->user_data(nullptr);
        if (auto* list = dynamic_cast<ReportList*>(widget)) list->rows->user_data(nullptr);
    }
    if (view.window) {
        view.window->user_data(nullptr);
        view.window->hide();
        Fl::delete_widget(view.window);
    } else if (view.group && !withItsWindow) {
        view.group->hide();
        Fl::delete_widget(view.group);
    }
    view.widgets.clear();
}

}  // namespace

std::unique_ptr<Backend> OpenFltkBackend(std::string& why) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        why = "no display to show the wizard on (DISPLAY is not set)";
        return nullptr;
    }
    if (!FltkOpenDisplay()) {
        why = std::string("the display ") + name + " cannot be opened";
        return nullptr;
    }
    return std::make_unique<FltkBackend>();
}

}  // namespace nlui
