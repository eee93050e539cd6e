#include "app/wizard/nldm_fwupd_main_dialog.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/banner.h"
#include "app/wizard/nldm_fwupd_dlg_detect.h"
#include "app/wizard/nldm_fwupd_dlg_options.h"
#include "app/wizard/nldm_fwupd_dlg_processupd.h"
#include "app/wizard/nldm_fwupd_dlg_selfile.h"
#include "app/wizard/nldm_fwupd_dlg_summary.h"
#include "app/wizard/nldm_fwupd_dlg_welcome.h"
#include "app/wizard/nldm_fwupd_pictures.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "fwupdate/engine/nldm_fwupd_lognames.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/nlcom.h"
#include "platform/os/ini_profile.h"
#include "platform/ui/ui_context.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"

namespace {

// The longest a running worker is waited for once it was told to stop; it
// stops at its next step, well within this.
constexpr std::uint64_t kWorkerStopLimitMs = 600000;

// The pages lie on the page frame, one pixel up and left, three pixels
// larger.
constexpr int kPageOffset = -1;
constexpr int kPageGrowth = 3;

// The texts of the frame's buttons as the pages change; "&" marks the
// letter that Alt takes them with (Alt+N, Alt+C on every page).
constexpr const char* kNextText = "&Next >";
constexpr const char* kNextReaderText = "&Next Reader";
constexpr const char* kCancelText = "&Cancel";
// The answer to Escape or the close box while an update runs.
constexpr const char* kUpdateRunningText = "An update is running. The wizard can be closed when it has ended.";
// Said under the reason why the serial log could not be opened.
constexpr const char* kSerialLogOffText =
    "\n\nThe serial log is off. Move that file away, then tick\n"
    "\"Logging of serial port events\" in Log Options again.";
constexpr const char* kProtocolLogOffText =
    "\n\nThe protocol log is off. Move those files away, then tick\n"
    "\"Logging of Reader Protocols\" in Log Options again.";

std::string VersionCaption() {
    int major = 0, minor = 0, patch = 0;
    std::sscanf(kProgramVersion, "%d.%d.%d", &major, &minor, &patch);
    char text[48];
    std::snprintf(text, sizeof text, "%d.%d.%d", major, minor, patch);
    return text;
}

bool IsSerialPort(int portHandle) { return PortClassOfHandle(portHandle) == FwUpdPortClass::Serial; }

}  // namespace

NLDM_FwUpdMainDialog::NLDM_FwUpdMainDialog(NLDM_FwUpdModule* updater, NLDM_ARLReaderModule* readerModule, bool expert)
    : nlui::Dialog(MainDialogTemplate()),
      module(updater),
      reader(readerModule),
      expertMode(expert),
      programFolder(nlos::ProgramDirectory()) {
    SetCancelButton(IDC_FWUPD_CANCEL);
    OnCommand(IDC_FWUPD_NEXT, nlui::BN_CLICKED, [this] { OnBnClickedNext(); });
    OnCommand(IDC_FWUPD_BACK, nlui::BN_CLICKED, [this] { OnBnClickedBack(); });
    OnCommand(IDC_FWUPD_CANCEL, nlui::BN_CLICKED, [this] { OnBnClickedCancel(); });
    OnCommand(IDC_FWUPD_SHOW_LOGFILE, nlui::BN_CLICKED, [this] { OnBnClickedShowLogfile(); });
    OnCommand(IDC_FWUPD_LOG_OPTIONS, nlui::BN_CLICKED, [this] { OnBnClickedLogOptions(); });
    OnDestroy([this] { OnDestroyFrame(); });
}

NLDM_FwUpdMainDialog::~NLDM_FwUpdMainDialog() {
    // The window goes while the pages still exist (its end destroys theirs).
    if (HasWindow() && ContextAlive()) DestroyWindow();
}

