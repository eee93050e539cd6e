#include "app/wizard/nldm_fwupd_dlg_selfile.h"

#include <ctime>
#include <mutex>

#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/files.h"
#include "platform/ui/ui_context.h"

namespace {

constexpr const char* kFilePattern = "*.vexa.fw.xml";
// The longest the scan waits for the page to take a file.
constexpr std::uint64_t kHandOverWaitMs = 3000;
// The longest the page waits for a cancelled scan to end (it ends after the
// file it is reading).
constexpr std::uint64_t kScanStopLimitMs = 60000;
// Entries of one folder the scan looks at, at most.
constexpr int kMaxScanEntries = 100000;
// Longest folder the options keep.
constexpr int kMaxPathChars = 511;

// The folder the path field's text names; none while it is empty.
std::string FolderOf(const std::string& text) { return text.empty() ? std::string() : nlui::TypedFolder(text, ""); }

std::string LocalTimeText(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

NLDM_FwUpdDlgSelFile::NLDM_FwUpdDlgSelFile(NLDM_FwUpdMainDialog* frame)
    : NLDM_FwUpdBaseDialog(SelFilePageTemplate(), frame) {
    OnCommand(IDC_FWUPD_SHOW_ALL, nlui::BN_CLICKED, [this] { OnBnClickedShowAllFiles(); });
    OnCommand(IDC_FWUPD_SELECT_PATH, nlui::BN_CLICKED, [this] { OnBnClickedSelectPath(); });
    OnCommand(IDC_FWUPD_PATH, nlui::EN_CHANGE, [this] { OnEnChangePath(); });
    OnCommand(IDC_FWUPD_PATH, nlui::EN_KILLFOCUS, [this] { OnEnKillfocusPath(); });
    OnCommand(IDC_FWUPD_PATH, nlui::EN_RETURN, [this] { SaveFolder(); });
    OnNotify(IDC_FWUPD_FILE_LIST, nlui::LVN_ITEMCHANGED, [this] { OnLvnItemchangedFileList(); });
    OnNotify(IDC_FWUPD_FILE_LIST, nlui::NM_RCLICK, [this] { OnNMRClickFileList(); });
    OnMessage(WM_FWUPD_START_SEARCH, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnStartSearch(w, l); });
    OnMessage(WM_FWUPD_WORKER_NOTIFY, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnWorkerNotify(w, l); });
    OnMessage(WM_FWUPD_SCAN_FINISHED, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnScanFinished(w, l); });
    OnDestroy([this] {
        active_ = false;
        StopScan();
    });
}

NLDM_FwUpdDlgSelFile::~NLDM_FwUpdDlgSelFile() {
    // The window's end stopped the scan already; this only guards a page
    // that lost its UI context first.
    cancel_ = true;
    scanEvent_.Set();
    if (scanThread_.joinable()) scanThread_.join();
}

void NLDM_FwUpdDlgSelFile::DoDataExchange(nlui::DataExchange& dx) {
    nlui::DDX_Text(dx, IDC_FWUPD_PATH, path);
    nlui::DDV_MaxChars(dx, path, kMaxPathChars);
    nlui::DDX_Check(dx, IDC_FWUPD_SHOW_ALL, showAll);
}

bool NLDM_FwUpdDlgSelFile::OnInitDialog() {
    NLDM_FwUpdBaseDialog::OnInitDialog();
    Item(IDC_FWUPD_SHOW_ALL).ShowWindow(mainDialog->expertMode);
    nlui::Control& list = Item(IDC_FWUPD_FILE_LIST);
    for (int i = 0; i < static_cast<int>(kFileListColumns.size()); ++i)
        list.InsertColumn(i, kFileListColumns[i].title, kFileListColumns[i].width);
    return true;
}

void NLDM_FwUpdDlgSelFile::EnableNext(bool enable) { mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(enable); }

void NLDM_FwUpdDlgSelFile::OnActivatePage() {
    active_ = true;
    path = mainDialog->Settings().ReadLastPath(g_wizardOptions);
    UpdateData(false);
    TakeFolder();
    Item(IDC_FWUPD_FILE_LIST).DeleteAllItems();
    PostMessage(WM_FWUPD_START_SEARCH);
    EnableNext(false);
}

void NLDM_FwUpdDlgSelFile::OnLeavePage() {
    active_ = false;
    StopScan();
}

