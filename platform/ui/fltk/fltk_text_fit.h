// How much room the FLTK renderer gives the text of each kind of control,
// measured with the toolkit's own fonts at the size the renderer draws them.
// The renderer takes its sizes from here, and a test walks every template
// with the same measures, so a text that would be cut, wrapped out of its
// control or drawn into a neighbour is found before a user sees it.
//
// The measures need the display open (the renderer opens it; a test calls
// FltkOpenDisplay, fltk_display.h).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui_types.h"

namespace nlui {

// Font size of the dialogs' texts and of report lists' rows (pixels).
constexpr int kFltkFontSize = 13;
constexpr int kFltkListFontSize = kFltkFontSize - 1;
// Height of a report list's column header.
constexpr int kFltkListHeaderHeight = 18;
// Room a cell keeps free beside its text in a report-list column.
constexpr int kFltkCellMargin = 6;

// Width in pixels of a label's text as drawn ("&" marks a mnemonic, "&&" is
// one "&"), in the dialog font or at size.
int FltkTextWidth(const std::string& text, int size = kFltkFontSize);

// Why the control's text does not fit inside it; "" when it fits.
std::string FltkTextMisfit(const ControlTemplate& control);

// Every misfit of the dialog: each control's text, a control that reaches
// out of the group box it starts in, and a text control that overlaps
// another control. One line per fault, naming the dialog and control.
std::vector<std::string> FltkDialogMisfits(const DialogTemplate& dialog);

// true when text fits a report-list column of width pixels.
bool FltkCellFits(const std::string& text, int width);

// text cut at a whole character to room pixels in the font set last, ended
// with "..." when it had to be cut ("..." alone when not one character fits).
std::string FltkEllipsized(const std::string& text, int room);
// The text a report-list column of width pixels shows of text: all of it
// when it fits, else its start and "...".
std::string FltkCellText(const std::string& text, int width);

// Room in pixels of a report list's last column, which takes the rest of
// its row: the list's width less the other columns, its frame and its
// scroll bar.
int FltkLastColumnRoom(int listWidth, const std::vector<int>& otherWidths);

// Size in pixels of text drawn in the dialog font, wrapped at most at
// wrapWidth (0: only at its line feeds).
void FltkMeasureText(const std::string& text, int wrapWidth, int& width, int& height);

}  // namespace nlui
