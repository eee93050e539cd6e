// Alt with the letter that a '&' marks in a button's label presses the
// button; the letter typed alone presses nothing. (The toolkit takes the
// letter alone as the press: a key meant as text would press a button.)
#pragma once

class Fl_Button;
class Fl_Group;

namespace nlui {

// The button's shortcut: Alt and its label's marked letter, or none.
void FltkAltShortcut(Fl_Button& button);

// The same for every button below group whose label marks a letter.
void FltkAltShortcutsBelow(Fl_Group& group);

}  // namespace nlui