bool NLDM_FwUpdMainDialog::OnInitDialog() {
    nlui::Dialog::OnInitDialog();
    Item(IDC_FWUPD_BACK).EnableWindow(false);
    Item(IDC_FWUPD_SHOW_LOGFILE).ShowWindow(false);
    Item(IDC_FWUPD_LOG_OPTIONS).ShowWindow(false);
    SetWindowText(Template().caption + "  -  Version " + VersionCaption());

    // The module's options first: what a page sets while it is made (the
    // Detect page's first-start bus address and port) then stays.
    if (module) module->GetOptions(g_wizardOptions);

    RegisterWizardPictures();
    welcomePage = std::make_unique<NLDM_FwUpdDlgWelcome>(this);
    detectPage = std::make_unique<NLDM_FwUpdDlgDetect>(this);
    selFilePage = std::make_unique<NLDM_FwUpdDlgSelFile>(this);
    summaryPage = std::make_unique<NLDM_FwUpdDlgSummary>(this);
    processUpdPage = std::make_unique<NLDM_FwUpdDlgProcessUpd>(this);
    const nlui::PixelRect frame = ItemRect(IDC_FWUPD_PAGE_FRAME);
    for (NLDM_FwUpdBaseDialog* page :
         {PageOf(NLDM_FWUPD_PAGE_WELCOME), PageOf(NLDM_FWUPD_PAGE_DETECT), PageOf(NLDM_FWUPD_PAGE_SELFILE),
          PageOf(NLDM_FWUPD_PAGE_SUMMARY), PageOf(NLDM_FWUPD_PAGE_PROCESSUPD)}) {
        if (!page->Create(this)) return false;
        page->SetWindowPos(
            {frame.x + kPageOffset, frame.y + kPageOffset, frame.w + kPageGrowth, frame.h + kPageGrowth});
    }
    updatePageWindow_ = processUpdPage->GetSafeHwnd();

    welcomePage->ShowWindow(true);
    welcomePage->SetActiveWindow();
    welcomePage->firstPage = true;
    processUpdPage->lastPage = true;
    detectPage->protocolLog = g_wizardOptions.protocolLogEnabled != 0;
    detectPage->serialLog = g_wizardOptions.serialLogEnabled != 0;

    currentPage = welcomePage.get();
    pageState = NLDM_FWUPD_PAGE_WELCOME;
    Item(IDC_FWUPD_NEXT).EnableWindow(true);
    return true;
}

NLDM_FwUpdBaseDialog* NLDM_FwUpdMainDialog::PageOf(int state) const {
    switch (state) {
    case NLDM_FWUPD_PAGE_WELCOME: return welcomePage.get();
    case NLDM_FWUPD_PAGE_DETECT: return detectPage.get();
    case NLDM_FWUPD_PAGE_SELFILE: return selFilePage.get();
    case NLDM_FWUPD_PAGE_SUMMARY: return summaryPage.get();
    case NLDM_FWUPD_PAGE_PROCESSUPD: return processUpdPage.get();
    default: return nullptr;
    }
}

void NLDM_FwUpdMainDialog::ChangePage(int newState) {
    if (PageOf(newState) && PageOf(newState) != currentPage) currentPage->OnLeavePage();
    currentPage->ShowWindow(false);
    if (NLDM_FwUpdBaseDialog* page = PageOf(newState)) {
        currentPage = page;
        pageState = newState;
    }
    currentPage->ShowWindow(true);
    if (currentPage->lastPage) {
        Item(IDC_FWUPD_NEXT).SetWindowText(kNextReaderText);
    } else {
        Item(IDC_FWUPD_NEXT).SetWindowText(kNextText);
        Item(IDC_FWUPD_CANCEL).SetWindowText(kCancelText);
    }
    Item(IDC_FWUPD_SHOW_LOGFILE).ShowWindow(false);
    Item(IDC_FWUPD_BACK).EnableWindow(!currentPage->firstPage);
    Item(IDC_FWUPD_LOG_OPTIONS).ShowWindow(!currentPage->firstPage);
    currentPage->OnActivatePage();
    // The page opens where its input starts, not on a frame button the
    // focus happened to move on to.
    currentPage->FocusFirstInput();
}

