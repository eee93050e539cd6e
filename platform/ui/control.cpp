/*
 * Keeps the state of one dialog control as a plain model for every control kind, with drop-down
 * items, report columns and rows, progress range and address all held in the one object. Each
 * setter that changes something calls Touch, which bumps revision_ and, when a UiContext is
 * current, marks the UI for a render. Disabling or hiding asks the owning Dialog to move the focus
 * on. Notify sends EN_CHANGE to the dialog as a command and any other code as a notification.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <cstdlib>

#include "platform/proto/dotted_address.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_context.h"

namespace nlui {

Control::Control(Dialog& owner, const ControlTemplate& tmpl)
    : owner_(owner),
      id_(tmpl.id),
      kind_(tmpl.kind),
      style_(tmpl.style),
      rect_(tmpl.rect),
      enabled_((tmpl.style & kStyleDisabled) == 0),
      visible_((tmpl.style & kStyleHidden) == 0),
      text_(tmpl.text) {
    if (kind_ == ControlKind::Picture) {
        // A picture's template text holds its picture number (atoi gives 0 for text that is none);
        // it is then cleared so it is not a caption.
        pictureId_ = std::atoi(tmpl.text.c_str());
        text_.clear();
    }
}

void Control::Touch() {
    ++revision_;
    // Without a current UiContext only the revision grows.
    if (UiContext* ui = UiContext::Current()) ui->Touch();
}

void Control::Notify(int code) {
    if (code == EN_CHANGE) owner_.Command(id_, code);
    else owner_.Notify(id_, code);
}

void Control::EnableWindow(bool enable) {
    // An unchanged state returns early: no render and no focus move.
    if (enabled_ == enable) return;
    enabled_ = enable;
    Touch();
    // The focus moves only after the state is stored, so the dialog already sees this control as
    // unable to take it.
    if (!enable) owner_.MoveFocusOnFrom(*this);
}

void Control::ShowWindow(bool show) {
    if (visible_ == show) return;
    visible_ = show;
    Touch();
    if (!show) owner_.MoveFocusOnFrom(*this);
}

bool Control::TakesFocus() const {
    switch (kind_) {
    case ControlKind::Label:
    case ControlKind::GroupBox:
    case ControlKind::Line:
    case ControlKind::Picture:
    case ControlKind::Frame:
    case ControlKind::Progress: return false;
    case ControlKind::Edit:
        if (IsReadOnly()) return false;
        break;
    default: break;
    }
    return enabled_ && visible_;
}

bool Control::IsTabStop() const {
    if (!TakesFocus()) return false;
    // An unchecked radio is a tab stop only while no radio of its group is checked, and then only
    // the group's first one.
    if (kind_ != ControlKind::Radio || check_) return true;
    for (const auto& other : owner_.Controls())
        if (other->Kind() == ControlKind::Radio && other->GroupStart() == groupStart_ && other->GetCheck())
            return false;
    return owner_.IndexOf(*this) == groupStart_;
}

std::string Control::Limited(const std::string& text) const {
    // The limit holds only for edits, with 0 for none, and counts the string's bytes.
    if (kind_ != ControlKind::Edit || limit_ == 0 || text.size() <= limit_) return text;
    return text.substr(0, limit_);
}

bool Control::StoreText(const std::string& text) {
    const std::string limited = Limited(text);
    if (limited == text_) return false;
    text_ = limited;
    selStart_ = selEnd_ = static_cast<int>(text_.size());
    // A rich edit's first visible line is pulled back within the new text, which may have fewer
    // lines.
    if (kind_ == ControlKind::RichEdit) firstLine_ = std::min(firstLine_, std::max(0, LineCount() - 1));
    Touch();
    return true;
}

void Control::SetWindowText(const std::string& text) {
    // StoreText gives false for the same text, so setting it again raises no EN_CHANGE; rich edits
    // never raise it here.
    if (StoreText(text) && kind_ == ControlKind::Edit) Notify(EN_CHANGE);
}

void Control::SetCheck(int check) {
    if (check_ == check) return;
    check_ = check;
    Touch();
    // Only checking a radio moves the focus, and only when another radio of the same dialog and
    // group holds it.
    if (kind_ != ControlKind::Radio || !check_) return;
    const Control* focus = owner_.GetFocus();
    if (focus && focus != this && &focus->Owner() == &owner_ && focus->Kind() == ControlKind::Radio &&
        focus->GroupStart() == groupStart_)
        owner_.GotoDlgCtrl(id_);
}

void Control::LimitText(std::size_t limit) {
    limit_ = limit;
    Touch();
}

void Control::SetReadOnly(bool readOnly) {
    // The style is built first and compared, so a call that changes nothing causes no render.
    const unsigned style = readOnly ? (style_ | kStyleReadOnly) : (style_ & ~kStyleReadOnly);
    if (style == style_) return;
    style_ = style;
    Touch();
}

void Control::SetSel(int start, int end) {
    const int length = static_cast<int>(text_.size());
    // Start is clamped into the text; any negative end means the text's end, and any other end is
    // kept between start and the end. For "abc", SetSel(5, 1) gives 3 and 3.
    selStart_ = std::clamp(start, 0, length);
    selEnd_ = end < 0 ? length : std::clamp(end, selStart_, length);
    Touch();
}

void Control::ResetContent() {
    items_.clear();
    curSel_ = -1;
    Touch();
}

int Control::AddString(const std::string& item) {
    items_.push_back(item);
    Touch();
    return static_cast<int>(items_.size()) - 1;
}

int Control::SetCurSel(int index) {
    // A valid index also copies its item into the control's text; clearing the selection keeps the
    // previous text.
    curSel_ = index >= 0 && index < GetCount() ? index : -1;
    if (curSel_ >= 0) text_ = items_[static_cast<std::size_t>(curSel_)];
    Touch();
    return curSel_;
}

int Control::FindStringExact(const std::string& text) const {
    const auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

std::string Control::GetLBText(int index) const {
    return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)] : std::string();
}

int Control::InsertColumn(int index, const std::string& title, int width) {
    // The index is clamped to [0, column count], and the position used is what the call gives
    // back.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(columns_.size())));
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at), ListColumn{title, width});
    Touch();
    return static_cast<int>(at);
}

bool Control::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return false;
    columns_[static_cast<std::size_t>(column)].width = std::max(0, width);
    Touch();
    return true;
}

int Control::InsertItem(int index, const std::string& text) {
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, GetItemCount()));
    ListRow row;
    // A row gets one cell per column, and at least one, so cell 0 exists for the text even before
    // any column is inserted.
    row.cells.assign(std::max<std::size_t>(columns_.size(), 1), std::string());
    row.cells[0] = text;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    Touch();
    return static_cast<int>(at);
}

bool Control::SetItemText(int row, int column, const std::string& text) {
    if (row < 0 || row >= GetItemCount() || column < 0) return false;
    auto& cells = rows_[static_cast<std::size_t>(row)].cells;
    // Cells grow on demand, so a column beyond the inserted ones can still be set.
    if (static_cast<std::size_t>(column) >= cells.size()) cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
    Touch();
    return true;
}

std::string Control::GetItemText(int row, int column, std::size_t maxChars) const {
    if (row < 0 || row >= GetItemCount() || column < 0) return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)].cells;
    if (static_cast<std::size_t>(column) >= cells.size()) return {};
    const std::string& text = cells[static_cast<std::size_t>(column)];
    return maxChars == 0 || text.size() <= maxChars ? text : text.substr(0, maxChars);
}

void Control::DeleteAllItems() {
    rows_.clear();
    Touch();
}

int Control::GetFirstSelected() const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].selected) return static_cast<int>(i);
    return -1;
}

bool Control::SetItemState(int row, bool selected, bool focused) {
    if (row < 0 || row >= GetItemCount()) return false;
    ListRow& r = rows_[static_cast<std::size_t>(row)];
    // An unchanged state gives true without touching or notifying.
    if (r.selected == selected && r.focused == focused) return true;
    r.selected = selected;
    r.focused = focused;
    Touch();
    Notify(LVN_ITEMCHANGED);
    return true;
}

void Control::SetRange(int low, int high) {
    low_ = low;
    high_ = high;
    // The upper bound is at least low_, which keeps std::clamp's precondition: SetRange(10, 5)
    // puts the position at 10.
    pos_ = std::clamp(pos_, low_, std::max(low_, high_));
    Touch();
}

void Control::SetPos(int pos) {
    pos_ = std::clamp(pos, low_, std::max(low_, high_));
    Touch();
}

void Control::SetAddress(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    address_ = {b0, b1, b2, b3};
    // A set address drops any typed text, so AddressWhole becomes true.
    typedAddress_.reset();
    Touch();
}

void Control::TypeAddress(const std::string& text) {
    // Blanks typed or pasted around an address are not part of it.
    constexpr const char* kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (const auto address = nlproto::ReadDottedAddress(trimmed)) {
        SetAddress((*address)[0], (*address)[1], (*address)[2], (*address)[3]);
        return;
    }
    typedAddress_ = text;
    Touch();
}

std::string Control::AddressText() const {
    if (typedAddress_) return *typedAddress_;
    return nlproto::DottedAddressText(address_);
}

void Control::ReplaceSel(const std::string& text) {
    // Ordered with min and max, so the replacement also works on a selection given end before
    // start.
    const auto start = static_cast<std::size_t>(std::min(selStart_, selEnd_));
    const auto end = static_cast<std::size_t>(std::max(selStart_, selEnd_));
    text_.replace(start, end - start, text);
    selStart_ = selEnd_ = static_cast<int>(start + text.size());
    Touch();
}

void Control::Clear() { ReplaceSel(std::string()); }

// One more than the newlines: empty text has one line, and a trailing newline adds an empty last
// line.
int Control::LineCount() const { return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n')); }

void Control::LineScroll(int lines) {
    firstLine_ = std::clamp(firstLine_ + lines, 0, std::max(0, LineCount() - 1));
    Touch();
}

}  // namespace nlui
