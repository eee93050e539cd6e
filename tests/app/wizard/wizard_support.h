// The wizard run by the update module's start entry on a headless UI
// context: steps queued with Then drive it, the frame is at hand while it
// runs. WizardOnSim adds the simulated reader behind 192.0.2.10:10001.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_item.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_context.h"
#include "reader/connection/nldm_arl_reader_module.h"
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
    void ConnectSimulatedReader(const nlsim::ReaderConfig& config);
    // A VX ARL.W620-2 that also tells its ACC version (1.0.0), so that ACC
    // files can be checked against it.
    static nlsim::ReaderConfig W620WithAccVersion();
    // The reader of config whose information and USB address carry id.
    static nlsim::ReaderConfig WithDeviceId(nlsim::ReaderConfig config, std::uint32_t id);
    // A simulated reader the Detect page finds: TCP 127.0.0.1:10001, serial
    // port 3 or the USB bus by its Device-ID. More readers may be added
    // (USB); they live until the test ends.
    nlsim::SimReader& AddReader(const nlsim::ReaderConfig& config, nlsim::PortKind kind);
    // The wizard's settings file in the working directory.
    void WriteSettings(const std::string& text);
    // Serves the UI (timers, posted messages, other threads) for ms of the
    // process clock, or until done holds.
    void Settle(std::uint64_t ms, const std::function<bool()>& done = {});
    // The dialog that runs modally on top (a login dialog, a box's owner).
    nlui::Dialog& TopDialog() { return *ui->ModalStack().back(); }
    // The texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const;

    // A firmware file of version 2.0 for readerType with the controllers,
    // written into folder (made when missing) under name; its path.
    std::string WriteFirmwareFile(const std::string& folder, const std::string& name, std::uint32_t readerType,
                                  const std::vector<NLDM_FwUpdItem>& controllers);
    // Goes from the welcome page to the Detect page, which lists the
    // connected reader, then Next to the file page; waits for its scan.
    void ShowFilePage();
    // Waits until the file page's scan has run to its end once more.
    void WaitForScan(int completedBefore);

    std::vector<std::unique_ptr<nlsim::SimReader>> extraReaders;
    std::vector<std::unique_ptr<nlport::Attachment>> extraAttachments;

    NLDM_ARLReaderModule reader;
    nlui::HeadlessBackend backend;
    std::unique_ptr<nlui::UiContext> ui;
    std::unique_ptr<NLDM_FwUpdModule> module;
    NLDM_FwUpdMainDialog* frame = nullptr;  // while the wizard runs
};
