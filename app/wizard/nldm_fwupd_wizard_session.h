// The wizard as the update module runs it: the frame on the window layer's
// UI thread, the worker's notices to it, and the boxes and information
// windows of a running update shown by the layer.
#pragma once

#include <functional>

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "fwupdate/engine/nldm_fwupd_wizard.h"
#include "platform/ui/ui_user_dialogs.h"

namespace nlui {
class UiContext;
}

class NLDM_FwUpdWizardSession final : public NLDM_FwUpdWizard {
public:
    NLDM_FwUpdWizardSession(nlui::UiContext& ui, const NLDM_FwUpdWizardStart& start);

    // Runs the frame modally; before it returns, a worker that still runs is
    // cancelled and waited for while the UI queue is served.
    void DoModal() override;
    bool IsExpert() const override { return frame_.expertMode; }
    bool SendUpdateProgress(const char* text, int type) override { return frame_.SendUpdateProgress(text, type); }
    void PostUpdateFinished(int result) override { frame_.PostUpdateFinished(result); }
    nlos::UserDialogs& Dialogs() override { return dialogs_; }

    NLDM_FwUpdMainDialog& Frame() { return frame_; }

private:
    nlui::UiUserDialogs dialogs_;
    NLDM_FwUpdMainDialog frame_;
};

// Makes the wizard on ui for the update module's start entry; opened (if
// given) sees each new session before it runs.
NLDM_FwUpdWizardFactory MakeWizardFactory(nlui::UiContext& ui,
                                          std::function<void(NLDM_FwUpdWizardSession&)> opened = {});
