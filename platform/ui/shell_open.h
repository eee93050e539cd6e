// Starting another program for the user (the desktop's viewer for a log):
// always by an argument vector, never through a shell, so that no character
// of a path can change what runs.
#pragma once

#include <string>
#include <vector>

namespace nlui {

// Starts argv[0] (looked up in PATH) with argv and does not wait for it;
// false when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);

// Opens path with the desktop's viewer ("xdg-open"); a relative path is
// given as "./path", so that a name starting with "-" is no option.
bool OpenWithDesktopViewer(const std::string& path);

}  // namespace nlui
