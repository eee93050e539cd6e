/*
 * Runs dialogs built from a template. MakeWindow registers the dialog with the current UiContext,
 * links it into its parent's child list and builds one Control per template entry; Create and
 * DoModal then run OnInitDialog. Only the top-level dialog's focus_ is used, as a pair of window
 * id and control id; pages reach it through TopLevel, and every focus move ends in ChangeFocus,
 * which sends edit notices. Command, Notify and Dispatch look up handlers in the message maps, and
 * only IDOK and IDCANCEL clicks fall back to OnOK and OnCancel. DestroyWindow and the destructor
 * unlink parent and child pointers on both sides.
 */
#include "platform/ui/dialog.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/data_exchange.h"
#include "platform/ui/ui_context.h"

namespace nlui {

// caption_ reads template_ after the move, which works because template_ is declared first; only
// the size is set from dialog units, and x and y stay 0.
Dialog::Dialog(DialogTemplate tmpl) : template_(std::move(tmpl)), caption_(template_.caption) {
    rect_.w = DluToPixelsX(template_.width);
    rect_.h = DluToPixelsY(template_.height);
}

Dialog::~Dialog() {
    // A window outlives its object only when the context it lived in has
    // gone already; then there is nothing left to tell.
    if (hwnd_ && ContextAlive()) DestroyWindow();
    // Unlinking keeps the parent from walking to a freed page in CollectTabOrder or
    // DefaultReturnButton.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Orphaned pages no longer reach this object through parent_ in TopLevel or DestroyWindow.
    for (Dialog* child : children_) child->parent_ = nullptr;
}

// A dialog that never had a window has a null ui_ and counts as not alive.
bool Dialog::ContextAlive() const { return ui_ && UiContext::Current() == ui_; }

// The state is reset here so that one object can be run again after DestroyWindow; a top-level
// window starts visible and a child page starts hidden until ShowWindow.
bool Dialog::MakeWindow(Dialog* parent, bool modal) {
    UiContext* ui = UiContext::Current();
    if (!ui || hwnd_) return false;
    ui_ = ui;
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    hwnd_ = ui_->Register(*this);
    modal_ = modal;
    ended_ = false;
    result_ = 0;
    visible_ = !template_.child;
    focus_ = {0, 0};
    BuildControls();
    return true;
}

// Each radio records the index of the first radio of its group; for example Button, Radio, Radio,
// Radio (kStyleGroup), Radio gives group starts 1, 1, 3, 3.
void Dialog::BuildControls() {
    controls_.clear();
    for (const ControlTemplate& tmpl : template_.controls) {
        auto control = std::make_unique<Control>(*this, tmpl);
        if (control->Kind() == ControlKind::Radio) {
            // A radio starts a group when the template says so or when the
            // control before it is no radio.
            const bool starts =
                (tmpl.style & kStyleGroup) || controls_.empty() || controls_.back()->Kind() != ControlKind::Radio;
            control->SetGroupStart(starts ? static_cast<int>(controls_.size()) : controls_.back()->GroupStart());
        }
        controls_.push_back(std::move(control));
    }
}

bool Dialog::Create(Dialog* parent) {
    if (!MakeWindow(parent, false)) return false;
    return OnInitDialog();
}

// The first Tab stop gets the focus before OnInitDialog, so the init code can still move it
// elsewhere.
int Dialog::DoModal() {
    if (!MakeWindow(nullptr, true)) return -1;
    for (const auto& control : controls_) {
        if (!control->IsTabStop()) continue;
        GotoDlgCtrl(control->Id());
        break;
    }
    // A failed init ends the dialog with -1 before the loop, unless OnInitDialog already ended it
    // with its own value.
    if (!OnInitDialog() && !ended_) EndDialog(-1);
    ui_->RunModalLoop(*this);
    // result_ survives DestroyWindow, so the value given to EndDialog is still returned.
    DestroyWindow();
    return result_;
}

// WM_DESTROY runs first, while the controls still exist for its handler to read.
void Dialog::DestroyWindow() {
    if (!hwnd_) return;
    Dispatch(WM_DESTROY, 0, 0);
    // The loop walks a copy, because each child erases itself from children_.
    for (Dialog* child : std::vector<Dialog*>(children_)) child->DestroyWindow();
    // TopLevel has to be found before parent_ is cleared below, or a page would clear its own
    // unused focus record instead of its window's.
    Dialog& top = TopLevel();
    if (top.focus_.first == hwnd_) top.focus_ = {0, 0};
    ui_->Unregister(hwnd_);
    hwnd_ = 0;
    controls_.clear();
    visible_ = false;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

// Only records the result; code after EndDialog still runs before the modal loop sees ended_.
void Dialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    if (ui_) ui_->Touch();
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
    // A failed save leaves the dialog open; the failing DDV_ call has already told the user and
    // moved the focus.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

// The click goes through Command, so a handler registered for the cancel button runs; the default
// OnCancel applies only when that button is IDCANCEL.
void Dialog::OnCloseRequest() {
    Control* cancel = GetDlgItem(cancelButton_);
    if (!cancel) {
        OnCancel();
        return;
    }
    if (cancel->IsWindowEnabled()) Command(cancelButton_, BN_CLICKED);
}

// Each call uses a fresh DataExchange, so an earlier failure does not carry over; a dialog without
// a window exchanges nothing.
bool Dialog::UpdateData(bool save) {
    if (!hwnd_) return false;
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void Dialog::ShowWindow(bool show) {
    // A repeated call returns early, with no redraw and no focus move.
    if (visible_ == show) return;
    visible_ = show;
    if (ui_) ui_->Touch();
    // A page that goes takes no focus with it.
    if (!show && parent_ && hwnd_)
        if (Control* focus = GetFocus(); focus && &focus->Owner() == this) MoveFocusOnFrom(*focus);
}

void Dialog::EnableWindow(bool enable) {
    enabled_ = enable;
    if (ui_) ui_->Touch();
}

void Dialog::SetWindowText(const std::string& caption) {
    caption_ = caption;
    if (ui_) ui_->Touch();
}

void Dialog::SetWindowPos(const PixelRect& rect) {
    rect_ = rect;
    if (ui_) ui_->Touch();
}

// An unknown id gives an all-zero rectangle.
PixelRect Dialog::ItemRect(int id) const {
    for (const auto& control : controls_) {
        if (control->Id() != id) continue;
        const DluRect& r = control->Rect();
        return {DluToPixelsX(r.x), DluToPixelsY(r.y), DluToPixelsX(r.w), DluToPixelsY(r.h)};
    }
    return {};
}

Dialog& Dialog::TopLevel() {
    Dialog* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

void Dialog::SetActiveWindow() {
    if (ui_) ui_->Touch();
}

Control* Dialog::GetDlgItem(int id) {
    for (const auto& control : controls_)
        if (control->Id() == id) return control.get();
    return nullptr;
}

// Throws std::logic_error that names the template id and the control id, also when the window is
// gone and its controls with it.
Control& Dialog::Item(int id) {
    Control* control = GetDlgItem(id);
    if (!control)
        throw std::logic_error("dialog " + std::to_string(template_.id) + " has no control " + std::to_string(id));
    return *control;
}

// -1 for a control of another dialog.
int Dialog::IndexOf(const Control& control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].get() == &control) return static_cast<int>(i);
    return -1;
}

// The first push button in template order that has kStyleDefault.
int Dialog::DefaultButton() const {
    for (const auto& control : controls_)
        if (control->Kind() == ControlKind::PushButton && (control->Style() & kStyleDefault)) return control->Id();
    return 0;
}

// A focused push button wins only while it takes input and the page that owns it is shown.
Control* Dialog::ReturnButton() {
    if (Control* focused = GetFocus(); focused && focused->Kind() == ControlKind::PushButton && focused->TakesFocus() &&
                                       focused->Owner().IsWindowVisible())
        return focused;
    // A default button that is disabled or hidden is pressed by nothing.
    Control* button = DefaultReturnButton();
    return button && button->TakesFocus() ? button : nullptr;
}

// Depth first: the first shown page in children_ order that has a default button wins over this
// dialog's own, and hidden pages are skipped.
Control* Dialog::DefaultReturnButton() {
    for (Dialog* child : children_)
        if (child->IsWindowVisible())
            if (Control* button = child->DefaultReturnButton()) return button;
    const int id = DefaultButton();
    return id ? GetDlgItem(id) : nullptr;
}

// Every control goes in, Tab stop or not; callers filter with IsTabStop.
void Dialog::CollectTabOrder(std::vector<Control*>& order) {
    for (const auto& control : controls_) order.push_back(control.get());
    for (Dialog* child : children_)
        if (child->IsWindowVisible()) child->CollectTabOrder(order);
}

void Dialog::MoveFocusOnFrom(const Control& control) {
    if (!hwnd_) return;
    Dialog& top = TopLevel();
    // Only acts when the window's focus record names exactly this control of this window.
    if (top.focus_ != std::make_pair(hwnd_, control.Id())) return;
    std::vector<Control*> order;
    top.CollectTabOrder(order);
    // From a control that is no longer in the order (its page went) the
    // walk starts at the window's first control.
    const auto at = std::find(order.begin(), order.end(), &control);
    const std::size_t start = at == order.end() ? order.size() : static_cast<std::size_t>(at - order.begin());
    // The index wraps around the order; an empty order skips the loop, so the modulo never divides
    // by zero, and the focus stays where it is when no control qualifies.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        Control* next = order[(start + step) % order.size()];
        // Never onto the window's cancel button: a Return meant for the
        // button that went would close the window.
        const bool cancel = &next->Owner() == &top && next->Id() == top.cancelButton_;
        if (next == &control || cancel || !next->IsTabStop()) continue;
        next->Owner().GotoDlgCtrl(next->Id());
        return;
    }
}

// The walk covers this dialog and its shown pages, while the default button is looked up from the
// top-level window.
void Dialog::FocusFirstInput() {
    if (!hwnd_) return;
    std::vector<Control*> order;
    CollectTabOrder(order);
    for (Control* control : order) {
        if (!control->IsTabStop() || control->IsReadOnly()) continue;
        control->Owner().GotoDlgCtrl(control->Id());
        return;
    }
    if (Control* button = TopLevel().DefaultReturnButton(); button && button->TakesFocus()) {
        button->Owner().GotoDlgCtrl(button->Id());
        return;
    }
    // Nothing to type in and no button for Return: a text window of its own,
    // rather than a button of the frame the focus happened to be on, which
    // Return would press.
    for (Control* control : order) {
        if (!control->IsTabStop()) continue;
        control->Owner().GotoDlgCtrl(control->Id());
        return;
    }
}

void Dialog::GotoDlgCtrl(int id) {
    // Unknown ids and windowless dialogs are ignored; the record pairs this window's id with the
    // control id, so equal ids on a page and on its frame stay apart.
    if (!hwnd_ || !GetDlgItem(id)) return;
    TopLevel().ChangeFocus(hwnd_, id);
}

void Dialog::ChangeFocus(WindowId owner, int id) {
    // Moving to the control that already has the focus sends no notices.
    if (focus_ == std::make_pair(owner, id)) return;
    const auto old = focus_;
    // The record is updated before the notices, so their handlers already see the new focus
    // through GetFocus; an owner that is no longer registered gets no notice.
    focus_ = {owner, id};
    if (ui_) ui_->Touch();
    if (Dialog* before = ui_ ? ui_->Find(old.first) : nullptr) {
        Control* control = before->GetDlgItem(old.second);
        if (control && control->Kind() == ControlKind::Edit) before->Command(old.second, EN_KILLFOCUS);
    }
    if (Dialog* now = ui_ ? ui_->Find(owner) : nullptr) {
        Control* control = now->GetDlgItem(id);
        if (control && control->Kind() == ControlKind::Edit) now->Command(id, EN_SETFOCUS);
    }
}

// Null when the window or the control in the record is gone.
Control* Dialog::GetFocus() {
    Dialog& top = TopLevel();
    Dialog* owner = ui_ ? ui_->Find(top.focus_.first) : nullptr;
    return owner ? owner->GetDlgItem(top.focus_.second) : nullptr;
}

// A later registration for the same id and code replaces the earlier one.
void Dialog::OnCommand(int id, int code, std::function<void()> handler) { commands_[{id, code}] = std::move(handler); }

void Dialog::OnNotify(int id, int code, std::function<void()> handler) { notifies_[{id, code}] = std::move(handler); }

void Dialog::OnMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messages_[message] = std::move(handler);
}

