// The real program in wizard mode on an X display (CI runs this under a
// virtual X server): the frame opens with its caption, a key press goes
// through the welcome page to the next one, Escape ends the wizard with exit
// code 0; a whole update against vexa_reader_sim over TCP, driven by clicks
// through all five pages and the option dialogs; a run that fails (and one
// whose logs were replaced during it), a reader that demands a login, and a
// firmware file with a damaged image; the windows an update shows while it
// waits (a handheld's button, a WLAN module's update) stand over the update
// page, with a window manager too; the close box during a run started by
// Return (its box goes at the run's end), during a handheld's wait for its
// button (the button window stands above the box), and before a WLAN
// module's wait window or an H40's button window opens (the window stands
// above the box, the run ends without a key and the box goes by itself); a
// run's question is answered only by its buttons, and neither the run nor
// its question takes the keyboard from a window the user types into.
// Screenshots of the pages, dialogs and boxes are saved as test artifacts in
// NLDM_WIZARD_ARTIFACTS_DIR.
//
// Every step waits for what the window shows (the page, an enabled button,
// a dialog's window) up to a deadline, never for a fixed time.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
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
#include "tests/wizard_window/x_keyboard.h"
#include "tests/wizard_window/x_window_find.h"

// Xlib last: its macros (None, Bool, ...) clash with the test framework's
// names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "png_file.h"
#include "tests/e2e/e2e_support.h"
#include "tests/wizard_window/x_window_stacking.h"

namespace {

constexpr const char* kCaption = "NOLT Firmware Update Wizard  -  Version 8.10.0";
constexpr const char* kBoxCaption = "NOLT Firmware Update Tool";
// Bounds of the waits for the program (real time).
constexpr int kWaitMs = 15000;
constexpr int kPollMs = 50;
// The quicker look for a window that stands only briefly.
constexpr int kQuickPollMs = 5;
// How long one click is given to show its window before it is repeated.
constexpr int kStepWaitMs = 2000;
// The longest the file page takes to keep the folder the chooser gave it.
constexpr int kFolderTakenMs = 3000;
// The longest an update of the demo file takes.
constexpr int kUpdateWaitMs = 60000;
// A colour of the wizard's pictures (the chip's label), and how many pixels
// of it only the welcome page's large picture has.
constexpr unsigned char kChipLabel[3] = {236, 168, 58};
constexpr std::size_t kWelcomeChipPixels = 1000;
// Pixels darker than this in every channel are text of an enabled control.
constexpr int kDarkText = 40;
// Pixels of the screen saved around the frame on each side: its window
// manager's title bar and border.
constexpr int kScreenMargin = 40;
// Where a report list's first row starts below the list's top, and the
// height of a row (pixels).
constexpr int kListRowTop = 20;
constexpr int kListRowHeight = 18;
// Base64 padding that makes a firmware file's image longer than its length
// and checksum say.
constexpr std::size_t kDamagedImagePadding = 1024;
// A message box's buttons (pixels): their size, the gap between Yes and No,
// and the margin below them.
constexpr int kBoxButtonWidth = 80;
constexpr int kBoxButtonHeight = 26;
constexpr int kBoxButtonGap = 10;
constexpr int kBoxMargin = 14;
// The window the user types into beside the wizard (pixels), and the pause
// between two of the user's keys there.
constexpr int kTerminalWidth = 180;
constexpr int kTerminalHeight = 160;
constexpr int kTypingPauseMs = 500;
// How much longer opening the damaged file takes (a slow disk, see
// slow_disk.cpp): its wait box stands at least that long, however fast the
// machine reads.
constexpr int kSlowOpenMs = 700;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::size_t Count(const unsigned char (&c)[3]) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (rgb[i] == c[0] && rgb[i + 1] == c[1] && rgb[i + 2] == c[2]) ++n;
        return n;
    }
    bool HasWelcomePicture() const { return Count(kChipLabel) >= kWelcomeChipPixels; }
    const std::uint8_t* At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    }
    bool White(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return p && p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
    }
    // Some pixel within the rectangle is dark text.
    bool DarkIn(int x0, int y0, int x1, int y1) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const std::uint8_t* p = At(x, y); p && p[0] < kDarkText && p[1] < kDarkText && p[2] < kDarkText)
                    return true;
        return false;
    }
};

// A window that went while the test spoke to it (the wizard closing at
// Escape) is no failure of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

using wizard_window::FindByName;
using wizard_window::SendCloseRequest;
using wizard_window::SendKey;

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

Image Capture(Display* display, Window window) {
    Image image;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return image;
    XImage* x = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!x) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    for (int y = 0; y < image.height; ++y) {
        for (int xx = 0; xx < image.width; ++xx) {
            const unsigned long pixel = XGetPixel(x, xx, y);
            image.rgb.push_back(static_cast<std::uint8_t>((pixel & x->red_mask) >> 16));
            image.rgb.push_back(static_cast<std::uint8_t>((pixel & x->green_mask) >> 8));
            image.rgb.push_back(static_cast<std::uint8_t>(pixel & x->blue_mask));
        }
    }
    XDestroyImage(x);
    return image;
}

