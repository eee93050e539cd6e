/*
 * Drives the page that runs the update. When the page is shown, it resets the counters and opens
 * the chosen file behind a wait box. It refuses the file unless the images, the requirements and
 * the digest all pass, and otherwise shows one name and checkbox per update. Start Update and each
 * repeat wait for the previous worker and then start a new one. The worker's notices move the
 * checkboxes, the counters and the progress bar, and every handler sets the module's handled event
 * through ScopedSet. At the end of a run, a failure or the keep-logs option keeps the library
 * logs, a ticked Repeat posts a new run, and otherwise the logs are deleted.
 */
#include "app/wizard/nldm_fwupd_dlg_processupd.h"

#include <algorithm>

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_lognames.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/nlcom.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/ui_context.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"

namespace {

// The longest a repeated run waits for the previous worker to end (it has
// sent its end notice and only returns).
constexpr std::uint64_t kPreviousWorkerEndMs = 3000;
// Port types byte of the hardware section and its Bluetooth bit.
constexpr int kHardwarePortTypesAt = 126 + 7;
constexpr unsigned char kBluetoothPort = 0x20;
constexpr const char* kOpeningFailed = "The opening of the firmware file failed";

// Sets the module's NoticeHandled event when it is destroyed, so every return from OnWorkerNotify
// releases the waiting worker. With a null module it does nothing. Copying is deleted so the event
// is set once per scope.
class ScopedSet {
public:
    explicit ScopedSet(NLDM_FwUpdModule* module) : module_(module) {}
    ~ScopedSet() {
        if (module_) module_->NoticeHandled().Set();
    }
    ScopedSet(const ScopedSet&) = delete;
    ScopedSet& operator=(const ScopedSet&) = delete;

private:
    NLDM_FwUpdModule* module_;
};

// The modeless "Please wait..." box while it lives.
class WaitBox {
public:
    WaitBox() : box_(WaitBoxTemplate()) {
        // If creation fails, nothing is shown. The destructor then finds no window and does
        // nothing.
        if (!box_.Create(nullptr)) return;
        box_.ShowWindow(true);
        // Shown now: the file is read on this thread.
        if (nlui::UiContext* ui = nlui::UiContext::Current()) ui->GetBackend().Render(*ui);
    }
    ~WaitBox() {
        if (!box_.HasWindow()) return;
        box_.ShowWindow(false);
        box_.DestroyWindow();
    }
    WaitBox(const WaitBox&) = delete;
    WaitBox& operator=(const WaitBox&) = delete;

private:
    nlui::Dialog box_;
};

}  // namespace

NLDM_FwUpdDlgProcessUpd::NLDM_FwUpdDlgProcessUpd(NLDM_FwUpdMainDialog* frame)
    : NLDM_FwUpdBaseDialog(ProcessUpdPageTemplate(), frame) {
    OnCommand(IDC_FWUPD_START_UPDATE, nlui::BN_CLICKED, [this] { OnBnClickedStartUpdate(); });
    OnCommand(IDC_FWUPD_REPEAT, nlui::BN_CLICKED, [this] { OnBnClickedRepeat(); });
    OnMessage(WM_FWUPD_WORKER_NOTIFY, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnWorkerNotify(w, l); });
    OnMessage(WM_FWUPD_UPDATE_FINISHED, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnUpdateFinished(w, l); });
    OnMessage(WM_FWUPD_REPEAT_UPDATE, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnRepeatUpdate(w, l); });
}

void NLDM_FwUpdDlgProcessUpd::DoDataExchange(nlui::DataExchange& dx) {
    nlui::DDX_Text(dx, IDC_FWUPD_OUTPUT, outputText);
    nlui::DDX_Text(dx, IDC_FWUPD_PACKAGE_COUNT, packageCount);
    nlui::DDX_Text(dx, IDC_FWUPD_PACKAGE, packageNumber);
    // Each shown update has a name control here. Indexing controllerNames this way needs
    // kFwUpdMaxShownUpdates to be at most the array's four entries.
    for (int i = 0; i < kFwUpdMaxShownUpdates; ++i)
        nlui::DDX_Text(dx, IDC_FWUPD_UPDATE_NAME1 + i, controllerNames[static_cast<std::size_t>(i)]);
    nlui::DDX_Text(dx, IDC_FWUPD_REPEAT_COUNTER, repeatCounter);
    nlui::DDX_Check(dx, IDC_FWUPD_REPEAT, repeat);
}

