// Notices of a running update to the console callback or the wizard, and
// the update log's lines.
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/os/clock.h"

bool NLDM_FwUpdModule::WizardListens() const { return mode == NLDM_FWUPD_MODE_WIZARD && !IsCancelled() && mainDialog; }

void NLDM_FwUpdModule::HandToWizard(const char* text, int type) {
    // The wizard learns the end of a run from NotifyEnd, not from these two.
    if (type == NLDM_FWUPD_NOTIFY_DONE || type == NLDM_FWUPD_NOTIFY_ERROR) return;
    if (!mainDialog->SendUpdateProgress(text, type)) return;
    // The page sets the event when it has handled the notice; the update
    // never waits longer than the handshake allows.
    nlos::SleepMs(0);
    event.Wait(kWizardNoticeWaitMs);
    event.Reset();
}

void NLDM_FwUpdModule::Notify(std::string& text, bool newline, int type) {
    if (mode == NLDM_FWUPD_MODE_CONSOLE) {
        if (newline) text += '\n';
        if (callback) callback(userData, 0, NLDM_FWUPD_CB_TEXT, 0, 0, text.c_str());
        return;
    }
    if (WizardListens()) {
        if (newline) text += '\n';
        HandToWizard(text.c_str(), type);
    }
}

void NLDM_FwUpdModule::Notify(int type) {
    if (mode == NLDM_FWUPD_MODE_CONSOLE) {
        if (!callback) return;
        switch (type) {
        case NLDM_FWUPD_NOTIFY_PROGRESS:
            callback(userData, 0, NLDM_FWUPD_CB_PROGRESS, packageNumber, packageCount, nullptr);
            break;
        case NLDM_FWUPD_NOTIFY_RANGE: callback(userData, 0, NLDM_FWUPD_CB_RANGE, 0, packageCount, nullptr); break;
        case NLDM_FWUPD_NOTIFY_DONE: callback(userData, 0, NLDM_FWUPD_CB_DONE, 0, 0, nullptr); break;
        case NLDM_FWUPD_NOTIFY_ERROR: {
            const int code = GetLastError();
            const std::string text = ErrorText(code);
            callback(userData, code, NLDM_FWUPD_CB_ERROR, 0, 0, text.c_str());
            break;
        }
        default: break;  // reset and busy have nothing to show on a terminal
        }
        return;
    }
    if (WizardListens()) HandToWizard(nullptr, type);
}

void NLDM_FwUpdModule::SetLastMessage(std::string& text, int code) {
    lastMessage = text;
    if (mode != NLDM_FWUPD_MODE_CONSOLE) return;
    text += '\n';
    if (callback) callback(userData, code, NLDM_FWUPD_CB_TEXT, 0, 0, text.c_str());
}

void NLDM_FwUpdModule::NotifyEnd(int result) {
    if (IsCancelled()) return;
    if (result < 0) {
        std::string text = ErrorText(result);
        WriteLog(text, true);
        if (mode == NLDM_FWUPD_MODE_CONSOLE) {
            text += '\n';
            if (callback) callback(userData, 0, NLDM_FWUPD_CB_TEXT, 0, 0, text.c_str());
            return;
        }
    }
    if (mode == NLDM_FWUPD_MODE_WIZARD && mainDialog) mainDialog->PostUpdateFinished(result);
}

void NLDM_FwUpdModule::WriteLog(std::string& text, bool newline) {
    if (IsCancelled() || noLogsFlag || mainLogPath.empty()) return;
    // The file the header created stays the run's log; a log named without
    // a header is opened once, the safe way, and kept open as well.
    if (!mainLog.IsOpen() || mainLog.Path() != mainLogPath) {
        if (!mainLog.Open(mainLogPath, nlos::FileMode::kAppend, "update log")) return;
        logLineOpen = false;
    }
    if (newline) text += "\r\n";
    // A failed write is reported by the file; the update goes on.
    mainLog.Write(text);
    if (!text.empty()) logLineOpen = text.back() != '\n';
}
