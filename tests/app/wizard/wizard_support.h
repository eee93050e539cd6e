// The wizard run by the update module's start entry on a headless UI
// context: steps queued with Then drive it, the frame is at hand while it
// runs. WizardOnSim adds the simulated reader behind reader.test:10001.
#pragma once

#include <functional>
#include <memory>

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_context.h"
#include "reader/nldm_arl_reader_module.h"
#include "tests/app/app_on_sim.h"

class WizardTest : public AppOnSim {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the wizard until it closes; StartUpdate's result.
    int RunWizard(std::uint32_t expertFlags = 0);
    void Then(std::function<void()> step) { backend.Then(std::move(step)); }
    nlui::Control& Button(int id) { return frame->Item(id); }
    // Connects the reader to a simulated reader of type over TCP.
    void ConnectSimulatedReader(std::uint32_t type);

    NLDM_ARLReaderModule reader;
    nlui::HeadlessBackend backend;
    std::unique_ptr<nlui::UiContext> ui;
    std::unique_ptr<NLDM_FwUpdModule> module;
    NLDM_FwUpdMainDialog* frame = nullptr;  // while the wizard runs
};
