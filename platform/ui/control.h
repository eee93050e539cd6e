// One control of a dialog, as the program sees it: the model that the page
// logic reads and writes, and that a renderer mirrors into a real widget.
//
// The operations here are those made "in code". They notify the owning
// dialog only where the pages rely on it: an edit's text set to a different
// text raises EN_CHANGE, and a report-list selection set in code raises
// LVN_ITEMCHANGED. Checking a button or selecting a drop-down item in code
// raises nothing. What a user does is in user_input.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui_types.h"

namespace nlui {

class Dialog;

struct ListColumn {
    std::string title;
    int width = 0;  // pixels
};

struct ListRow {
    std::vector<std::string> cells;
    bool selected = false;
    bool focused = false;
};

class Control {
public:
    Control(Dialog& owner, const ControlTemplate& tmpl);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Id() const { return id_; }
    ControlKind Kind() const { return kind_; }
    unsigned Style() const { return style_; }
    const DluRect& Rect() const { return rect_; }
    Dialog& Owner() const { return owner_; }
    // Grows each time the control changes (renderers compare it).
    std::uint64_t Revision() const { return revision_; }

    // ---- Every control -----------------------------------------------------
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const { return enabled_; }
    void ShowWindow(bool show);
    bool IsWindowVisible() const { return visible_; }
    // Edits: EN_CHANGE when the text differs (and the edit's limit, if any,
    // cuts it first). Others: the caption.
    void SetWindowText(const std::string& text);
    const std::string& GetWindowText() const { return text_; }
    // The control can hold the focus now: it is of a kind that takes input
    // (no label, frame, picture or progress bar), no read-only edit field
    // (a read-only text window can: its text is scrolled and copied), and
    // enabled and shown.
    bool TakesFocus() const;
    // Tab stops at it: it takes the focus and, a radio, is the one of its
    // group Tab stops at (the checked one, or the group's first while none
    // is checked).
    bool IsTabStop() const;

    // ---- Buttons -----------------------------------------------------------
    // A radio checked while another radio of its group holds the focus takes
    // the focus with the check: the focus stays where Tab stops in the group.
    void SetCheck(int check);
    int GetCheck() const { return check_; }

    // ---- Edits -------------------------------------------------------------
    // Most characters the edit takes (0: no limit).
    void LimitText(std::size_t limit);
    std::size_t Limit() const { return limit_; }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return (style_ & kStyleReadOnly) != 0; }
    // Selection from start to end (end -1: to the end of the text), also
    // used to select all and scroll it into view.
    void SetSel(int start, int end);
    int SelStart() const { return selStart_; }
    int SelEnd() const { return selEnd_; }

    // ---- Drop-down lists ---------------------------------------------------
    void ResetContent();
    int AddString(const std::string& item);  // its index
    int GetCount() const { return static_cast<int>(items_.size()); }
    // -1 clears the selection; an index out of range clears it too and
    // gives -1.
    int SetCurSel(int index);
    int GetCurSel() const { return curSel_; }
    // The index of the item whose text equals text exactly, or -1.
    int FindStringExact(const std::string& text) const;
    // The item's text; "" out of range.
    std::string GetLBText(int index) const;
    const std::vector<std::string>& Items() const { return items_; }

    // ---- Report lists ------------------------------------------------------
    int InsertColumn(int index, const std::string& title, int width);
    const std::vector<ListColumn>& Columns() const { return columns_; }
    // The column's width in pixels (negative as 0); false out of range.
    bool SetColumnWidth(int column, int width);
    // Inserts a row at index (clamped to the count) with text in column 0;
    // gives its index.
    int InsertItem(int index, const std::string& text);
    bool SetItemText(int row, int column, const std::string& text);
    // At most maxChars characters of the cell (the caller's buffer less its
    // terminating zero; 0: the whole text); "" out of range.
    std::string GetItemText(int row, int column, std::size_t maxChars = 0) const;
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    // The first selected row, or -1.
    int GetFirstSelected() const;
    // Sets the selected and focused state of one row; LVN_ITEMCHANGED when
    // the state changed (a row that gets selected clears no other row's
    // state, as in code).
    bool SetItemState(int row, bool selected, bool focused);
    const std::vector<ListRow>& Rows() const { return rows_; }

    // ---- Progress bars -----------------------------------------------------
    void SetRange(int low, int high);
    void SetPos(int pos);
    int Low() const { return low_; }
    int High() const { return high_; }
    int Pos() const { return pos_; }

    // ---- IP address controls -----------------------------------------------
    void SetAddress(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);
    // Gives the four bytes, first the most significant: the last whole
    // address set or typed.
    std::array<std::uint8_t, 4> GetAddress() const { return address_; }
    // Text typed into the field: four numbers 0 to 255 joined by dots (with
    // blanks before and after them, which are not part of it) set the
    // address; any other text stays as typed, and the field holds no whole
    // address until one is set or typed.
    void TypeAddress(const std::string& text);
    bool AddressWhole() const { return !typedAddress_.has_value(); }
    // What the field shows: the address as four numbers, or the text typed
    // that is none.
    std::string AddressText() const;

    // ---- Rich edits --------------------------------------------------------
    int GetTextLength() const { return static_cast<int>(text_.size()); }
    // Replaces the selection by text (the text streamed in as plain text);
    // the caret then stands after it.
    void ReplaceSel(const std::string& text);
    // Deletes the selection.
    void Clear();
    // Scrolls by lines (negative: up); the first visible line stays within
    // the text.
    void LineScroll(int lines);
    int FirstVisibleLine() const { return firstLine_; }
    int LineCount() const;

    // ---- Pictures ----------------------------------------------------------
    int PictureId() const { return pictureId_; }

    // ---- Used by the layer (dialog data exchange and user input) -----------
    // Sets the text without a notice; true when it changed.
    bool StoreText(const std::string& text);
    // The radio group this radio belongs to: the index of its first radio
    // in the owner's control order.
    int GroupStart() const { return groupStart_; }
    void SetGroupStart(int index) { groupStart_ = index; }

private:
    void Touch();
    void Notify(int code);
    // The text cut to the edit's limit.
    std::string Limited(const std::string& text) const;

    Dialog& owner_;
    const int id_;
    const ControlKind kind_;
    unsigned style_;
    const DluRect rect_;
    std::uint64_t revision_ = 1;
    bool enabled_;
    bool visible_;
    std::string text_;
    int check_ = 0;
    std::size_t limit_ = 0;
    int selStart_ = 0, selEnd_ = 0;
    std::vector<std::string> items_;
    int curSel_ = -1;
    std::vector<ListColumn> columns_;
    std::vector<ListRow> rows_;
    int low_ = 0, high_ = 100, pos_ = 0;
    std::array<std::uint8_t, 4> address_{};
    std::optional<std::string> typedAddress_;  // typed text that is no whole address
    int firstLine_ = 0;
    int pictureId_ = 0;
    int groupStart_ = -1;
};

}  // namespace nlui
