/*
 * Opens the toolkit's X connection once and installs a handler that writes each X error to stderr
 * and returns, so one failed request leaves the program running.
 */
#include "platform/ui/fltk/fltk_display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>

namespace nlui {

namespace {

// Room for the server's name of an error.
constexpr int kErrorTextSize = 128;

int ReportXError(Display* display, XErrorEvent* error) {
    char text[kErrorTextSize] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text,
                 static_cast<int>(error->request_code), static_cast<int>(error->minor_code), error->resourceid);
    return 0;
}

}  // namespace

bool FltkOpenDisplay() {
    // A connection the toolkit already holds is reused, so repeated calls open no second one.
    if (fl_display) return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XSetErrorHandler(ReportXError);
    fl_open_display(display);
    return true;
}

}  // namespace nlui
