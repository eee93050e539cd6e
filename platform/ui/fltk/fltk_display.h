// The X display the FLTK renderer draws on.
//
// The toolkit keeps one connection for the life of the process: its fonts
// and text drawing stay bound to the connection they were first used on, so
// a second connection would draw text through the first (late, and onto
// windows that may have gone). The display is therefore opened once, and
// every later renderer (and every measure) uses that connection.
#pragma once

namespace nlui {

// Opens the X display named by DISPLAY for the toolkit, on the first call;
// a later call finds it open. false when there is none to open.
//
// An error the X server reports for one request (a window that went between
// the window manager and the toolkit, say) is written to stderr and the
// program goes on, as the toolkit's own handler does: it must never end a
// wizard in the middle of an update. Only a lost connection ends it.
bool FltkOpenDisplay();

}  // namespace nlui
