// The firmware update engine: one object bound to one reader for its whole
// life. It owns the loaded firmware file (its base), a copy of the update
// options and of the reader's information record, the state of the current
// run, the log paths, the worker thread and the event of the wizard's notice
// handshake.
//
// The update procedures (fwupdate/procedures/) take the module; the dispatch
// rows the module is made with name them. They read and write the run state
// below by its field names, report through Notify and WriteLog, and leave
// their outcome in the module's last error and error flag.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fwupdate/engine/nldm_fwupd_dispatch.h"
#include "fwupdate/engine/nldm_fwupd_lognames.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/engine/nldm_fwupd_options.h"
#include "fwupdate/engine/nldm_fwupd_procedures.h"
#include "fwupdate/engine/nldm_fwupd_wizard.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "platform/os/event.h"
#include "platform/os/safe_file.h"
#include "platform/os/user_dialogs.h"
#include "reader/records/nldm_reader_info.h"

class NLDM_ARLReaderModule;

// The reader-information report of the log header (every valid section of
// the reader's information record).
std::string ReaderInfoReport(NLDM_ARLReaderModule* reader);

// The console's line before the error text of a failed run; the update log
// ends with the same two lines.
inline constexpr char kRunCanceledHeading[] = "Update canceled with Error:";

// Longest firmware path the start entry takes.
constexpr std::size_t kMaxFirmwarePathLength = 255;
// Longest wait of a wizard notice for the update page's handshake.
constexpr std::uint64_t kWizardNoticeWaitMs = 3000;

class NLDM_FwUpdModule : public NLDM_FwUpdBase {
public:
    // The run picks each controller's conversion and procedure from the
    // dispatch rows (the program's are FwUpdDispatchTable()); they must
    // outlive the module.
    NLDM_FwUpdModule(NLDM_ARLReaderModule* reader, FwUpdDispatchRows dispatch);
    // Cancels a running worker and waits for it to end.
    virtual ~NLDM_FwUpdModule();
    NLDM_FwUpdModule(const NLDM_FwUpdModule&) = delete;
    NLDM_FwUpdModule& operator=(const NLDM_FwUpdModule&) = delete;

    // ---- Error texts -------------------------------------------------------
    // The text of any code an update can meet: "OK", the update service's
    // texts, else the reader object's. 0, -121 for a null text, or the
    // result of the operation that gave the text. text needs
    // NLDM_FWUPD_ERROR_TEXT_SIZE characters.
    int GetErrorText(char* text, int code);
    // The same as a string (for messages).
    std::string ErrorText(int code);
    int GetLastError() const { return NLDM_XMLBase::GetLastError(); }

    // ---- Options -----------------------------------------------------------
    void GetOptions(NLDM_FwUpdOptions& out) const;
    void SetOptions(const NLDM_FwUpdOptions& in);

    // ---- Start entry and run -----------------------------------------------
    // The start entry of every working mode (flags: NLDM_FWUPD_MODE_* in the
    // low byte, NLDM_FWUPD_FLAG_* above). 0 or the run's result; -121 no
    // reader, no file (silent, console) or no callback (console); -107 a
    // path that is empty or too long; -118 mode 4; -106 any other mode.
    int StartUpdate(void* userData, const char* firmwareFile, const char* logName, const char* logFolder,
                    std::uint32_t flags, NLDM_FwUpdCallback callback);
    // Prepares and runs one update of the file in the mode already set:
    // probe, reader information, log header, file, requirement checks, run.
    int ExecuteUpdate(const char* firmwareFile);
    // The worker routine: one run, its end notices, then returns 0.
    static unsigned UpdateThreadProc(void* module);
    // Loads the file with its images and checks every image's CRC; 0, -400
    // or the file reading's error (also the last error). A file that cannot
    // be opened is -427 with the cause in FileErrorDetail.
    int OpenFirmwareFile(const char* path);
    // Walks the file's controllers in file order and calls a procedure for
    // each; 0 or the first failure (also the last error).
    int RunUpdates();

