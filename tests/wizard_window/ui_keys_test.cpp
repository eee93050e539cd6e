// The FLTK renderer under the keyboard, in process on an X display (CI runs
// it under a virtual X server): Return goes to the visible page's default
// button, the arrows and Space select in a report list as a click does, the
// arrows move the check of a radio group, Tab stops once per radio group and
// never at a read-only field, lists and text windows show the focus, a list
// its row cursor; and the folder chooser.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/wizard_window/x_window_find.h"

#include "platform/ui/dialog.h"
#include "platform/ui/fltk/fltk_backend.h"
#include "platform/ui/fltk/fltk_text_fit.h"
#include "platform/ui/ui_context.h"
#include "platform/ui/user_input.h"

// Xlib last: its macros (None, Bool, ...) clash with the test framework's
// names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace nlui;

// Bounds of the waits for the renderer (real time).
constexpr int kWaitMs = 5000;
constexpr std::uint64_t kSliceMs = 20;
// Time the window is given to follow a change of the model's focus.
constexpr int kSettleMs = 300;

enum Ids { kEdit = 10, kRadio1, kRadio2, kRadio3, kList, kText, kDetect, kNext, kOther };

// A page with an edit, a radio group, a list and its own default button.
DialogTemplate PageTemplate() {
    DialogTemplate t{2, "", 200, 150, true, {}};
    t.controls = {
        {kEdit, ControlKind::Edit, "", {5, 5, 80, 12}, kStyleNone},
        {kRadio1, ControlKind::Radio, "One", {5, 22, 50, 10}, kStyleGroup},
        {kRadio2, ControlKind::Radio, "Two", {5, 34, 50, 10}, kStyleNone},
        {kRadio3, ControlKind::Radio, "Three", {5, 46, 50, 10}, kStyleNone},
        {kList, ControlKind::ListView, "", {5, 60, 150, 60}, kStyleNone},
        {kText, ControlKind::RichEdit, "", {5, 122, 150, 20}, kStyleMultiline | kStyleReadOnly},
        {kDetect, ControlKind::PushButton, "Detect", {100, 5, 50, 14}, kStyleDefault},
    };
    return t;
}

// The frame: the page's place, its own default button and another.
DialogTemplate FrameTemplate() {
    DialogTemplate t{1, "Keys of the window layer", 220, 180, false, {}};
    t.controls = {
        {kOther, ControlKind::PushButton, "Other", {5, 160, 50, 14}, kStyleNone},
        {kNext, ControlKind::PushButton, "Next", {160, 160, 50, 14}, kStyleDefault},
    };
    return t;
}

class Recording : public Dialog {
public:
    explicit Recording(DialogTemplate t) : Dialog(std::move(t)) {
        for (int id : {int(kRadio1), int(kRadio2), int(kRadio3), int(kDetect), int(kNext), int(kOther)})
            OnCommand(id, BN_CLICKED, [this, id] { notices.push_back("click " + std::to_string(id)); });
        OnNotify(kList, NM_CLICK,
                 [this] { notices.push_back("row " + std::to_string(Item(kList).GetFirstSelected())); });
    }
    std::vector<std::string> notices;
};

using wizard_window::FindByName;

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
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(Pump([&] {
            return (window = FindByName(display, DefaultRootWindow(display), frame.GetWindowText()));
        })) << "the window did not appear";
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
    std::vector<unsigned long> Pixels(const PixelRect& r) {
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
    void Key(KeySym key) { KeyTo(window, key); }
    void KeyTo(Window to, KeySym key) {
        XSetInputFocus(display, to, RevertToParent, CurrentTime);
        for (int type : {KeyPress, KeyRelease}) {
            XKeyEvent event{};
            event.type = type;
            event.display = display;
            event.window = to;
            event.root = DefaultRootWindow(display);
            event.time = CurrentTime;
            event.same_screen = True;
            event.keycode = XKeysymToKeycode(display, key);
            XSendEvent(display, to, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                       reinterpret_cast<XEvent*>(&event));
        }
        XFlush(display);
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
        Window chooser = 0;
        for (int waited = 0; waited < kWaitMs && !chooser; waited += kSettleMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
            chooser = FindByName(display, DefaultRootWindow(display), title);
        }
        if (!chooser) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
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

// A focused list shows where the arrows act: a row cursor on the first row
// while none is chosen, and the first arrow takes that row.
TEST_F(UiKeys, AFocusedListShowsItsRowCursorAndTheFirstArrowTakesTheFirstRow) {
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

    Key(XK_Down);
    ASSERT_TRUE(Pump([&] { return page.notices.size() == 1; }));
    Key(XK_Down);
    ASSERT_TRUE(Pump([&] { return page.notices.size() == 2; }));
    EXPECT_EQ(page.notices, (std::vector<std::string>{"row 0", "row 1"}));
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

}  // namespace