// Types text into the window as a user does, key by key (a capital or a
// sign on a shifted key with Shift held), with the pause between two keys.
void TypeText(Display* display, Window window, const std::string& text, int pauseMs) {
    for (char c : text) {
        const KeySym key = static_cast<KeySym>(static_cast<unsigned char>(c));
        const bool shift = XkbKeycodeToKeysym(display, XKeysymToKeycode(display, key), 0, 0) != key;
        SendKey(display, window, key, shift ? ShiftMask : 0);
        if (pauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
}

// A left click at (x, y) of the window. It carries its place on the screen
// too: clicks in one place make a double click, a click elsewhere starts
// anew.
void Click(Display* display, Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    for (int type : {ButtonPress, ButtonRelease}) {
        XButtonEvent event{};
        event.type = type;
        event.display = display;
        event.window = window;
        event.root = DefaultRootWindow(display);
        event.time = CurrentTime;
        event.x = x;
        event.y = y;
        event.x_root = rootX;
        event.y_root = rootY;
        event.button = Button1;
        event.state = type == ButtonRelease ? Button1Mask : 0;
        event.same_screen = True;
        XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

// A click on Yes, the left of a question's two buttons (they stand in the
// middle of its bottom).
void ClickYes(Display* display, Window box) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, box, &attributes)) return;
    Click(display, box, attributes.width / 2 - kBoxButtonGap / 2 - kBoxButtonWidth / 2,
          attributes.height - kBoxMargin - kBoxButtonHeight / 2);
}

// Dialog units to the frame's pixels, as the window layer lays them out: a
// control of the frame, or a point of a page (the pages lie one pixel up and
// left of the page frame at 5, 6).
int FrameX(int dlu) { return dlu * 3 / 2; }
int FrameY(int dlu) { return dlu * 13 / 8; }
int PageX(int dlu) { return FrameX(5) - 1 + FrameX(dlu); }
int PageY(int dlu) { return FrameY(6) - 1 + FrameY(dlu); }

// Polls until pred holds or the wait (ms) is over.
template <class Pred>
bool WaitFor(Pred pred, int limitMs = kWaitMs, int pollMs = kPollMs) {
    for (int waited = 0; waited < limitMs; waited += pollMs) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    return pred();
}

std::string TextOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool HasFileStartingWith(const std::string& dir, const std::string& prefix) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

// The pages as the window shows them: points of a page (in dialog units)
// that are white (an edit, list or text window) or not.
enum class Page { Detect, File, Summary, Update };
struct Probe {
    int x, y;
    bool white;
};
std::vector<Probe> ProbesOf(Page page) {
    switch (page) {
    // The list, the port group, the gap between them.
    case Page::Detect: return {{200, 150, true}, {200, 40, false}, {200, 85, false}};
    // The folder, the list, Select Path...
    case Page::File: return {{200, 25, true}, {200, 100, true}, {400, 25, false}};
    // The text window, the hint below it.
    case Page::Summary: return {{200, 170, true}, {400, 25, true}, {200, 189, false}};
    // The output window, the update group.
    case Page::Update: return {{200, 150, true}, {200, 40, false}, {200, 85, true}};
    }
    return {};
}
bool Shows(const Image& image, Page page) {
    for (const Probe& p : ProbesOf(page))
        if (image.White(PageX(p.x), PageY(p.y)) != p.white) return false;
    return true;
}

// A control's rectangle in the frame's pixels (dialog units of the frame or
// of a page), less a margin that keeps a button's outline out.
struct Area {
    int x0, y0, x1, y1;
};
Area FrameArea(int x, int y, int w, int h) {
    return {FrameX(x) + 3, FrameY(y) + 3, FrameX(x + w) - 3, FrameY(y + h) - 3};
}
const Area kNextButton = FrameArea(298, 219, 70, 14);
const Area kShowLogfileButton = FrameArea(5, 219, 66, 14);

// While it lives, a program started gets a disk that is slow to open the
// file whose name ends with name (kSlowOpenMs more; see slow_disk.cpp).
class SlowDisk {
public:
    explicit SlowDisk(const char* name) {
        setenv("LD_PRELOAD", NLDM_BIN_DIR "/libtest_slow_disk.so", 1);
        setenv("NLDM_SLOW_OPEN_NAME", name, 1);
        setenv("NLDM_SLOW_OPEN_MS", std::to_string(kSlowOpenMs).c_str(), 1);
    }
    ~SlowDisk() {
        for (const char* name : {"LD_PRELOAD", "NLDM_SLOW_OPEN_NAME", "NLDM_SLOW_OPEN_MS"}) unsetenv(name);
    }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;
};

class Program {
public:
    // The program in dir; its error output into errorFile when one is given.
    explicit Program(const std::string& dir, const std::string& errorFile = {}) {
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            if (!errorFile.empty() && !freopen(errorFile.c_str(), "w", stderr)) _exit(126);
            const std::string exe = std::string(NLDM_BIN_DIR) + "/vexa_fw_update";
            execl(exe.c_str(), exe.c_str(), "-mode", "wizard", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0 && !Exited()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
        }
    }
    bool Exited() {
        if (done_) return true;
        if (waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
        return done_;
    }
    int ExitStatus() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool done_ = false;
};

// The wizard of one test: the program in its folder, its frame, and the
// steps a user takes.
// The folder chooser's caption.
constexpr const char* kChooserCaption = "Please select a path";
constexpr const char* kLogOptionsCaption = "Additional Options for Logging";

class Wizard {
public:
    Wizard(Display* display, const std::string& dir, const std::string& errorFile = {})
        : display_(display), program_(dir, errorFile) {}

    bool Open() {
        return WaitFor([&] { return (frame_ = FindByName(display_, DefaultRootWindow(display_), kCaption)) != 0; });
    }
    Window Frame() const { return frame_; }
    Program& Process() { return program_; }
    Image Shot() { return Capture(display_, frame_); }
    // Saves the frame, or the window, under the name.
    void Save(const std::string& name, Window window = 0) {
        const Image image = Capture(display_, window ? window : frame_);
        EXPECT_FALSE(image.rgb.empty()) << name;
        EXPECT_TRUE(WritePng(std::string(NLDM_WIZARD_ARTIFACTS_DIR) + "/wizard_" + name + ".png", image.width,
                             image.height, image.rgb))
            << name;
    }

    bool WaitWelcome() {
        return WaitFor([&] { return Shot().HasWelcomePicture(); });
    }
    bool WaitPage(Page page, int limitMs = kWaitMs) {
        return WaitFor([&] { return Shows(Shot(), page); }, limitMs);
    }
    bool NextEnabled() {
        const Image image = Shot();
        return image.DarkIn(kNextButton.x0, kNextButton.y0, kNextButton.x1, kNextButton.y1);
    }
    // Show Logfile is shown (its text is drawn).
    bool ShowsLogfileButton() {
        const Image image = Shot();
        return image.DarkIn(kShowLogfileButton.x0, kShowLogfileButton.y0, kShowLogfileButton.x1, kShowLogfileButton.y1);
    }
    bool WaitNextEnabled(int limitMs = kWaitMs) {
        return WaitFor([&] { return NextEnabled(); }, limitMs);
    }
    // A top-level window of the caption, shown.
    Window WaitWindow(const std::string& caption, int limitMs = kWaitMs, int pollMs = kPollMs) {
        Window found = 0;
        WaitFor([&] { return Viewable(display_, found = FindByName(display_, DefaultRootWindow(display_), caption)); },
                limitMs, pollMs);
        return Viewable(display_, found) ? found : 0;
    }
    // Clicks until the window of the caption opens (a click while the frame
    // still ends another dialog's modal loop is lost); the window or 0.
    Window OpenByClicks(const std::string& caption, const std::function<void()>& clicks) {
        Window found = 0;
        WaitFor([&] {
            clicks();
            return (found = WaitWindow(caption, kStepWaitMs)) != 0;
        });
        return found;
    }
    // Select Path... on the file page, clicked until the folder chooser
    // opens; the chooser or 0.
    Window OpenChooser() {
        return OpenByClicks(kChooserCaption, [&] { ClickPage(340 + 37, 18 + 7); });
    }
    bool WaitGone(const std::string& caption) {
        return WaitFor([&] { return !Viewable(display_, FindByName(display_, DefaultRootWindow(display_), caption)); });
    }

    // A page's edit field at (x, y) clicked, its text selected and deleted,
    // and text typed.
    void TypeIntoField(int x, int y, const std::string& text) {
        ClickPage(x, y);
        SendKey(display_, frame_, XK_a, ControlMask);
        SendKey(display_, frame_, XK_BackSpace);
        TypeText(display_, frame_, text, 0);
    }
    // Dark text in the row of a page's list (dialog units of the list's top
    // and left) whose first row is row 0.
    bool ListRowHasText(int listX, int listY, int row) {
        const int top = PageY(listY) + kListRowTop + row * kListRowHeight;
        return Shot().DarkIn(PageX(listX + 2), top, PageX(listX + 90), top + kListRowHeight);
    }
    void ClickNext() { Click(display_, frame_, FrameX(298 + 35), FrameY(219 + 7)); }
    void ClickFrame(int x, int y) { Click(display_, frame_, FrameX(x), FrameY(y)); }
    void ClickPage(int x, int y) { Click(display_, frame_, PageX(x), PageY(y)); }
    void Key(Window window, KeySym key) { SendKey(display_, window, key); }

    // From the welcome page to the update page of the only firmware file in
    // the folder, the reader detected on the way. With noteFirst the page
    // shows a note about the reader as it opens, which the user closes.
    void GoToUpdatePage(bool noteFirst = false) {
        LeaveTheSummaryPage();
        if (::testing::Test::HasFatalFailure()) return;
        if (noteFirst) {
            const Window note = WaitWindow(kBoxCaption);
            ASSERT_NE(note, 0u) << "the update page showed no note about the reader";
            Key(note, XK_Return);
            ASSERT_TRUE(WaitGone(kBoxCaption)) << "the note did not go";
        }
        ASSERT_TRUE(WaitPage(Page::Update)) << "the update page did not come";
    }
    // From the welcome page to the file page, the reader detected on the
    // way.
    void GoToFilePage() {
        ASSERT_TRUE(WaitWelcome()) << "the welcome picture was not drawn";
        ClickNext();
        Detect();
        ClickNext();
        ASSERT_TRUE(WaitPage(Page::File)) << "the file page did not come";
    }
    // The same up to Next on the Summary page (what the update page shows
    // first may stand over it).
    void LeaveTheSummaryPage() {
        GoToFilePage();
        if (::testing::Test::HasFatalFailure()) return;
        ChooseFirstFile();
        ClickNext();
        ASSERT_TRUE(WaitPage(Page::Summary)) << "the Summary page did not come";
        ASSERT_TRUE(WaitNextEnabled()) << "the Summary page refused the file";
        ClickNext();
    }
    // On the Detect page: Detect finds the reader of the settings and
    // enables Next.
    // A Detect before the page has read its settings finds nothing: its
    // box is closed and Detect pressed again.
    void Detect() {
        ASSERT_TRUE(WaitPage(Page::Detect)) << "the Detect page did not come";
        ASSERT_TRUE(WaitFor([&] {
            ClickPage(335 + 35, 38 + 10);
            Window box = 0;
            WaitFor([&] {
                return NextEnabled() ||
                       Viewable(display_, box = FindByName(display_, DefaultRootWindow(display_), kBoxCaption));
            });
            if (Viewable(display_, box)) {
                Key(box, XK_Return);
                WaitGone(kBoxCaption);
            }
            return NextEnabled();
        })) << "Detect did not find the reader";
    }
    // On the file page: clicks the first row until the scan has listed it
    // and Next is enabled.
    void ChooseFirstFile() {
        ASSERT_TRUE(WaitPage(Page::File)) << "the file page did not come";
        ASSERT_TRUE(WaitFor([&] {
            ClickPage(10 + 60, 37 + 14);
            return NextEnabled();
        })) << "no firmware file could be chosen";
    }
    // Start Update: the run has begun once its log is written.
    void StartUpdate(const std::string& dir) {
        ClickPage(220 + 40, 59 + 7);
        ASSERT_TRUE(WaitFor([&] { return HasFileStartingWith(dir, "FwUpdLogFile"); }, kUpdateWaitMs))
            << "the update did not start";
    }
    // Log Options: "Logging of Reader Protocols" ticked (the dialog saved
    // as shot then, when one is named) and OK.
    void TickProtocolLog(const std::string& shot = {}) {
        const Window dialog = OpenByClicks(kLogOptionsCaption, [&] { ClickFrame(76 + 30, 219 + 7); });
        ASSERT_NE(dialog, 0u) << "Log Options did not open";
        const Image unticked = Capture(display_, dialog);
        Click(display_, dialog, FrameX(15 + 5), FrameY(20 + 5));  // Logging of Reader Protocols
        ASSERT_TRUE(WaitFor([&] { return Capture(display_, dialog).rgb != unticked.rgb; })) << "the box was not ticked";
        if (!shot.empty()) Save(shot, dialog);
        Click(display_, dialog, FrameX(194 + 25), FrameY(7 + 7));  // OK
        ASSERT_TRUE(WaitGone(kLogOptionsCaption));
    }
    // Start Update, then the end of the run: the log is written, and Next
    // ("Next Reader") is enabled again.
    void RunUpdate(const std::string& dir) {
        StartUpdate(dir);
        if (::testing::Test::HasFatalFailure()) return;
        WaitRunEnd();
    }
    // The end of a started run: Next ("Next Reader") is enabled again.
    void WaitRunEnd() {
        // A box the run shows is answered OK.
        ASSERT_TRUE(WaitFor(
            [&] {
                const Window box = FindByName(display_, DefaultRootWindow(display_), kBoxCaption);
                if (Viewable(display_, box)) Key(box, XK_Return);
                return NextEnabled();
            },
            kUpdateWaitMs))
            << "the update did not end";
    }
    // Escape (Finish or Cancel) ends the wizard and the program with 0.
    void Finish() {
        Key(frame_, XK_Escape);
        ASSERT_TRUE(WaitFor([&] { return program_.Exited(); })) << "Escape did not end the wizard";
        EXPECT_EQ(program_.ExitStatus(), 0);
    }

private:
    Display* display_;
    Program program_;
    Window frame_ = 0;
};

// A test's display and folder: the demo reader's firmware file in a
// sub-folder and the settings that point the Detect page at the simulator.
class WizardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display: run this test under xvfb-run";
        XSetErrorHandler(IgnoreXErrors);
        std::filesystem::create_directories(NLDM_WIZARD_ARTIFACTS_DIR);
        firmware = dir.path() + "/firmware";
        std::filesystem::create_directories(firmware);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }
    // The demo file, changed by edit, in folder (made where it is missing;
    // the firmware folder when none is given).
    void PutDemoFile(const std::function<void(std::string&)>& edit = nullptr, std::string folder = {}) {
        if (folder.empty()) folder = firmware;
        std::filesystem::create_directories(folder);
        std::ifstream in(std::string(NLDM_SAMPLES_DIR) + "/demo_acc_vx_arl_w620_2.vexa.fw.xml", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (edit) edit(text);
        std::ofstream(folder + "/demo_acc_vx_arl_w620_2.vexa.fw.xml", std::ios::binary) << text;
    }
    void StartAQuestioningRun(std::unique_ptr<e2e::SimulatedReader>& sim, std::unique_ptr<Wizard>& wizard);
    void PointAt(const e2e::SimulatedReader& sim) {
        std::ofstream(dir.path() + "/NOLTFirmwareUpdateTool.ini", std::ios::binary)
            << "[Port]\r\nType=TCP\r\nIPAdr=127.0.0.1\r\nIPPort=" << sim.TcpPort()
            << "\r\n[LastPath]\r\nPath=" << firmware << "\r\n";
    }

    Display* display = nullptr;
    e2e::TempDir dir;
    std::string firmware;
};

// The demo reader: a VX ARL.W620-2 with ACC firmware 2.0.0, and the demo
// file that brings it to 2.1.0.
const std::vector<std::string> kDemoReader = {"--type=43", "--version.acc=2.0.0", "--reboot-ms=300",
                                              "--flash.02.new-version=2.1.0", "--tcp"};

std::vector<std::string> With(std::vector<std::string> args, const std::string& more) {
    args.push_back(more);
    return args;
}

TEST_F(WizardWindow, WelcomePageByKeyboardThenEscape) {
    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome()) << "the welcome picture was not drawn";
    wizard.Save("welcome");

    // Enter is the default button, Next.
    wizard.Key(wizard.Frame(), XK_Return);
    ASSERT_TRUE(wizard.WaitPage(Page::Detect)) << "Next did not lead to the Detect page";
    EXPECT_FALSE(wizard.Shot().HasWelcomePicture());

    // Escape acts as Cancel: the wizard ends, and so does the program.
    wizard.Finish();
}

