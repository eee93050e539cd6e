// The FLTK renderer under the keyboard, in process on an X display (CI runs
// it under a virtual X server): Return goes to the push button with the
// focus (in a message box too), else to the visible page's default button,
// and the outline shows which; the arrows and Space select in a report list
// from its row cursor as a click does, Up and Down in a drop-down list, the
// arrows move the check of a radio group, Tab stops once per radio group and
// never at a read-only field, lists and text windows show the focus, a list
// its row cursor; only Alt with a label's marked letter presses a button;
// and the folder chooser. The windows never take the keyboard from another
// program's window. An information window, a dialog and
// a message box belong to the window below them, as a window manager sees
// them, and are wide enough for their captions; a box that stands while a
// run does goes at its end and leaves the run's windows above it, as does an
// ordinary box; a run's notice is served while a box stands.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/wizard_window/x_input.h"
#include "tests/wizard_window/x_window_find.h"

#include "platform/ui/dialog.h"
#include "platform/ui/files.h"
#include "platform/ui/fltk/fltk_backend.h"
#include "platform/ui/fltk/fltk_display.h"
#include "platform/ui/fltk/fltk_folder_chooser.h"
#include "platform/ui/fltk/fltk_text_fit.h"
#include "platform/ui/fltk/fltk_window_manager.h"
#include "platform/ui/ui_context.h"
#include "platform/ui/ui_user_dialogs.h"
#include "platform/ui/user_input.h"

// Xlib last: its macros (None, Bool, ...) clash with the test framework's
// names. The toolkit's connection (fl_display) is waited for and tried.
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "tests/wizard_window/x_keyboard.h"
#include "tests/wizard_window/x_window_stacking.h"

namespace {

using namespace nlui;

// Bounds of the waits for the renderer (real time).
constexpr int kWaitMs = 5000;
constexpr std::uint64_t kSliceMs = 20;
// Time the window is given to follow a change of the model's focus.
constexpr int kSettleMs = 300;
// A radio button's circle: how far in from the button's left it starts
// (pixels), and the colour channels above which its middle is white (no
// check).
constexpr int kCircleIndent = 2;
constexpr unsigned long kWhiteChannel = 0xE0;

enum Ids { kEdit = 10, kRadio1, kRadio2, kRadio3, kList, kText, kDetect, kNext, kOther, kCombo, kTick };

// A page with an edit, a radio group, a list, a drop-down list, a check box
// and its own default button.
DialogTemplate PageTemplate() {
    DialogTemplate t{2, "", 200, 150, true, {}};
    t.controls = {
        {kEdit, ControlKind::Edit, "", {5, 5, 80, 12}, kStyleNone},
        {kRadio1, ControlKind::Radio, "&One", {5, 22, 50, 10}, kStyleGroup},
        {kRadio2, ControlKind::Radio, "Two", {5, 34, 50, 10}, kStyleNone},
        {kRadio3, ControlKind::Radio, "Three", {5, 46, 50, 10}, kStyleNone},
        {kList, ControlKind::ListView, "", {5, 60, 150, 60}, kStyleNone},
        {kText, ControlKind::RichEdit, "", {5, 122, 150, 20}, kStyleMultiline | kStyleReadOnly},
        {kDetect, ControlKind::PushButton, "&Detect", {100, 5, 50, 14}, kStyleDefault},
        {kCombo, ControlKind::ComboList, "", {100, 22, 50, 60}, kStyleNone},
        {kTick, ControlKind::CheckBox, "&Tick", {100, 40, 50, 10}, kStyleNone},
    };
    return t;
}

// The frame: the page's place, its own default button and another.
DialogTemplate FrameTemplate() {
    DialogTemplate t{1, "Keys of the window layer", 220, 180, false, {}};
    t.controls = {
        {kOther, ControlKind::PushButton, "Other", {5, 160, 50, 14}, kStyleNone},
        {kNext, ControlKind::PushButton, "&Next", {160, 160, 50, 14}, kStyleDefault},
    };
    return t;
}

class Recording : public Dialog {
public:
    explicit Recording(DialogTemplate t) : Dialog(std::move(t)) {
        for (int id : {int(kRadio1), int(kRadio2), int(kRadio3), int(kDetect), int(kNext), int(kOther), int(kTick)})
            OnCommand(id, BN_CLICKED, [this, id] { notices.push_back("click " + std::to_string(id)); });
        OnNotify(kList, NM_CLICK,
                 [this] { notices.push_back("row " + std::to_string(Item(kList).GetFirstSelected())); });
        OnCommand(kCombo, CBN_SELCHANGE,
                  [this] { notices.push_back("item " + std::to_string(Item(kCombo).GetCurSel())); });
    }
    std::vector<std::string> notices;
};

using wizard_window::FindByName;

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

class UiKeys : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        backend = OpenFltkBackend(why);
        ASSERT_TRUE(backend) << why << ": run this test under xvfb-run";
        ui = std::make_unique<UiContext>(*backend);
        ASSERT_TRUE(frame.Create(nullptr));
        ASSERT_TRUE(page.Create(&frame));
        page.SetWindowPos({0, 0, 300, 240});
        page.ShowWindow(true);
        nlui::Control& list = page.Item(kList);
        list.InsertColumn(0, "Name", 150);
        for (const char* name : {"first_file", "second_file", "third_file"}) list.InsertItem(list.GetItemCount(), name);
        nlui::Control& combo = page.Item(kCombo);
        for (const char* port : {"-", "1", "2"}) combo.AddString(port);
        combo.SetCurSel(0);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(Pump([&] {
            return (window = FindByName(display, DefaultRootWindow(display), frame.GetWindowText()));
        })) << "the window did not appear";
        // The user turns to the window: a control takes the focus only in a
        // window that has the keyboard.
        ASSERT_TRUE(Pump([&] { return Viewable(display, window); }));
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
        page.DestroyWindow();
        frame.DestroyWindow();
    }

    // Lets the renderer work until pred holds (or the wait is over).
    template <class Pred>
    bool Pump(Pred pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            ui->ServeAll();
            backend->Render(*ui);
            if (pred()) return true;
            backend->Idle(*ui, kSliceMs);
        }
        return pred();
    }
    // Gives the control the focus and waits until the window has it.
    void FocusOn(int id) {
        ASSERT_TRUE(UserFocus(page, id));
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
        Pump([&] { return std::chrono::steady_clock::now() >= end; });
    }
    // The window's pixels in r (the page lies at the window's corner).
    // The toolkit's drawing is waited for first: the server takes the
    // requests of two connections in no fixed order.
    std::vector<unsigned long> Pixels(const PixelRect& r) {
        XSync(fl_display, False);
        XSync(display, False);
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display, window, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                                  AllPlanes, ZPixmap);
        if (!image) return pixels;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }
    // The window of the title once it has appeared and had time to take
    // keys (0 when it did not appear); for a thread of the user's beside the
    // renderer's loop.
    Window AppearedAndSettled(const std::string& title) {
        Window found = 0;
        for (int waited = 0; waited < kWaitMs && !found; waited += kSettleMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
            found = FindByName(display, DefaultRootWindow(display), title);
        }
        if (found) std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        return found;
    }
    void Key(KeySym key) { KeyTo(window, key); }
    void KeyTo(Window to, KeySym key, unsigned state = 0) { wizard_window::SendKey(display, to, key, state); }

    // A press, motion or release of the left button at (x, y) of the
    // window; the renderer then has a slice of time to take it.
    void Mouse(int type, int x, int y, unsigned state, long mask) {
        XEvent event{};
        XButtonEvent& e = event.xbutton;  // a motion event has the same fields up to state
        e.type = type;
        e.display = display;
        e.window = window;
        e.root = DefaultRootWindow(display);
        e.time = CurrentTime;
        e.x = x;
        e.y = y;
        e.state = state;
        e.button = Button1;
        e.same_screen = True;
        if (type == MotionNotify) event.xmotion.is_hint = NotifyNormal;
        XSendEvent(display, window, True, mask, &event);
        XFlush(display);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSliceMs);
        Pump([&] { return std::chrono::steady_clock::now() >= end; });
    }
    // A drag with the left button from (x0, y) to (x1, y) of the window.
    void Drag(int x0, int y, int x1) {
        Mouse(ButtonPress, x0, y, 0, ButtonPressMask);
        Mouse(MotionNotify, (x0 + x1) / 2, y, Button1Mask, PointerMotionMask);
        Mouse(MotionNotify, x1, y, Button1Mask, PointerMotionMask);
        Mouse(ButtonRelease, x1, y, Button1Mask, ButtonReleaseMask);
    }
    void ClickAt(int x, int y) {
        Mouse(ButtonPress, x, y, 0, ButtonPressMask);
        Mouse(ButtonRelease, x, y, Button1Mask, ButtonReleaseMask);
    }

    std::unique_ptr<Backend> backend;
    std::unique_ptr<UiContext> ui;
    Recording frame{FrameTemplate()};
    Recording page{PageTemplate()};
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(UiKeys, ReturnInAnEditClicksThePagesDefaultButton) {
    FocusOn(kEdit);
    Key(XK_Return);
    EXPECT_TRUE(Pump([&] { return !page.notices.empty(); }));
    EXPECT_EQ(page.notices, std::vector<std::string>{"click " + std::to_string(kDetect)});
    EXPECT_TRUE(frame.notices.empty());

    // Without the page Return goes to the frame's own default button.
    page.ShowWindow(false);
    Key(XK_Return);
    EXPECT_TRUE(Pump([&] { return !frame.notices.empty(); }));
    EXPECT_EQ(frame.notices, std::vector<std::string>{"click " + std::to_string(kNext)});
}

