/*
 * Backs the two option dialogs. Each one ties its controls to its public fields through data
 * exchange. The log dialog also keeps the three level buttons usable only while the serial-log box
 * is ticked, both on every exchange and when that box is clicked, and it shows the keep-logs box
 * only in expert mode.
 */
#include "app/wizard/nldm_fwupd_dlg_options.h"

#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "platform/ui/data_exchange.h"

NLDM_FwUpdDlgLogOptions::NLDM_FwUpdDlgLogOptions() : nlui::Dialog(LogOptionsTemplate()) {
    OnCommand(IDC_FWUPD_SERIAL_LOG, nlui::BN_CLICKED, [this] { OnBnClickedSerialLog(); });
}

void NLDM_FwUpdDlgLogOptions::EnableLevels(bool enable) {
    for (int id : {IDC_FWUPD_LOG_LEVEL_LOW, IDC_FWUPD_LOG_LEVEL_HIGH, IDC_FWUPD_LOG_LEVEL_VERY_HIGH})
        Item(id).EnableWindow(enable);
}

void NLDM_FwUpdDlgLogOptions::DoDataExchange(nlui::DataExchange& dx) {
    nlui::DDX_Check(dx, IDC_FWUPD_PROTOCOL_LOG, protocolLog);
    nlui::DDX_Check(dx, IDC_FWUPD_SERIAL_LOG, serialLog);
    nlui::DDX_Check(dx, IDC_FWUPD_KEEP_LOGS, keepLogs);
    nlui::DDX_Radio(dx, IDC_FWUPD_LOG_LEVEL_LOW, logLevel);
    // This runs on every exchange in either direction, so the level buttons follow serialLog
    // whether it was just read from the box or is about to be written to it.
    EnableLevels(serialLog != 0);
    Item(IDC_FWUPD_KEEP_LOGS).ShowWindow(expertMode);
}

bool NLDM_FwUpdDlgLogOptions::OnInitDialog() {
    nlui::Dialog::OnInitDialog();
    Item(IDC_FWUPD_KEEP_LOGS).ShowWindow(expertMode);
    return true;
}

void NLDM_FwUpdDlgLogOptions::OnBnClickedSerialLog() {
    UpdateData(true);
    EnableLevels(Item(IDC_FWUPD_SERIAL_LOG).GetCheck() != 0);
    // The first read stores the click in serialLog. The write and the second read run the exchange
    // again, which leaves the fields, the controls and the level buttons' enabled state in
    // agreement.
    UpdateData(false);
    UpdateData(true);
}

NLDM_FwUpdDlgSerialOptions::NLDM_FwUpdDlgSerialOptions() : nlui::Dialog(SerialOptionsTemplate()) {}

void NLDM_FwUpdDlgSerialOptions::DoDataExchange(nlui::DataExchange& dx) {
    nlui::DDX_Check(dx, IDC_FWUPD_DTR, dtr);
    nlui::DDX_Check(dx, IDC_FWUPD_RTS, rts);
}
