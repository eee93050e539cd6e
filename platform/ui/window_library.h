// The renderer that shows the model in real windows is a library of its own
// (libnlui_fltk.so, which brings the window toolkit and X11 with it), loaded
// only when the wizard starts: console and silent runs need no window
// libraries on the station.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/backend.h"

namespace nlui {

// The library's file name, looked for in the program's own folder.
inline constexpr const char* kWindowLibraryFile = "libnlui_fltk.so";
// Its one entry point (nlui_OpenWindows below).
inline constexpr const char* kOpenWindowsEntry = "nlui_OpenWindows";
using OpenWindowsFunction = Backend* (*)(std::string* why);

// Loads the library by full path from folder (never by bare name through the
// system's search path) and opens the display through it: the backend, or
// null with the reason in why (the library is missing or does not load, or
// there is no display). The library stays loaded for the rest of the
// process: the window toolkit keeps state and exit handlers of its own.
std::unique_ptr<Backend> OpenWindowLibrary(const std::string& folder, std::string& why);

}  // namespace nlui

// Defined in the window library only; the program reaches it through
// OpenWindowLibrary. Opens the X display named by DISPLAY and gives a backend
// on it that the caller owns, or null with the reason in *why.
extern "C" nlui::Backend* nlui_OpenWindows(std::string* why);
