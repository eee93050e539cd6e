// Texts that come from a reader (or from anyone who answers as one over
// TCP/IP) before they reach a terminal or a log: control characters could
// drive the terminal (move the cursor, retitle the window, clear the screen)
// or fake lines of a log.
#pragma once

#include <string>
#include <string_view>

// Replaced for each control character.
constexpr char NLDM_CONTROL_REPLACEMENT = '?';

// text with every control character (0x00-0x1F, 0x7F and 0x80-0x9F; a text
// is one character per byte) other than tab, line feed and carriage return
// replaced by NLDM_CONTROL_REPLACEMENT.
std::string NLDM_ShownText(std::string_view text);
