// The fourth page: what the wizard collected and the updates the file will make.
// Its controls and logic are not there yet: the page only lets the user go
// on.
#pragma once

#include "app/wizard/nldm_fwupd_base_dialog.h"

class NLDM_FwUpdDlgSummary : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgSummary(NLDM_FwUpdMainDialog* mainDialog);
    void OnActivatePage() override;
};
