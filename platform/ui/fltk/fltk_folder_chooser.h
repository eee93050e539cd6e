// The folder chooser of the FLTK renderer: the toolkit's own chooser of
// folders (it offers no folder creation, loads no desktop toolkit, which
// would write to the error output and keep what it took, and frees all it
// took when it goes), without the file filter and the preview of a file
// chooser, with a plain path field labelled as a folder: what the user types stays as
// typed (no completion, no jump of the list while a path is typed), Return
// or OK takes the folder the field names, and a folder that does not exist
// is said while the chooser stays open. Clicks in the list and on the
// path's parts above the field move through the folders as before.
#pragma once

#include <functional>
#include <string>

namespace nlui {

// Shows the chooser, starting in initial; true and the folder in chosen when
// the user took one. tell shows a text over the chooser (a folder that does
// not exist).
bool ChooseFltkFolder(const std::string& title, const std::string& initial, std::string& chosen,
                      const std::function<void(const std::string& text)>& tell);

}  // namespace nlui
