// The base of the five wizard pages: a child dialog of the frame that the
// frame shows, hides and activates.
#pragma once

#include "platform/ui/dialog.h"

class NLDM_FwUpdMainDialog;

class NLDM_FwUpdBaseDialog : public nlui::Dialog {
public:
    NLDM_FwUpdBaseDialog(nlui::DialogTemplate tmpl, NLDM_FwUpdMainDialog* frame)
        : nlui::Dialog(std::move(tmpl)), mainDialog(frame) {}

    // Called by the frame each time the page becomes the visible page.
    virtual void OnActivatePage() = 0;
    // Called by the frame before another page takes this page's place.
    virtual void OnLeavePage() {}

    bool firstPage = false;    // Back is disabled and Log Options hidden on it
    bool lastPage = false;     // Next reads "Next Reader" on it
    bool protocolLog = false;  // the Detect page's copy of the options' log switches
    bool serialLog = false;
    NLDM_FwUpdMainDialog* mainDialog;
    bool pageReady = false;
};
