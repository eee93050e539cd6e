// The third page: lists the firmware files of a folder that fit the reader.
// Its controls and logic are not there yet: the page only lets the user go
// on.
#pragma once

#include "app/wizard/nldm_fwupd_base_dialog.h"

class NLDM_FwUpdDlgSelFile : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgSelFile(NLDM_FwUpdMainDialog* mainDialog);
    void OnActivatePage() override;
};
