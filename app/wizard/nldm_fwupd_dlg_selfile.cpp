#include "app/wizard/nldm_fwupd_dlg_selfile.h"

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"

NLDM_FwUpdDlgSelFile::NLDM_FwUpdDlgSelFile(NLDM_FwUpdMainDialog* mainDialog)
    : NLDM_FwUpdBaseDialog(EmptyPageTemplate(IDD_FWUPD_SELFILE), mainDialog) {}

void NLDM_FwUpdDlgSelFile::OnActivatePage() { mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(true); }