void NLDM_FwUpdMainDialog::OnBnClickedNext() {
    nlui::WaitCursor wait;
    int next = pageState;
    switch (pageState) {
    case NLDM_FWUPD_PAGE_WELCOME: next = NLDM_FWUPD_PAGE_DETECT; break;
    case NLDM_FWUPD_PAGE_DETECT: next = NLDM_FWUPD_PAGE_SELFILE; break;
    case NLDM_FWUPD_PAGE_SELFILE:
        selFilePage->SaveFolder();
        next = NLDM_FWUPD_PAGE_SUMMARY;
        break;
    case NLDM_FWUPD_PAGE_SUMMARY: next = NLDM_FWUPD_PAGE_PROCESSUPD; break;
    case NLDM_FWUPD_PAGE_PROCESSUPD:
        // "Next Reader": the next reader starts with no file chosen.
        ForgetChosenFile();
        next = NLDM_FWUPD_PAGE_DETECT;
        break;
    default: break;
    }
    ChangePage(next);
    if (module) module->SetOptions(g_wizardOptions);
}

void NLDM_FwUpdMainDialog::OnBnClickedBack() {
    nlui::WaitCursor wait;
    int back = pageState;
    switch (pageState) {
    case NLDM_FWUPD_PAGE_DETECT: back = NLDM_FWUPD_PAGE_WELCOME; break;
    case NLDM_FWUPD_PAGE_SELFILE: back = NLDM_FWUPD_PAGE_DETECT; break;
    case NLDM_FWUPD_PAGE_SUMMARY: back = NLDM_FWUPD_PAGE_SELFILE; break;
    case NLDM_FWUPD_PAGE_PROCESSUPD:
        // A file the update page refused is chosen again from a new list.
        back = processUpdPage && processUpdPage->FileRefused() ? NLDM_FWUPD_PAGE_SELFILE : NLDM_FWUPD_PAGE_SUMMARY;
        break;
    default: break;
    }
    ChangePage(back);
}

void NLDM_FwUpdMainDialog::ForgetChosenFile() {
    selectedFolder.clear();
    selectedFileName.clear();
}

void NLDM_FwUpdMainDialog::SwitchProtocolLogOn() {
    if (!module) return;
    const bool on = module->EnableProtocolLog(true, true) == 0;
    g_wizardOptions.protocolLogActive = on ? 1 : 0;
    if (on) return;
    // No name could be had: off until the user ticks it again, as the
    // serial log, so that no run goes on without it unsaid.
    g_wizardOptions.protocolLogEnabled = 0;
    if (detectPage) detectPage->protocolLog = false;
    nlui::AfxMessageBox(module->LogRefusal() + kProtocolLogOffText, nlui::BoxIcon::Warning);
}

void NLDM_FwUpdMainDialog::SwitchSerialLogOn() {
    const int port = reader ? reader->GetPortHnd() : 0;
    if (!module || !IsSerialPort(port)) return;
    if (module->EnableSerialLog(true) != 0) {
        // Off until the user ticks it again: Log Options shows it so, and no
        // later Detect or OK meets the same file again.
        g_wizardOptions.serialLogActive = 0;
        g_wizardOptions.serialLogEnabled = 0;
        if (detectPage) detectPage->serialLog = false;
        nlui::AfxMessageBox(module->LogRefusal() + kSerialLogOffText, nlui::BoxIcon::Warning);
        return;
    }
    NLCOM_SetPortPara(port, "LogLevel", std::to_string(g_wizardOptions.serialLogLevel).c_str());
    g_wizardOptions.serialLogActive = 1;
}

void NLDM_FwUpdMainDialog::DeleteProtocolLog() {
    if (module) {
        module->DeleteProtocolLog();
        module->protocolLogPath.clear();
    }
    g_wizardOptions.protocolLogActive = 0;
}