TEST_F(WizardWindow, UpdateThroughAllFivePagesAgainstTheSimulator) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    PointAt(sim);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome()) << "the welcome picture was not drawn";
    wizard.Save("update_1_welcome");

    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Detect)) << "the Detect page did not come";

    // The option dialogs: Log Options of the frame; More... of a serial port.
    Window dialog = wizard.OpenByClicks(kLogOptionsCaption, [&] { wizard.ClickFrame(76 + 30, 219 + 7); });
    ASSERT_NE(dialog, 0u) << "Log Options did not open";
    wizard.Save("logoptions", dialog);
    wizard.Key(dialog, XK_Escape);
    ASSERT_TRUE(wizard.WaitGone(kLogOptionsCaption));
    dialog = wizard.OpenByClicks("Additional Options for Serial Port Converter", [&] {
        wizard.ClickPage(20 + 5, 30 + 5);    // COM-Port
        wizard.ClickPage(235 + 25, 27 + 7);  // More...
    });
    ASSERT_NE(dialog, 0u) << "More... did not open the serial options";
    wizard.Save("serialoptions", dialog);
    wizard.Key(dialog, XK_Escape);
    ASSERT_TRUE(wizard.WaitGone("Additional Options for Serial Port Converter"));
    wizard.ClickPage(20 + 5, 60 + 5);  // back to TCP/IP
    wizard.Detect();
    wizard.Save("update_2_detect");

    wizard.ClickNext();
    wizard.ChooseFirstFile();
    wizard.Save("update_3_file");

    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Summary)) << "the Summary page did not come";
    ASSERT_TRUE(wizard.WaitNextEnabled()) << "the Summary page refused the file";
    wizard.Save("update_4_summary");

    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Update)) << "the update page did not come";
    wizard.RunUpdate(dir.path());
    // A good run deletes its log at the end.
    EXPECT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir.path(), "FwUpdLogFile"); }))
        << "the update did not end well";
    wizard.Save("update_5_update");

    // Finish ends the wizard, and with it the program.
    wizard.Finish();
}

// A reader of another type after "Next Reader", with the sample files in the
// folder: its file page lists its own files and chooses none of them (not
// the one in the row of the file the first reader was updated with).
TEST_F(WizardWindow, NextReaderOfAnotherTypeStartsWithNoFileChosen) {
    e2e::SimulatedReader first(kDemoReader);
    e2e::SimulatedReader second({"--type=89", "--reboot-ms=300", "--tcp"});
    ASSERT_TRUE(first.Ready() && second.Ready());
    for (const auto& sample : std::filesystem::directory_iterator(NLDM_SAMPLES_DIR))
        if (sample.path().filename().string().find(".vexa.fw.xml") != std::string::npos)
            std::filesystem::copy_file(sample.path(), std::filesystem::path(firmware) / sample.path().filename());
    PointAt(first);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.GoToUpdatePage();
    wizard.RunUpdate(dir.path());
    EXPECT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir.path(), "FwUpdLogFile"); }))
        << "the update did not end well";

    wizard.ClickNext();  // Next Reader
    ASSERT_TRUE(wizard.WaitPage(Page::Detect)) << "Next Reader did not lead to the Detect page";
    // The page lists the reader that is still connected first.
    ASSERT_TRUE(WaitFor([&] { return wizard.ListRowHasText(10, 88, 0); })) << "the first reader is not listed again";
    wizard.TypeIntoField(239 + 20, 58 + 6, std::to_string(second.TcpPort()));
    wizard.Detect();
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::File)) << "the file page did not come";
    // Its two files (the bootloader's first), and none chosen.
    ASSERT_TRUE(WaitFor([&] { return wizard.ListRowHasText(10, 37, 1); }))
        << "the second reader's files are not listed";
    EXPECT_FALSE(wizard.WaitNextEnabled(kStepWaitMs)) << "a file was chosen for the second reader";
    wizard.Save("file_next_reader");
    wizard.Finish();
}

TEST_F(WizardWindow, FailedRunShowsItsFailureLineWrapped) {
    // The reader drops the connection at the first package of the upload;
    // the line that says so is longer than the output window is wide.
    e2e::SimulatedReader sim(With(kDemoReader, "--fault=disconnect@frame=6"));
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    PointAt(sim);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.GoToUpdatePage();
    wizard.RunUpdate(dir.path());
    // A failed run keeps its log.
    EXPECT_TRUE(HasFileStartingWith(dir.path(), "FwUpdLogFile"));
    wizard.Save("update_failure");
    wizard.Finish();
}

void SaveScreenAround(Display* display, Window frame, const std::string& name);

// Detect on the Detect page until it meets the login of a locked reader (a
// Detect before the page read its settings finds nothing: its box is closed
// and Detect pressed again); the login dialog or 0.
Window DetectMeetsTheLogin(Display* display, Wizard& wizard) {
    Window login = 0;
    WaitFor([&] {
        wizard.ClickPage(335 + 35, 38 + 10);
        Window box = 0;
        WaitFor([&] {
            login = FindByName(display, DefaultRootWindow(display), "Reader Authent");
            box = FindByName(display, DefaultRootWindow(display), kBoxCaption);
            return Viewable(display, login) || Viewable(display, box);
        });
        if (Viewable(display, box) && !Viewable(display, login)) {
            wizard.Key(box, XK_Return);
            wizard.WaitGone(kBoxCaption);
        }
        return Viewable(display, login);
    });
    return Viewable(display, login) ? login : 0;
}

TEST_F(WizardWindow, LoginDialogThenMessageBox) {
    e2e::SimulatedReader sim(With(kDemoReader, "--key=aes128:00112233445566778899AABBCCDDEEFF"));
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    PointAt(sim);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome());
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Detect));
    const Window login = DetectMeetsTheLogin(display, wizard);
    ASSERT_NE(login, 0u) << "the login dialog did not open";
    wizard.Save("login", login);
    // The list's busy line is not drawn beside the dialog: no text where it
    // stands over the list, left of the dialog.
    Window child = 0;
    int loginX = 0, loginY = 0;
    XTranslateCoordinates(display, login, wizard.Frame(), 0, 0, &loginX, &loginY, &child);
    // (less a window manager's border around the dialog)
    const int lineRight = std::min(PageX(14 + 120), loginX - 8);
    ASSERT_GT(lineRight, PageX(14) + 6) << "the dialog hides the busy line";
    EXPECT_FALSE(
        WaitFor([&] { return wizard.Shot().DarkIn(PageX(14), PageY(102), lineRight, PageY(112)); }, kStepWaitMs))
        << "\"Searching...\" is drawn while the login dialog asks";
    SaveScreenAround(display, wizard.Frame(), "login_over_detect");
    wizard.Key(login, XK_Escape);
    // A login the user cancels: the reader counts as not found.
    const Window box = wizard.WaitWindow(kBoxCaption);
    ASSERT_NE(box, 0u) << "no message box after the cancelled login";
    wizard.Save("message", box);
    wizard.Key(box, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kBoxCaption));
    EXPECT_FALSE(wizard.NextEnabled());
    wizard.Finish();
}

// Detect says what is wrong with the port settings: an IP address that is
// none, and a serial port without a number.
TEST_F(WizardWindow, DetectSaysWhatIsWrongWithThePortSettings) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PointAt(sim);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome());
    wizard.ClickNext();
    // Found at the address of the settings first: they are read.
    wizard.Detect();
    for (const auto& [step, shot] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { wizard.TypeIntoField(120 + 45, 58 + 6, "abc"); }, "detect_address_not_valid"},
             {[&] { wizard.ClickPage(20 + 5, 30 + 5); }, "detect_no_serial_port"},  // COM-Port, "-"
         }) {
        step();
        wizard.ClickPage(335 + 35, 38 + 10);  // Detect
        const Window box = wizard.WaitWindow(kBoxCaption);
        ASSERT_NE(box, 0u) << shot << ": Detect said nothing";
        SaveScreenAround(display, wizard.Frame(), shot);
        wizard.Key(box, XK_Return);
        ASSERT_TRUE(wizard.WaitGone(kBoxCaption));
        EXPECT_FALSE(wizard.NextEnabled()) << shot;
    }
    wizard.Finish();
}

// ---- The update's information windows under a window manager -------------

