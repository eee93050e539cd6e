#include "app/wizard/nldm_fwupd_dlg_processupd.h"

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "fwupdate/engine/nldm_fwupd_module.h"

NLDM_FwUpdDlgProcessUpd::NLDM_FwUpdDlgProcessUpd(NLDM_FwUpdMainDialog* mainDialog)
    : NLDM_FwUpdBaseDialog(EmptyPageTemplate(IDD_FWUPD_PROCESSUPD), mainDialog) {
    OnMessage(WM_FWUPD_WORKER_NOTIFY, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnWorkerNotify(w, l); });
    OnMessage(WM_FWUPD_UPDATE_FINISHED, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnUpdateFinished(w, l); });
}

void NLDM_FwUpdDlgProcessUpd::OnActivatePage() { mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(true); }

nlui::LRESULT NLDM_FwUpdDlgProcessUpd::OnWorkerNotify(nlui::WPARAM, nlui::LPARAM) {
    if (mainDialog->module) mainDialog->module->NoticeHandled().Set();
    return 0;
}

nlui::LRESULT NLDM_FwUpdDlgProcessUpd::OnUpdateFinished(nlui::WPARAM, nlui::LPARAM) { return 0; }
