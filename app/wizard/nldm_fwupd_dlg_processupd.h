// The last page: runs the update on a worker thread and shows its progress.
// Its controls and logic are not there yet: the page answers the worker's
// notices (so a worker never waits for its handshake) and lets the user go
// on to the next reader.
#pragma once

#include "app/wizard/nldm_fwupd_base_dialog.h"
#include "platform/ui/ui_types.h"

class NLDM_FwUpdDlgProcessUpd : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgProcessUpd(NLDM_FwUpdMainDialog* mainDialog);
    void OnActivatePage() override;
    // A notice of the worker (wParam: text or null, lParam: notice type);
    // sets the module's event as its last step.
    nlui::LRESULT OnWorkerNotify(nlui::WPARAM wParam, nlui::LPARAM lParam);
    // The end of a run (wParam: its result).
    nlui::LRESULT OnUpdateFinished(nlui::WPARAM wParam, nlui::LPARAM lParam);
};