LRESULT Dialog::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    return hwnd_ ? ui_->Send(hwnd_, message, wParam, lParam) : 0;
}

bool Dialog::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    return hwnd_ && ui_->Post(hwnd_, message, wParam, lParam);
}

void Dialog::SetTimer(unsigned id, unsigned ms) {
    if (hwnd_) ui_->SetTimer(hwnd_, id, ms);
}

void Dialog::KillTimer(unsigned id) {
    if (hwnd_) ui_->KillTimer(hwnd_, id);
}

void Dialog::Command(int id, int code) {
    const auto it = commands_.find({id, code});
    // A registered handler replaces the default handling, so a handler for IDOK's click has to
    // call OnOK itself to validate and end.
    if (it != commands_.end()) {
        // The handler may change the map (or end the dialog): call a copy.
        const auto handler = it->second;
        handler();
        return;
    }
    if (code != BN_CLICKED) return;
    if (id == IDOK) OnOK();
    if (id == IDCANCEL) OnCancel();
}

void Dialog::Notify(int id, int code) {
    const auto it = notifies_.find({id, code});
    if (it == notifies_.end()) return;
    const auto handler = it->second;
    handler();
}

// WM_TIMER and WM_DESTROY go only to their own handlers, so OnMessage entries for them are never
// reached.
LRESULT Dialog::Dispatch(unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        if (timerHandler_) timerHandler_(static_cast<unsigned>(wParam));
        return 0;
    }
    if (message == WM_DESTROY) {
        if (destroyHandler_) destroyHandler_();
        return 0;
    }
    const auto it = messages_.find(message);
    if (it == messages_.end()) return 0;
    const auto handler = it->second;
    return handler(wParam, lParam);
}

}  // namespace nlui
