// The message box of the FLTK renderer: the caption the call names, an icon
// of its kind (error, warning, information, question), its text sized to the
// text with every line end shown as one, and its buttons (OK, or Yes and
// No). Modal; the UI thread's work is served meanwhile. It belongs to owner
// (when not null) and is wide enough for its caption.
#pragma once

#include "platform/ui/backend.h"

class Fl_Window;

namespace nlui {

nlos::BoxAnswer ShowFltkMessageBox(const BoxRequest& box, Fl_Window* owner);

}  // namespace nlui