    // Clears the cancel and error flags and starts UpdateThreadProc on the
    // module's worker thread; 0, -405 when the thread does not start, -151
    // while the previous worker still runs.
    int StartWorker();
    // Waits at most timeoutMs for a started worker to end; true when none
    // runs any more.
    bool WaitForWorker(std::uint64_t timeoutMs);
    // Sets the cancel flag and waits for the worker to end.
    void CancelAndJoinWorker();

    // ---- Requirement checks ------------------------------------------------
    // Checks the loaded file against the reader; the first failing check's
    // code (its message to the last message and the log), or 0.
    int CheckUpdateRequirements();
    // Whether the ACC firmware may change to the item's version across the
    // 3.0.0 barrier.
    static bool IsAccVersionChangeAllowed(const NLDM_FwUpdItem& accItem, const NLDM_ReaderInfoRecord& info);

    // ---- Notices and logs --------------------------------------------------
    // A notice of the running update. With newline "\n" is appended to text
    // in place (console and wizard mode), so that a following WriteLog of
    // the same text writes "\n" and CR LF.
    void Notify(std::string& text, bool newline, int type);
    // A notice without text (reset, range, progress, done, error).
    void Notify(int type);
    // The start entry's messages: kept as the last message; in console mode
    // "\n" is appended in place and the text goes to the callback.
    void SetLastMessage(std::string& text, int code);
    // The end of a worker run: the error text to the log and the console,
    // the result to the wizard.
    void NotifyEnd(int result);
    // Appends text (with CR LF appended in place when newline is set) to the
    // update log at mainLogPath; nothing after a cancel, without logs or
    // without a path. The file the header created (or the first line opened)
    // stays open for the run, so a name taken over meanwhile cannot take its
    // lines.
    void WriteLog(std::string& text, bool newline);
    // Builds the log suffix, creates the update log (never through a link or
    // over a file of someone else) and writes its header; 0, or -129 when
    // the log cannot be created (the reason in LogRefusal()).
    int WriteLogHeader();
    // Switch the library logs on; 0, or -129 when a library refuses to open
    // its log (a planted name: the reason in LogRefusal()). A log that this
    // module opened and that is still at its name goes on in that file. With
    // ownFileOnly (a console or wizard run, which renames or deletes its
    // library logs) any other file already at a log's name is never taken:
    // the protocol log takes the next free name, the serial log (whose name
    // the port fixes) is refused. With freeNameOnly (the wizard) anything at
    // a name, of any kind, makes the protocol log pass it over: a link, a
    // pipe or a folder as well as a file.
    int EnableProtocolLog(bool ownFileOnly, bool freeNameOnly = false);
    int EnableSerialLog(bool ownFileOnly);
    // Why the last log could not be opened ("" when it could).
    const std::string& LogRefusal() const { return logRefusal; }
    // Ends the run's hold on the update log; with remove, the log goes too
    // while its name is still the run's own file. Anything else put at its
    // name during the run is left as it is and said (SayLogLeftAsItIs).
    // True when the run's log is kept, still at mainLogPath.
    bool CloseUpdateLog(bool remove);
    // Keep (rename to the run's name, which protocolLogPath or serialLogPath
    // then holds; empty when the log could not be renamed, so that no name
    // of a file that is not there is shown) or delete the library log this
    // module opened, only while its name still stands for that file; either
    // way the module is done with it. Nothing without such a log.
    void KeepProtocolLog();
    void KeepSerialLog();
    void DeleteProtocolLog();
    void DeleteSerialLog();
    const std::string& LastMessage() const { return lastMessage; }
    // What the last read of a firmware file said beyond its code.
    const std::string& FileErrorDetail() const { return fileErrorDetail; }
    // The connected reader's model name ("" without a reader).
    std::string ReaderName() const;

    // ---- Image converters --------------------------------------------------
    // Convert the record text of an item of the code to its binary image; 0
    // or -403.
    virtual int ConvertS2RecordsToBinary(int controllerCode, bool bankFlag, int bankNumber);
    virtual int ConvertS3RecordsToBinary(int controllerCode, bool bankFlag, int bankNumber);
    virtual int ConvertIntelHexToBinary(int controllerCode);

