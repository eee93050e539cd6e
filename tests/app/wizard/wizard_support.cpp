/*
 * Sets up and drives the update module's wizard in tests. SetUp builds a UI context over the
 * headless backend and a module whose wizard factory records each live main dialog in frame.
 * RunWizard starts the module in wizard mode and returns once the dialog closes. While it runs,
 * queued steps click through the pages and Settle pumps the UI until a condition holds. Extra
 * simulated readers and their attachments belong to the fixture and are released in TearDown.
 */
#include "tests/app/wizard/wizard_support.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"

#include <filesystem>
#include <fstream>

#include "app/wizard/nldm_fwupd_dlg_selfile.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "platform/ui/user_input.h"
#include "tests/fwupdate/support/fwfile_support.h"

#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "app/wizard/nldm_fwupd_wizard_session.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"

// Restores the global wizard options to their defaults, so choices made by an earlier test do not
// reach this one.
void WizardTest::SetUp() {
    g_wizardOptions = NLDM_FwUpdOptions();
    ui = std::make_unique<nlui::UiContext>(backend);
    module = std::make_unique<NLDM_FwUpdModule>(&reader, FwUpdDispatchTable());
    // The callback stores each new session's main dialog in frame; RunWizard sets it back to null
    // when the run returns.
    module->SetWizardFactory(MakeWizardFactory(*ui, [this](NLDM_FwUpdWizardSession& s) { frame = &s.Frame(); }));
}

void WizardTest::TearDown() {
    // Released in reverse order of creation: the module first, then the UI context its wizard
    // factory was built on.
    module.reset();
    ui.reset();
    if (reader.IsConnected()) reader.DisConnect();
    Detach();
    // Attachments are cleared before the readers they were made from, so none outlives its reader.
    extraAttachments.clear();
    extraReaders.clear();
}

nlsim::SimReader& WizardTest::AddReader(const nlsim::ReaderConfig& config, nlsim::PortKind kind) {
    extraReaders.push_back(std::make_unique<nlsim::SimReader>(config));
    nlsim::SimReader& added = *extraReaders.back();
    // Any kind other than Tcp and Usb attaches through the serial port.
    switch (kind) {
    case nlsim::PortKind::Tcp: extraAttachments.push_back(nlsim::AttachTcp(added, "127.0.0.1", kTcpPort)); break;
    case nlsim::PortKind::Usb: extraAttachments.push_back(nlsim::AttachUsb(added)); break;
    default: extraAttachments.push_back(nlsim::AttachSerial(added, kSerialPort)); break;
    }
    EXPECT_TRUE(extraAttachments.back());
    // The reader lives in a unique_ptr, so the returned reference stays valid when extraReaders
    // grows.
    return added;
}

void WizardTest::WriteSettings(const std::string& text) {
    std::ofstream(workDir.path() + "/NOLTFirmwareUpdateTool.ini", std::ios::binary) << text;
}

void WizardTest::Settle(std::uint64_t ms, const std::function<bool()>& done) {
    ui->PumpUntil(
        done ? done : [] { return false; }, ms);
}

std::vector<std::string> WizardTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const nlui::BoxRequest& box : backend.Boxes()) texts.push_back(box.text);
    return texts;
}

int WizardTest::RunWizard(std::uint32_t expertFlags) {
    const int result =
        module->StartUpdate(nullptr, nullptr, nullptr, nullptr, NLDM_FWUPD_MODE_WIZARD | expertFlags, nullptr);
    EXPECT_FALSE(ui->Stuck()) << "a step of the test is missing";
    EXPECT_EQ(backend.PendingSteps(), 0u) << "the wizard closed before every step ran";
    // The dialog is gone once StartUpdate returns, so the pointer is cleared.
    frame = nullptr;
    return result;
}

void WizardTest::ConnectSimulatedReader(std::uint32_t type) { ConnectSimulatedReader(nlsim::DefaultConfig(type)); }

void WizardTest::ConnectSimulatedReader(const nlsim::ReaderConfig& config) {
    Attach(config, nlsim::PortKind::Tcp);
    ASSERT_EQ(reader.ConnectTCP(kHost, kTcpPort), 0);
}

nlsim::ReaderConfig WizardTest::W620WithAccVersion() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(43);
    config.info[0x01] = nlsim::Bytes(30, 0);
    config.info[0x01][0] = 1;
    return config;
}

nlsim::ReaderConfig WizardTest::WithDeviceId(nlsim::ReaderConfig config, std::uint32_t id) {
    config.deviceId = id;
    // Writes id into the first four bytes of that entry, most significant first: 0x12345678 gives
    // 12 34 56 78.
    for (int i = 0; i < 4; ++i)
        config.info[0x80][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id >> (24 - 8 * i));
    return config;
}

std::string WizardTest::WriteFirmwareFile(const std::string& folder, const std::string& name, std::uint32_t readerType,
                                          const std::vector<NLDM_FwUpdItem>& controllers) {
    fwtest::FileDesc desc;
    desc.version = 2;
    desc.info = fwtest::MinimalInfo(2, readerType);
    desc.controllers = controllers;
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << fwtest::WriteFileText(desc);
    return path;
}

void WizardTest::WaitForScan(int completedBefore) {
    Settle(60000, [&] { return frame->selFilePage->ScansCompleted() > completedBefore; });
    EXPECT_GT(frame->selFilePage->ScansCompleted(), completedBefore) << "the scan did not end";
}

void WizardTest::ShowFilePage() {
    nlui::UserClick(*frame, IDC_FWUPD_NEXT);
    Settle(60000, [&] { return frame->Item(IDC_FWUPD_NEXT).IsWindowEnabled(); });
    // The count is taken before the click, so a scan that finishes right after it is still seen by
    // WaitForScan.
    const int before = frame->selFilePage->ScansCompleted();
    ASSERT_TRUE(nlui::UserClick(*frame, IDC_FWUPD_NEXT)) << "the Detect page did not take the reader";
    WaitForScan(before);
}
