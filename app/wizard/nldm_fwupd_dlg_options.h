// The two small option dialogs. The caller fills the fields before DoModal
// and reads them back when it ended with IDOK; the dialogs touch no options
// themselves.
#pragma once

#include "platform/ui/dialog.h"

// Which library logs the user wants and how much the serial log writes
// (levels 0, 1, 2, offered only while the serial log is ticked); in expert
// mode also whether the logs stay after a good run.
class NLDM_FwUpdDlgLogOptions : public nlui::Dialog {
public:
    NLDM_FwUpdDlgLogOptions();
    void DoDataExchange(nlui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnBnClickedSerialLog();

    int protocolLog = 0;
    int serialLog = 0;
    int keepLogs = 0;
    int logLevel = 0;  // -1 when no level is chosen
    bool expertMode = false;

private:
    void EnableLevels(bool enable);
};

// The DTR and RTS lines for readers behind a signal-powered converter.
class NLDM_FwUpdDlgSerialOptions : public nlui::Dialog {
public:
    NLDM_FwUpdDlgSerialOptions();
    void DoDataExchange(nlui::DataExchange& dx) override;

    int dtr = 0;
    int rts = 0;
};
