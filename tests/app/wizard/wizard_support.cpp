#include "tests/app/wizard/wizard_support.h"

#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "app/wizard/nldm_fwupd_wizard_session.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"

void WizardTest::SetUp() {
    g_wizardOptions = NLDM_FwUpdOptions();
    ui = std::make_unique<nlui::UiContext>(backend);
    module = std::make_unique<NLDM_FwUpdModule>(&reader);
    module->SetWizardFactory(MakeWizardFactory(*ui, [this](NLDM_FwUpdWizardSession& s) { frame = &s.Frame(); }));
}

void WizardTest::TearDown() {
    module.reset();
    ui.reset();
    if (reader.IsConnected()) reader.DisConnect();
    Detach();
}

int WizardTest::RunWizard(std::uint32_t expertFlags) {
    const int result =
        module->StartUpdate(nullptr, nullptr, nullptr, nullptr, NLDM_FWUPD_MODE_WIZARD | expertFlags, nullptr);
    EXPECT_FALSE(ui->Stuck()) << "a step of the test is missing";
    EXPECT_EQ(backend.PendingSteps(), 0u) << "the wizard closed before every step ran";
    frame = nullptr;
    return result;
}

void WizardTest::ConnectSimulatedReader(std::uint32_t type) {
    Attach(nlsim::DefaultConfig(type), nlsim::PortKind::Tcp);
    ASSERT_EQ(reader.ConnectTCP(kHost, kTcpPort), 0);
}