// The screen around the frame, its window manager's frame and what stands
// over it included, saved under the name (with "_wm" when a window manager
// runs).
void SaveScreenAround(Display* display, Window frame, const std::string& name) {
    XWindowAttributes attributes{};
    Window child = 0;
    int x = 0, y = 0;
    ASSERT_TRUE(XGetWindowAttributes(display, frame, &attributes));
    XTranslateCoordinates(display, frame, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen{};
    XGetWindowAttributes(display, root, &screen);
    const int x0 = std::max(0, x - kScreenMargin), y0 = std::max(0, y - kScreenMargin);
    const int x1 = std::min(screen.width, x + attributes.width + kScreenMargin);
    const int y1 = std::min(screen.height, y + attributes.height + kScreenMargin);
    Image image;
    XImage* shot = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                             AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr) << name;
    for (int row = 0; row < y1 - y0; ++row) {
        for (int col = 0; col < x1 - x0; ++col) {
            const unsigned long pixel = XGetPixel(shot, col, row);
            image.rgb.push_back(static_cast<std::uint8_t>((pixel & shot->red_mask) >> 16));
            image.rgb.push_back(static_cast<std::uint8_t>((pixel & shot->green_mask) >> 8));
            image.rgb.push_back(static_cast<std::uint8_t>(pixel & shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    const std::string suffix = wizard_window::WindowManagerRuns(display) ? "_wm" : "";
    EXPECT_TRUE(WritePng(std::string(NLDM_WIZARD_ARTIFACTS_DIR) + "/wizard_" + name + suffix + ".png", x1 - x0, y1 - y0,
                         image.rgb))
        << name;
}

// The whole screen, saved under the name (with "_wm" when a window manager
// runs).
void SaveScreen(Display* display, const std::string& name) {
    const Image image = Capture(display, DefaultRootWindow(display));
    const std::string suffix = wizard_window::WindowManagerRuns(display) ? "_wm" : "";
    EXPECT_TRUE(WritePng(std::string(NLDM_WIZARD_ARTIFACTS_DIR) + "/wizard_" + name + suffix + ".png", image.width,
                         image.height, image.rgb))
        << name;
}

// A run that shows a window while it waits: the port settings, the
// environment variable that leads the program to the simulated reader (none
// over TCP/IP), the window's caption and screenshot name, and whether the
// update page first shows a note about the reader (an H40's Power-On
// button), which the user reads and closes.
struct WaitingRun {
    std::string port;
    std::string variable, value;
    std::string caption, shot;
    bool noteFirst = false;
};

// When the user presses the close box during the run: not at all, while the
// run's window stands, or right after the start, before the window opens.
enum class CloseBox { Never, WhileTheWindowStands, BeforeTheWindowOpens };

// The wizard in dir with the run's settings goes to the update page of the
// only file in firmware and starts the update; the run's window belongs to
// the frame, or to the box of a close that came before it (transient for
// it, and above it when a window manager runs), and is saved over the
// update page; the run goes on to a good end, and Finish
// ends the wizard. Without a close, every box of the run is answered OK.
// With a close, the box that answers it stands below the window (saved as
// the shot's name with "_under_box" or "_over_box"), whether the window
// stood before or opened after it; no key is pressed: the run reaches its
// end at its own pace and the box goes by itself.
void ExpectWindowOverTheUpdatePage(Display* display, const std::string& dir, const std::string& firmware,
                                   const WaitingRun& run, CloseBox close = CloseBox::Never) {
    std::ofstream(dir + "/NOLTFirmwareUpdateTool.ini", std::ios::binary)
        << "[Port]\r\n"
        << run.port << "[LastPath]\r\nPath=" << firmware << "\r\n";
    if (!run.variable.empty()) setenv(run.variable.c_str(), run.value.c_str(), 1);
    Wizard wizard(display, dir);
    if (!run.variable.empty()) unsetenv(run.variable.c_str());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.GoToUpdatePage(run.noteFirst);
    if (::testing::Test::HasFatalFailure()) return;
    Window running = 0;
    const auto closeAndWaitForTheBox = [&] {
        SendCloseRequest(display, wizard.Frame());
        running = wizard.WaitWindow(kBoxCaption);
        ASSERT_NE(running, 0u) << "the close request during the run was not answered";
    };
    if (close == CloseBox::BeforeTheWindowOpens) {
        wizard.StartUpdate(dir);
        if (::testing::Test::HasFatalFailure()) return;
        closeAndWaitForTheBox();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_FALSE(Viewable(display, FindByName(display, DefaultRootWindow(display), run.caption)))
            << "the window \"" << run.caption << "\" came before the box";
    } else {
        wizard.ClickPage(220 + 40, 59 + 7);  // Start Update
    }
    const Window shown = wizard.WaitWindow(run.caption, kUpdateWaitMs);
    ASSERT_NE(shown, 0u) << "the window \"" << run.caption << "\" did not come";
    // A window that opens while the box stands belongs to the box.
    const Window owner = running ? running : wizard.Frame();
    std::string why;
    EXPECT_TRUE(WaitFor([&] { return (why = wizard_window::NotOwnedBy(display, shown, owner)).empty(); }))
        << run.caption << ": " << why;
    if (close == CloseBox::WhileTheWindowStands) {
        SaveScreenAround(display, wizard.Frame(), run.shot);
        closeAndWaitForTheBox();
        if (::testing::Test::HasFatalFailure()) return;
    }
    if (running) {
        EXPECT_TRUE(WaitFor([&] { return wizard_window::OnScreenAbove(display, shown, running); }))
            << run.caption << " stands below the box";
        SaveScreenAround(display, wizard.Frame(),
                         run.shot + (close == CloseBox::WhileTheWindowStands ? "_under_box" : "_over_box"));
        ASSERT_TRUE(WaitFor([&] { return !Viewable(display, running); }, kUpdateWaitMs))
            << "the box did not go by itself: the run stood still, or the box outlived it";
        EXPECT_TRUE(wizard.WaitNextEnabled()) << "the update did not end";
    } else {
        SaveScreenAround(display, wizard.Frame(), run.shot);
        EXPECT_TRUE(WaitFor(
            [&] {
                const Window box = FindByName(display, DefaultRootWindow(display), kBoxCaption);
                if (Viewable(display, box)) wizard.Key(box, XK_Return);
                return wizard.NextEnabled();
            },
            kUpdateWaitMs))
            << "the update did not end";
    }
    // A good run deletes its log at the end.
    EXPECT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir, "FwUpdLogFile"); })) << "the update did not end well";
    wizard.Finish();
}

// A handheld H23 over a serial line, whose simulated reader presses its scan
// button buttonMs after it asked for it: the window that asks stands over the
// update page (see ExpectWindowOverTheUpdatePage).
void ExpectHandheldButtonWindow(Display* display, const std::string& dir, const std::string& firmware, int buttonMs,
                                CloseBox close) {
    e2e::SimulatedReader sim({"--type=62", "--reboot-ms=300", "--button=" + std::to_string(buttonMs), "--pty"});
    ASSERT_TRUE(sim.Ready());
    e2e::RunJob make;
    make.args = {"rfc:62", firmware + "/rfc_h23.vexa.fw.xml"};
    ASSERT_EQ(e2e::Run(std::string(NLDM_BIN_DIR) + "/nldm_make_demo_fwfile", make).status, 0);
    // The program's serial port 7 is the simulator's line.
    ExpectWindowOverTheUpdatePage(
        display, dir, firmware,
        {"Type=SERIAL\r\nCOM=7\r\nBusAdr=0\r\n", "NLCOM_PORT_7", sim.PtyPath(), "Info Message", "update_button_window"},
        close);
}

// A handheld reader over a serial line: the H23 asks for its scan button
// before the update starts, in a window that must stand over the wizard
// (under a window manager's focus-stealing prevention too), or nobody
// presses the button and the run fails. The simulated reader presses it
// after a while.
TEST_F(WizardWindow, HandheldButtonWindowStandsOverTheUpdatePage) {
    ExpectHandheldButtonWindow(display, dir.path(), firmware, 2000, CloseBox::Never);
}

// The H40's note about its Power-On button comes over the update page with
// the frame's buttons as the page has them ("Next Reader"), not those of the
// Summary page.
TEST_F(WizardWindow, HandheldH40NoteComesOverTheUpdatePagesButtons) {
    e2e::SimulatedReader sim({"--type=64", "--reboot-ms=300", "--tcp"});
    ASSERT_TRUE(sim.Ready());
    e2e::RunJob make;
    make.args = {"rfc:64", firmware + "/rfc_h40.vexa.fw.xml"};
    ASSERT_EQ(e2e::Run(std::string(NLDM_BIN_DIR) + "/nldm_make_demo_fwfile", make).status, 0);
    PointAt(sim);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.LeaveTheSummaryPage();
    const Window note = wizard.WaitWindow(kBoxCaption);
    ASSERT_NE(note, 0u) << "the H40's note did not come";
    // The Next button as drawn while the note stands (once it is drawn alike
    // twice), and after it: "Next Reader", disabled.
    const auto drawn = [&] {
        const Image shot = wizard.Shot();
        std::vector<std::uint8_t> pixels;
        for (int y = kNextButton.y0; y < kNextButton.y1; ++y)
            for (int x = kNextButton.x0; x < kNextButton.x1; ++x)
                if (const std::uint8_t* p = shot.At(x, y)) pixels.insert(pixels.end(), p, p + 3);
        return pixels;
    };
    std::vector<std::uint8_t> atNote;
    WaitFor([&] {
        const std::vector<std::uint8_t> now = drawn();
        const bool settled = now == atNote;
        atNote = now;
        return settled;
    });
    SaveScreenAround(display, wizard.Frame(), "update_h40_note");
    wizard.Key(note, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kBoxCaption));
    ASSERT_TRUE(wizard.WaitPage(Page::Update)) << "the update page did not come";
    EXPECT_TRUE(atNote == drawn()) << "the note stood over another Next button than the update page's";
    wizard.Finish();
}

// The WLAN module of a VX Palmo compact vK (over USB) flashes itself after
// its upload; its "Please wait..." window stands over the wizard meanwhile
// (see ExpectWindowOverTheUpdatePage).
void ExpectWlanWaitWindow(Display* display, const std::string& dir, const std::string& firmware, CloseBox close) {
    e2e::TempDir bus;
    e2e::SimulatedReader sim({"--type=396", "--usb", "--bus-dir", bus.path(), "--reboot-ms=300", "--version.wlan=1.2.3",
                              "--barcode.version=1.4.1"});
    ASSERT_TRUE(sim.Ready());
    std::filesystem::copy_file(std::string(NLDM_SAMPLES_DIR) + "/demo_modules_vx_palmo_compact_vk.vexa.fw.xml",
                               firmware + "/demo_modules_vx_palmo_compact_vk.vexa.fw.xml");
    ExpectWindowOverTheUpdatePage(
        display, dir, firmware,
        {"Type=USB\r\n", "NLUSB_BUS_DIR", bus.path(), "Please wait...", "update_wlan_wait_window"}, close);
}

TEST_F(WizardWindow, WlanWaitWindowStandsOverTheUpdatePage) {
    ExpectWlanWaitWindow(display, dir.path(), firmware, CloseBox::Never);
}

