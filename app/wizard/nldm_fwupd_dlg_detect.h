// The second page: finds, connects and identifies the reader.
// Its controls and logic are not there yet: the page only lets the user go
// on.
#pragma once

#include "app/wizard/nldm_fwupd_base_dialog.h"

class NLDM_FwUpdDlgDetect : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgDetect(NLDM_FwUpdMainDialog* mainDialog);
    // Sets the options' bus address and TCP port to their first-start
    // values (255 and 10001); the frame reads the module's options before
    // it creates the pages, so these win over the module's reset values.
    bool OnInitDialog() override;
    void OnActivatePage() override;
};
