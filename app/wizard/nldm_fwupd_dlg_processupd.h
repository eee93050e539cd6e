// The last page: runs the update. Shown, it opens the chosen file through
// the update module (images and their checksums) and shows one checkbox and
// name per update; Start Update writes the log header and starts the
// module's worker, whose notices move the checkboxes, package counts and
// progress bar and fill the output window. At the end of a run the library
// logs are kept under the run's name (failure, or keep-logs) or deleted.
#pragma once

#include <array>
#include <string>

#include "app/wizard/nldm_fwupd_base_dialog.h"
#include "app/wizard/nldm_fwupd_richedit.h"
#include "platform/ui/ui_types.h"

class NLDM_FwUpdDlgProcessUpd : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgProcessUpd(NLDM_FwUpdMainDialog* mainDialog);
    void DoDataExchange(nlui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnActivatePage() override;
    // A log kept by a finished run is closed for good: later scans and runs
    // never write into it.
    void OnLeavePage() override;

    void OnBnClickedStartUpdate();
    void OnBnClickedRepeat();
    // A notice of the worker (wParam: text or null, lParam: notice type);
    // sets the module's event as its last step, on every path.
    nlui::LRESULT OnWorkerNotify(nlui::WPARAM wParam, nlui::LPARAM lParam);
    // The end of a run (the module's error flag tells how it went).
    nlui::LRESULT OnUpdateFinished(nlui::WPARAM wParam, nlui::LPARAM lParam);
    nlui::LRESULT OnRepeatUpdate(nlui::WPARAM wParam, nlui::LPARAM lParam);

    NLDM_FwUpdRichEditCtrl output;
    std::string outputText;
    unsigned packageCount = 0;
    int packageNumber = 0;
    std::array<std::string, 4> controllerNames;
    int repeatCounter = 0;
    int repeat = 0;

    // The file was refused on this activation (it failed a check or is not
    // what the Summary read): Back leads to the file page.
    bool FileRefused() const { return fileRefused_; }

private:
    // Opens the chosen file with the checks of a console run and confirms
    // that it holds what the Summary read; empty, or what refused it.
    std::string OpenChosenFile();
    // Start Update stays off; the text is said in a box and kept in the
    // output window.
    void Refuse(const std::string& text);
    // Starts the module's worker; false (and the buttons given back) when
    // it did not start.
    bool StartWorker();
    // Renames the active library logs to the run's names and switches them
    // off.
    void KeepLibraryLogs();
    void DeleteLogs();
    void ShowNotes();
    void EnableFrameButtons(bool logOptions, bool next, bool back, bool cancel);

    bool runFinished_ = false;  // a run ended on this activation of the page
    bool fileRefused_ = false;
};