void NLDM_FwUpdDlgSelFile::StopScan() {
    restartPending_ = false;
    if (!scanThread_.joinable()) return;
    cancel_ = true;
    scanEvent_.Set();
    if (nlui::UiContext* ui = nlui::UiContext::Current(); ui && ui->IsUiThread())
        ui->PumpUntil([this] { return scanEnded_.load(); }, kScanStopLimitMs);
    // The pump may have served the end message, which joined it already.
    if (scanThread_.joinable()) scanThread_.join();
    // An end message still queued belongs to this scan and is ignored.
    ++scanNumber_;
}

nlui::LRESULT NLDM_FwUpdDlgSelFile::OnStartSearch(nlui::WPARAM, nlui::LPARAM) {
    if (!active_) return 0;
    if (scanThread_.joinable()) {
        // The running scan stops after its current file; its end message
        // starts the new one.
        restartPending_ = true;
        scanEvent_.Set();
        cancel_ = true;
        return 0;
    }
    StartScan();
    return 0;
}

void NLDM_FwUpdDlgSelFile::StartScan() {
    Item(IDC_FWUPD_FILE_LIST).DeleteAllItems();
    nlui::Control& missing = Item(IDC_FWUPD_FOLDER_MISSING);
    const bool gone = !folder_.empty() && !nlui::IsFolder(folder_);
    if (gone) missing.SetWindowText(nlui::NotAFolderText(folder_));
    missing.ShowWindow(gone);
    scanEvent_.Reset();
    cancel_ = false;
    scanEnded_ = false;
    ++scanNumber_;
    scanThread_ = std::thread(&NLDM_FwUpdDlgSelFile::ScanFiles, this, folder_, showAll != 0, scanNumber_);
}

void NLDM_FwUpdDlgSelFile::ScanFiles(std::string folder, bool listAll, unsigned number) {
    nlui::UiContext* ui = nlui::UiContext::Current();
    const nlui::WindowId window = GetSafeHwnd();
    FirmwareFileKeys keys;
    LoadFirmwareFileKeys(keys);  // without keys no file passes its checksum
    const auto* key = reinterpret_cast<const unsigned char*>(keys.key.data());
    const int keyLength = static_cast<int>(keys.key.size());

    nlui::FileFind find;
    bool more = !folder.empty() && find.FindFile(folder + "/" + kFilePattern);
    int row = 0;
    for (int entries = 0; more && !cancel_ && entries < kMaxScanEntries; ++entries) {
        more = find.FindNextFile();
        if (find.IsDots() || find.IsDirectory()) continue;
        const std::string file = find.GetFilePath();
        bool fits = false;
        {
            std::lock_guard<std::mutex> lock(mainDialog->fileModelMutex);
            NLDM_XmlParser_Base* parser = mainDialog->GetFirmwareFileParser(file.c_str());
            if (!parser) continue;
            parser->SetVerifyChecksum(!listAll);
            const int read = parser->SerializeIn(file.c_str(), mainDialog->vendorText.c_str(),
                                                 mainDialog->rootName.c_str(), key, keyLength, false);
            fits = read == 0 && (listAll || mainDialog->module->CheckUpdateRequirements() == 0);
        }
        if (fits && ui) {
            ui->Send(window, WM_FWUPD_WORKER_NOTIFY, reinterpret_cast<nlui::WPARAM>(&find), row);
            scanEvent_.Wait(kHandOverWaitMs);
            scanEvent_.Reset();
            ++row;
        }
    }
    if (ui) ui->Post(window, WM_FWUPD_SCAN_FINISHED, number, 0);
    scanEnded_ = true;
}

nlui::LRESULT NLDM_FwUpdDlgSelFile::OnWorkerNotify(nlui::WPARAM wParam, nlui::LPARAM lParam) {
    const auto* find = reinterpret_cast<const nlui::FileFind*>(wParam);
    if (!cancel_ && find) {
        nlui::Control& list = Item(IDC_FWUPD_FILE_LIST);
        const int row = list.InsertItem(static_cast<int>(lParam), find->GetFileName());
        const std::time_t written = find->GetLastWriteTime();
        list.SetItemText(row, 1, LocalTimeText(written, "%Y-%m-%d"));
        list.SetItemText(row, 2, LocalTimeText(written, "%X"));
    }
    scanEvent_.Set();
    return 0;
}

