// The third page: lists the firmware update files of a folder that fit the
// connected reader, and lets the user pick one.
//
// The folder is the clean absolute folder the path field names (a relative
// path lies in the working folder, "~" is the home folder); the field shows
// it so once the user leaves it, and a folder that does not exist is said
// below the list. The next start's folder is saved when the user settles on
// one, not while a path is being typed. The file chosen is the frame's
// folder and name: after a scan only that file is chosen again, where it is
// listed.
//
// A scan thread walks the folder for "*.vexa.fw.xml", reads each file's
// header and reader section into the update module (without images) and
// checks it against the reader, and hands each file that fits to the page
// with a synchronous message and an event handshake. The thread holds the
// frame's file-model lock while it reads and checks a file, and it is
// stopped and joined (the UI queue served meanwhile) whenever the page is
// left, so no other page ever uses the module's parser while it runs.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "app/wizard/nldm_fwupd_base_dialog.h"
#include "platform/os/event.h"

class NLDM_FwUpdDlgSelFile : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgSelFile(NLDM_FwUpdMainDialog* mainDialog);
    // Stops a running scan.
    ~NLDM_FwUpdDlgSelFile() override;
    void DoDataExchange(nlui::DataExchange& dx) override;
    bool OnInitDialog() override;
    // The last folder from the settings file, then a scan of it.
    void OnActivatePage() override;
    // Stops the scan before another page uses the module's parser.
    void OnLeavePage() override;

    // Starts a scan, or cancels the running one and starts anew when it
    // has ended.
    nlui::LRESULT OnStartSearch(nlui::WPARAM, nlui::LPARAM);
    // A file of the scan (wParam: the search on it, lParam: its row).
    nlui::LRESULT OnWorkerNotify(nlui::WPARAM wParam, nlui::LPARAM lParam);
    nlui::LRESULT OnScanFinished(nlui::WPARAM, nlui::LPARAM);
    void OnLvnItemchangedFileList();
    void OnNMRClickFileList();
    void OnBnClickedShowAllFiles();
    void OnEnChangePath();
    void OnEnKillfocusPath();
    void OnBnClickedSelectPath();

    // The listed folder, where it exists, becomes the last firmware folder
    // of the options and of the settings file: when the user settles on it
    // (Return in the field, the chooser, Next), never at each keystroke.
    void SaveFolder();
    // Cancels a running scan and waits until it has ended, serving the UI
    // queue meanwhile; nothing when none runs.
    void StopScan();
    bool ScanRunning() const { return scanThread_.joinable(); }
    // Scans that ran to their end (not cancelled for a new one).
    int ScansCompleted() const { return scansCompleted_; }

    std::string path;
    int showAll = 0;

private:
    // The scan thread: folder and show-all as they were when it started.
    void ScanFiles(std::string folder, bool listAll, unsigned number);
    void StartScan();
    // The list emptied, Next disabled, a new scan.
    void RestartList();
    void EnableNext(bool enable);
    // The folder the path field names becomes the listed one; false when
    // it was listed already.
    bool TakeFolder();
    // The row becomes the frame's chosen file.
    void ChooseRow(int row);
    // The row of the frame's chosen file, or -1 when it is not listed.
    int ChosenRow();

    std::atomic<bool> cancel_{false};
    nlos::Event scanEvent_{true};
    std::thread scanThread_;
    std::atomic<bool> scanEnded_{false};
    bool restartPending_ = false;
    int scansCompleted_ = 0;
    unsigned scanNumber_ = 0;  // of the latest scan; its end message carries it
    bool active_ = false;      // the page is shown: scans may start
    std::string folder_;       // the folder listed ("": none)
};