    // ---- Cancel ------------------------------------------------------------
    bool IsCancelled() const { return cancelFlag.load(); }
    // Sets the cancel flag; a running Pause returns at once.
    void Cancel();
    // A pause of the running update (on the process clock) that a cancel
    // ends early; true when the whole pause passed.
    bool Pause(std::uint64_t ms);

    // ---- Seams -------------------------------------------------------------
    // The procedures the run calls; tests replace entries.
    FwUpdProcedureTable& Procedures() { return procedures; }
    // Message boxes, information windows and beeps of the current mode:
    // the wizard's, the terminal in console mode, none in silent mode.
    nlos::UserDialogs& Dialogs();
    // Replaces the mode's dialogs (null: back to the mode's own).
    void SetDialogs(nlos::UserDialogs* dialogs) { dialogsOverride = dialogs; }
    // Makes the main dialog in wizard mode; without one wizard mode is
    // refused with -118.
    void SetWizardFactory(NLDM_FwUpdWizardFactory factory) { wizardFactory = std::move(factory); }
    // The event the update page sets when it has handled a notice.
    nlos::Event& NoticeHandled() { return event; }

    // ---- Module state ------------------------------------------------------
    NLDM_ARLReaderModule* reader;            // never owned
    NLDM_FwUpdWizard* mainDialog = nullptr;  // the running wizard, else null
    NLDM_FwUpdOptions options;
    NLDM_ReaderInfoRecord readerInfo;  // copy of the reader's information

    int mode = 0;             // 0 idle, else NLDM_FWUPD_MODE_*
    std::uint32_t flags = 0;  // NLDM_FWUPD_FLAG_* of the start (bits 8 .. 15)
    NLDM_FwUpdCallback callback = nullptr;
    void* userData = nullptr;

    std::atomic<bool> errorFlag{false};    // a run ended with an error: the logs stay
    std::atomic<bool> busyFlag{false};     // a start entry or a worker is active
    std::atomic<bool> runningFlag{false};  // the worker runs
    bool waitForRebootFlag = false;        // the procedure waits for the reader's reboot
    bool severalUpdatesFlag = false;       // the file holds more than one item
    bool skipConversionFlag = false;       // the images are binary already
    bool alwaysWaitFlag = false;           // wait for the reboot after every controller
    bool noLogsFlag = false;               // no log files at all
    bool factoryDefaultFlag = false;       // the reader's configuration is back to defaults
    bool bankFlag = false;                 // the current item names a bank

    std::string firmwareFile;
    int maximumTimeout = 3000;  // ms; the flash loader's value once a procedure read it
    int bankNumber = 0;
    int bankCode = 0;
    int packetLength = 0;
    int packageNumber = 0;
    int packageCount = 0;
    int updateNumber = 0;
    int updateCount = 0;  // the wizard's business

