/*
 * Handles the output window's messages by dispatching them to append, clear and stream-in handlers
 * that work on the attached control; each handler does nothing and returns 0 while no control is
 * attached.
 */
#include "app/wizard/nldm_fwupd_richedit.h"

#include <algorithm>
#include <string>

#include "app/wizard/nldm_fwupd_wizard_ids.h"

namespace {

// Characters taken from a text source per piece.
constexpr std::size_t kStreamPieceSize = 4096;
// Pieces of a text source read at most (16 MiB).
constexpr int kMaxStreamPieces = 4096;

}  // namespace

nlui::LRESULT NLDM_FwUpdRichEditCtrl::SendMessage(unsigned message, nlui::WPARAM wParam, nlui::LPARAM lParam) {
    switch (message) {
    case WM_FWUPD_APPEND_TEXT:
    case WM_FWUPD_APPEND_TEXT_ALT: return OnAppendText(wParam, lParam);
    case WM_FWUPD_CLEAR_TEXT: return OnClearText(wParam, lParam);
    case WM_FWUPD_STREAM_IN_OBJECT: return OnStreamInObject(wParam, lParam);
    default: return 0;
    }
}

nlui::LRESULT NLDM_FwUpdRichEditCtrl::OnAppendText(nlui::WPARAM wParam, nlui::LPARAM lParam) {
    if (!control_) return 0;
    const std::string text = wParam ? reinterpret_cast<const char*>(wParam) : "";
    // Counts the lines for the scroll: a text with one line feed scrolls by 2 lines.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int length = control_->GetTextLength();
    // The selection is moved to the end first, so the text always lands after what is there,
    // whatever the user had selected.
    control_->SetSel(length, length);
    control_->ReplaceSel(text);
    if (lParam == 0) control_->LineScroll(lines);
    return 0;
}

nlui::LRESULT NLDM_FwUpdRichEditCtrl::OnClearText(nlui::WPARAM wParam, nlui::LPARAM lParam) {
    if (!control_) return 0;
    const bool readOnly = control_->IsReadOnly();
    // Read-only is lifted only around the deletion and then set back to the state it had before.
    control_->SetReadOnly(false);
    control_->SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
    control_->Clear();
    // The user may not type into the run's output afterwards either.
    control_->SetReadOnly(readOnly);
    return 0;
}

nlui::LRESULT NLDM_FwUpdRichEditCtrl::OnStreamInObject(nlui::WPARAM wParam, nlui::LPARAM) {
    auto* source = reinterpret_cast<std::istream*>(wParam);
    if (!control_ || !source) return 0;
    std::string piece(kStreamPieceSize, '\0');
    // At most kMaxStreamPieces pieces of 4096 characters go in, and anything beyond stays unread
    // in the source. A short last read sets the stream's fail bit, yet gcount still gives its
    // characters, which are inserted before the loop ends.
    for (int i = 0; i < kMaxStreamPieces && *source; ++i) {
        source->read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(source->gcount());
        if (got == 0) break;
        control_->ReplaceSel(piece.substr(0, got));
    }
    return 0;
}
