/*
 * Carries out the user actions declared in the header on a Dialog model. Each entry point first
 * asks Takes whether the window and the control accept input. It then moves the focus with
 * GotoDlgCtrl, changes the control's state, and raises the matching notice through Dialog::Command
 * or Dialog::Notify. Because the notice comes last, a page's handler sees the focus already moved
 * and the new check or selection in place. Left and right row clicks share ClickRow, and radio
 * stepping builds the group and reuses UserClick. Enter, Escape and Close act on the top-level
 * dialog.
 */
#include "platform/ui/user_input.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

namespace nlui {

namespace {

// The control when it takes input: the window exists and is enabled, the
// control is enabled and visible.
Control* Takes(Dialog& dialog, int id) {
    // If any of these checks fails, null is returned, so an action on a disabled window, or on a
    // disabled or hidden control, is refused with no focus change and no notice.
    if (!dialog.HasWindow() || !dialog.IsWindowEnabled()) return nullptr;
    Control* control = dialog.GetDlgItem(id);
    if (!control || !control->IsWindowEnabled() || !control->IsWindowVisible()) return nullptr;
    return control;
}

// Shared by left and right row clicks; code is the notice sent last. Any row at or past the end is
// treated as -1, so with 3 rows a click on row 5 clears every row and leaves nothing selected.
bool ClickRow(Dialog& dialog, int id, int row, int code) {
    Control* list = Takes(dialog, id);
    if (!list || list->Kind() != ControlKind::ListView) return false;
    dialog.GotoDlgCtrl(id);
    if (row >= list->GetItemCount()) row = -1;
    // Clear the others first, then select the row, as the list does.
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (i != row &&
            (list->Rows()[static_cast<std::size_t>(i)].selected || list->Rows()[static_cast<std::size_t>(i)].focused))
            list->SetItemState(i, false, false);
    if (row >= 0) list->SetItemState(row, true, true);
    // Sent only after the row states are set, so a handler that reads the selection sees the
    // clicked row.
    dialog.Notify(id, code);
    return true;
}

}  // namespace

bool UserClick(Dialog& dialog, int id) {
    Control* control = Takes(dialog, id);
    if (!control) return false;
    dialog.GotoDlgCtrl(id);
    switch (control->Kind()) {
    // A checkbox toggles on whether GetCheck is nonzero, so any nonzero state becomes 0 and 0
    // becomes 1.
    case ControlKind::CheckBox: control->SetCheck(control->GetCheck() ? 0 : 1); break;
    case ControlKind::Radio:
        // The radios that share this control's GroupStart form its group. The clicked one is set
        // and every other member is cleared, disabled or hidden members included.
        for (const auto& other : dialog.Controls())
            if (other->Kind() == ControlKind::Radio && other->GroupStart() == control->GroupStart())
                other->SetCheck(other.get() == control ? 1 : 0);
        break;
    case ControlKind::PushButton: break;
    // Other kinds take no click and return false; by then the focus has already moved.
    default: return false;
    }
    // BN_CLICKED goes out for a checkbox, a radio and a push button alike, after any state change.
    dialog.Command(id, BN_CLICKED);
    return true;
}

bool UserFocus(Dialog& dialog, int id) {
    Control* control = Takes(dialog, id);
    // TakesFocus decides which controls can hold the focus; a refused one leaves the focus where
    // it was.
    if (!control || !control->TakesFocus()) return false;
    dialog.GotoDlgCtrl(id);
    return true;
}

bool UserType(Dialog& dialog, int id, const std::string& text) {
    Control* edit = Takes(dialog, id);
    if (!edit || edit->Kind() != ControlKind::Edit || edit->IsReadOnly()) return false;
    dialog.GotoDlgCtrl(id);
    std::string typed = text;
    // In a number edit every non-digit is dropped, so "12a3" is stored as "123" and "abc" as an
    // empty text.
    if (edit->Style() & kStyleNumber)
        typed.erase(std::remove_if(typed.begin(), typed.end(),
                                   [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }),
                    typed.end());
    // The action counts as taken even when StoreText reports no change; in that case no EN_CHANGE
    // is sent.
    if (edit->StoreText(typed)) dialog.Command(id, EN_CHANGE);
    return true;
}

bool UserSelectItem(Dialog& dialog, int id, int index) {
    Control* combo = Takes(dialog, id);
    // An index outside [0, GetCount()) is refused before the focus moves.
    if (!combo || combo->Kind() != ControlKind::ComboList || index < 0 || index >= combo->GetCount()) return false;
    dialog.GotoDlgCtrl(id);
    combo->SetCurSel(index);
    dialog.Command(id, CBN_SELCHANGE);
    return true;
}

bool UserClickRow(Dialog& dialog, int id, int row) { return ClickRow(dialog, id, row, NM_CLICK); }

bool UserRightClickRow(Dialog& dialog, int id, int row) { return ClickRow(dialog, id, row, NM_RCLICK); }

bool UserResizeColumn(Dialog& dialog, int id, int column, int width) {
    Control* list = Takes(dialog, id);
    // No focus change and no notice are made; the result is whatever SetColumnWidth reports.
    return list && list->Kind() == ControlKind::ListView && list->SetColumnWidth(column, width);
}

bool UserStepRadio(Dialog& dialog, int id, int step) {
    Control* radio = Takes(dialog, id);
    if (!radio || radio->Kind() != ControlKind::Radio) return false;
    // The group holds the ids, in Controls() order, of the same-group radios that take input. The
    // starting radio is kept even if Takes would refuse it as a member.
    std::vector<int> group;
    for (const auto& other : dialog.Controls())
        if (other->Kind() == ControlKind::Radio && other->GroupStart() == radio->GroupStart() &&
            (other.get() == radio || Takes(dialog, other->Id())))
            group.push_back(other->Id());
    const auto at = std::find(group.begin(), group.end(), id) - group.begin();
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    // The double modulo wraps both ways. With three radios and the start at index 0, step -1 gives
    // ((0 - 1) % 3 + 3) % 3 = 2, the last one, and step 1 from index 2 gives 0.
    return UserClick(dialog, group[static_cast<std::size_t>(((at + step) % count + count) % count)]);
}

bool UserSetAddress(Dialog& dialog, int id, const std::array<std::uint8_t, 4>& address) {
    Control* ip = Takes(dialog, id);
    if (!ip || ip->Kind() != ControlKind::IpAddress) return false;
    dialog.GotoDlgCtrl(id);
    // The four bytes are set directly and no notice is raised.
    ip->SetAddress(address[0], address[1], address[2], address[3]);
    return true;
}

bool UserTypeAddress(Dialog& dialog, int id, const std::string& text) {
    Control* ip = Takes(dialog, id);
    if (!ip || ip->Kind() != ControlKind::IpAddress) return false;
    dialog.GotoDlgCtrl(id);
    ip->TypeAddress(text);
    return true;
}

bool UserEnter(Dialog& dialog) {
    // The focus is looked up on the top-level dialog, so the edit may belong to a page. Its own
    // dialog gets EN_RETURN, and only while the edit still takes input.
    if (Control* focused = dialog.TopLevel().GetFocus();
        focused && focused->Kind() == ControlKind::Edit && Takes(focused->Owner(), focused->Id()))
        focused->Owner().Command(focused->Id(), EN_RETURN);
    // The notice may have changed which button Return clicks.
    Control* button = dialog.TopLevel().ReturnButton();
    // Without a default button, or with one that does not take input, Enter is not taken, even if
    // EN_RETURN was already sent.
    if (!button) return false;
    Dialog& owner = button->Owner();
    const int id = button->Id();
    if (!Takes(owner, id)) return false;
    // The click goes to the dialog that owns the button, which may be a page rather than the
    // dialog passed in; the focus is not moved.
    owner.Command(id, BN_CLICKED);
    return true;
}

bool UserEscape(Dialog& dialog) {
    Dialog& top = dialog.TopLevel();
    // Escape needs only an existing top-level window; it counts as taken whatever OnCloseRequest
    // then decides.
    if (!top.HasWindow()) return false;
    top.OnCloseRequest();
    return true;
}

// The close box follows exactly the same path as Escape.
bool UserClose(Dialog& dialog) { return UserEscape(dialog); }

}  // namespace nlui