TEST_F(UiKeys, ArrowsAndSpaceSelectARowAsAClickDoes) {
    FocusOn(kList);
    Key(XK_space);  // no row highlighted yet: the first
    ASSERT_TRUE(Pump([&] { return page.notices.size() == 1; }));
    Key(XK_Down);
    ASSERT_TRUE(Pump([&] { return page.notices.size() == 2; }));
    Key(XK_Down);
    ASSERT_TRUE(Pump([&] { return page.notices.size() == 3; }));
    Key(XK_Up);
    ASSERT_TRUE(Pump([&] { return page.notices.size() == 4; }));
    EXPECT_EQ(page.notices, (std::vector<std::string>{"row 0", "row 1", "row 2", "row 1"}));
    EXPECT_EQ(page.Item(kList).GetFirstSelected(), 1);
}

TEST_F(UiKeys, ARadioGroupIsOneTabStopWithArrowsInside) {
    ASSERT_TRUE(UserClick(page, kRadio2));
    FocusOn(kEdit);
    // Tab from the edit stops at the checked radio only, then at the list.
    Key(XK_Tab);
    ASSERT_TRUE(Pump([&] { return frame.GetFocus() == &page.Item(kRadio2); }))
        << (frame.GetFocus() ? frame.GetFocus()->Id() : 0);
    Key(XK_Tab);
    ASSERT_TRUE(Pump([&] { return frame.GetFocus() == &page.Item(kList); })) << "Tab stopped inside the radio group";
    // The text window takes the focus too (it shows it with a frame).
    Key(XK_Tab);
    ASSERT_TRUE(Pump([&] { return frame.GetFocus() == &page.Item(kText); }));

    ASSERT_TRUE(UserFocus(page, kRadio2));
    page.notices.clear();
    Key(XK_Down);
    ASSERT_TRUE(Pump([&] { return page.Item(kRadio3).GetCheck() == 1; }));
    EXPECT_EQ(page.Item(kRadio2).GetCheck(), 0);
    EXPECT_EQ(frame.GetFocus(), &page.Item(kRadio3));
    Key(XK_Down);  // around the end
    ASSERT_TRUE(Pump([&] { return page.Item(kRadio1).GetCheck() == 1; }));
    EXPECT_EQ(page.notices,
              (std::vector<std::string>{"click " + std::to_string(kRadio3), "click " + std::to_string(kRadio1)}));
}

// Whether the window draws the radio button checked: the middle of its
// circle (a square of side pixels) is coloured by the check, or white.
// nullopt while it is neither (being drawn).
std::optional<bool> DrawnChecked(const std::vector<unsigned long>& circle, int side) {
    const auto white = [](unsigned long pixel) {
        return ((pixel >> 16) & 0xFF) > kWhiteChannel && ((pixel >> 8) & 0xFF) > kWhiteChannel &&
               (pixel & 0xFF) > kWhiteChannel;
    };
    const int middle = side / 2;
    int whites = 0;
    for (int y = middle - 1; y <= middle + 1; ++y)
        for (int x = middle - 1; x <= middle + 1; ++x)
            whites += white(circle.at(static_cast<std::size_t>(y * side + x)));
    if (whites == 0) return true;
    if (whites == 9) return false;
    return std::nullopt;
}

// A radio button stays checked under a click, Space or its Alt letter, as
// radio buttons do, and another one takes the check; after each the window
// draws the three buttons as the page holds them.
TEST_F(UiKeys, ARadioButtonIsDrawnAsThePageHoldsIt) {
    enum class Act { Click, Space, AltLetter };
    struct Case {
        const char* what;
        int checked;  // before
        int target;
        Act act;
    };
    const Case cases[] = {
        {"click on the checked one", kRadio3, kRadio3, Act::Click},
        {"click on another one", kRadio3, kRadio2, Act::Click},
        {"Space on the checked one", kRadio2, kRadio2, Act::Space},
        {"Alt letter of the checked one", kRadio1, kRadio1, Act::AltLetter},
        {"Alt letter of another one", kRadio2, kRadio1, Act::AltLetter},
    };
    const int radios[] = {kRadio1, kRadio2, kRadio3};
    // What the window draws and what the page holds, one letter a button.
    const auto drawn = [&] {
        std::string shown;
        for (int id : radios) {
            const PixelRect r = page.ItemRect(id);
            // The circle: the font's size high, in the middle of the button's
            // height, two pixels in from its left.
            const PixelRect circle{r.x + kCircleIndent, r.y + (r.h - kFltkFontSize) / 2, kFltkFontSize, kFltkFontSize};
            const std::optional<bool> checked = DrawnChecked(Pixels(circle), kFltkFontSize);
            shown += checked ? (*checked ? 'x' : '-') : '?';
        }
        return shown;
    };
    const auto held = [&] {
        std::string checks;
        for (int id : radios) checks += page.Item(id).GetCheck() ? 'x' : '-';
        return checks;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(UserClick(page, c.checked));
        FocusOn(c.checked);
        ASSERT_TRUE(Pump([&] { return drawn() == held(); })) << drawn() << " drawn, " << held() << " held";
        const PixelRect r = page.ItemRect(c.target);
        switch (c.act) {
        case Act::Click: ClickAt(r.x + r.w / 2, r.y + r.h / 2); break;
        case Act::Space: Key(XK_space); break;
        case Act::AltLetter: KeyTo(window, XK_o, Mod1Mask); break;
        }
        std::string expected = "---";
        expected[static_cast<std::size_t>(c.target - kRadio1)] = 'x';
        EXPECT_TRUE(Pump([&] { return held() == expected && drawn() == expected; }))
            << drawn() << " drawn, " << held() << " held, " << expected << " expected";
        // Drawn so for good, not only until the window's next redraw.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
        Pump([&] { return std::chrono::steady_clock::now() >= end; });
        EXPECT_EQ(drawn(), expected);
    }
}

