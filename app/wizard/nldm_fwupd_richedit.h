// The update page's output window: a read-only rich-edit control that
// takes three messages of its own (append a text at the end and scroll it
// into view, clear a range of characters, stream in a text source). The
// text is always put in at the selection as plain text, so the control
// never has to be made writable for appending.
#pragma once

#include <istream>

#include "platform/ui/control.h"
#include "platform/ui/ui_types.h"

class NLDM_FwUpdRichEditCtrl {
public:
    // Binds the window to its control (the page's control 1027).
    void Attach(nlui::Control* control) { control_ = control; }
    nlui::Control* Control() const { return control_; }

    // WM_FWUPD_APPEND_TEXT, its alternative number, WM_FWUPD_CLEAR_TEXT and
    // WM_FWUPD_STREAM_IN_OBJECT; 0 (other messages are not handled).
    nlui::LRESULT SendMessage(unsigned message, nlui::WPARAM wParam, nlui::LPARAM lParam);

    // wParam: zero-terminated text or null; lParam non-zero: do not scroll.
    // The text goes at the end; the view scrolls by its line feeds + 1.
    nlui::LRESULT OnAppendText(nlui::WPARAM wParam, nlui::LPARAM lParam);
    // Deletes the characters from wParam to lParam (-1: to the end); the
    // control is read-only again afterwards.
    nlui::LRESULT OnClearText(nlui::WPARAM wParam, nlui::LPARAM lParam);
    // wParam: a std::istream whose text goes in at the selection; null adds
    // nothing.
    nlui::LRESULT OnStreamInObject(nlui::WPARAM wParam, nlui::LPARAM lParam);

private:
    nlui::Control* control_ = nullptr;
};