void NLDM_FwUpdMainDialog::DeleteSerialLog() {
    if (module) {
        module->DeleteSerialLog();
        module->serialLogPath.clear();
    }
    g_wizardOptions.serialLogActive = 0;
}

void NLDM_FwUpdMainDialog::CancelAndJoinWorker() {
    if (!module || module->WaitForWorker(0)) return;
    module->Cancel();
    nlui::UiContext* ui = nlui::UiContext::Current();
    if (ui) ui->PumpUntil([this] { return module->WaitForWorker(0); }, kWorkerStopLimitMs);
}

void NLDM_FwUpdMainDialog::OnBnClickedCancel() {
    nlui::WaitCursor wait;
    // The file scan and a running update are stopped before the port may
    // close under them.
    if (selFilePage) selFilePage->StopScan();
    if (module && module->runningFlag) CancelAndJoinWorker();

    // Only the logs the wizard opened go; a file put at a log's name (a
    // silent run's log) stays.
    if (g_wizardOptions.protocolLogActive) DeleteProtocolLog();
    const int port = reader ? reader->GetPortHnd() : 0;
    if (IsSerialPort(port) && g_wizardOptions.serialLogActive) {
        // The library closes the log; it goes before the options reach the
        // module, which then has it off.
        NLCOM_SetPortPara(port, "LogFile", "0");
        DeleteSerialLog();
    }
    if (module) module->SetOptions(g_wizardOptions);
    if (reader && reader->IsConnected() && !g_wizardOptions.keepConnection) reader->DisConnect();
    OnCancel();
}

void NLDM_FwUpdMainDialog::OnCloseRequest() {
    if (Item(IDC_FWUPD_CANCEL).IsWindowEnabled()) {
        OnBnClickedCancel();
        return;
    }
    // Cancel is off only while the update page runs an update, which is
    // never cut off half way; the user is told why the window stays. The
    // box serves the worker's notices while it stands, so the run goes on;
    // it goes by itself when the run has ended (Cancel is on again).
    if (pageState != NLDM_FWUPD_PAGE_PROCESSUPD) return;
    nlui::AfxMessageBox(kUpdateRunningText, nlui::BoxIcon::Information, [this] {
        const nlui::Control* cancel = GetDlgItem(IDC_FWUPD_CANCEL);
        return pageState == NLDM_FWUPD_PAGE_PROCESSUPD && cancel && !cancel->IsWindowEnabled();
    });
}

std::vector<std::string> NLDM_FwUpdMainDialog::LogsToShow() const {
    std::vector<std::string> logs;
    if (!module) return logs;
    if (g_wizardOptions.serialLogEnabled && !module->serialLogPath.empty()) logs.push_back(module->serialLogPath);
    if (g_wizardOptions.protocolLogEnabled && !module->protocolLogPath.empty()) logs.push_back(module->protocolLogPath);
    if (!module->mainLogPath.empty()) logs.push_back(module->mainLogPath);
    return logs;
}

void NLDM_FwUpdMainDialog::OnBnClickedShowLogfile() {
    // A log no viewer could be started for is named, with its whole path,
    // so that the user can open it some other way.
    std::string unshown;
    for (const std::string& log : runLogs) {
        if (nlui::Ui().OpenWithViewer(log)) continue;
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(log, error);
        unshown += "\n" + (error ? log : whole.string());
    }
    if (!unshown.empty())
        nlui::AfxMessageBox("No viewer could be started for the log files:\n" + unshown, nlui::BoxIcon::Warning);
}

