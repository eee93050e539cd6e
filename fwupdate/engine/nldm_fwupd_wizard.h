// What the update module needs of the wizard: the main dialog that the
// start entry runs modally in wizard mode, and its two notification
// operations for a running update.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/os/user_dialogs.h"

class NLDM_ARLReaderModule;
class NLDM_FwUpdModule;

class NLDM_FwUpdWizard {
public:
    virtual ~NLDM_FwUpdWizard() = default;

    // Runs the wizard; returns when it closes. Before it returns, a running
    // update worker has been cancelled and joined.
    virtual void DoModal() = 0;
    // The wizard runs in expert mode.
    virtual bool IsExpert() const = 0;

    // Called on the update thread: hands one notice (text or null, type
    // NLDM_FWUPD_NOTIFY_*, never DONE or ERROR) to the update page and
    // returns once the page has it. The page sets the module's event when it
    // has handled the notice; the module waits for that at most 3000 ms.
    // false when the update page has no window (the module then waits for
    // nothing).
    virtual bool SendUpdateProgress(const char* text, int type) = 0;
    // Called on the update thread when a threaded run ends: hands the result
    // to the update page without waiting.
    virtual void PostUpdateFinished(int result) = 0;

    // Message boxes and information windows of a running update, shown on
    // the wizard's user-interface thread.
    virtual nlos::UserDialogs& Dialogs() = 0;
};

// What the start entry hands a new wizard.
struct NLDM_FwUpdWizardStart {
    NLDM_FwUpdModule* module;
    NLDM_ARLReaderModule* reader;
    bool expert;
    std::string logFolder;  // the log folder, or the current directory
    std::string iniPath;    // logFolder + "/NOLTFirmwareUpdateTool.ini"
};

using NLDM_FwUpdWizardFactory = std::function<std::unique_ptr<NLDM_FwUpdWizard>(const NLDM_FwUpdWizardStart&)>;
