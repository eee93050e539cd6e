// The window library's entry point: the program loads this library only for
// the wizard and asks it for the FLTK backend through this one C name.
#include "platform/ui/fltk/fltk_backend.h"
#include "platform/ui/window_library.h"

extern "C" nlui::Backend* nlui_OpenWindows(std::string* why) { return nlui::OpenFltkBackend(*why).release(); }
