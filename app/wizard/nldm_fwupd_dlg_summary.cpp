#include "app/wizard/nldm_fwupd_dlg_summary.h"

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"

NLDM_FwUpdDlgSummary::NLDM_FwUpdDlgSummary(NLDM_FwUpdMainDialog* mainDialog)
    : NLDM_FwUpdBaseDialog(EmptyPageTemplate(IDD_FWUPD_SUMMARY), mainDialog) {}

void NLDM_FwUpdDlgSummary::OnActivatePage() { mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(true); }
