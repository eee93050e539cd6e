// "-mode wizard" in the application: the wizard opens without a port, file
// or console, and its Cancel ends the run with exit code 0.
#include <gtest/gtest.h>

#include "app/vexa_fw_update_app.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_context.h"
#include "platform/ui/user_input.h"
#include "tests/app/app_support.h"

namespace {

TEST(WizardMode, OpensTheFrameAndEndsWithZeroOnCancel) {
    ScopedWorkDir dir;
    ConsoleOnMemory memory(false, "");
    nlui::HeadlessBackend backend;
    std::string caption;
    backend.Then([&] {
        nlui::Dialog& frame = *nlui::Ui().ModalStack().back();
        caption = frame.GetWindowText();
        nlui::UserClick(frame, IDC_FWUPD_CANCEL);
    });
    CVexa_fw_updateApp app(memory.console);
    app.SetWizardBackend(&backend);
    Argv argv({"-mode", "wizard"});
    EXPECT_TRUE(app.InitInstance(argv.argc(), argv.argv()));
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(caption, "NOLT Firmware Update Wizard  -  Version 8.10.0");
    EXPECT_EQ(memory.Output(), "");
    EXPECT_EQ(backend.PendingSteps(), 0u);
}

}  // namespace