    std::string lastMessage;
    std::string mainLogPath;
    std::string protocolLogPath;  // the protocol log switched on, or kept
    std::string serialLogPath;    // the kept serial log
    // The library logs this module opened, by name and file: only these
    // files are kept (renamed) or deleted, never another put at their names
    // meanwhile.
    std::string openProtocolLog;
    std::string openSerialLog;
    nlos::FileIdentity protocolLogFile;
    nlos::FileIdentity serialLogFile;
    std::string logSuffix;
    std::string logFolder;

private:
    // The reader module's port handle (0 without a reader).
    int PortHandle() const;
    // The reader's port parameter as text; "" when it cannot be read.
    std::string PortText(const char* name) const;
    // Fails the run with code: message to the last message and the log.
    int FailWithMessage(int code, std::string message);
    // OpenFirmwareFile's read: the parser, the settings, the images and
    // their CRCs; 0 or the first failure.
    int ReadFirmwareFile(const char* path);
    // Wizard mode, not cancelled and a wizard running.
    bool WizardListens() const;
    // One notice to the wizard's update page and the wait for its handshake.
    void HandToWizard(const char* text, int type);
    // Fails the run itself (not a procedure): the message is shown and
    // logged, the error flag set.
    int FailRun(int code, std::string message);
    // The bootloader of reader type 64 needs its update.
    bool BootloaderUpdateNeeded(const NLDM_FwUpdItem& item) const;
    // Converts the item's image as the row says (unless it is binary already).
    int Convert(const FwUpdDispatchRow& row, int code, const NLDM_FwUpdItem& item);
    // The end of a run on the thread that ran it: a failure sets the error
    // flag and logs kRunCanceledHeading on a line of its own (the error text
    // follows it); the console is told the error with its text, or that the
    // run is done, unless it has been told the failure already (consoleTold).
    void ReportRunEnd(int result, bool consoleTold);
    // The end of a run on the calling thread, after its procedures or before
    // them: ReportRunEnd, then a failure's error text in the update log.
    // Returns result (also the last error).
    int EndRunHere(int result, bool consoleTold);
    // After every controller succeeded: result text, notes, beeps.
    void EndOfRun(unsigned readerType);
    void ReadResultText();
    // The reader object's own information record.
    const NLDM_ReaderInfoRecord& ReaderRecord() const;
    // The port parameter's text, or "XX" when it cannot be read.
    std::string PortTextOrUnknown(const char* name) const;
    // The suffix of reader, date, time and port as of now; stamp gets the
    // date and time used.
    std::string BuildLogSuffixNow(FwUpdLogStamp& stamp, int run = 1) const;
    // The suffix for kept library logs (made now when the run has none).
    std::string KeptLogSuffix();
    // The name of a library log that an earlier run kept with suffix, or ""
    // when there is none.
    std::string TakenKeptLogName(const std::string& suffix) const;
    // Makes the run's log suffix of the first second from now whose kept
    // log names are free and for which takeNames (which may open the update
    // log) returns true; false when none was found in about 2 s. taken (when
    // given) gets the last kept log name that stood in the way.
    bool ChooseLogSuffix(FwUpdLogStamp& stamp, const std::function<bool()>& takeNames, std::string* taken = nullptr);
    // Deletes, or renames to keptPath, the library log at path when it is
    // still the file this run opened; anything else is left as it is and
    // said on the error output, and in the update log while that is still
    // the run's own file (label names the log). False when it was left.
    bool FinishLibraryLog(const std::string& label, const std::string& path, const nlos::FileIdentity& file,
                          const std::string* keptPath);
    // The notice of a log of the run (label) that was not kept or deleted
    // because something else was put at its name path (why): on the error
    // output, and in the update log while that is still the run's own file.
    // Nothing when there is nothing at path.
    void SayLogLeftAsItIs(const std::string& label, const std::string& path, const std::string& why);
    void SwitchProtocolLogOff();
    void SwitchSerialLogOff();
    // Keeps (renames) or deletes the active library logs after a console
    // run and switches them off.
    void FinishConsoleLogs(bool keep);
    // Whether ExecuteUpdate left the run to a worker.
    bool WorkerStarted(std::uint32_t startFlags, int result) const;
    // The end of a console start: the module idle again, the library logs
    // kept or deleted.
    void EndConsoleStart();
    int RunWizard(void* userData, std::uint32_t flags, const char* logFolder);

    // Switches on the library logs the options ask for (off the others); 0
    // or the first refusal. ownFilesOnly and freeNamesOnly as for
    // EnableProtocolLog.
    int SwitchLibraryLogs(bool ownFilesOnly, bool freeNamesOnly);
    // A start refused because a log cannot be opened: the message to the
    // console, or in silent mode to the error output.
    int RefuseForLog(int code);
    // A failure before the update log exists (no port, no reader answering):
    // the last message, and in silent mode the cause on the error output.
    void SayBeforeTheLog(std::string text, int code);

    nlos::SafeFile mainLog;       // the update log of the running update
    bool logLineOpen = false;     // the log's last text left its line open
    std::string logRefusal;       // why a log could not be opened
    std::string fileErrorDetail;  // what the file reading says beyond its code
    std::atomic<bool> cancelFlag{false};
    nlos::Event cancelEvent{true};
    nlos::Event event{true};
    nlos::Event workerDone{true, true};
    std::thread worker;
    FwUpdDispatchRows dispatchRows;
    FwUpdProcedureTable procedures;
    nlos::SilentDialogs silentDialogs;
    nlos::ConsoleDialogs consoleDialogs;
    nlos::UserDialogs* dialogsOverride = nullptr;
    NLDM_FwUpdWizardFactory wizardFactory;
};