bool NLDM_FwUpdDlgProcessUpd::OnInitDialog() {
    NLDM_FwUpdBaseDialog::OnInitDialog();
    output.Attach(GetDlgItem(IDC_FWUPD_OUTPUT));
    Item(IDC_FWUPD_REPEAT).ShowWindow(mainDialog->expertMode);
    Item(IDC_FWUPD_REPEAT_COUNTER).ShowWindow(mainDialog->expertMode);
    // The update checkboxes only show progress. OnWorkerNotify ticks them, and the user cannot.
    for (int i = 0; i < kFwUpdMaxShownUpdates; ++i) Item(IDC_FWUPD_UPDATE_CHECK1 + i).EnableWindow(false);
    return true;
}

void NLDM_FwUpdDlgProcessUpd::EnableFrameButtons(bool logOptions, bool next, bool back, bool cancel) {
    mainDialog->Item(IDC_FWUPD_LOG_OPTIONS).EnableWindow(logOptions);
    mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(next);
    mainDialog->Item(IDC_FWUPD_BACK).EnableWindow(back);
    mainDialog->Item(IDC_FWUPD_CANCEL).EnableWindow(cancel);
}

void NLDM_FwUpdDlgProcessUpd::OnActivatePage() {
    runFinished_ = false;
    for (int i = 0; i < kFwUpdMaxShownUpdates; ++i) {
        Item(IDC_FWUPD_UPDATE_CHECK1 + i).SetCheck(0);
        Item(IDC_FWUPD_UPDATE_CHECK1 + i).ShowWindow(false);
        Item(IDC_FWUPD_UPDATE_NAME1 + i).ShowWindow(false);
    }
    // This read comes first so that fields not reset below keep what their controls show when the
    // reset values are written back.
    UpdateData(true);
    Item(IDC_FWUPD_PROGRESS).SetPos(0);
    packageNumber = 0;
    packageCount = 0;
    repeatCounter = 0;
    repeat = 0;
    outputText.clear();
    UpdateData(false);
    UpdateData(true);

    NLDM_FwUpdModule* module = mainDialog->module;
    std::string refusal;
    {
        // The wait box lives only inside this block, so it closes before any refusal box appears.
        const WaitBox wait;
        refusal = OpenChosenFile();
    }
    nlui::Control& start = Item(IDC_FWUPD_START_UPDATE);
    fileRefused_ = !refusal.empty();
    if (fileRefused_) {
        Refuse(refusal);
        return;
    }
    const int count = module->updateCount;
    // A file with no updates, or with more than there are checkbox rows, cannot be shown, so it is
    // refused.
    if (count < 1 || count > kFwUpdMaxShownUpdates) {
        Refuse("No Controller info in map");
        return;
    }
    // The frame's names are indexed from 1 and the page's from 0. With count 2, frame entries 2
    // and 1 fill page rows 1 and 0.
    for (int i = count; i >= 1; --i) {
        Item(IDC_FWUPD_UPDATE_NAME1 + i - 1).ShowWindow(true);
        Item(IDC_FWUPD_UPDATE_CHECK1 + i - 1).ShowWindow(true);
        controllerNames[static_cast<std::size_t>(i - 1)] = mainDialog->controllerNames[static_cast<std::size_t>(i)];
    }
    UpdateData(false);
    mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(false);
    start.EnableWindow(true);
    ShowNotes();
    // Only an accepted file marks the page ready, because Refuse clears this flag.
    pageReady = true;
}

void NLDM_FwUpdDlgProcessUpd::Refuse(const std::string& text) {
    pageReady = false;
    Item(IDC_FWUPD_START_UPDATE).EnableWindow(false);
    // Said in the output window too, where it stays once the box is closed.
    const std::string line = text + "\n";
    output.SendMessage(WM_FWUPD_APPEND_TEXT, reinterpret_cast<nlui::WPARAM>(line.c_str()), 0);
    nlui::AfxMessageBox(text, nlui::BoxIcon::Error);
}