nlui::LRESULT NLDM_FwUpdDlgSelFile::OnScanFinished(nlui::WPARAM wParam, nlui::LPARAM) {
    if (static_cast<unsigned>(wParam) != scanNumber_ || !scanThread_.joinable()) return 0;
    scanThread_.join();
    if (!active_) return 0;
    if (restartPending_) {
        restartPending_ = false;
        StartScan();
        return 0;
    }
    ++scansCompleted_;
    // Only the file the user chose, never another one in its row (files
    // come and go, and the reader may be another).
    if (const int row = ChosenRow(); row >= 0) {
        Item(IDC_FWUPD_FILE_LIST).SetItemState(row, true, true);
        EnableNext(true);
    } else {
        EnableNext(false);
    }
    return 0;
}

int NLDM_FwUpdDlgSelFile::ChosenRow() {
    const std::string& name = mainDialog->selectedFileName;
    if (name.empty() || mainDialog->selectedFolder != folder_) return -1;
    nlui::Control& list = Item(IDC_FWUPD_FILE_LIST);
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == name) return row;
    return -1;
}

void NLDM_FwUpdDlgSelFile::ChooseRow(int row) {
    EnableNext(true);
    mainDialog->selectedFileName = Item(IDC_FWUPD_FILE_LIST).GetItemText(row, 0);
    mainDialog->selectedFolder = folder_;
}

void NLDM_FwUpdDlgSelFile::OnLvnItemchangedFileList() {
    const int row = Item(IDC_FWUPD_FILE_LIST).GetFirstSelected();
    if (row < 0) {
        EnableNext(false);
        mainDialog->ForgetChosenFile();
        return;
    }
    ChooseRow(row);
}

void NLDM_FwUpdDlgSelFile::OnNMRClickFileList() {
    const int row = Item(IDC_FWUPD_FILE_LIST).GetFirstSelected();
    if (!showAll || row < 0) return;
    ChooseRow(row);
    const std::string file = mainDialog->selectedFolder + "/" + mainDialog->selectedFileName;
    FirmwareFileKeys keys;
    LoadFirmwareFileKeys(keys);
    std::string refusal;
    {
        std::lock_guard<std::mutex> lock(mainDialog->fileModelMutex);
        NLDM_XmlParser_Base* parser = mainDialog->GetFirmwareFileParser(file.c_str());
        if (!parser) return;
        // As the scan read it in this mode: without the checksum.
        parser->SetVerifyChecksum(false);
        const int read = parser->SerializeIn(file.c_str(), mainDialog->vendorText.c_str(), mainDialog->rootName.c_str(),
                                             reinterpret_cast<const unsigned char*>(keys.key.data()),
                                             static_cast<int>(keys.key.size()), false);
        if (read == 0 && mainDialog->module->CheckUpdateRequirements() != 0)
            refusal = mainDialog->module->LastMessage();
    }
    if (!refusal.empty()) nlui::AfxMessageBox(refusal, nlui::BoxIcon::Warning);
}

void NLDM_FwUpdDlgSelFile::RestartList() {
    Item(IDC_FWUPD_FILE_LIST).DeleteAllItems();
    EnableNext(false);
    PostMessage(WM_FWUPD_START_SEARCH);
}

bool NLDM_FwUpdDlgSelFile::TakeFolder() {
    const std::string folder = FolderOf(path);
    if (folder == folder_) return false;
    folder_ = folder;
    return true;
}

void NLDM_FwUpdDlgSelFile::SaveFolder() {
    // The next start opens on the last folder that exists, not on a typo,
    // an emptied field or a folder passed on the way to another.
    if (!nlui::IsFolder(folder_)) return;
    g_wizardOptions.lastFirmwareFolder = folder_;
    mainDialog->Settings().WriteLastPath(folder_);
}

void NLDM_FwUpdDlgSelFile::OnBnClickedShowAllFiles() {
    UpdateData(true);
    RestartList();
}

void NLDM_FwUpdDlgSelFile::OnEnChangePath() {
    UpdateData(true);
    // A keystroke that leaves the folder as it was (a "/" at its end) keeps
    // the list.
    if (TakeFolder()) RestartList();
}

void NLDM_FwUpdDlgSelFile::OnEnKillfocusPath() {
    // The field shows the folder it names, as the chooser gives it.
    if (folder_.empty() || path == folder_) return;
    path = folder_;
    UpdateData(false);
}

void NLDM_FwUpdDlgSelFile::OnBnClickedSelectPath() {
    std::string chosen;
    if (!nlui::Ui().BrowseForFolder("Please select a path", folder_, chosen)) return;
    EnableNext(false);
    if (chosen.empty()) return;
    // A relative answer lies in the folder listed.
    path = nlui::CleanFolderPath(chosen, folder_);
    UpdateData(false);
    TakeFolder();
    SaveFolder();
    RestartList();
}