TEST_F(WizardWindow, DamagedImageClosesTheWaitBoxBeforeItsMessage) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    // The image is longer than its length and checksum say: the file is
    // listed (its head is sound) but cannot be opened. It lies on a slow
    // disk, so that reading it takes a moment.
    PutDemoFile([](std::string& text) {
        const std::size_t at = text.find("</data>");
        ASSERT_NE(at, std::string::npos);
        text.insert(at, std::string(kDamagedImagePadding, 'A'));
    });
    PointAt(sim);

    std::optional<SlowDisk> slow(std::in_place, "/demo_acc_vx_arl_w620_2.vexa.fw.xml");
    Wizard wizard(display, dir.path());
    slow.reset();
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.LeaveTheSummaryPage();

    const Window wait = wizard.WaitWindow("Please wait...", kWaitMs, kQuickPollMs);
    ASSERT_NE(wait, 0u) << "the wait box was not shown";
    // It belongs to the frame: a window manager keeps it on top.
    EXPECT_EQ(wizard_window::TransientFor(display, wait), wizard.Frame());
    // Drawn while the file is read: its corner has the dialogs' colour, and
    // it has its text.
    const Image frame = wizard.Shot();
    EXPECT_TRUE(WaitFor(
        [&] {
            const Image shown = Capture(display, wait);
            const std::uint8_t* corner = shown.At(1, 1);
            return corner && std::equal(corner, corner + 3, frame.At(1, 1)) &&
                   shown.DarkIn(0, 0, shown.width, shown.height);
        },
        kWaitMs, kQuickPollMs))
        << "the wait box stays blank";
    wizard.Save("wait", wait);
    const Window box = wizard.WaitWindow(kBoxCaption);
    ASSERT_NE(box, 0u) << "no message box for the damaged file";
    EXPECT_FALSE(Viewable(display, FindByName(display, DefaultRootWindow(display), "Please wait...")))
        << "the wait box stands beside the message box";
    wizard.Save("update_open_failed_message", box);
    wizard.Key(box, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kBoxCaption));
    wizard.Finish();
}

// Two readers on the USB bus, one per row of the Detect list: the type with
// the longest name and family of the master database, with the longest
// Device-ID, and one whose two firmware versions are longer than their
// column (they end with "...").
TEST_F(WizardWindow, DetectListShowsTheLongestReaderName) {
    e2e::TempDir bus;
    e2e::SimulatedReader longest({"--type=654", "--device-id=FFFFFFFF", "--usb", "--bus-dir", bus.path()});
    e2e::SimulatedReader versions({"--type=44", "--device-id=00000010", "--version.rfc=255.255.255",
                                   "--version.acc=255.255.255", "--usb", "--bus-dir", bus.path()});
    ASSERT_TRUE(longest.Ready() && versions.Ready());
    std::ofstream(dir.path() + "/NOLTFirmwareUpdateTool.ini", std::ios::binary) << "[Port]\r\nType=USB\r\n";
    setenv("NLUSB_BUS_DIR", bus.path().c_str(), 1);
    Wizard wizard(display, dir.path());
    unsetenv("NLUSB_BUS_DIR");
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome());
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Detect));
    // Detect lists both readers (their second row has text); a Detect
    // before the page read its settings finds nothing, and its box is closed.
    ASSERT_TRUE(WaitFor([&] {
        wizard.ClickPage(335 + 35, 38 + 10);
        Window box = 0;
        const bool listed = WaitFor(
            [&] {
                box = FindByName(display, DefaultRootWindow(display), kBoxCaption);
                const Image shot = wizard.Shot();
                return Viewable(display, box) || shot.DarkIn(PageX(12), PageY(88) + kListRowTop + kListRowHeight,
                                                             PageX(100), PageY(88) + kListRowTop + 2 * kListRowHeight);
            },
            kStepWaitMs);
        if (Viewable(display, box)) {
            wizard.Key(box, XK_Return);
            wizard.WaitGone(kBoxCaption);
            return false;
        }
        return listed;
    })) << "Detect did not list both readers";
    wizard.Save("detect_longest_name");
    wizard.Finish();
}

// The last firmware folder the wizard keeps in its settings.
std::string LastPath(const std::string& dir) {
    std::ifstream in(dir + "/NOLTFirmwareUpdateTool.ini", std::ios::binary);
    std::string line;
    bool section = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') section = line == "[LastPath]";
        else if (section && line.rfind("Path=", 0) == 0) return line.substr(5);
    }
    return "";
}

// Points of the chooser (pixels): its list's rows ("../" first, then the
// folders in name order, capitals first) and OK.
constexpr int kChooserRowX = 40;
constexpr int kChooserRowY[] = {56, 75, 94, 113};
constexpr int kChooserOkX = 340, kChooserOkY = 357;
// The pause between two keys of a slow typist.
constexpr int kSlowKeyMs = 120;
// How far the chooser's middle may lie from the wizard's (pixels).
constexpr int kCentreSlack = 4;

// The folder the file page took from the chooser, as it keeps it in its
// settings at once: a wrong one fails here, not at a wait for its files.
::testing::AssertionResult FolderTaken(const std::string& dir, const std::string& folder) {
    if (WaitFor([&] { return LastPath(dir) == folder; }, kFolderTakenMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the file page took " << LastPath(dir) << ", not " << folder;
}

// Does what the user does in the window, and waits until the window shows
// a change and stands still.
void AndWaitForTheWindow(Display* display, Window window, const std::function<void()>& act) {
    const Image before = Capture(display, window);
    act();
    Image shown;
    WaitFor([&] {
        const Image now = Capture(display, window);
        const bool settled = now.rgb != before.rgb && now.rgb == shown.rgb;
        shown = now;
        return settled;
    });
}

// Types text into the chooser and waits until it shows it.
void TypeIntoChooser(Display* display, Window chooser, const std::string& text, int pauseMs) {
    AndWaitForTheWindow(display, chooser, [&] { TypeText(display, chooser, text, pauseMs); });
}

// The centre of a window on the screen.
std::pair<int, int> CentreOnScreen(Display* display, Window window) {
    XWindowAttributes attributes{};
    Window child = 0;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display, window, &attributes)) return {-1, -1};
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x + attributes.width / 2, y + attributes.height / 2};
}

TEST_F(WizardWindow, FolderChooserTakesATypedPath) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PointAt(sim);
    // The firmware folder is empty; the demo file lies in two others.
    const std::string slow = dir.path() + "/typed_slowly", fast = dir.path() + "/Typed-Fast";
    for (const std::string& folder : {slow, fast}) PutDemoFile(nullptr, folder);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_NO_FATAL_FAILURE(wizard.GoToFilePage());

    // A path typed over the preset one, slowly, and fast with a "/" at its
    // end, and Return.
    for (const auto& [folder, pauseMs] : {std::pair{slow, kSlowKeyMs}, std::pair{fast, 0}}) {
        const Window chooser = wizard.OpenChooser();
        ASSERT_NE(chooser, 0u) << "Select Path... did not open the chooser";
        TypeIntoChooser(display, chooser, pauseMs ? folder : folder + "/", pauseMs);
        if (!pauseMs) wizard.Save("chooser_typed_path", chooser);
        wizard.Key(chooser, XK_Return);
        ASSERT_TRUE(wizard.WaitGone(kChooserCaption)) << "Return did not take " << folder;
        ASSERT_TRUE(FolderTaken(dir.path(), folder));
        ASSERT_NO_FATAL_FAILURE(wizard.ChooseFirstFile());
    }

    // Clicks through the folders: up from the last one, into the first
    // typed one, and OK.
    const Window clicked = wizard.OpenChooser();
    ASSERT_NE(clicked, 0u);
    const auto clickAndWait = [&](int x, int y, int clicks) {
        const Image before = Capture(display, clicked);
        for (int i = 0; i < clicks; ++i) Click(display, clicked, x, y);
        return WaitFor([&] { return Capture(display, clicked).rgb != before.rgb; });
    };
    ASSERT_TRUE(clickAndWait(kChooserRowX, kChooserRowY[0], 2)) << "a double click on ../ did not go up";
    ASSERT_TRUE(clickAndWait(kChooserRowX, kChooserRowY[3], 2)) << "a double click on typed_slowly/ did not go in";
    Click(display, clicked, kChooserOkX, kChooserOkY);
    ASSERT_TRUE(wizard.WaitGone(kChooserCaption)) << "OK did not take the folder clicked to";
    ASSERT_TRUE(FolderTaken(dir.path(), slow));

    // A folder that does not exist: a box of the program names it, and the
    // chooser stays.
    const Window chooser = wizard.OpenChooser();
    ASSERT_NE(chooser, 0u);
    TypeText(display, chooser, dir.path() + "/no_such_folder", 0);
    wizard.Key(chooser, XK_Return);
    const Window box = wizard.WaitWindow(kBoxCaption);
    ASSERT_NE(box, 0u) << "no message box of the program for a folder that does not exist";
    wizard.Save("chooser_missing_folder", box);
    EXPECT_TRUE(Viewable(display, chooser)) << "the chooser went with the box";
    wizard.Key(box, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kBoxCaption));
    wizard.Key(chooser, XK_Escape);
    ASSERT_TRUE(wizard.WaitGone(kChooserCaption));
    EXPECT_EQ(LastPath(dir.path()), slow);
    wizard.Finish();
}

// The chooser opened by a click opens over the wizard, not under the
// pointer. Return on its focused Cancel keeps the folder as Cancel does. A
// click and then a double click on "../" list the parent, and OK takes that
// listed folder; reopened on it, the chooser offers OK at once.
TEST_F(WizardWindow, FolderChooserOpensOverTheWizardAndOkTakesTheListedFolder) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    PointAt(sim);
    const std::string other = dir.path() + "/other";
    std::filesystem::create_directories(other);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_NO_FATAL_FAILURE(wizard.GoToFilePage());

    // Select Path... clicked with the pointer on it.
    XWarpPointer(display, None, wizard.Frame(), 0, 0, 0, 0, PageX(340 + 37), PageY(18 + 7));
    Window chooser = wizard.OpenChooser();
    ASSERT_NE(chooser, 0u) << "Select Path... did not open the chooser";
    const std::pair<int, int> middle = CentreOnScreen(display, wizard.Frame());
    EXPECT_TRUE(WaitFor([&] {
        const auto [x, y] = CentreOnScreen(display, chooser);
        return std::abs(x - middle.first) <= kCentreSlack && std::abs(y - middle.second) <= kCentreSlack;
    })) << "the chooser does not stand over the wizard's middle";

    // Another folder typed, the focus taken to OK, then to Cancel: the
    // outline goes with it, and Return presses Cancel.
    TypeIntoChooser(display, chooser, other, 0);
    wizard.Key(chooser, XK_Tab);
    AndWaitForTheWindow(display, chooser, [&] { wizard.Key(chooser, XK_Tab); });
    wizard.Save("chooser_cancel_focused", chooser);
    wizard.Key(chooser, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kChooserCaption)) << "Return on Cancel did not close the chooser";
    EXPECT_FALSE(WaitFor([&] { return LastPath(dir.path()) != firmware; }, kFolderTakenMs))
        << "Return on Cancel took " << LastPath(dir.path());

    // "../" clicked, then double-clicked at once: the chooser lists the
    // parent, and OK takes it.
    chooser = wizard.OpenChooser();
    ASSERT_NE(chooser, 0u);
    AndWaitForTheWindow(display, chooser, [&] {
        for (int i = 0; i < 3; ++i) Click(display, chooser, kChooserRowX, kChooserRowY[0]);
    });
    wizard.Save("chooser_parent_listed", chooser);
    Click(display, chooser, kChooserOkX, kChooserOkY);
    ASSERT_TRUE(wizard.WaitGone(kChooserCaption)) << "OK did not take the listed folder";
    ASSERT_TRUE(FolderTaken(dir.path(), dir.path()));

    // Reopened on the folder it took: OK is offered at once.
    chooser = wizard.OpenChooser();
    ASSERT_NE(chooser, 0u);
    Click(display, chooser, kChooserOkX, kChooserOkY);
    ASSERT_TRUE(wizard.WaitGone(kChooserCaption)) << "OK of the reopened chooser was not offered";
    ASSERT_TRUE(FolderTaken(dir.path(), dir.path()));
    wizard.Finish();
}

