// Wizard mode of the application: the update module runs the wizard on the
// window layer's UI thread (this thread) and returns when it closes.
#include <cstdio>

#include "app/vexa_fw_update_app.h"
#include "app/wizard/nldm_fwupd_wizard_session.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "platform/os/ini_profile.h"
#include "platform/ui/ui_context.h"
#include "platform/ui/window_library.h"

namespace {

// The caption of the message boxes that name none of their own.
constexpr const char* kWizardProgramName = "NOLT Firmware Update Tool";

// The windows of the display, through the window library beside the
// program, or null with the reason.
std::unique_ptr<nlui::Backend> OpenDisplay(std::string& why) {
    return nlui::OpenWindowLibrary(nlos::ProgramDirectory(), why);
}

}  // namespace

bool CVexa_fw_updateApp::RunWizard(const NLDM_FwUpdOptions& options) {
    std::unique_ptr<nlui::Backend> display;
    nlui::Backend* backend = m_wizardBackend;
    if (!backend) {
        std::string why;
        display = OpenDisplay(why);
        if (!display) {
            std::fprintf(stderr, "vexa_fw_update: the wizard cannot start: %s; use -mode console or -mode silent\n",
                         why.c_str());
            m_exitCode = kExitRefused;
            return false;
        }
        backend = display.get();
    }
    nlui::UiContext ui(*backend);
    ui.SetProgramName(kWizardProgramName);
    {
        // The module ends (its worker joined) before the windows' context.
        const auto module = std::make_unique<NLDM_FwUpdModule>(&m_reader, FwUpdDispatchTable());
        module->SetOptions(options);
        module->SetWizardFactory(MakeWizardFactory(ui));
        m_exitCode = RunUpdate(*module);
    }
    m_reader.DisConnect();
    return true;
}
