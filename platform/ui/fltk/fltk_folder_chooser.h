// The folder chooser of the FLTK renderer: the toolkit's own chooser of
// folders (it offers no folder creation, loads no desktop toolkit, which
// would write to the error output and keep what it took, and frees all it
// took when it goes), without the file filter and the preview of a file
// chooser, with a plain path field labelled as a folder: what the user types
// stays as typed (no completion, no jump of the list while a path is typed),
// Return or OK takes the folder the field names, and a folder that does not
// exist, or a file's path, is said while the chooser stays open. Clicks in
// the list and on the path's parts above the field move through the folders
// as before; the parent's row "../" only leads up, so OK takes the listed
// folder after it. OK and Cancel behave as the buttons of the program's
// boxes: Return presses the one with the focus. The chooser opens over the
// window it belongs to, with OK offered.
#pragma once

#include <functional>
#include <string>

class Fl_Window;

namespace nlui {

// Shows the chooser over owner (when it is shown), starting in initial;
// true and the folder in chosen when the user took one. tell shows a text
// over the chooser (a path that names no folder).
bool ChooseFltkFolder(const std::string& title, const std::string& initial, std::string& chosen,
                      const std::function<void(const std::string& text)>& tell, Fl_Window* owner);

}  // namespace nlui
