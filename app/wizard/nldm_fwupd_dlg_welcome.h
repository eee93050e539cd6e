// The first page of the wizard: a picture and nothing else.
#pragma once

#include "app/wizard/nldm_fwupd_base_dialog.h"

class NLDM_FwUpdDlgWelcome : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgWelcome(NLDM_FwUpdMainDialog* mainDialog);
    bool OnInitDialog() override;
    // Next is always possible from here.
    void OnActivatePage() override;
};