// The close box during a run: the wizard says in a box that it can be closed
// when the run has ended and stays; the run goes on to its end while the box
// stands (its loop serves the run's notices), the box goes at the run's end,
// then Finish ends the wizard. The run is started by Return on Start Update,
// where the page opens with the focus.
TEST_F(WizardWindow, CloseDuringARunIsAnsweredAndTheRunGoesOnToItsEnd) {
    // Every frame to the ACC's flash loader is answered late: the run takes
    // a few seconds.
    e2e::SimulatedReader sim(With(kDemoReader, "--fault=delay:400@target=02,times=all"));
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    PointAt(sim);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.GoToUpdatePage();
    wizard.Key(wizard.Frame(), XK_Return);
    ASSERT_TRUE(WaitFor([&] { return HasFileStartingWith(dir.path(), "FwUpdLogFile"); }, kUpdateWaitMs))
        << "Return on Start Update did not start the update";
    SendCloseRequest(display, wizard.Frame());
    const Window box = wizard.WaitWindow(kBoxCaption);
    ASSERT_NE(box, 0u) << "the close request during the run was not answered";
    EXPECT_FALSE(wizard.Process().Exited());
    wizard.Save("close_during_run", DefaultRootWindow(display));
    // A good run deletes its log at its end: the run ended, and the box went
    // with it.
    EXPECT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir.path(), "FwUpdLogFile"); }, kUpdateWaitMs))
        << "the run did not go on while the box stood";
    EXPECT_TRUE(WaitFor([&] { return !Viewable(display, box); })) << "the box outlived the run";
    EXPECT_TRUE(wizard.WaitNextEnabled()) << "the run did not end";
    EXPECT_FALSE(wizard.Process().Exited());
    wizard.Finish();
}

// A locked USB reader asks for its key once: Detect logs in with the key the
// user types, and a click on the listed reader's row reconnects it with that
// key, without a second login dialog; Next then leads on.
TEST_F(WizardWindow, LockedUsbReaderAsksForItsKeyOnce) {
    const std::string key = "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";
    e2e::TempDir bus;
    e2e::SimulatedReader sim(
        {"--type=43", "--device-id=00000101", "--key=aes256:" + key, "--usb", "--bus-dir", bus.path()});
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    std::ofstream(dir.path() + "/NOLTFirmwareUpdateTool.ini", std::ios::binary)
        << "[Port]\r\nType=USB\r\n[LastPath]\r\nPath=" << firmware << "\r\n";
    setenv("NLUSB_BUS_DIR", bus.path().c_str(), 1);
    Wizard wizard(display, dir.path());
    unsetenv("NLUSB_BUS_DIR");
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome());
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Detect));
    const Window login = DetectMeetsTheLogin(display, wizard);
    ASSERT_NE(login, 0u) << "the login dialog did not open";
    // The key typed into its edit, and Return logs in.
    Click(display, login, FrameX(55 + 100), FrameY(28 + 6));
    TypeText(display, login, key, 0);
    wizard.Key(login, XK_Return);
    ASSERT_TRUE(wizard.WaitGone("Reader Authent")) << "the login with the right key did not end the dialog";
    ASSERT_TRUE(wizard.WaitNextEnabled()) << "the reader was not listed after the login";
    wizard.Save("usb_locked_listed");

    // A click on its row reconnects it; Next is taken only once that is
    // done, unless a login dialog stands in the way.
    Click(display, wizard.Frame(), PageX(12 + 40), PageY(88) + kListRowTop + kListRowHeight / 2);
    wizard.ClickNext();
    Window again = 0;
    bool filePage = false;
    WaitFor([&] {
        again = FindByName(display, DefaultRootWindow(display), "Reader Authent");
        return Viewable(display, again) || (filePage = Shows(wizard.Shot(), Page::File));
    });
    EXPECT_FALSE(Viewable(display, again)) << "the click on the row asked for the key again";
    EXPECT_TRUE(filePage) << "Next after the click did not lead to the file page";
    if (Viewable(display, again)) {
        wizard.Save("usb_locked_second_login", again);
        wizard.Key(again, XK_Escape);
    }
    wizard.Finish();
}

// The folder chooser names a folder (no file filter, no preview), and a
// typed relative path with "." and ".." is taken as its clean absolute
// folder: the settings file, the page field and the Summary show it.
TEST_F(WizardWindow, FolderChooserTakesARelativePathAsItsCleanFolder) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PointAt(sim);
    const std::string other = dir.path() + "/other";
    std::filesystem::create_directories(other + "/sub");
    PutDemoFile(nullptr, other);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_NO_FATAL_FAILURE(wizard.GoToFilePage());
    // The chooser opens in the firmware folder.
    const Window chooser = wizard.OpenChooser();
    ASSERT_NE(chooser, 0u) << "Select Path... did not open the chooser";
    TypeIntoChooser(display, chooser, ".././other/sub/../", 0);
    wizard.Save("chooser_relative_path", chooser);
    wizard.Key(chooser, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kChooserCaption)) << "Return did not take the relative path";
    ASSERT_TRUE(FolderTaken(dir.path(), other));
    ASSERT_NO_FATAL_FAILURE(wizard.ChooseFirstFile());
    wizard.Save("file_clean_folder");
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Summary)) << "the Summary page did not come";
    wizard.Save("summary_clean_folder");
    wizard.Finish();
}

// The file page's own path field: a folder that does not exist is said below
// the list, and a relative path with "." and ".." is taken as its clean
// absolute folder (the settings file and the Summary name it, and the field
// shows it once left).
TEST_F(WizardWindow, FileFieldTakesATypedPathAsItsCleanFolder) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PointAt(sim);
    const std::string other = dir.path() + "/other";
    PutDemoFile(nullptr, other);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.GoToFilePage();
    wizard.TypeIntoField(200, 25, "nowhere");
    // The line below the list.
    EXPECT_TRUE(WaitFor([&] { return wizard.Shot().DarkIn(PageX(10), PageY(170), PageX(200), PageY(180)); }))
        << "the missing folder is not said";
    wizard.Save("file_missing_folder");
    // The next start opens on the last folder that exists.
    EXPECT_EQ(LastPath(dir.path()), firmware);

    // Relative to the working folder, where the program was started.
    wizard.TypeIntoField(200, 25, "firmware/.././other/.");
    // Return in the field settles on it as the next start's folder.
    wizard.Key(wizard.Frame(), XK_Return);
    EXPECT_TRUE(WaitFor([&] { return LastPath(dir.path()) == other; })) << "taken " << LastPath(dir.path());
    wizard.ChooseFirstFile();
    wizard.Save("file_field_clean_folder");
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Summary)) << "the Summary page did not come";
    wizard.Save("summary_field_clean_folder");
    wizard.Finish();
}

// The close box while the handheld waits for its scan button: the box that
// answers it leaves the window that asks for the button readable above it,
// and goes when the run has ended. The simulated reader waits long for the
// button here, so that the box comes while the window stands.
TEST_F(WizardWindow, HandheldButtonWindowStandsOverTheBoxOfACloseDuringTheRun) {
    ExpectHandheldButtonWindow(display, dir.path(), firmware, 6000, CloseBox::WhileTheWindowStands);
}

// The close box right after the start, before the run opens a window in
// which it waits: the run's notices are served while the box stands, also
// those that come while the new window is brought onto the screen, so the
// run reaches its end without a key, the window standing above the box
// meanwhile, and the box goes by itself. The WLAN module's "Please wait..."
// over USB.
TEST_F(WizardWindow, WlanWaitWindowOpensOverTheBoxOfACloseAndTheRunEnds) {
    ExpectWlanWaitWindow(display, dir.path(), firmware, CloseBox::BeforeTheWindowOpens);
}

// The same with the window in which an H40 (over TCP/IP) asks for its
// Power-On button when its data is transferred; the simulated reader
// presses it after a while.
TEST_F(WizardWindow, H40ButtonWindowOpensOverTheBoxOfACloseAndTheRunEnds) {
    e2e::SimulatedReader sim(
        {"--type=64", "--reboot-ms=300", "--version.bl=2.4.0", "--rfc-flash-kb=1024", "--button=6000", "--tcp"});
    ASSERT_TRUE(sim.Ready());
    e2e::RunJob make;
    make.args = {"rfc:64", firmware + "/rfc_h40.vexa.fw.xml"};
    ASSERT_EQ(e2e::Run(std::string(NLDM_BIN_DIR) + "/nldm_make_demo_fwfile", make).status, 0);
    ExpectWindowOverTheUpdatePage(display, dir.path(), firmware,
                                  {"Type=TCP\r\nIPAdr=127.0.0.1\r\nIPPort=" + std::to_string(sim.TcpPort()) + "\r\n",
                                   "", "", "Info Message", "update_h40_button_window", true},
                                  CloseBox::BeforeTheWindowOpens);
}

}  // namespace

