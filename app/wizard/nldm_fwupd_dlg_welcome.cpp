/*
 * Shows the wizard's first page; each time it is shown it enables the frame's Next button and
 * pushes the page's data to its controls.
 */
#include "app/wizard/nldm_fwupd_dlg_welcome.h"

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"

NLDM_FwUpdDlgWelcome::NLDM_FwUpdDlgWelcome(NLDM_FwUpdMainDialog* frame)
    : NLDM_FwUpdBaseDialog(WelcomePageTemplate(), frame) {}

bool NLDM_FwUpdDlgWelcome::OnInitDialog() { return NLDM_FwUpdBaseDialog::OnInitDialog(); }

void NLDM_FwUpdDlgWelcome::OnActivatePage() {
    mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(true);
    UpdateData(false);
}
