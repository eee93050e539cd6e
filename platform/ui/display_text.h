// The text of a box, label or information window as the screen shows it:
// every line end (CR LF, a lone CR or LF) becomes one line feed, a tab stays
// a tab, and no other control character is drawn (a toolkit would show it as
// a caret sign such as "^M").
#pragma once

#include <string>
#include <string_view>

namespace nlui {

std::string DisplayText(std::string_view text);

}  // namespace nlui