void NLDM_FwUpdMainDialog::OnBnClickedLogOptions() {
    NLDM_FwUpdDlgLogOptions dialog;
    dialog.protocolLog = g_wizardOptions.protocolLogEnabled;
    dialog.serialLog = g_wizardOptions.serialLogEnabled;
    dialog.logLevel = static_cast<int>(g_wizardOptions.serialLogLevel);
    dialog.keepLogs = g_wizardOptions.keepLogs;
    dialog.expertMode = expertMode;
    if (dialog.DoModal() != nlui::IDOK) return;

    const bool connected = reader && reader->IsConnected();
    const int port = reader ? reader->GetPortHnd() : 0;
    if (g_wizardOptions.protocolLogEnabled && !dialog.protocolLog && g_wizardOptions.protocolLogActive && connected)
        DeleteProtocolLog();
    if (g_wizardOptions.serialLogEnabled && !dialog.serialLog && g_wizardOptions.serialLogActive && IsSerialPort(port))
        DeleteSerialLog();

    g_wizardOptions.protocolLogEnabled = dialog.protocolLog ? 1 : 0;
    g_wizardOptions.serialLogEnabled = dialog.serialLog ? 1 : 0;
    // A level the dialog could not show (none of its three) stays as it was.
    if (dialog.logLevel >= 0) g_wizardOptions.serialLogLevel = static_cast<std::uint32_t>(dialog.logLevel);
    g_wizardOptions.keepLogs = dialog.keepLogs ? 1 : 0;
    detectPage->protocolLog = g_wizardOptions.protocolLogEnabled != 0;
    detectPage->serialLog = g_wizardOptions.serialLogEnabled != 0;

    if (g_wizardOptions.protocolLogEnabled) {
        SwitchProtocolLogOn();
    } else {
        nldm::HostProtocol().NLARL_SetReaderPara(reader ? reader->GetReaderHnd() : 0, "LogFile", "0");
    }
    if (IsSerialPort(port)) {
        if (g_wizardOptions.serialLogEnabled) {
            SwitchSerialLogOn();
        } else {
            NLCOM_SetPortPara(port, "LogFile", "0");
        }
    }
}

void NLDM_FwUpdMainDialog::OnDestroyFrame() {
    // The worker stops at its next step; the wizard waits for it before it
    // is torn down.
    if (module && module->runningFlag) module->Cancel();
    DestroyPages();
}

void NLDM_FwUpdMainDialog::DestroyPages() {
    updatePageWindow_ = 0;
    for (NLDM_FwUpdBaseDialog* page :
         {static_cast<NLDM_FwUpdBaseDialog*>(welcomePage.get()), static_cast<NLDM_FwUpdBaseDialog*>(detectPage.get()),
          static_cast<NLDM_FwUpdBaseDialog*>(selFilePage.get()), static_cast<NLDM_FwUpdBaseDialog*>(summaryPage.get()),
          static_cast<NLDM_FwUpdBaseDialog*>(processUpdPage.get())})
        if (page) page->DestroyWindow();
}

NLDM_XmlParser_Base* NLDM_FwUpdMainDialog::GetFirmwareFileParser(const char* path) {
    if (!module) return nullptr;
    if (module->CreateFileParser(path) < 0) return nullptr;
    return module->parser.get();
}

bool NLDM_FwUpdMainDialog::SendUpdateProgress(const char* text, int type) {
    if (type == NLDM_FWUPD_NOTIFY_DONE || type == NLDM_FWUPD_NOTIFY_ERROR) return false;
    const nlui::WindowId page = updatePageWindow_.load();
    nlui::UiContext* ui = nlui::UiContext::Current();
    if (!page || !ui || !ui->Find(page)) return false;
    ui->Send(page, WM_FWUPD_WORKER_NOTIFY, reinterpret_cast<nlui::WPARAM>(text), type);
    return true;
}

void NLDM_FwUpdMainDialog::PostUpdateFinished(int result) {
    const nlui::WindowId page = updatePageWindow_.load();
    nlui::UiContext* ui = nlui::UiContext::Current();
    if (page && ui) ui->Post(page, WM_FWUPD_UPDATE_FINISHED, static_cast<nlui::WPARAM>(result), 0);
}