// A run with the protocol log ticked that fails after its protocol log was
// replaced by a link and its update log by a plain file (another program at
// work in the folder during the run): the end of the run leaves both as
// they are and names both on the error output, as the other runs do, and
// Show Logfile, which would offer only files the run wrote, is not offered.
TEST_F(WizardWindow, AFailedRunWhoseLogsWereReplacedNamesThemAndOffersNone) {
    // The flash loader's frames are answered late, and the connection drops
    // when the image is to be flashed: the run fails some seconds after it
    // started.
    e2e::SimulatedReader sim(
        With(With(kDemoReader, "--fault=delay:1000@target=02,times=all"), "--fault=disconnect@frame=9"));
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    PointAt(sim);
    const std::string errorFile = dir.path() + "/wizard_errors.txt";
    Wizard wizard(display, dir.path(), errorFile);
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.GoToUpdatePage();
    wizard.TickProtocolLog();
    const std::string protocolLog = dir.path() + "/nlarl_log.txt";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(protocolLog); })) << "the protocol log is not on";

    wizard.StartUpdate(dir.path());
    std::string updateLog;
    for (const std::string& name : dir.Files())
        if (name.rfind("FwUpdLogFile", 0) == 0) updateLog = dir.path() + "/" + name;
    ASSERT_FALSE(updateLog.empty());
    std::filesystem::rename(protocolLog, dir.path() + "/moved_nlarl_log.txt");
    std::filesystem::create_symlink("moved_nlarl_log.txt", protocolLog);
    std::filesystem::rename(updateLog, dir.path() + "/moved_update_log.txt");
    std::ofstream(updateLog, std::ios::binary) << "planted\n";
    wizard.WaitRunEnd();
    wizard.Save("update_failure_logs_replaced");
    EXPECT_FALSE(wizard.ShowsLogfileButton()) << "Show Logfile offers a file the run did not write";
    wizard.Finish();

    EXPECT_TRUE(std::filesystem::is_symlink(protocolLog));
    EXPECT_EQ(TextOf(updateLog), "planted\n");
    const std::string err = TextOf(errorFile);
    const std::string notices[] = {"The protocol log nlarl_log.txt is left as it is: it is no longer a regular file",
                                   "The update log " + std::filesystem::path(updateLog).filename().string() +
                                       " is left as it is: another file was put in its place"};
    for (const std::string& notice : notices) EXPECT_NE(err.find(notice + "\n"), std::string::npos) << err;
}

// A silent run with the protocol log that fails leaves nlarl_log.txt; a
// wizard started in that folder with "Logging of Reader Protocols" ticked
// logs into a file of its own and leaves the silent run's byte for byte,
// whether its run succeeds or it is cancelled right after the tick.
TEST_F(WizardWindow, ProtocolLogOfAFailedSilentRunStaysThroughTheWizard) {
    e2e::SimulatedReader good(kDemoReader);
    ASSERT_TRUE(good.Ready());
    PutDemoFile();
    const std::string silentLog = dir.path() + "/nlarl_log.txt";
    const std::string wizardLog = dir.path() + "/nlarl_log_2.txt";

    for (const bool run : {true, false}) {
        SCOPED_TRACE(run ? "a good run" : "Cancel after the tick");
        std::filesystem::remove(silentLog);
        e2e::SimulatedReader failing(With(kDemoReader, "--fault=disconnect@frame=6"));
        ASSERT_TRUE(failing.Ready());
        e2e::RunJob silent;
        silent.args = {"-mode",  "silent",
                       "-file",  firmware + "/demo_acc_vx_arl_w620_2.vexa.fw.xml",
                       "-tcp",   "127.0.0.1:" + std::to_string(failing.TcpPort()),
                       "-prtlog"};
        silent.dir = dir.path();
        silent.holdInputOpen = true;
        ASSERT_NE(e2e::RunTool(silent).status, 0) << "the silent run did not fail";
        const std::string silentText = TextOf(silentLog);
        ASSERT_FALSE(silentText.empty()) << "the silent run left no protocol log";
        // Its update log would read as the wizard's.
        for (const std::string& name : dir.Files())
            if (name.rfind("FwUpdLogFile", 0) == 0) std::filesystem::remove(dir.path() + "/" + name);
        PointAt(good);

        Wizard wizard(display, dir.path());
        ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
        ASSERT_TRUE(wizard.WaitWelcome());
        wizard.ClickNext();
        ASSERT_TRUE(wizard.WaitPage(Page::Detect));
        wizard.TickProtocolLog(run ? "logoptions_protocol_ticked" : "");
        if (HasFatalFailure()) return;
        // The log is on at once, under a name of its own.
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(wizardLog); })) << "the protocol log is not on";

        if (run) {
            wizard.Detect();
            wizard.ClickNext();
            wizard.ChooseFirstFile();
            wizard.ClickNext();
            ASSERT_TRUE(wizard.WaitPage(Page::Summary));
            ASSERT_TRUE(wizard.WaitNextEnabled()) << "the Summary page refused the file";
            wizard.ClickNext();
            ASSERT_TRUE(wizard.WaitPage(Page::Update));
            wizard.RunUpdate(dir.path());
            // A good run deletes its logs at its end, its protocol log too.
            EXPECT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir.path(), "FwUpdLogFile"); }))
                << "the update did not end well";
            EXPECT_FALSE(std::filesystem::exists(wizardLog));
        }
        wizard.Finish();
        EXPECT_FALSE(std::filesystem::exists(wizardLog));
        EXPECT_FALSE(HasFileStartingWith(dir.path(), "NLARL_LogFile"));
        // Compared without printing the log, which is long.
        EXPECT_TRUE(TextOf(silentLog) == silentText) << "the silent run's protocol log changed";
    }
}

// Another file copied over the chosen file's name while the Summary stands
// (a shared or synced folder does this): the update page says so, Start
// Update stays off, no frame of an upload reaches the reader, and Back leads
// to the file page.
TEST_F(WizardWindow, AFileReplacedWhileTheSummaryStandsIsNotFlashed) {
    e2e::SimulatedReader sim({"--type=89", "--reboot-ms=300", "--tcp", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const std::string chosen = firmware + "/demo_rfc_vx_sfd29.vexa.fw.xml";
    std::filesystem::copy_file(std::string(NLDM_SAMPLES_DIR) + "/demo_rfc_vx_sfd29.vexa.fw.xml", chosen);
    PointAt(sim);

    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    wizard.GoToFilePage();
    wizard.ChooseFirstFile();
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Summary)) << "the Summary page did not come";
    ASSERT_TRUE(wizard.WaitNextEnabled()) << "the Summary page refused the file";
    std::filesystem::copy_file(std::string(NLDM_SAMPLES_DIR) + "/demo_bl_vx_sfd29.vexa.fw.xml", chosen,
                               std::filesystem::copy_options::overwrite_existing);
    wizard.ClickNext();
    const Window box = wizard.WaitWindow(kBoxCaption);
    ASSERT_NE(box, 0u) << "the update page did not say that the file changed";
    wizard.Save("update_file_changed", box);
    wizard.Key(box, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kBoxCaption));
    ASSERT_TRUE(wizard.WaitPage(Page::Update)) << "the update page did not come";
    wizard.Save("update_file_changed_page");
    wizard.ClickPage(220 + 40, 59 + 7);  // Start Update, which stays off
    EXPECT_FALSE(WaitFor([&] { return HasFileStartingWith(dir.path(), "FwUpdLogFile"); }, kStepWaitMs))
        << "an update started";
    wizard.ClickFrame(240 + 27, 219 + 7);  // Back
    EXPECT_TRUE(wizard.WaitPage(Page::File)) << "Back did not lead to the file page";
    wizard.Finish();
    const std::string trace = sim.Stop();
    EXPECT_EQ(e2e::Occurrences(trace, "cmd=0F"), 0) << "a frame of an upload reached the reader";
}

// An H21-X on a serial line whose bootloader terminal answers FLASHALL with
// ERROR twice: its run asks twice whether to restart the update. The wizard
// is opened on the update page of the reader's demo file, and the update is
// started.
void WizardWindow::StartAQuestioningRun(std::unique_ptr<e2e::SimulatedReader>& sim, std::unique_ptr<Wizard>& wizard) {
    sim = std::make_unique<e2e::SimulatedReader>(
        std::vector<std::string>{"--type=61", "--pty=yes", "--start-enters-boot-terminal=yes",
                                 "--terminal.flashall_errors=2", "--reboot-ms=300"});
    ASSERT_TRUE(sim->Ready());
    std::filesystem::copy_file(std::string(NLDM_SAMPLES_DIR) + "/demo_rfc_vx_arl_h21_x.vexa.fw.xml",
                               firmware + "/demo_rfc_vx_arl_h21_x.vexa.fw.xml");
    // The program's serial port 7 is the simulator's line.
    std::ofstream(dir.path() + "/NOLTFirmwareUpdateTool.ini", std::ios::binary)
        << "[Port]\r\nType=SERIAL\r\nCOM=7\r\nBusAdr=0\r\n[LastPath]\r\nPath=" << firmware << "\r\n";
    setenv("NLCOM_PORT_7", sim->PtyPath().c_str(), 1);
    wizard = std::make_unique<Wizard>(display, dir.path());
    unsetenv("NLCOM_PORT_7");
    ASSERT_TRUE(wizard->Open()) << "the wizard's frame did not appear";
    wizard->GoToUpdatePage();
    if (::testing::Test::HasFatalFailure()) return;
    wizard->StartUpdate(dir.path());
}

// The run's question (see StartAQuestioningRun): Escape and the close box
// leave it standing (and the run waiting for its answer); Yes answers it,
// and the run then ends well.
TEST_F(WizardWindow, AQuestionOfTheRunIsAnsweredOnlyByItsButtons) {
    std::unique_ptr<e2e::SimulatedReader> sim;
    std::unique_ptr<Wizard> wizard;
    StartAQuestioningRun(sim, wizard);
    if (HasFatalFailure()) return;
    const Window question = wizard->WaitWindow("Info", kUpdateWaitMs);
    ASSERT_NE(question, 0u) << "the run asked nothing";
    SaveScreenAround(display, wizard->Frame(), "update_question");
    wizard->Key(question, XK_Escape);
    EXPECT_FALSE(WaitFor([&] { return !Viewable(display, question); }, kStepWaitMs)) << "Escape answered the question";
    SendCloseRequest(display, question);
    EXPECT_FALSE(WaitFor([&] { return !Viewable(display, question); }, kStepWaitMs))
        << "the close box answered the question";
    EXPECT_FALSE(wizard->NextEnabled()) << "the run ended while its question stood";
    // Yes (the focused button) to each question: the run restarts and ends
    // well, and a good run deletes its log.
    EXPECT_TRUE(WaitFor(
        [&] {
            const Window asked = FindByName(display, DefaultRootWindow(display), "Info");
            if (Viewable(display, asked)) wizard->Key(asked, XK_Return);
            return wizard->NextEnabled();
        },
        kUpdateWaitMs))
        << "the update did not end";
    EXPECT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir.path(), "FwUpdLogFile"); }))
        << "the update did not end well";
    wizard->Finish();
}