std::string NLDM_FwUpdDlgProcessUpd::OpenChosenFile() {
    NLDM_FwUpdModule* module = mainDialog->module;
    // The checks run in order, and the first failure's text is returned: the module, the images
    // and their checksums, the update requirements, then the digest.
    if (!module) return kOpeningFailed;
    const std::string& path = module->firmwareFile;
    const std::string failed = std::string(kOpeningFailed) + ":\n\n";
    // The images are read and their checksums proved.
    if (const int opened = module->OpenFirmwareFile(path.c_str()); opened != 0) {
        std::string text = failed + module->ErrorText(opened);
        // The detail is added on its own line, and only when there is one.
        if (!module->FileErrorDetail().empty()) text += "\n" + module->FileErrorDetail();
        return text;
    }
    // The reader type and requirements, as a console run checks them.
    if (module->CheckUpdateRequirements() != 0) return failed + module->LastMessage();
    // Read after the images: a file that changes meanwhile differs from what
    // the Summary read. From here on the run flashes the images read above
    // and never reads the file again.
    nlos::FileDigest now;
    const std::optional<nlos::FileDigest>& read = mainDialog->chosenFileDigest;
    // The file is refused when no digest was taken at choice time, when it cannot be digested
    // under the size limit and regular-file rule, or when the digest differs.
    if (!read || !nlos::DigestFile(path, nlos::kMaxFirmwareFileSize, nlos::ReadRule::kRegularFile, now) || now != *read)
        return failed + path + "\nchanged after it was chosen.";
    return {};
}

void NLDM_FwUpdDlgProcessUpd::ShowNotes() {
    NLDM_FwUpdModule* module = mainDialog->module;
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    if (!module || !reader) return;
    bool rfc = false, bl = false;
    // k starts at 1, as in OnActivatePage. It stops at the end of the frame's name list even when
    // updateCount is larger.
    for (int k = 1; k <= module->updateCount && k < static_cast<int>(mainDialog->controllerNames.size()); ++k) {
        rfc = rfc || mainDialog->controllerNames[static_cast<std::size_t>(k)] == "RFC";
        bl = bl || mainDialog->controllerNames[static_cast<std::size_t>(k)] == "BL";
    }
    const unsigned type = reader->GetReaderType();
    const std::string model = reader->GetReaderName();
    const NLDM_ReaderInfoRecord& info = module->readerInfo;
    // At most one note is shown: first H23 or H22 readers whose hardware record has the Bluetooth
    // bit and an RFC update, then H40 with RFC, then H40 with BL.
    if ((type == NLDM_RT_ARL_H23 || type == NLDM_RT_ARL_H22) && info.IsValid(NLDM_RDINFO_HARDWARE) &&
        (info.data[kHardwarePortTypesAt] & kBluetoothPort) && rfc) {
        nlui::AfxMessageBox("For your Information:\n\nThe Handheld-Reader " + model +
                                "-B with Bluetooth interface\n"
                                "needs a special action to start the update process:\n\n"
                                "You have to press the button at the Reader and hold it until\n"
                                "you have started the update process by klick on 'Start Update'.\n"
                                "After this you can loose the button.",
                            nlui::BoxIcon::Information);
    } else if (type == NLDM_RT_ARL_H40 && rfc) {
        nlui::AfxMessageBox("For your Information:\n\nThe Handheld-Reader " + model +
                                " needs\na special action to finish the update process:\n\n"
                                "When all data packets have been transfered to the Reader\n"
                                "you have to press the Power-On button at the Reader\n"
                                "and hold it until the internal Update has started.\n\n"
                                "After the internal Update is finished you have to press\n"
                                "the Power-On button at the Reader again.",
                            nlui::BoxIcon::Information);
    } else if (type == NLDM_RT_ARL_H40 && bl) {
        nlui::AfxMessageBox("For your Information:\n\nThe Handheld-Reader " + model +
                                " needs\na special action to finish the update process:\n\n"
                                "After the update is finished you have to press the\nPower-On button at the Reader.",
                            nlui::BoxIcon::Information);
    }
}

void NLDM_FwUpdDlgProcessUpd::OnLeavePage() {
    NLDM_FwUpdModule* module = mainDialog->module;
    // The log paths are cleared only when a run ended on this activation. A repeat clears
    // runFinished_, so leaving the page during repeats keeps the paths.
    if (!runFinished_ || !module) return;
    // Kept or deleted, the run's logs are done with: nothing may append to
    // them any more.
    module->mainLogPath.clear();
    module->protocolLogPath.clear();
    module->serialLogPath.clear();
    runFinished_ = false;
}

