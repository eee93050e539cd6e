// The real program in wizard mode on an X display (CI runs this under a
// virtual X server): the frame opens with its caption, a key press goes
// through the welcome page to the next one, Escape ends the wizard with exit
// code 0; and a whole update against vexa_reader_sim over TCP, driven by
// clicks through all five pages. Screenshots of the pages are saved as test
// artifacts in NLDM_WIZARD_ARTIFACTS_DIR.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Xlib last: its macros (None, Bool, ...) clash with the test framework's
// names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "png_file.h"
#include "tests/e2e/e2e_support.h"

namespace {

constexpr const char* kCaption = "NOLT Firmware Update Wizard  -  Version 8.10.0";
// Bounds of the waits for the program (real time).
constexpr int kWaitMs = 15000;
constexpr int kPollMs = 50;
// Pauses for the program to finish what a click started (real time).
constexpr int kStepMs = 1500;
// The longest an update of the demo file takes.
constexpr int kUpdateWaitMs = 60000;
// A colour only the welcome picture has (the chip's label).
constexpr unsigned char kWelcomeMark[3] = {236, 168, 58};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool Has(const unsigned char (&c)[3]) const {
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (rgb[i] == c[0] && rgb[i + 1] == c[1] && rgb[i + 2] == c[2]) return true;
        return false;
    }
};

// A window that went while the test spoke to it (the wizard closing at
// Escape) is no failure of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