// The user starts the update, turns to a window of another program beside
// the wizard and types into it, a letter or Return about twice a second, as
// into a terminal. The wizard never takes the keyboard: no window of it
// becomes the active window, nor does the run's question (see
// StartAQuestioningRun), which comes up above the wizard and asks for
// attention while the letters go on into the other window and leave it
// standing. A click on Yes answers each question (the user then turns back
// to the other window), and the run ends well.
TEST_F(WizardWindow, ARunTakesNoKeyboardFromTheWindowTheUserTypesInto) {
    std::unique_ptr<e2e::SimulatedReader> sim;
    std::unique_ptr<Wizard> wizard;
    StartAQuestioningRun(sim, wizard);
    if (HasFatalFailure()) return;
    wizard_window::UserWindow terminal(display, "A terminal beside the wizard", 0, 0, kTerminalWidth, kTerminalHeight);
    ASSERT_TRUE(terminal.TakeKeyboard()) << "the test's window did not get the keyboard";

    // Until done holds: the active window sampled often, a key typed now and
    // then; the first other window that was active is noted.
    std::string taken;
    const KeySym typed[] = {XK_n, XK_y, XK_c, XK_l, XK_Return};
    std::size_t next = 0;
    int sinceKey = 0;
    const auto typeUntil = [&](const std::function<bool()>& done, int limitMs) {
        return WaitFor(
            [&] {
                if (const Window active = wizard_window::ActiveWindow(display);
                    active != terminal.Id() && taken.empty()) {
                    taken = "window " + std::to_string(active);
                    SaveScreen(display, "keyboard_taken");
                }
                if ((sinceKey += kPollMs) >= kTypingPauseMs) {
                    sinceKey = 0;
                    wizard_window::TypeKey(display, typed[next++ % std::size(typed)]);
                }
                return done();
            },
            limitMs);
    };
    int questions = 0;
    Window question = 0;
    const auto asks = [&] {
        return Viewable(display, question = FindByName(display, DefaultRootWindow(display), "Info"));
    };
    while (typeUntil([&] { return asks() || wizard->NextEnabled(); }, kUpdateWaitMs) && asks()) {
        SCOPED_TRACE("question " + std::to_string(++questions));
        EXPECT_FALSE(typeUntil([&] { return !Viewable(display, question); }, kStepWaitMs))
            << "the keys typed into the other window answered the question";
        EXPECT_TRUE(wizard_window::OnScreenAbove(display, question, wizard->Frame())) << "the question stands below";
        EXPECT_TRUE(wizard_window::AsksForAttention(display, question));
        if (questions == 1) SaveScreen(display, "update_question_beside_a_terminal");
        ClickYes(display, question);
        ASSERT_TRUE(WaitFor([&] { return !Viewable(display, question); })) << "Yes did not answer the question";
        ASSERT_TRUE(terminal.TakeKeyboard()) << "the test's window did not get the keyboard back";
    }
    EXPECT_GT(questions, 0) << "the run asked nothing";
    EXPECT_TRUE(wizard->NextEnabled()) << "the update did not end";
    EXPECT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir.path(), "FwUpdLogFile"); }))
        << "the update did not end well";
    EXPECT_EQ(taken, "") << "a window of the wizard took the keyboard";
    EXPECT_GT(terminal.KeysTaken(), 0) << "no key reached the test's window";
    wizard->Finish();
}

// The middle of a radio button's circle from the button's top left (pixels).
constexpr int kRadioMiddleX = 8;
constexpr int kRadioMiddleY = 7;
// The Detect page's port buttons: COM-Port, USB and TCP/IP (dialog units of
// the page; the label lies right of the circle).
constexpr int kPortButtonX = 20;
constexpr int kPortButtonY[] = {30, 45, 60};
constexpr int kPortLabelX = 40;

// The port buttons as the window draws them, a letter each: "x" checked
// (the middle of its circle coloured by the check), "-" not (white), "?"
// neither (being drawn).
std::string PortButtonsDrawn(const Image& image) {
    std::string drawn;
    for (int dluY : kPortButtonY) {
        const int x = PageX(kPortButtonX) + kRadioMiddleX, y = PageY(dluY) + kRadioMiddleY;
        int whites = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) whites += image.White(x + dx, y + dy);
        drawn += whites == 0 ? 'x' : whites == 9 ? '-' : '?';
    }
    return drawn;
}

// The port buttons of the Detect page are drawn as the page holds them
// after each click and key: a click or Space on the checked one leaves it
// checked (as radio buttons do), a click on another one moves the check.
// Detect then connects over the port drawn.
TEST_F(WizardWindow, ThePortButtonsAreDrawnAsTheDetectPageHoldsThem) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PointAt(sim);
    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome());
    wizard.ClickNext();
    ASSERT_TRUE(wizard.WaitPage(Page::Detect)) << "the Detect page did not come";
    const auto click = [&](int button) { wizard.ClickPage(kPortLabelX, kPortButtonY[button] + 5); };
    const struct {
        const char* what;
        std::function<void()> act;
        std::string drawn;
    } steps[] = {
        {"as the settings hold it", [] {}, "--x"},
        {"click on the checked TCP/IP", [&] { click(2); }, "--x"},
        {"Space on the checked TCP/IP", [&] { wizard.Key(wizard.Frame(), XK_space); }, "--x"},
        {"click on USB", [&] { click(1); }, "-x-"},
        {"Space on the checked USB", [&] { wizard.Key(wizard.Frame(), XK_space); }, "-x-"},
        {"click on TCP/IP", [&] { click(2); }, "--x"},
        {"click on the checked TCP/IP again", [&] { click(2); }, "--x"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(WaitFor([&] { return PortButtonsDrawn(wizard.Shot()) == step.drawn; }, kStepWaitMs))
            << PortButtonsDrawn(wizard.Shot()) << " drawn, " << step.drawn << " held";
        // Drawn so for good: a click's press and release have both been
        // taken by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs * 4));
        EXPECT_EQ(PortButtonsDrawn(wizard.Shot()), step.drawn);
    }
    wizard.Save("detect_tcp_checked_after_click");
    // The page holds TCP/IP: Detect finds the reader there.
    wizard.Detect();
    wizard.Finish();
    EXPECT_NE(TextOf(dir.path() + "/NOLTFirmwareUpdateTool.ini").find("Type=TCP"), std::string::npos);
}

// Where the wizard stands in the lower right corner of the screen, partly
// beyond it, Log Options and a box open over it: centred over the wizard
// and moved in as far as needed to lie on the screen, so their middles lie
// within the wizard's window.
TEST_F(WizardWindow, LogOptionsAndABoxOpenOverTheWizardInACorner) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PointAt(sim);
    Wizard wizard(display, dir.path());
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_TRUE(wizard.WaitWelcome());
    wizard.ClickNext();
    wizard.Detect();

    XWindowAttributes screen{}, frame{};
    ASSERT_TRUE(XGetWindowAttributes(display, DefaultRootWindow(display), &screen));
    ASSERT_TRUE(XGetWindowAttributes(display, wizard.Frame(), &frame));
    const int cornerX = screen.width - frame.width * 2 / 3, cornerY = screen.height - frame.height * 2 / 3;
    XMoveWindow(display, wizard.Frame(), cornerX, cornerY);
    XFlush(display);
    const auto inFrame = [&](std::pair<int, int> point) {
        const auto [x, y] = CentreOnScreen(display, wizard.Frame());
        return std::abs(point.first - x) < frame.width / 2 && std::abs(point.second - y) < frame.height / 2;
    };
    ASSERT_TRUE(WaitFor([&] {
        return !inFrame({screen.width / 2, screen.height / 2});
    })) << "the wizard did not move away from the middle of the screen";

    const Window options = wizard.OpenByClicks(kLogOptionsCaption, [&] { wizard.ClickFrame(76 + 30, 219 + 7); });
    ASSERT_NE(options, 0u) << "Log Options did not open";
    EXPECT_TRUE(WaitFor([&] { return inFrame(CentreOnScreen(display, options)); }))
        << "Log Options opened away from the wizard";
    SaveScreen(display, "logoptions_over_wizard_in_corner");
    wizard.Key(options, XK_Escape);
    ASSERT_TRUE(wizard.WaitGone(kLogOptionsCaption));

    wizard.TypeIntoField(120 + 45, 58 + 6, "abc");
    wizard.ClickPage(335 + 35, 38 + 10);  // Detect
    const Window box = wizard.WaitWindow(kBoxCaption);
    ASSERT_NE(box, 0u) << "Detect said nothing";
    EXPECT_TRUE(WaitFor([&] { return inFrame(CentreOnScreen(display, box)); }))
        << "the box opened away from the wizard";
    SaveScreen(display, "message_over_wizard_in_corner");
    wizard.Key(box, XK_Return);
    ASSERT_TRUE(wizard.WaitGone(kBoxCaption));
    wizard.Finish();
}

// The folder chooser that opens while the user types into another program
// (Select Path... clicked, then the other window taken while the chooser is
// still being made) leaves the keyboard there: the keys typed go on into
// that window. The user then turns to the chooser and closes it.
TEST_F(WizardWindow, TheFolderChooserTakesNoKeyboardFromTheWindowTheUserTypesInto) {
    e2e::SimulatedReader sim(kDemoReader);
    ASSERT_TRUE(sim.Ready());
    PutDemoFile();
    PointAt(sim);
    // The chooser is made slowly: the toolkit reads its own settings file
    // as it makes one.
    std::optional<SlowDisk> slow(std::in_place, "/filechooser.prefs");
    Wizard wizard(display, dir.path());
    slow.reset();
    ASSERT_TRUE(wizard.Open()) << "the wizard's frame did not appear";
    ASSERT_NO_FATAL_FAILURE(wizard.GoToFilePage());
    wizard_window::UserWindow terminal(display, "A terminal beside the wizard", 0, 0, kTerminalWidth, kTerminalHeight);

    wizard.ClickPage(340 + 37, 18 + 7);  // Select Path...
    ASSERT_TRUE(terminal.TakeKeyboard()) << "the test's window did not get the keyboard";
    ASSERT_FALSE(Viewable(display, FindByName(display, DefaultRootWindow(display), kChooserCaption)))
        << "the chooser came before the user turned to the other window";
    const Window chooser = wizard.WaitWindow(kChooserCaption);
    ASSERT_NE(chooser, 0u) << "Select Path... did not open the chooser";
    // A while of typing into the other window.
    for (int typed = 0; typed < 4; ++typed) {
        EXPECT_EQ(wizard_window::ActiveWindow(display), terminal.Id()) << "the chooser took the keyboard";
        wizard_window::TypeKey(display, XK_a);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs * 4));
    }
    EXPECT_EQ(terminal.KeysTaken(), 4) << "keys typed into the other window went elsewhere";
    wizard.Key(chooser, XK_Escape);
    ASSERT_TRUE(wizard.WaitGone(kChooserCaption)) << "Escape did not close the chooser";
    wizard.Finish();
}
