// What a user does to a dialog, as the notices it raises. The FLTK renderer
// turns real input into these calls, and headless tests make them directly,
// so a page sees the same thing either way:
// - a click gives the control the focus first (an edit that had it gets
//   EN_KILLFOCUS before the button's BN_CLICKED), ticks a checkbox or the
//   radio of its group, then notifies;
// - Enter clicks the push button that holds the focus; with the focus on
//   another control, the default button without moving the focus: that of
//   the visible page when it has one, else the window's
//   (Dialog::ReturnButton); an edit field with the focus is told first
//   (EN_RETURN);
// - Escape and the window's close box go to Dialog::OnCloseRequest;
// - input to a control that is disabled or hidden does nothing.
// Each returns false when the input was not taken.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nlui {

class Dialog;

bool UserClick(Dialog& dialog, int id);
// Gives the control the focus (EN_KILLFOCUS to the edit that had it); one
// that cannot hold it (a read-only edit field, a label) takes nothing.
bool UserFocus(Dialog& dialog, int id);
// Replaces an edit's text as typing would (digits only in a number edit, cut
// to its limit); EN_CHANGE when it changed.
bool UserType(Dialog& dialog, int id, const std::string& text);
// Picks an item of a drop-down list: CBN_SELCHANGE.
bool UserSelectItem(Dialog& dialog, int id, int index);
// A left click on a row of a report list (-1: below the rows): the row alone
// selected and focused (LVN_ITEMCHANGED for each row whose state changed),
// then NM_CLICK.
bool UserClickRow(Dialog& dialog, int id, int row);
// The same with the right button: NM_RCLICK.
bool UserRightClickRow(Dialog& dialog, int id, int row);
// A column of a report list dragged to width pixels at its header.
bool UserResizeColumn(Dialog& dialog, int id, int column, int width);
// An arrow key on a radio: the next enabled radio of its group (step 1, or
// the one before for -1, around the ends) is clicked.
bool UserStepRadio(Dialog& dialog, int id, int step);
bool UserSetAddress(Dialog& dialog, int id, const std::array<std::uint8_t, 4>& address);
// Text typed into an IP address field (Control::TypeAddress).
bool UserTypeAddress(Dialog& dialog, int id, const std::string& text);
// Enter, Escape and the close box, given to the top-level window. Enter
// is taken when it clicked a button.
bool UserEnter(Dialog& dialog);
bool UserEscape(Dialog& dialog);
bool UserClose(Dialog& dialog);

}  // namespace nlui