bool NLDM_FwUpdDlgProcessUpd::StartWorker() {
    NLDM_FwUpdModule* module = mainDialog->module;
    // Waits for the previous worker to return first. A missing module, or a start code other than
    // 0, counts as failure.
    if (module) module->WaitForWorker(kPreviousWorkerEndMs);
    return module && module->StartWorker() == 0;
}

void NLDM_FwUpdDlgProcessUpd::OnBnClickedStartUpdate() {
    nlui::WaitCursor wait;
    // All frame buttons and Start Update go off for the run. Only a failed start gives back Back
    // and Cancel here, and OnUpdateFinished gives back the rest.
    EnableFrameButtons(false, false, false, false);
    Item(IDC_FWUPD_START_UPDATE).EnableWindow(false);
    NLDM_FwUpdModule* module = mainDialog->module;
    mainDialog->runLogs.clear();
    if (!module) return;
    // A first run converts as usual. Repeat runs set this flag to true instead, in OnRepeatUpdate.
    module->skipConversionFlag = false;
    module->WriteLogHeader();
    if (!StartWorker()) {
        mainDialog->Item(IDC_FWUPD_BACK).EnableWindow(true);
        mainDialog->Item(IDC_FWUPD_CANCEL).EnableWindow(true);
    }
}

void NLDM_FwUpdDlgProcessUpd::OnBnClickedRepeat() {
    UpdateData(true);
    // Ticking or unticking Repeat sets the module's always-wait flag.
    if (mainDialog->module) mainDialog->module->alwaysWaitFlag = true;
}

nlui::LRESULT NLDM_FwUpdDlgProcessUpd::OnWorkerNotify(nlui::WPARAM wParam, nlui::LPARAM lParam) {
    NLDM_FwUpdModule* module = mainDialog->module;
    const ScopedSet handshake(module);
    if (!module) return 0;
    nlui::Control& progress = Item(IDC_FWUPD_PROGRESS);
    switch (lParam) {
    case NLDM_FWUPD_NOTIFY_PROGRESS: {
        const int number = module->updateNumber;
        // Only update numbers from 1 to kFwUpdMaxShownUpdates tick a row. For example,
        // updateNumber 2 ticks the second checkbox.
        if (number >= 1 && number <= kFwUpdMaxShownUpdates) Item(IDC_FWUPD_UPDATE_CHECK1 + number - 1).SetCheck(1);
        packageNumber = module->packageNumber;
        Item(IDC_FWUPD_PACKAGE).SetWindowText(std::to_string(packageNumber));
        progress.SetPos(packageNumber);
        break;
    }
    case NLDM_FWUPD_NOTIFY_RESET:
    case NLDM_FWUPD_NOTIFY_RANGE:
        // RESET and RANGE both zero the bar and the package counters. Only RANGE sets the bar's
        // range and shows the module's count, and a negative count is shown as 0.
        if (lParam == NLDM_FWUPD_NOTIFY_RANGE) progress.SetRange(0, module->packageCount);
        progress.SetPos(0);
        module->packageNumber = 0;
        packageNumber = 0;
        Item(IDC_FWUPD_PACKAGE).SetWindowText("0");
        packageCount = lParam == NLDM_FWUPD_NOTIFY_RANGE ? static_cast<unsigned>(std::max(module->packageCount, 0)) : 0;
        Item(IDC_FWUPD_PACKAGE_COUNT).SetWindowText(std::to_string(packageCount));
        break;
    default: break;
    }
    // Any text is appended after the counters change. ScopedSet then sets the event as the handler
    // returns.
    if (wParam) output.SendMessage(WM_FWUPD_APPEND_TEXT, wParam, 0);
    return 0;
}

void NLDM_FwUpdDlgProcessUpd::KeepLibraryLogs() {
    NLDM_FwUpdModule* module = mainDialog->module;
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    // Only the logs the wizard opened are renamed; a file put at a log's
    // name (a silent run's log) stays as it is.
    if (g_wizardOptions.protocolLogActive) {
        // Off first, so that the library writes no more into the kept file.
        if (reader) nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFile", "0");
        module->KeepProtocolLog();
        g_wizardOptions.protocolLogActive = 0;
    }
    const int port = reader ? reader->GetPortHnd() : 0;
    // The serial log is switched off and kept only when the reader's port handle is a serial one.
    // Without a reader, handle 0 is tested.
    if (PortClassOfHandle(port) == FwUpdPortClass::Serial && g_wizardOptions.serialLogActive) {
        NLCOM_SetPortPara(port, "LogFile", "0");
        module->KeepSerialLog();
        g_wizardOptions.serialLogActive = 0;
    }
    // The update log stays under its name, as in the other modes; a file
    // put at its name during the run is named, and is not the run's log.
    if (!module->CloseUpdateLog(false)) module->mainLogPath.clear();
    module->logSuffix.clear();
    // Only logs the run wrote are offered, until the next run starts.
    mainDialog->runLogs = module->noLogsFlag ? std::vector<std::string>() : mainDialog->LogsToShow();
    mainDialog->Item(IDC_FWUPD_SHOW_LOGFILE).ShowWindow(!mainDialog->runLogs.empty());
}

