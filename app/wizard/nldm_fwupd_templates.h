// The dialog templates of the wizard: the frame, its pages and its option
// dialogs (sizes in dialog units).
#pragma once

#include <array>

#include "platform/ui/ui_types.h"

nlui::DialogTemplate MainDialogTemplate();
nlui::DialogTemplate WelcomePageTemplate();
// A page of the given template id with only its size; the page itself adds
// its controls.
nlui::DialogTemplate EmptyPageTemplate(int id);
nlui::DialogTemplate LogOptionsTemplate();
nlui::DialogTemplate SerialOptionsTemplate();
nlui::DialogTemplate DetectPageTemplate();
nlui::DialogTemplate ReaderAuthentTemplate();
nlui::DialogTemplate SelFilePageTemplate();
nlui::DialogTemplate SummaryPageTemplate();
nlui::DialogTemplate ProcessUpdPageTemplate();
// The modeless "Please wait..." box of the update page.
nlui::DialogTemplate WaitBoxTemplate();

// Size of every page.
constexpr int kFwUpdPageWidth = 425;
constexpr int kFwUpdPageHeight = 200;

// Columns of the report lists: title and width in pixels, wide enough for
// the longest value each column shows in the dialog font. The last column
// takes the rest of its list; a value longer than its column ends with
// "...", and the user can widen a column at its header.
struct FwUpdListColumn {
    const char* title;
    int width;
};
// The Detect page's readers: model name and family (each as long as the
// longest of the bundled master database), Device-ID (ten digits), firmware
// versions (two of them, "RFC:a.b.c; ACC:a.b.c", ask for more than the rest
// of the list when their numbers are long).
inline constexpr std::array<FwUpdListColumn, 4> kReaderListColumns{
    {{"Reader", 166}, {"Reader-Family", 182}, {"Device-ID", 86}, {"FW-Version", 120}}};
// The file page's firmware files: name, date ("YYYY-MM-DD") and time.
inline constexpr std::array<FwUpdListColumn, 3> kFileListColumns{{{"Firmware-Files", 318}, {"Date", 90}, {"Time", 90}}};
