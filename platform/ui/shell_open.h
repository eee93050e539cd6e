// Starting another program for the user (the desktop's viewer for a log):
// always by an argument vector, never through a shell, so that no character
// of a path can change what runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nlui {

// Starts argv[0] (looked up in PATH) with argv; false when it could not be
// started, or when it ended with a failure within verdictMs. One that runs
// longer is not waited for.
bool SpawnDetached(const std::vector<std::string>& argv, std::uint64_t verdictMs = 0);

// Opens path with the desktop's viewer ("xdg-open"); a relative path is
// given as "./path", so that a name starting with "-" is no option. false
// when no viewer could be started (the opener is missing or gave up).
bool OpenWithDesktopViewer(const std::string& path);

}  // namespace nlui
