// The wizard frame: the modal dialog that holds the five pages, walks the
// user through them with Next and Back, keeps the wizard's options in step
// with the update module, switches the library logs at any time, opens the
// logs, and ends the wizard safely while an update runs.
//
// Everything runs on the UI thread except SendUpdateProgress and
// PostUpdateFinished, which the update worker calls.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/wizard/nldm_fwupd_base_dialog.h"
#include "app/wizard/nldm_fwupd_settings.h"
#include "datamodel/masterdb/nlrd_master_database.h"
#include "platform/os/safe_read.h"
#include "platform/ui/dialog.h"

class NLDM_ARLReaderModule;
class NLDM_FwUpdModule;
class NLDM_FwUpdDlgWelcome;
class NLDM_FwUpdDlgDetect;
class NLDM_FwUpdDlgSelFile;
class NLDM_FwUpdDlgSummary;
class NLDM_FwUpdDlgProcessUpd;
class NLDM_XmlParser_Base;

class NLDM_FwUpdMainDialog : public nlui::Dialog {
public:
    NLDM_FwUpdMainDialog(NLDM_FwUpdModule* module, NLDM_ARLReaderModule* reader, bool expert);
    ~NLDM_FwUpdMainDialog() override;

    // Caption, pages, the module's options; false when a page could not be
    // made (the wizard then ends at once).
    bool OnInitDialog() override;
    void OnBnClickedNext();
    void OnBnClickedBack();
    // Cancel, or Finish after a run: ends the wizard (a running worker is
    // cancelled and waited for first).
    void OnBnClickedCancel();
    void OnBnClickedShowLogfile();
    // The logs a run that just ended kept, in the order Show Logfile opens
    // them: the kept serial and protocol logs where those logs are enabled,
    // then the update log; only the names the module holds for files the
    // run wrote.
    std::vector<std::string> LogsToShow() const;
    // What Show Logfile opens: the logs the last run kept, taken at its end
    // (a log switched on since then is none of them); none while a run goes.
    std::vector<std::string> runLogs;
    void OnBnClickedLogOptions();
    // Escape and the close box act as Cancel while Cancel is enabled; while
    // an update runs they say in a box that the wizard can be closed when
    // the run has ended, and the run goes on; the box goes at the run's
    // end.
    void OnCloseRequest() override;
    // The frame's window goes: a running worker is told to stop; the pages
    // lose their windows.
    void OnDestroyFrame();
    void DestroyPages();

    // The module's firmware-file parser made for the file at path, or null.
    NLDM_XmlParser_Base* GetFirmwareFileParser(const char* path);

    // Worker thread: hands one notice to the update page (nothing for the
    // types DONE and ERROR or without the page's window); true when it was
    // handed over (the module then waits for the page's handshake).
    bool SendUpdateProgress(const char* text, int type);
    // Worker thread: the end of a run to the update page.
    void PostUpdateFinished(int result);
    // Sets the module's cancel flag and waits until its worker has ended,
    // serving the UI queue meanwhile (the worker's notices and boxes are
    // still answered); nothing when no worker runs.
    void CancelAndJoinWorker();

    // Switch a library log on as the options ask (the serial log on a
    // serial port only): a log the wizard opened goes on in its file, and
    // no file that was at a log's name before is taken (the protocol log
    // takes a name of its own, the serial log, named by its port, stays
    // off; anything at a name, of any kind, makes it taken). A log that cannot
    // be opened is named in a box, switched off and unticked, and the box
    // says so.
    void SwitchProtocolLogOn();
    void SwitchSerialLogOn();
    // Delete a library log while its name still stands for the file the
    // wizard opened (anything else there stays), and forget it.
    void DeleteProtocolLog();
    void DeleteSerialLog();
    NLDM_FwUpdSettings Settings() const { return NLDM_FwUpdSettings(iniPath); }
    // No firmware file is chosen any more (a new reader is on the way).
    void ForgetChosenFile();

    NLDM_FwUpdModule* module;
    NLDM_ARLReaderModule* reader;
    std::string readerName;
    std::string readerFamily;
    std::string portText;
    // The file the user chose on the file page (the name empty while none
    // is chosen); the page chooses it again by these alone.
    std::string selectedFolder;
    std::string selectedFileName;
    // What the Summary read of the chosen file (none while it could not be
    // read): the update page takes that file only while it holds the same.
    std::optional<nlos::FileDigest> chosenFileDigest;
    int pageState = 0;
    bool expertMode;
    std::array<std::string, 6> controllerNames;  // 1 to 5 used
    std::string vendorText;
    std::string rootName;
    std::string logFolder;
    std::string iniPath;
    // Where the reader master database is read from: the program's folder.
    std::string programFolder;
    // Held by whoever reads a file into the module's firmware-file parser
    // and model, or checks it against the reader, while the file scan may
    // run.
    std::mutex fileModelMutex;
    std::unique_ptr<NLDM_FwUpdDlgWelcome> welcomePage;
    std::unique_ptr<NLDM_FwUpdDlgDetect> detectPage;
    std::unique_ptr<NLDM_FwUpdDlgSelFile> selFilePage;
    std::unique_ptr<NLDM_FwUpdDlgSummary> summaryPage;
    std::unique_ptr<NLDM_FwUpdDlgProcessUpd> processUpdPage;
    NLDM_FwUpdBaseDialog* currentPage = nullptr;
    NLRD_XmlParser_ReaderMasterDatabase masterDatabase;

private:
    // Shows the page of newState in place of the current one with the
    // frame's buttons as they are on it, then activates it (what the page
    // says on activation stands over the frame as it is), and the focus goes
    // to the page's first input.
    void ChangePage(int newState);
    NLDM_FwUpdBaseDialog* PageOf(int state) const;

    // The update page's window, read by the worker.
    std::atomic<nlui::WindowId> updatePageWindow_{0};
};