Window FindByName(Display* display, Window window, const std::string& name) {
    char* found = nullptr;
    if (XFetchName(display, window, &found) && found) {
        const bool match = name == found;
        XFree(found);
        if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window result = 0;
    for (unsigned i = 0; i < count && !result; ++i) result = FindByName(display, children[i], name);
    if (children) XFree(children);
    return result;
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

void SendKey(Display* display, Window window, KeySym key) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    for (int type : {KeyPress, KeyRelease}) {
        XKeyEvent event{};
        event.type = type;
        event.display = display;
        event.window = window;
        event.root = DefaultRootWindow(display);
        event.time = CurrentTime;
        event.x = event.y = 1;
        event.same_screen = True;
        event.keycode = XKeysymToKeycode(display, key);
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
    }
    XFlush(display);
}

// A left click at (x, y) of the window.
void Click(Display* display, Window window, int x, int y) {
    for (int type : {ButtonPress, ButtonRelease}) {
        XButtonEvent event{};
        event.type = type;
        event.display = display;
        event.window = window;
        event.root = DefaultRootWindow(display);
        event.time = CurrentTime;
        event.x = x;
        event.y = y;
        event.button = Button1;
        event.state = type == ButtonRelease ? Button1Mask : 0;
        event.same_screen = True;
        XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

// Dialog units to the frame's pixels, as the window layer lays them out: a
// control of the frame, or the centre of a page's control (the pages lie one
// pixel up and left of the page frame at 5, 6).
int FrameX(int dlu) { return dlu * 3 / 2; }
int FrameY(int dlu) { return dlu * 13 / 8; }
int PageX(int dlu) { return FrameX(5) - 1 + FrameX(dlu); }
int PageY(int dlu) { return FrameY(6) - 1 + FrameY(dlu); }

// Polls until pred holds or the wait (ms) is over.
template <class Pred>
bool WaitFor(Pred pred, int limitMs = kWaitMs) {
    for (int waited = 0; waited < limitMs; waited += kPollMs) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return pred();
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool HasFileStartingWith(const std::string& dir, const std::string& prefix) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

class Program {
public:
    explicit Program(const std::string& dir) {
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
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

TEST(WizardWindow, WelcomePageByKeyboardThenEscape) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display: run this test under xvfb-run";
    XSetErrorHandler(IgnoreXErrors);
    const std::string artifacts = NLDM_WIZARD_ARTIFACTS_DIR;
    std::filesystem::create_directories(artifacts);
    char pattern[] = "/tmp/wizard_window_XXXXXX";
    const std::string dir = mkdtemp(pattern);

    {
        Program program(dir);
        Window frame = 0;
        ASSERT_TRUE(WaitFor([&] { return (frame = FindByName(display, DefaultRootWindow(display), kCaption)) != 0; }))
            << "the wizard's frame did not appear";

        Image welcome;
        ASSERT_TRUE(WaitFor([&] {
            welcome = Capture(display, frame);
            return welcome.Has(kWelcomeMark);
        })) << "the welcome picture was not drawn";
        EXPECT_TRUE(WritePng(artifacts + "/wizard_welcome.png", welcome.width, welcome.height, welcome.rgb));

        // Enter is the default button, Next.
        SendKey(display, frame, XK_Return);
        Image next;
        ASSERT_TRUE(WaitFor([&] {
            next = Capture(display, frame);
            return !next.rgb.empty() && !next.Has(kWelcomeMark);
        })) << "Next did not leave the welcome page";
        EXPECT_TRUE(WritePng(artifacts + "/wizard_next_page.png", next.width, next.height, next.rgb));

        // Escape acts as Cancel: the wizard ends, and so does the program.
        SendKey(display, frame, XK_Escape);
        ASSERT_TRUE(WaitFor([&] { return program.Exited(); })) << "Escape did not end the wizard";
        EXPECT_EQ(program.ExitStatus(), 0);
    }
    XCloseDisplay(display);
    std::filesystem::remove_all(dir);
}

TEST(WizardWindow, UpdateThroughAllFivePagesAgainstTheSimulator) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display: run this test under xvfb-run";
    XSetErrorHandler(IgnoreXErrors);
    const std::string artifacts = NLDM_WIZARD_ARTIFACTS_DIR;
    std::filesystem::create_directories(artifacts);
    // The demo reader: a VX ARL.W620-2 with ACC firmware 2.0.0, and the demo
    // file that brings it to 2.1.0.
    e2e::SimulatedReader sim(
        {"--type=43", "--version.acc=2.0.0", "--reboot-ms=300", "--flash.02.new-version=2.1.0", "--tcp"});
    ASSERT_TRUE(sim.Ready());
    e2e::TempDir dir;
    const std::string firmware = dir.path() + "/firmware";
    std::filesystem::create_directories(firmware);
    std::filesystem::copy_file(std::string(NLDM_SAMPLES_DIR) + "/demo_acc_vx_arl_w620_2.vexa.fw.xml",
                               firmware + "/demo_acc_vx_arl_w620_2.vexa.fw.xml");
    // The settings the Detect and file pages start from.
    std::ofstream(dir.path() + "/NOLTFirmwareUpdateTool.ini", std::ios::binary)
        << "[Port]\r\nType=TCP\r\nIPAdr=127.0.0.1\r\nIPPort=" << sim.TcpPort() << "\r\n[LastPath]\r\nPath="
        << firmware << "\r\n";

    {
        Program program(dir.path());
        Window frame = 0;
        ASSERT_TRUE(WaitFor([&] { return (frame = FindByName(display, DefaultRootWindow(display), kCaption)) != 0; }))
            << "the wizard's frame did not appear";
        const auto shot = [&](const std::string& name) {
            const Image image = Capture(display, frame);
            EXPECT_FALSE(image.rgb.empty()) << name;
            EXPECT_TRUE(WritePng(artifacts + "/wizard_update_" + name + ".png", image.width, image.height, image.rgb));
            return image;
        };
        const auto next = [&] { Click(display, frame, FrameX(298 + 35), FrameY(219 + 7)); };
        ASSERT_TRUE(WaitFor([&] { return Capture(display, frame).Has(kWelcomeMark); }));
        shot("1_welcome");

        next();
        Pause(kStepMs);  // the page's start timer and automatic search
        Click(display, frame, PageX(335 + 35), PageY(38 + 10));  // Detect
        Pause(kStepMs);
        shot("2_detect");

        next();
        Pause(kStepMs);  // the file scan
        Click(display, frame, PageX(10 + 60), PageY(37) + 18 + 7);  // the first file
        Pause(kStepMs);
        shot("3_file");

        next();
        Pause(kStepMs);
        shot("4_summary");

        next();
        Pause(kStepMs);  // the file is opened
        Click(display, frame, PageX(220 + 40), PageY(59 + 7));  // Start Update
        ASSERT_TRUE(WaitFor([&] { return HasFileStartingWith(dir.path(), "FwUpdLogFile"); }, kUpdateWaitMs))
            << "the update did not start";
        // A good run deletes its log at the end.
        ASSERT_TRUE(WaitFor([&] { return !HasFileStartingWith(dir.path(), "FwUpdLogFile"); }, kUpdateWaitMs))
            << "the update did not end well";
        Pause(kStepMs);
        shot("5_update");

        // Finish ends the wizard, and with it the program.
        SendKey(display, frame, XK_Escape);
        ASSERT_TRUE(WaitFor([&] { return program.Exited(); })) << "Finish did not end the wizard";
        EXPECT_EQ(program.ExitStatus(), 0);
    }
    XCloseDisplay(display);
}

}  // namespace