// Where the focus is shows on a list and on a text window: each looks
// different with the focus than without it.
TEST_F(UiKeys, FocusShowsOnListsAndTextWindows) {
    for (int id : {int(kList), int(kText)}) {
        SCOPED_TRACE(id);
        FocusOn(kEdit);
        const std::vector<unsigned long> without = Pixels(page.ItemRect(id));
        FocusOn(id);
        ASSERT_EQ(frame.GetFocus(), &page.Item(id));
        const std::vector<unsigned long> with = Pixels(page.ItemRect(id));
        ASSERT_FALSE(without.empty());
        EXPECT_TRUE(with != without) << "the focus does not show";
    }
}

// A column of a report list is widened or narrowed by dragging its right
// border in the header, never so far that the last column has no room; a
// press beside a border drags nothing.
TEST_F(UiKeys, AColumnIsWidenedAtItsHeader) {
    nlui::Control& list = page.Item(kList);
    list.InsertColumn(1, "Size", 60);
    const PixelRect r = page.ItemRect(kList);
    const int border = r.x + 150, y = r.y + kFltkListHeaderHeight / 2;
    const auto width = [&] { return list.Columns()[0].width; };

    Drag(border, y, border + 20);
    ASSERT_TRUE(Pump([&] { return width() == 170; })) << width();
    Drag(border + 20, y, border - 40);
    ASSERT_TRUE(Pump([&] { return width() == 110; })) << width();
    Drag(border - 40, y, r.x + r.w + 100);
    ASSERT_TRUE(Pump([&] { return width() > 110; }));
    EXPECT_GT(FltkLastColumnRoom(r.w, {width()}), 0) << "the last column was pushed out";
    const int dragged = width();
    Drag(r.x + 40, y, r.x + 80);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
    Pump([&] { return std::chrono::steady_clock::now() >= end; });
    EXPECT_EQ(width(), dragged);
}

