// The dialog templates of the wizard: the frame, its pages and its option
// dialogs (sizes in dialog units).
#pragma once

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
