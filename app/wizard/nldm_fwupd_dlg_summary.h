// The fourth page: what the wizard collected (reader, Device-ID, port,
// folder and file) and one line per update that the chosen file will
// perform, with the reader's current and the file's new version. Building
// it reads the file again (without images), sets the module's firmware
// path and update count, and names the updates for the update page.
#pragma once

#include <string>

#include "app/wizard/nldm_fwupd_base_dialog.h"

class NLDM_FwUpdDlgSummary : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgSummary(NLDM_FwUpdMainDialog* mainDialog);
    void DoDataExchange(nlui::DataExchange& dx) override;
    // Builds and shows the summary; Next stays enabled only when every
    // update can be performed.
    void OnActivatePage() override;

    std::string summaryText;
    std::string hintText = "Please press the 'Next' button.";
    std::string headText = "The Assistant has collected the following informations:";

private:
    // The lines of the updates; false when one of them cannot be performed.
    bool AppendUpdates(std::string& text);
};
