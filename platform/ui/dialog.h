// A dialog built from a template: a modal dialog, a modeless window, or a
// child page placed inside another dialog.
//
// A derived dialog fills its message map in its constructor (OnCommand,
// OnNotify, OnMessage, OnTimer), exchanges its fields with its controls in
// DoDataExchange, and runs either modally (DoModal returns IDOK, IDCANCEL or
// the value given to EndDialog) or as a window of its own (Create). Every
// operation runs on the user-interface thread; other threads reach a window
// through the UI context's Send and Post.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/ui_types.h"

namespace nlui {

class DataExchange;
class UiContext;

// Where a window lies, in pixels: a page relative to its parent dialog,
// a top-level window on the screen (0, 0: wherever the desktop puts it).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Dialog {
public:
    explicit Dialog(DialogTemplate tmpl);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // ---- Life ---------------------------------------------------------------
    // Creates the window, runs OnInitDialog and the modal loop until
    // EndDialog, destroys the window and gives EndDialog's value (-1 when
    // there is no UI context).
    int DoModal();
    // Creates the window as a child page of parent (a child template) or as
    // a modeless top-level window (parent null), then runs OnInitDialog.
    // false when there is no UI context or the window exists already.
    bool Create(Dialog* parent);
    // Destroys the window: WM_DESTROY to this window, then its child pages
    // lose theirs; the controls go with it. The object stays.
    void DestroyWindow();
    // Ends the modal loop that runs this dialog with result.
    void EndDialog(int result);
    bool HasWindow() const { return hwnd_ != 0; }
    WindowId GetSafeHwnd() const { return hwnd_; }
    bool IsModal() const { return modal_; }
    // The UI context the window was made in is still the current one.
    bool ContextAlive() const;
    bool Ended() const { return ended_; }

    // ---- What a dialog overrides --------------------------------------------
    // Runs when the window and its controls exist: by default fields into
    // controls. true, or false when the dialog cannot work (the caller then
    // ends it).
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    // IDOK: controls into fields; when they are valid the dialog ends with
    // IDOK.
    virtual void OnOK();
    virtual void OnCancel();
    // Escape and the window's close box: the cancel button's click while it
    // is enabled, nothing while it is disabled; without a cancel button,
    // OnCancel.
    virtual void OnCloseRequest();
    // The button Escape and the close box stand for (IDCANCEL unless set).
    void SetCancelButton(int id) { cancelButton_ = id; }
    int CancelButton() const { return cancelButton_; }

    // Fields into controls (save false) or controls into fields (true); false
    // when a value failed its validation (the user was told in a box).
    bool UpdateData(bool save = true);

    // ---- The window ---------------------------------------------------------
    void ShowWindow(bool show);
    bool IsWindowVisible() const { return visible_; }
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const { return enabled_; }
    void SetWindowText(const std::string& caption);
    const std::string& GetWindowText() const { return caption_; }
    // Places the window (pixels, see PixelRect).
    void SetWindowPos(const PixelRect& rect);
    const PixelRect& WindowRect() const { return rect_; }
    // A control's rectangle in pixels within this dialog.
    PixelRect ItemRect(int id) const;
    Dialog* Parent() const { return parent_; }
    // The top-level window this one lies in (itself when it has no parent).
    Dialog& TopLevel();
    const std::vector<Dialog*>& Children() const { return children_; }
    const DialogTemplate& Template() const { return template_; }
    // Raises this window above its siblings (a no-op without a renderer).
    void SetActiveWindow();

    // ---- Controls -----------------------------------------------------------
    // The control, or null when the dialog has no window or no such control.
    Control* GetDlgItem(int id);
    // The control; it must exist.
    Control& Item(int id);
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    int IndexOf(const Control& control) const;
    // The template's default push button, or 0.
    int DefaultButton() const;
    // The push button Return clicks in this window: the push button that
    // holds the window's focus while it takes input; else the default
    // button of a visible page that has one (the page's own wins over its
    // frame's), else this dialog's default button, while it takes input;
    // null when there is none (the renderer outlines no button then).
    Control* ReturnButton();

    // ---- Focus (kept by the top-level window) -------------------------------
    // Moves the focus to the control: EN_KILLFOCUS to the edit that had it,
    // EN_SETFOCUS to an edit that gets it.
    void GotoDlgCtrl(int id);
    // Where a window or page opens: the focus goes to its first control Tab
    // stops at that takes input (a read-only text window is passed over),
    // else to the default button Return clicks in the window, else to its
    // first control Tab stops at (a read-only text window); it stays where
    // it is when none takes the focus.
    void FocusFirstInput();
    // The control with the focus in this top-level window, or null.
    Control* GetFocus();
    // The control that holds the focus can take no more input (disabled or
    // hidden, or its page hidden): the focus moves on to the next control
    // of the window that Tab stops at, so that it never rests where no key
    // reaches; never onto the window's cancel button (Return there would
    // close the window). Nothing when the focus is elsewhere.
    void MoveFocusOnFrom(const Control& control);

    // ---- Messages -----------------------------------------------------------
    void OnCommand(int id, int code, std::function<void()> handler);
    void OnNotify(int id, int code, std::function<void()> handler);
    void OnMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler);
    void OnTimer(std::function<void(unsigned)> handler) { timerHandler_ = std::move(handler); }
    // WM_DESTROY's handler: runs when the window is destroyed.
    void OnDestroy(std::function<void()> handler) { destroyHandler_ = std::move(handler); }

    // A message handled at once (on the UI thread); 0 without a window.
    LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A message queued for this window (any thread); false without a window.
    bool PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A timer that sends WM_TIMER with id every ms milliseconds (on the
    // process clock) until it is killed or the window goes.
    void SetTimer(unsigned id, unsigned ms);
    void KillTimer(unsigned id);

    // ---- Used by the layer --------------------------------------------------
    // Delivers a WM_COMMAND / WM_NOTIFY notice from a control of this dialog.
    void Command(int id, int code);
    void Notify(int id, int code);
    // Delivers a message; 0 when nothing handles it.
    LRESULT Dispatch(unsigned message, WPARAM wParam, LPARAM lParam);
    // The focus record of a top-level window.
    std::pair<WindowId, int> FocusRecord() const { return focus_; }

private:
    bool MakeWindow(Dialog* parent, bool modal);
    void BuildControls();
    void ChangeFocus(WindowId owner, int id);
    // The default button Return clicks while the focus is on no push button
    // (see ReturnButton).
    Control* DefaultReturnButton();
    // The controls of the window in the order Tab walks them: this dialog's,
    // then those of its visible pages.
    void CollectTabOrder(std::vector<Control*>& order);

    DialogTemplate template_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::pair<int, int>, std::function<void()>> commands_;
    std::map<std::pair<int, int>, std::function<void()>> notifies_;
    std::map<unsigned, std::function<LRESULT(WPARAM, LPARAM)>> messages_;
    std::function<void(unsigned)> timerHandler_;
    std::function<void()> destroyHandler_;
    UiContext* ui_ = nullptr;  // the context the window lives in
    WindowId hwnd_ = 0;
    Dialog* parent_ = nullptr;
    std::vector<Dialog*> children_;
    std::string caption_;
    PixelRect rect_;
    bool visible_ = false;
    bool enabled_ = true;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = 0;
    int cancelButton_ = IDCANCEL;
    std::pair<WindowId, int> focus_{0, 0};
};

}  // namespace nlui
