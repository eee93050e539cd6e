/*
 * Wraps the update frame as the module's wizard. The constructor passes the start entry to the
 * frame, DoModal runs it, then cancels and joins its worker, and the factory creates sessions.
 */
#include "app/wizard/nldm_fwupd_wizard_session.h"

NLDM_FwUpdWizardSession::NLDM_FwUpdWizardSession(nlui::UiContext& ui, const NLDM_FwUpdWizardStart& start)
    : dialogs_(ui), frame_(start.module, start.reader, start.expert) {
    frame_.logFolder = start.logFolder;
    frame_.iniPath = start.iniPath;
}

void NLDM_FwUpdWizardSession::DoModal() {
    frame_.DoModal();
    // Runs only after the modal loop ends, so no worker outlives the frame's run.
    frame_.CancelAndJoinWorker();
}

NLDM_FwUpdWizardFactory MakeWizardFactory(nlui::UiContext& ui, std::function<void(NLDM_FwUpdWizardSession&)> opened) {
    // Captures ui by reference, so ui must outlive every call of the returned factory.
    return [&ui, opened](const NLDM_FwUpdWizardStart& start) -> std::unique_ptr<NLDM_FwUpdWizard> {
        auto session = std::make_unique<NLDM_FwUpdWizardSession>(ui, start);
        if (opened) opened(*session);
        return session;
    };
}
