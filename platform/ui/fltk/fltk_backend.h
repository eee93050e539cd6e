// The FLTK 1.3 backend: shows the model's dialogs as real windows and turns
// what the user does in them into the same calls the headless tests make
// (user_input.h). The model stays the source of truth: after each piece of
// work the windows are brought in line with it.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/backend.h"

namespace nlui {

// Opens the X display named by DISPLAY and gives the backend on it; null
// with the reason in why when there is no display.
std::unique_ptr<Backend> OpenFltkBackend(std::string& why);

}  // namespace nlui
