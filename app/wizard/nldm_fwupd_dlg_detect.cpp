#include "app/wizard/nldm_fwupd_dlg_detect.h"

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"

namespace {

constexpr std::uint8_t kFirstBusAddress = 255;
constexpr std::int32_t kFirstTcpPort = 10001;

}  // namespace

NLDM_FwUpdDlgDetect::NLDM_FwUpdDlgDetect(NLDM_FwUpdMainDialog* mainDialog)
    : NLDM_FwUpdBaseDialog(EmptyPageTemplate(IDD_FWUPD_DETECT), mainDialog) {}

bool NLDM_FwUpdDlgDetect::OnInitDialog() {
    NLDM_FwUpdBaseDialog::OnInitDialog();
    g_wizardOptions.busAddress = kFirstBusAddress;
    g_wizardOptions.tcpPort = kFirstTcpPort;
    pageReady = true;
    return true;
}

void NLDM_FwUpdDlgDetect::OnActivatePage() { mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(true); }