void NLDM_FwUpdDlgProcessUpd::DeleteLogs() {
    NLDM_FwUpdModule* module = mainDialog->module;
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    // Only the file the run wrote goes; a file put at its name is named.
    module->CloseUpdateLog(true);
    module->mainLogPath.clear();
    if (g_wizardOptions.protocolLogActive) {
        // Logging is switched off before the file is deleted, in the same order as in
        // KeepLibraryLogs.
        if (reader) nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFile", "0");
        mainDialog->DeleteProtocolLog();
    }
    const int port = reader ? reader->GetPortHnd() : 0;
    if (PortClassOfHandle(port) == FwUpdPortClass::Serial && g_wizardOptions.serialLogActive) {
        NLCOM_SetPortPara(port, "LogFile", "0");
        mainDialog->DeleteSerialLog();
    }
    mainDialog->Item(IDC_FWUPD_SHOW_LOGFILE).ShowWindow(false);
    mainDialog->runLogs.clear();
    module->logSuffix.clear();
}

nlui::LRESULT NLDM_FwUpdDlgProcessUpd::OnUpdateFinished(nlui::WPARAM, nlui::LPARAM) {
    NLDM_FwUpdModule* module = mainDialog->module;
    if (!module) return 0;
    runFinished_ = true;
    // The frame buttons come back, and Cancel becomes Finish, before the outcome is chosen. A
    // repeat then takes them away again.
    mainDialog->Item(IDC_FWUPD_LOG_OPTIONS).EnableWindow(true);
    mainDialog->Item(IDC_FWUPD_CANCEL).SetWindowText("Finish");
    mainDialog->Item(IDC_FWUPD_CANCEL).EnableWindow(true);
    mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(true);
    // Reads the Repeat box, so unticking it during a run stops the next repeat.
    UpdateData(true);
    // The order matters: a failed run keeps its logs even while Repeat is ticked, so repeats stop
    // at the first error.
    if (module->errorFlag) {
        KeepLibraryLogs();
    } else if (repeat) {
        EnableFrameButtons(false, false, false, false);
        // runFinished_ stays false, so leaving the page between repeats does not clear the log
        // paths.
        runFinished_ = false;
        // The message is posted rather than handled now, so the next run starts after this handler
        // has returned.
        PostMessage(WM_FWUPD_REPEAT_UPDATE);
    } else if (g_wizardOptions.keepLogs) {
        KeepLibraryLogs();
    } else {
        DeleteLogs();
    }
    return 0;
}

nlui::LRESULT NLDM_FwUpdDlgProcessUpd::OnRepeatUpdate(nlui::WPARAM, nlui::LPARAM) {
    // Each repeat starts with an emptied output window and the notice on how to stop.
    output.SendMessage(WM_FWUPD_CLEAR_TEXT, 0, -1);
    static const char kRepeatNotice[] = "If you want to cancel, uncheck 'Repeat'.\n";
    output.SendMessage(WM_FWUPD_APPEND_TEXT, reinterpret_cast<nlui::WPARAM>(kRepeatNotice), 0);
    // Repeat runs skip the conversion that Start Update asked for with false.
    if (mainDialog->module) mainDialog->module->skipConversionFlag = true;
    ++repeatCounter;
    Item(IDC_FWUPD_REPEAT_COUNTER).SetWindowText(std::to_string(repeatCounter));
    // A failed start gives back Log Options, Back and Cancel. Next stays off.
    if (!StartWorker()) {
        mainDialog->Item(IDC_FWUPD_LOG_OPTIONS).EnableWindow(true);
        mainDialog->Item(IDC_FWUPD_BACK).EnableWindow(true);
        mainDialog->Item(IDC_FWUPD_CANCEL).EnableWindow(true);
    }
    return 0;
}