// The folder chooser: the folder it starts in is taken with Return; it
// writes nothing to the error output and loads no desktop toolkit (which
// would stay loaded for the rest of the run).
TEST_F(UiKeys, FolderChooserTakesAFolderAndSaysNothingOnTheErrorOutput) {
    char pattern[] = "/tmp/ui_keys_XXXXXX";
    const std::string folder = mkdtemp(pattern);
    char errPattern[] = "/tmp/ui_keys_err_XXXXXX";
    const int errFile = mkstemp(errPattern);
    ASSERT_GE(errFile, 0);
    const int savedErr = dup(2);
    dup2(errFile, 2);

    const std::string title = "Choose a folder for the key test";
    std::thread user([&] {
        const Window chooser = AppearedAndSettled(title);
        if (!chooser) return;
        KeyTo(chooser, XK_Return);
    });
    std::string chosen;
    const bool picked = ui->BrowseForFolder(title, folder, chosen);
    user.join();
    dup2(savedErr, 2);
    close(savedErr);

    EXPECT_TRUE(picked);
    while (!chosen.empty() && chosen.back() == '/') chosen.pop_back();
    EXPECT_EQ(chosen, folder);
    std::ifstream err(errPattern);
    const std::string written((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "");
    // Nothing stays loaded after it: no desktop toolkit came in with it.
    std::ifstream maps("/proc/self/maps");
    const std::string loaded((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    EXPECT_EQ(loaded.find("libgtk"), std::string::npos);
    close(errFile);
    std::remove(errPattern);
    rmdir(folder.c_str());
}

// A file's path typed into the chooser is said to be a file, not that it
// does not exist; the chooser stays (Escape then closes it).
TEST_F(UiKeys, FolderChooserSaysThatAFilesPathIsAFile) {
    char pattern[] = "/tmp/ui_keys_XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string file = folder + "/afile.xml";
    std::ofstream(file) << "<x/>";
    const std::string title = "Choose a folder, not a file";
    std::atomic<bool> told{false};
    std::string said;
    std::thread user([&] {
        const Window chooser = AppearedAndSettled(title);
        if (!chooser) return;
        // The file's name, relative to the folder the chooser lists.
        for (char c : std::string("afile.xml")) KeyTo(chooser, static_cast<KeySym>(c));
        KeyTo(chooser, XK_Return);
        for (int waited = 0; waited < kWaitMs && !told; waited += kSettleMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        KeyTo(chooser, XK_Escape);
    });
    std::string chosen;
    const bool picked = ChooseFltkFolder(
        title, folder, chosen,
        [&](const std::string& text) {
            said = text;
            told = true;
        },
        nullptr);
    user.join();
    EXPECT_FALSE(picked);
    EXPECT_EQ(said, file + " is a file, not a folder.");
    std::remove(file.c_str());
    rmdir(folder.c_str());
}

// ---- The windows under a window manager ---------------------------------

constexpr const char* kDialogCaption = "Additional Options for Serial Port Converter";
constexpr const char* kBoxCaption = "NOLT Firmware Update Tool";
constexpr int kPollMs = 20;
// Messages of the test's dialog: open a message box; end.
constexpr unsigned kOpenBox = WM_APP_FIRST + 1;
constexpr unsigned kEnd = WM_APP_FIRST + 2;
// A run's notice to the frame (sent from another thread).
constexpr unsigned kNotice = WM_APP_FIRST + 3;
// How long the X server is held before and after a notice is sent.
constexpr int kServerHeldMs = 150;

// A dialog narrower than its caption, that opens a message box on request.
class DialogWithBox : public Dialog {
public:
    DialogWithBox() : Dialog({3, kDialogCaption, 150, 60, false, {}}) {
        OnMessage(kOpenBox, [](WPARAM, LPARAM) {
            Ui().MessageBox("Short.", kBoxCaption, nlos::BoxButtons::Ok, BoxIcon::Information);
            return LRESULT{0};
        });
        OnMessage(kEnd, [this](WPARAM, LPARAM) {
            EndDialog(IDCANCEL);
            return LRESULT{0};
        });
    }
};

// While it lives, X errors of the test's own display are ignored (a window
// that goes while the test looks through the windows, such as the window
// manager's frame of a closed box); the renderer's go where they went.
class IgnoringXErrors {
public:
    explicit IgnoringXErrors(Display* display) {
        ours_ = display;
        previous_ = XSetErrorHandler(Handle);
    }
    ~IgnoringXErrors() { XSetErrorHandler(previous_); }

private:
    static int Handle(Display* display, XErrorEvent* error) {
        return display == ours_ || !previous_ ? 0 : previous_(display, error);
    }
    static inline Display* ours_ = nullptr;
    static inline XErrorHandler previous_ = nullptr;
};

// Polls (without serving the renderer) until pred holds or the wait is over.
template <class Pred>
bool WaitFor(Pred pred) {
    for (int waited = 0; waited < kWaitMs; waited += kPollMs) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return pred();
}

// The shown window of the caption, or 0.
Window Shown(Display* display, const std::string& caption) {
    const Window found = FindByName(display, DefaultRootWindow(display), caption);
    return Viewable(display, found) ? found : 0;
}

int Width(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) ? attributes.width : 0;
}

// window belongs to owner, once the window manager has placed it.
void ExpectOwnedBy(Display* display, Window window, Window owner, const std::string& what) {
    std::string why;
    EXPECT_TRUE(WaitFor([&] { return (why = wizard_window::NotOwnedBy(display, window, owner)).empty(); }))
        << what << ": " << why;
}

// The window an update shows while it waits for the user (the handheld's
// button) comes up over the frame, never hidden behind it.
TEST_F(UiKeys, AnInformationWindowBelongsToTheFrame) {
    IgnoringXErrors ignoring(display);
    UiUserDialogs dialogs(*ui);
    std::unique_ptr<nlos::InfoWindow> info = dialogs.ShowInfo("Info Message", "Please press the button.");
    Window shown = 0;
    ASSERT_TRUE(Pump([&] { return (shown = Shown(display, "Info Message")) != 0; }))
        << "the information window did not appear";
    ExpectOwnedBy(display, shown, window, "information window");
    info.reset();
    EXPECT_TRUE(Pump([&] { return Shown(display, "Info Message") == 0; }));
}

// A modal dialog belongs to the frame, a message box to the dialog it was
// opened over; both are wide enough for their captions.
TEST_F(UiKeys, ADialogAndItsMessageBoxBelongToTheWindowsBelowThem) {
    IgnoringXErrors ignoring(display);
    DialogWithBox dialog;
    // The user's side: looks at the dialog, has it open a box, looks at the
    // box and closes both.
    std::thread user([&] {
        Window opened = 0, box = 0;
        if (WaitFor([&] { return (opened = Shown(display, kDialogCaption)) != 0; })) {
            ExpectOwnedBy(display, opened, window, "dialog");
            EXPECT_GE(Width(display, opened), FltkCaptionWidth(kDialogCaption))
                << "the dialog is narrower than its caption";
            dialog.PostMessage(kOpenBox);
            if (WaitFor([&] { return (box = Shown(display, kBoxCaption)) != 0; })) {
                ExpectOwnedBy(display, box, opened, "message box");
                EXPECT_GE(Width(display, box), FltkCaptionWidth(kBoxCaption))
                    << "the message box is narrower than its caption";
                KeyTo(box, XK_Return);
                EXPECT_TRUE(WaitFor([&] { return Shown(display, kBoxCaption) == 0; }));
            } else {
                ADD_FAILURE() << "the message box did not appear";
            }
        } else {
            ADD_FAILURE() << "the dialog did not appear";
        }
        dialog.PostMessage(kEnd);
    });
    dialog.DoModal();
    user.join();
}

// A wake that a thread sent to a backend just before it was destroyed is
// still in the toolkit's queue when the next backend's loop runs: it is
// dropped, never served on the backend that went (the sanitizer build sees
// any use of it).
TEST(FltkBackendLife, AWakeLeftForABackendThatWentIsDropped) {
    std::string why;
    std::unique_ptr<Backend> first = OpenFltkBackend(why);
    ASSERT_TRUE(first) << why << ": run this test under xvfb-run";
    std::thread([&] { first->Wake(); }).join();
    first.reset();
    std::unique_ptr<Backend> second = OpenFltkBackend(why);
    ASSERT_TRUE(second) << why;
    UiContext ui(*second);
    Dialog frame(FrameTemplate());
    ASSERT_TRUE(frame.Create(nullptr));
    frame.ShowWindow(true);
    for (int i = 0; i < 5; ++i) second->Idle(ui, kSliceMs);
    frame.DestroyWindow();
}

// A renderer opened after another draws on the connection the toolkit has:
// its text drawing stays bound to the first connection, so a second one drew
// text late and onto windows of the other, and its errors ended the program.
TEST(FltkDisplay, ASecondRendererDrawsOnTheFirstOnesConnection) {
    std::string why;
    std::unique_ptr<Backend> first = OpenFltkBackend(why);
    ASSERT_TRUE(first) << why << ": run this test under xvfb-run";
    Display* const opened = fl_display;
    first.reset();
    std::unique_ptr<Backend> second = OpenFltkBackend(why);
    ASSERT_TRUE(second) << why;
    EXPECT_EQ(fl_display, opened);
}

// An error the X server reports for one of the toolkit's requests (here a
// window that went before it was mapped) is said on stderr and the program
// goes on: it never ends a wizard in the middle of an update.
TEST(FltkDisplay, AnXErrorIsSaidAndTheProgramGoesOn) {
    ASSERT_TRUE(FltkOpenDisplay()) << "run this test under xvfb-run";
    const Window gone = XCreateSimpleWindow(fl_display, DefaultRootWindow(fl_display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(fl_display, gone);
    testing::internal::CaptureStderr();
    XMapWindow(fl_display, gone);
    XSync(fl_display, False);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("X error ignored: BadWindow"), std::string::npos) << said;
}

TEST(FolderChooserPath, TypedPathsNameTheirFolder) {
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    setenv("HOME", "/home/user", 1);
    const struct {
        const char* typed;
        const char* shown;
        const char* folder;
    } cases[] = {
        {"/data/firmware", "/tmp", "/data/firmware"},
        {"/data/firmware//", "/tmp", "/data/firmware"},
        {"/", "/tmp", "/"},
        {"firmware", "/data", "/data/firmware"},
        {"firmware/", "/", "/firmware"},
        {"../firmware/.", "/data/old", "/data/firmware"},
        {"~", "/tmp", "/home/user"},
        {"~/firmware", "/tmp", "/home/user/firmware"},
        {"a~/b", "/tmp", "/tmp/a~/b"},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedFolder(c.typed, c.shown), c.folder) << c.typed << " in " << c.shown;
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// A focused list shows where the arrows act: a row cursor on the first row
// while none is chosen. The keys act from it as in a desktop list view: Down
// moves it to the second row, Up stays on the first, Space takes the first,
// each choosing the row as a click does. The arrows keep the focus in the
// list, an empty one too.
TEST_F(UiKeys, AFocusedListShowsItsRowCursorAndTheKeysActFromIt) {
    // The first row, less the list's sides and the top, where the focus
    // frame of the whole list lies.
    const PixelRect list = page.ItemRect(kList);
    const PixelRect firstRow{list.x + 8, list.y + kFltkListHeaderHeight + 5, list.w - 16, kFltkListFontSize + 10};
    FocusOn(kEdit);
    const std::vector<unsigned long> without = Pixels(firstRow);
    FocusOn(kList);
    const std::vector<unsigned long> with = Pixels(firstRow);
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(with != without) << "no row cursor on the first row";

    // Down on the last row keeps it and clicks nothing.
    const struct {
        KeySym key;
        int from;            // the row chosen before (-1: none)
        const char* chosen;  // the click the key makes (nullptr: none)
        int selected;        // the row chosen after
    } cases[] = {
        {XK_Down, -1, "row 1", 1}, {XK_Up, -1, "row 0", 0}, {XK_space, -1, "row 0", 0}, {XK_Down, 2, nullptr, 2}};
    nlui::Control& rows = page.Item(kList);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " from row " + std::to_string(c.from));
        for (int i = 0; i < rows.GetItemCount(); ++i) rows.SetItemState(i, i == c.from, i == c.from);
        FocusOn(kList);
        page.notices.clear();
        Key(c.key);
        if (c.chosen) {
            ASSERT_TRUE(Pump([&] { return !page.notices.empty(); }));
            EXPECT_EQ(page.notices, std::vector<std::string>{c.chosen});
        } else {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
            Pump([&] { return std::chrono::steady_clock::now() >= end; });
            EXPECT_TRUE(page.notices.empty()) << testing::PrintToString(page.notices);
        }
        EXPECT_EQ(rows.GetFirstSelected(), c.selected);
    }

    rows.DeleteAllItems();
    for (KeySym key : {XK_Down, XK_Up, XK_Left, XK_Right}) {
        SCOPED_TRACE(key);
        FocusOn(kList);
        Key(key);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
        Pump([&] { return std::chrono::steady_clock::now() >= end; });
        EXPECT_EQ(frame.GetFocus(), &page.Item(kList)) << "the arrow took the focus out of the empty list";
    }
}

// Up and Down change the choice of a drop-down list as a pick from it does,
// and keep the focus on it; at either end they change nothing.
TEST_F(UiKeys, ArrowsChangeTheChoiceOfADropDownList) {
    FocusOn(kCombo);
    for (KeySym key : {XK_Down, XK_Down, XK_Down, XK_Up}) {
        Key(key);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
        Pump([&] { return std::chrono::steady_clock::now() >= end; });
        EXPECT_EQ(frame.GetFocus(), &page.Item(kCombo)) << "the arrow took the focus away";
    }
    EXPECT_EQ(page.notices, (std::vector<std::string>{"item 1", "item 2", "item 1"}));
    EXPECT_EQ(page.Item(kCombo).GetCurSel(), 1);
}

// A read-only field takes no Tab stop, and shows no caret even where the
// model put the focus on it.
TEST_F(UiKeys, AReadOnlyFieldTakesNoTabStopAndShowsNoCaret) {
    constexpr int kField = 40;
    Recording fields(DialogTemplate{3,
                                    "",
                                    200,
                                    150,
                                    true,
                                    {{kEdit, ControlKind::Edit, "", {5, 5, 80, 12}, kStyleNone},
                                     {kField, ControlKind::Edit, "12", {5, 22, 40, 12}, kStyleNumber | kStyleReadOnly},
                                     {kOther, ControlKind::PushButton, "Other", {5, 40, 50, 14}, kStyleNone}}});
    ASSERT_TRUE(fields.Create(&frame));
    fields.SetWindowPos({0, 0, 300, 240});
    page.ShowWindow(false);
    fields.ShowWindow(true);
    ASSERT_TRUE(UserFocus(fields, kEdit));
    ASSERT_TRUE(Pump([&] { return frame.GetFocus() == &fields.Item(kEdit); }));
    const std::vector<unsigned long> unfocused = Pixels(fields.ItemRect(kField));
    Key(XK_Tab);
    EXPECT_TRUE(Pump([&] { return frame.GetFocus() != &fields.Item(kEdit); }));
    EXPECT_EQ(frame.GetFocus(), &fields.Item(kOther)) << "Tab stopped at the read-only field";

    fields.GotoDlgCtrl(kField);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
    Pump([&] { return std::chrono::steady_clock::now() >= end; });
    EXPECT_TRUE(Pixels(fields.ItemRect(kField)) == unfocused) << "the read-only field shows a caret";
    fields.DestroyWindow();
}

// While a window of another program has the keyboard, the window does not
// take it when the model's focus moves (as the pages move it during a run);
// when the user turns to the window, the control of the model's focus takes
// the keys. A question that opens meanwhile leaves the keyboard where it is
// and asks for attention (its last user input at time 0, so that a window
// manager gives it no keyboard); once the user turns to it, it asks no more
// and Return presses its first button. The folder chooser opened meanwhile
// leaves the keyboard where it is too, and gives its field the keys when
// the user turns to it.
TEST_F(UiKeys, TheKeyboardIsTakenOnlyByTheUser) {
    wizard_window::UserWindow other(display, "Another program", 0, 0, 120, 80);
    ASSERT_TRUE(other.TakeKeyboard()) << "the other window did not get the keyboard";
    page.GotoDlgCtrl(kList);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
    Pump([&] { return std::chrono::steady_clock::now() >= end; });
    EXPECT_EQ(wizard_window::ActiveWindow(display), other.Id()) << "the window took the keyboard";
    page.notices.clear();
    Key(XK_Down);  // the user's click into the window, then the key
    EXPECT_TRUE(Pump([&] { return !page.notices.empty(); }));
    EXPECT_EQ(page.notices, std::vector<std::string>{"row 1"}) << "the key did not reach the list";

    IgnoringXErrors ignoring(display);
    ASSERT_TRUE(other.TakeKeyboard()) << "the other window did not get the keyboard back";
    std::atomic<bool> done{false};
    std::thread asked([&] {
        if (const Window box = AppearedAndSettled(kBoxCaption)) {
            EXPECT_EQ(wizard_window::ActiveWindow(display), other.Id()) << "the question took the keyboard";
            EXPECT_TRUE(wizard_window::AsksForAttention(display, box));
            EXPECT_EQ(wizard_window::Property(display, box, "_NET_WM_USER_TIME", XA_CARDINAL),
                      std::vector<unsigned long>{0});
            wizard_window::TurnTo(display, box);
            EXPECT_TRUE(WaitFor([&] { return !wizard_window::AsksForAttention(display, box); }))
                << "the question still asks for attention once the user turned to it";
            KeyTo(box, XK_Return);
            if (!WaitFor([&] { return Shown(display, kBoxCaption) == 0; })) {
                ADD_FAILURE() << "Return did not answer the question";
                KeyTo(box, XK_n, Mod1Mask);
            }
        }
        done = true;
    });
    EXPECT_EQ(ui->MessageBox("Go on?", kBoxCaption, nlos::BoxButtons::YesNo, BoxIcon::Question), nlos::BoxAnswer::Yes);
    Pump([&] { return done.load(); });
    asked.join();

    ASSERT_TRUE(other.TakeKeyboard()) << "the other window did not get the keyboard back";
    done = false;
    char pattern[] = "/tmp/ui_keys_XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string inner = folder + "/inner";
    ASSERT_EQ(mkdir(inner.c_str(), 0700), 0);
    const std::string title = "Choose a folder while another program has the keyboard";
    std::thread user([&] {
        if (const Window chooser = AppearedAndSettled(title)) {
            EXPECT_EQ(wizard_window::ActiveWindow(display), other.Id()) << "the chooser took the keyboard";
            for (char c : std::string("inner")) KeyTo(chooser, static_cast<KeySym>(c));
            KeyTo(chooser, XK_Return);
            if (!WaitFor([&] { return Shown(display, title) == 0; })) {
                ADD_FAILURE() << "the chooser still stands";
                // A box that says what is wrong with the path, then the
                // chooser.
                if (const Window box = Shown(display, kBoxCaption)) KeyTo(box, XK_Return);
                KeyTo(chooser, XK_Escape);
            }
        }
        done = true;
    });
    std::string chosen;
    EXPECT_TRUE(ui->BrowseForFolder(title, folder, chosen));
    Pump([&] { return done.load(); });
    user.join();
    while (!chosen.empty() && chosen.back() == '/') chosen.pop_back();
    EXPECT_EQ(chosen, inner) << "the keys did not reach the chooser's field";
    rmdir(inner.c_str());
    rmdir(folder.c_str());
}

// A disabled button that held the focus makes the toolkit pass the focus to
// some other widget of the window on its own: no choice of the user's, so
// the focus stays where the model puts it.
TEST_F(UiKeys, TheFocusStaysWhereTheModelPutsItWhenTheFocusedButtonIsDisabled) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    ASSERT_TRUE(UserFocus(frame, kNext));
    ASSERT_TRUE(Pump([&] { return frame.GetFocus() == &frame.Item(kNext); }));
    frame.Item(kNext).EnableWindow(false);
    page.GotoDlgCtrl(kList);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
    Pump([&] { return std::chrono::steady_clock::now() >= end; });
    EXPECT_EQ(frame.GetFocus(), &page.Item(kList)) << (frame.GetFocus() ? frame.GetFocus()->Id() : 0);
}

// A value longer than a column that is not the last is cut to its own
// column and ends with "..." there; the columns after it keep their texts.
// The list shows the long value exactly as it shows the cut text itself.
TEST_F(UiKeys, ALongCellOfAMiddleColumnEndsWithAnEllipsisInItsColumn) {
    constexpr int kVersionWidth = 60;
    const std::string value = "02.10.07-beta-release-candidate";
    const std::string cut = FltkCellText(value, kVersionWidth);
    ASSERT_LT(cut.size(), value.size());
    ASSERT_EQ(cut.substr(cut.size() - 3), "...");
    nlui::Control& list = page.Item(kList);
    const PixelRect r = page.ItemRect(kList);
    const auto shows = [&](const std::string& version) {
        list.SetItemText(0, 1, version);
        const std::vector<unsigned long> before = Pixels(r);
        return Pump([&] { return Pixels(r) != before; });
    };
    FocusOn(kEdit);
    list.SetColumnWidth(0, 80);
    list.InsertColumn(1, "Version", kVersionWidth);
    list.InsertColumn(2, "Size", 40);
    list.SetItemText(0, 2, "12");
    ASSERT_TRUE(shows(cut));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
    Pump([&] { return std::chrono::steady_clock::now() >= end; });
    const std::vector<unsigned long> cutShown = Pixels(r);
    ASSERT_TRUE(shows(""));
    list.SetItemText(0, 1, value);
    EXPECT_TRUE(Pump([&] { return Pixels(r) == cutShown; })) << "the long value is not shown as \"" << cut << "\"";
}

// Return presses the push button that holds the focus, the default button
// only while the focus is elsewhere; in a box of Yes and No too.
TEST_F(UiKeys, ReturnPressesTheFocusedButton) {
    ASSERT_TRUE(UserFocus(frame, kOther));
    ASSERT_TRUE(Pump([&] { return frame.GetFocus() == &frame.Item(kOther); }));
    Key(XK_Return);
    EXPECT_TRUE(Pump([&] { return !frame.notices.empty(); }));
    EXPECT_EQ(frame.notices, std::vector<std::string>{"click " + std::to_string(kOther)});
    EXPECT_TRUE(page.notices.empty());

    IgnoringXErrors ignoring(display);
    std::atomic<bool> done{false};
    std::thread user([&] {
        Window box = 0;
        if (WaitFor([&] { return (box = Shown(display, kBoxCaption)) != 0; })) {
            KeyTo(box, XK_Tab);  // from Yes to No
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
            KeyTo(box, XK_Return);
            if (!WaitFor([&] { return Shown(display, kBoxCaption) == 0; })) {
                ADD_FAILURE() << "Return did not answer the box";
                KeyTo(box, XK_Escape);
            }
        } else {
            ADD_FAILURE() << "the box did not appear";
        }
        done = true;
    });
    const nlos::BoxAnswer answer = ui->MessageBox("Go on?", kBoxCaption, nlos::BoxButtons::YesNo, BoxIcon::Question);
    // The renderer goes on while the user's side looks at the screen.
    Pump([&] { return done.load(); });
    user.join();
    EXPECT_EQ(answer, nlos::BoxAnswer::No);
}

// Alt with the letter that a '&' marks in a label presses that button,
// check box or radio, also from an edit; the letter alone presses nothing
// (in an edit it is text).
TEST_F(UiKeys, OnlyAltWithTheMarkedLetterPressesAButton) {
    const struct {
        const char* name;
        int focus;
        KeySym key;
        unsigned state;
        std::vector<std::string> clicks;  // of the page, then of the frame
    } cases[] = {
        {"n", kList, XK_n, 0, {}},
        {"Alt+N", kList, XK_n, Mod1Mask, {"click " + std::to_string(kNext)}},
        {"d", kList, XK_d, 0, {}},
        {"Alt+D", kList, XK_d, Mod1Mask, {"click " + std::to_string(kDetect)}},
        {"o", kList, XK_o, 0, {}},
        {"Alt+O", kList, XK_o, Mod1Mask, {"click " + std::to_string(kRadio1)}},
        {"t", kList, XK_t, 0, {}},
        {"Alt+T", kList, XK_t, Mod1Mask, {"click " + std::to_string(kTick)}},
        {"n in the edit", kEdit, XK_n, 0, {}},
        {"Alt+N in the edit", kEdit, XK_n, Mod1Mask, {"click " + std::to_string(kNext)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FocusOn(c.focus);
        page.notices.clear();
        frame.notices.clear();
        KeyTo(window, c.key, c.state);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
        Pump([&] { return std::chrono::steady_clock::now() >= end; });
        std::vector<std::string> clicks = page.notices;
        clicks.insert(clicks.end(), frame.notices.begin(), frame.notices.end());
        EXPECT_EQ(clicks, c.clicks);
    }
    EXPECT_EQ(page.Item(kEdit).GetWindowText(), "n") << "the letter alone is text in the edit, with Alt none";
}

// A box is answered by its own buttons: a click, Return or Space on the
// focused one, Alt and its letter. Escape and the close box answer a box of
// OK alone with OK, the folder chooser (OK and Cancel) with Cancel, and
// leave a question of Yes and No standing: an Escape meant for another
// window never answers it.
TEST_F(UiKeys, ABoxIsAnsweredOnlyByItsButtons) {
    IgnoringXErrors ignoring(display);
    enum class Act { Escape, Close, Return, Space, TabReturn, TabSpace, AltY, AltN, Y, N, O };
    const auto act = [&](Window to, Act a) {
        switch (a) {
        case Act::Escape: KeyTo(to, XK_Escape); break;
        case Act::Close: wizard_window::SendCloseRequest(display, to); break;
        case Act::Return: KeyTo(to, XK_Return); break;
        case Act::Space: KeyTo(to, XK_space); break;
        case Act::TabReturn:
        case Act::TabSpace:
            KeyTo(to, XK_Tab);
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
            KeyTo(to, a == Act::TabReturn ? XK_Return : XK_space);
            break;
        case Act::AltY: KeyTo(to, XK_y, Mod1Mask); break;
        case Act::AltN: KeyTo(to, XK_n, Mod1Mask); break;
        case Act::Y: KeyTo(to, XK_y); break;
        case Act::N: KeyTo(to, XK_n); break;
        case Act::O: KeyTo(to, XK_o); break;
        }
    };
    using nlos::BoxAnswer;
    using nlos::BoxButtons;
    const struct {
        const char* name;
        BoxButtons buttons;
        Act act;
        bool answers;
        BoxAnswer answer;  // when it answers
    } cases[] = {
        {"question, Escape", BoxButtons::YesNo, Act::Escape, false, BoxAnswer::No},
        {"question, close box", BoxButtons::YesNo, Act::Close, false, BoxAnswer::No},
        {"question, Return on Yes", BoxButtons::YesNo, Act::Return, true, BoxAnswer::Yes},
        {"question, Space on Yes", BoxButtons::YesNo, Act::Space, true, BoxAnswer::Yes},
        {"question, Return on No", BoxButtons::YesNo, Act::TabReturn, true, BoxAnswer::No},
        {"question, Space on No", BoxButtons::YesNo, Act::TabSpace, true, BoxAnswer::No},
        {"question, Alt+Y", BoxButtons::YesNo, Act::AltY, true, BoxAnswer::Yes},
        {"question, Alt+N", BoxButtons::YesNo, Act::AltN, true, BoxAnswer::No},
        {"question, y alone", BoxButtons::YesNo, Act::Y, false, BoxAnswer::No},
        {"question, n alone", BoxButtons::YesNo, Act::N, false, BoxAnswer::No},
        {"OK, Escape", BoxButtons::Ok, Act::Escape, true, BoxAnswer::Ok},
        {"OK, close box", BoxButtons::Ok, Act::Close, true, BoxAnswer::Ok},
        {"OK, Return", BoxButtons::Ok, Act::Return, true, BoxAnswer::Ok},
        {"OK, Space", BoxButtons::Ok, Act::Space, true, BoxAnswer::Ok},
        {"OK, o alone", BoxButtons::Ok, Act::O, false, BoxAnswer::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> done{false};
        std::thread user([&] {
            Window box = 0;
            if (!WaitFor([&] { return (box = Shown(display, kBoxCaption)) != 0; })) {
                ADD_FAILURE() << "the box did not appear";
                done = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
            act(box, c.act);
            if (c.answers) {
                EXPECT_TRUE(WaitFor([&] { return Shown(display, kBoxCaption) == 0; })) << "the box was not answered";
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
                EXPECT_NE(Shown(display, kBoxCaption), 0u) << "the key answered the box";
                act(box, Act::TabReturn);  // then No (or OK) answers it
            }
            if (!WaitFor([&] { return Shown(display, kBoxCaption) == 0; })) {
                ADD_FAILURE() << "the box still stands";
                act(box, Act::AltN);
            }
            done = true;
        });
        const BoxAnswer answer = ui->MessageBox("Go on?", kBoxCaption, c.buttons, BoxIcon::Question);
        Pump([&] { return done.load(); });
        user.join();
        EXPECT_EQ(answer, c.answer);
    }

    // The folder chooser: Escape and the close box are its Cancel.
    char pattern[] = "/tmp/ui_keys_XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string title = "Choose a folder for the key test";
    for (Act a : {Act::Escape, Act::Close}) {
        SCOPED_TRACE(a == Act::Escape ? "chooser, Escape" : "chooser, close box");
        std::atomic<bool> done{false};
        std::thread user([&] {
            const Window chooser = AppearedAndSettled(title);
            if (chooser) {
                act(chooser, a);
                if (!WaitFor([&] { return Shown(display, title) == 0; })) {
                    ADD_FAILURE() << "the chooser still stands";
                    KeyTo(chooser, XK_Escape);
                }
            }
            done = true;
        });
        std::string chosen;
        EXPECT_FALSE(ui->BrowseForFolder(title, folder, chosen));
        // The window goes from the screen once the renderer has told the server.
        Pump([&] { return done.load(); });
        user.join();
        EXPECT_EQ(chosen, "");
    }
    rmdir(folder.c_str());
}

// The dark outline is on the button Return presses: the page's default
// button while an empty list has the focus, a focused button, and none
// while the default button is disabled and Return presses nothing.
TEST_F(UiKeys, TheOutlineShowsTheButtonReturnPresses) {
    page.Item(kList).DeleteAllItems();
    // A button's top left corner is drawn only with the outline: the
    // button's own box is rounded there.
    const auto outlined = [&](Dialog& owner, int id) {
        const PixelRect r = owner.ItemRect(id);
        return Pixels({r.x, r.y, 1, 1}) != Pixels({r.x - 2, r.y - 2, 1, 1});
    };
    const struct {
        Dialog* owner;
        int focus;
        bool defaultEnabled;
        int pressed;  // 0: none
    } cases[] = {
        {&page, kList, true, kDetect},
        {&frame, kOther, true, kOther},
        {&page, kText, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        page.Item(kDetect).EnableWindow(c.defaultEnabled);
        ASSERT_TRUE(UserFocus(*c.owner, c.focus));
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
        Pump([&] { return std::chrono::steady_clock::now() >= end; });
        EXPECT_EQ(outlined(page, kDetect), c.pressed == kDetect);
        EXPECT_EQ(outlined(frame, kOther), c.pressed == kOther);
        EXPECT_FALSE(outlined(frame, kNext));

        page.notices.clear();
        frame.notices.clear();
        Key(XK_Return);
        const auto keyEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
        Pump([&] { return std::chrono::steady_clock::now() >= keyEnd; });
        std::vector<std::string> clicks = page.notices;
        clicks.insert(clicks.end(), frame.notices.begin(), frame.notices.end());
        EXPECT_EQ(clicks, c.pressed ? std::vector<std::string>{"click " + std::to_string(c.pressed)}
                                    : std::vector<std::string>{});
    }
}

// A box that stands while a state holds (an update runs) goes by itself when
// it ends. Meanwhile the windows in which the run asks the user to wait or to
// press a button stand over it, the one shown before the box and the one
// shown while it stands; afterwards they belong to the frame again.
TEST_F(UiKeys, ABoxThatStandsWhileARunsGoesAtItsEndUnderTheRunsWindows) {
    IgnoringXErrors ignoring(display);
    UiUserDialogs dialogs(*ui);
    std::unique_ptr<nlos::InfoWindow> before = dialogs.ShowInfo("Info Message", "Please press the button.");
    ASSERT_TRUE(Pump([&] { return Shown(display, "Info Message") != 0; })) << "the information window did not appear";
    std::atomic<bool> running{true}, done{false};
    std::unique_ptr<nlos::InfoWindow> during;
    std::thread user([&] {
        Window box = 0;
        const Window first = Shown(display, "Info Message");
        if (WaitFor([&] { return (box = Shown(display, kBoxCaption)) != 0; })) {
            during = dialogs.ShowInfo("Please wait...", "The module flashes itself.");
            Window second = 0;
            EXPECT_TRUE(WaitFor([&] { return (second = Shown(display, "Please wait...")) != 0; }));
            for (const Window shown : {first, second})
                EXPECT_TRUE(WaitFor([&] { return wizard_window::OnScreenAbove(display, shown, box); }))
                    << (shown == first ? "the window shown before the box" : "the window shown while it stands")
                    << " stands below it";
            EXPECT_NE(Shown(display, kBoxCaption), 0u);
        } else {
            ADD_FAILURE() << "the box did not appear";
        }
        running = false;
        if (!WaitFor([&] { return Shown(display, kBoxCaption) == 0; })) {
            ADD_FAILURE() << "the box outlived the run";
            KeyTo(box, XK_Escape);
        }
        done = true;
    });
    const nlos::BoxAnswer answer = ui->MessageBox("Running.", kBoxCaption, nlos::BoxButtons::Ok, BoxIcon::Information,
                                                  [&] { return running.load(); });
    Pump([&] { return done.load(); });
    user.join();
    EXPECT_EQ(answer, nlos::BoxAnswer::Ok);
    for (const char* caption : {"Info Message", "Please wait..."}) {
        Window shown = 0;
        ASSERT_TRUE(Pump([&] { return (shown = Shown(display, caption)) != 0; })) << caption;
        ExpectOwnedBy(display, shown, window, caption);
    }
}

// A run's waiting window stands above a box whichever came first: an
// ordinary box shown while the window stands leaves it above (the box is
// then no modal window to the window manager), as does the box that stands
// while a run does for a window shown after it. The box is then answered, or
// the run ends.
TEST_F(UiKeys, ARunsWaitingWindowStandsAboveABoxWhicheverCameFirst) {
    IgnoringXErrors ignoring(display);
    UiUserDialogs dialogs(*ui);
    const struct {
        const char* what;
        bool windowFirst;  // else the box stands while a run does, and the window comes after it
    } cases[] = {{"an ordinary box shown over the window", true},
                 {"a window shown while the running box stands", false}};
    for (const auto& c : cases) {
        std::unique_ptr<nlos::InfoWindow> waiting;
        if (c.windowFirst) {
            waiting = dialogs.ShowInfo("Please wait...", "The module flashes itself.");
            ASSERT_TRUE(Pump([&] { return Shown(display, "Please wait...") != 0; })) << c.what;
        }
        std::atomic<bool> running{true}, done{false};
        std::thread user([&] {
            Window box = 0, shown = 0;
            if (WaitFor([&] { return (box = Shown(display, kBoxCaption)) != 0; })) {
                if (!c.windowFirst) waiting = dialogs.ShowInfo("Please wait...", "The module flashes itself.");
                EXPECT_TRUE(WaitFor([&] { return (shown = Shown(display, "Please wait...")) != 0; })) << c.what;
                EXPECT_TRUE(WaitFor([&] { return wizard_window::OnScreenAbove(display, shown, box); }))
                    << c.what << ": the window stands below the box";
            } else {
                ADD_FAILURE() << c.what << ": the box did not appear";
            }
            c.windowFirst ? KeyTo(box, XK_Return) : void(running = false);
            if (!WaitFor([&] { return Shown(display, kBoxCaption) == 0; })) {
                ADD_FAILURE() << c.what << ": the box did not go";
                KeyTo(box, XK_Escape);
            }
            done = true;
        });
        std::function<bool()> standsWhile;
        if (!c.windowFirst) standsWhile = [&] { return running.load(); };
        ui->MessageBox("Box.", kBoxCaption, nlos::BoxButtons::Ok, BoxIcon::Information, standsWhile);
        Pump([&] { return done.load(); });
        user.join();
        waiting.reset();
        ASSERT_TRUE(Pump([&] { return Shown(display, "Please wait...") == 0; })) << c.what;
    }
}

// A run's notice that comes while the window the run opened over the
// standing box is being brought onto the screen is served while the box
// stands. The test's connection holds the X server meanwhile, as a slow
// server or window manager would keep the window from being drawn. The
// thread that holds the server never waits for the UI thread, which may
// itself wait for the server: the window is opened from a thread of its
// own, and the server is let go after a fixed time whatever happened.
TEST_F(UiKeys, ANoticeThatComesWhileARunsWindowOpensOverTheBoxIsServed) {
    IgnoringXErrors ignoring(display);
    UiUserDialogs dialogs(*ui);
    std::atomic<bool> running{true}, opened{false}, served{false};
    std::unique_ptr<nlos::InfoWindow> waiting;
    std::thread opener, notice;
    std::thread run([&] {
        if (!WaitFor([&] { return Shown(display, kBoxCaption) != 0; })) {
            ADD_FAILURE() << "the box did not appear";
            running = false;
            return;
        }
        XGrabServer(display);
        XSync(display, False);
        opener = std::thread([&] {
            waiting = dialogs.ShowInfo("Please wait...", "The module flashes itself.");
            opened = true;
        });
        // The window layer now waits for the new window to be drawn.
        std::this_thread::sleep_for(std::chrono::milliseconds(kServerHeldMs));
        notice = std::thread([&] {
            ui->Send(frame.GetSafeHwnd(), kNotice, 0, 0);
            served = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(kServerHeldMs));
        XUngrabServer(display);
        XSync(display, False);
        EXPECT_TRUE(WaitFor([&] { return served.load(); })) << "the notice waited until the box went";
        EXPECT_TRUE(WaitFor([&] { return opened.load(); })) << "the window did not open";
        running = false;
    });
    ui->MessageBox("Running.", kBoxCaption, nlos::BoxButtons::Ok, BoxIcon::Information, [&] { return running.load(); });
    // What is still on its way to the UI thread is served here; the threads
    // are joined only once it has been.
    Pump([&] { return served.load() && opened.load(); });
    run.join();
    if (opener.joinable()) opener.join();
    if (notice.joinable()) notice.join();
    waiting.reset();
}

}  // namespace
