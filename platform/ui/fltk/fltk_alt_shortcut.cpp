/*
 * Sets each button's shortcut from the letter its label marks with '&'. This works either for one
 * button, or for every marked button in a group and in the groups nested below it.
 */
#include "platform/ui/fltk/fltk_alt_shortcut.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/fl_utf8.h>

namespace nlui {

namespace {

// The letter that a '&' marks in the label, or 0.
unsigned MarkedLetter(const char* label) {
    const unsigned letter = label ? Fl_Widget::label_shortcut(label) : 0;
    // Lowercased, so "&Save" and "&save" give the same shortcut.
    return letter ? static_cast<unsigned>(fl_tolower(letter)) : 0;
}

}  // namespace

void FltkAltShortcut(Fl_Button& button) {
    const unsigned letter = MarkedLetter(button.label());
    // A label with no marked letter clears any shortcut the button had.
    button.shortcut(letter ? static_cast<int>(FL_ALT | letter) : 0);
}

void FltkAltShortcutsBelow(Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        // Unmarked buttons are skipped here, so they keep the shortcut they already have.
        if (auto* button = dynamic_cast<Fl_Button*>(child); button && MarkedLetter(button->label()))
            FltkAltShortcut(*button);
        if (Fl_Group* inner = child->as_group()) FltkAltShortcutsBelow(*inner);
    }
}

}  // namespace nlui
