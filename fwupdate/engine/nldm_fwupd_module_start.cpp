// The start entry of every working mode, the preparation of a run, the
// worker routine and the opening of a firmware file.
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_file_access.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_status.h"

namespace {

// The baud-rate search before a run on a serial port: the probe timeout of
// one setting and the frame mode (both protocol frames for each setting).
constexpr int kSerialProbeTimeoutMs = 300;
constexpr int kSerialProbeFrameMode = 3;
// Frame support the reader information is read with.
constexpr int kReaderInfoFrameSupport = 1;
// The wizard's settings file in its folder.
constexpr const char* kWizardIniName = "NOLTFirmwareUpdateTool.ini";
// Longest folder the wizard takes for its logs and settings.
constexpr std::size_t kMaxWizardFolderLength = 1023;

bool IsUsableFirmwarePath(const char* path) {
    const std::size_t length = std::strlen(path);
    return length > 0 && length <= kMaxFirmwarePathLength;
}

std::string CurrentDirectory() {
    char buffer[kMaxWizardFolderLength + 1] = {};
    if (!getcwd(buffer, sizeof buffer)) return {};
    return buffer;
}

}  // namespace

int NLDM_FwUpdModule::StartUpdate(void* callbackData, const char* firmwarePath, const char* logName,
                                  const char* logDirectory, std::uint32_t startFlags, NLDM_FwUpdCallback progress) {
    if (!reader) return NLDM_ERR_NULL_POINTER;

    CloseUpdateLog(false);
    mainLogPath.clear();
    serialLogPath.clear();
    logSuffix.clear();
    logRefusal.clear();
    this->logFolder = logDirectory && IsUsableLogFolder(logDirectory) ? logDirectory : "";

    const int startMode = static_cast<int>(startFlags & NLDM_FWUPD_MODE_MASK);
    int logs = 0;
    if (startFlags & NLDM_FWUPD_FLAG_NO_LOG) {
        noLogsFlag = true;
    } else {
        if (logName && *logName && std::strlen(logName) <= kMaxLogNameLength) mainLogPath = logName;
        // Console and wizard runs rename or delete their library logs: they
        // take none that they did not create.
        logs = SwitchLibraryLogs(startMode == NLDM_FWUPD_MODE_CONSOLE || startMode == NLDM_FWUPD_MODE_WIZARD,
                                 startMode == NLDM_FWUPD_MODE_WIZARD);
    }

    cancelFlag.store(false);
    cancelEvent.Reset();
    errorFlag = false;
    waitForRebootFlag = false;
    severalUpdatesFlag = false;
    skipConversionFlag = false;

    switch (startMode) {
    case NLDM_FWUPD_MODE_SILENT: {
        if (!firmwarePath) return NLDM_ERR_NULL_POINTER;
        if (!IsUsableFirmwarePath(firmwarePath)) return SetLastError(NLDM_ERR_STRING_LENGTH);
        this->firmwareFile = firmwarePath;
        busyFlag = true;
        mode = NLDM_FWUPD_MODE_SILENT;
        this->flags = startFlags & NLDM_FWUPD_FLAGS_MASK;
        const int result = logs < 0 ? RefuseForLog(logs) : ExecuteUpdate(firmwarePath);
        // A worker that runs the update ends the start itself.
        if (WorkerStarted(startFlags, result)) return result;
        if (result != 0) errorFlag = true;
        CloseUpdateLog(false);
        busyFlag = false;
        mode = 0;
        return SetLastError(result);
    }
    case NLDM_FWUPD_MODE_CONSOLE: {
        if (!firmwarePath) return NLDM_ERR_NULL_POINTER;
        if (!IsUsableFirmwarePath(firmwarePath)) {
            // The refusal reaches the console like every other message.
            mode = NLDM_FWUPD_MODE_CONSOLE;
            this->callback = progress;
            this->userData = callbackData;
            std::string text = ErrorText(NLDM_ERR_STRING_LENGTH);
            SetLastMessage(text, NLDM_ERR_STRING_LENGTH);
            mode = 0;
            this->callback = nullptr;
            this->userData = nullptr;
            return SetLastError(NLDM_ERR_STRING_LENGTH);
        }
        if (!progress) return NLDM_ERR_NULL_POINTER;
        this->callback = progress;
        this->userData = callbackData;
        this->firmwareFile = firmwarePath;
        mode = NLDM_FWUPD_MODE_CONSOLE;
        this->flags = startFlags & NLDM_FWUPD_FLAGS_MASK;
        busyFlag = true;
        const int result = logs < 0 ? RefuseForLog(logs) : ExecuteUpdate(firmwarePath);
        // A worker that runs the update ends the start itself, logs included.
        if (WorkerStarted(startFlags, result)) return result;
        // A failure before the run keeps the logs as a failure in it does;
        // a run refused for a log leaves none of its own (nothing was sent).
        if (result != 0) errorFlag = true;
        if (logs < 0) FinishConsoleLogs(false);
        EndConsoleStart();
        return SetLastError(result);
    }
    case NLDM_FWUPD_MODE_FEEDBACK: return SetLastError(NLDM_ERR_UNSUPPORTED);
    case NLDM_FWUPD_MODE_WIZARD: return RunWizard(callbackData, startFlags, logDirectory);
    default: return SetLastError(NLDM_ERR_PARAMETER);
    }
}

int NLDM_FwUpdModule::SwitchLibraryLogs(bool ownFilesOnly, bool freeNamesOnly) {
    int result = 0;
    if (options.protocolLogEnabled) {
        result = EnableProtocolLog(ownFilesOnly, freeNamesOnly);
    } else {
        SwitchProtocolLogOff();
    }
    if (options.serialLogEnabled) {
        if (result == 0) result = EnableSerialLog(ownFilesOnly);
    } else {
        SwitchSerialLogOff();
    }
    return result;
}

void NLDM_FwUpdModule::SayBeforeTheLog(std::string text, int code) {
    // The update log does not exist yet: the cause goes to the error output,
    // which scripts read, as a failed connection's does (silent mode would
    // end without a word); the console shows it as well.
    std::fprintf(stderr, "Connection Error: %s (%d)\n", text.c_str(), code);
    SetLastMessage(text, code);
}

int NLDM_FwUpdModule::RefuseForLog(int code) {
    // Nothing has been sent to the flash loader yet: the run stops here and
    // says why, on the error output too.
    std::string text = ErrorText(code) + "\n" + logRefusal;
    std::fprintf(stderr, "%s\n", text.c_str());
    SetLastMessage(text, code);
    return SetLastError(code);
}

bool NLDM_FwUpdModule::WorkerStarted(std::uint32_t startFlags, int result) const {
    return (startFlags & NLDM_FWUPD_FLAG_THREAD) && result == 0;
}

void NLDM_FwUpdModule::EndConsoleStart() {
    // The library logs first, while a notice about them may still go into
    // the update log.
    if (!noLogsFlag) FinishConsoleLogs(errorFlag || (flags & NLDM_FWUPD_FLAG_KEEP_LOGS));
    CloseUpdateLog(false);
    busyFlag = false;
    mode = 0;
    callback = nullptr;
    userData = nullptr;
}

void NLDM_FwUpdModule::FinishConsoleLogs(bool keep) {
    if (options.protocolLogActive) {
        if (keep) {
            KeepProtocolLog();
        } else {
            DeleteProtocolLog();
        }
        options.protocolLogActive = 0;
        SwitchProtocolLogOff();
    }
    if (options.serialLogActive && PortClassOfHandle(PortHandle()) == FwUpdPortClass::Serial) {
        if (keep) {
            KeepSerialLog();
        } else {
            DeleteSerialLog();
        }
        options.serialLogActive = 0;
        SwitchSerialLogOff();
    }
}

int NLDM_FwUpdModule::RunWizard(void* callbackData, std::uint32_t startFlags, const char* logDirectory) {
    if (!wizardFactory) return SetLastError(NLDM_ERR_UNSUPPORTED);
    this->userData = callbackData;
    busyFlag = true;
    mode = NLDM_FWUPD_MODE_WIZARD;
    this->flags = startFlags & NLDM_FWUPD_FLAGS_MASK;

    NLDM_FwUpdWizardStart start{this, reader, (startFlags & NLDM_FWUPD_FLAG_EXPERT_MASK) != 0, {}, {}};
    if (logDirectory && *logDirectory && std::strlen(logDirectory) <= kMaxWizardFolderLength) {
        start.logFolder = logDirectory;
    } else {
        start.logFolder = CurrentDirectory();
    }
    start.iniPath = start.logFolder + "/" + kWizardIniName;

    std::unique_ptr<NLDM_FwUpdWizard> wizard = wizardFactory(start);
    if (wizard) {
        mainDialog = wizard.get();
        wizard->DoModal();
        // No worker may outlive the wizard it reports to.
        CancelAndJoinWorker();
        mainDialog = nullptr;
        wizard.reset();
    }
    this->userData = nullptr;
    mode = 0;
    busyFlag = false;
    return SetLastError(0);
}

int NLDM_FwUpdModule::ExecuteUpdate(const char* firmwarePath) {
    readerInfo.Clear();

    const int port = PortHandle();
    if (port <= 0) {
        // A negative handle is the reason; handle 0 carries none, and its
        // text "OK" would show a failed start as a success.
        const int reason = port < 0 ? port : NLDM_ERR_NOT_CONNECTED;
        SayBeforeTheLog(ErrorText(reason), reason);
        return SetLastError(NLDM_ERR_NOT_CONNECTED);
    }

    if (PortClassOfHandle(port) == FwUpdPortClass::Serial && !(flags & NLDM_FWUPD_FLAG_NO_SERIAL_PROBE)) {
        const int probe = reader->FindBaudRate(nullptr, kSerialProbeTimeoutMs, kSerialProbeFrameMode, nullptr, nullptr);
        if (probe == NLDM_STATUS_AUTH_REQUIRED) {
            // The reader answers but demands a login first.
            SayBeforeTheLog(reader->GetStatusText(NLDM_STATUS_AUTH_REQUIRED), NLDM_STATUS_AUTH_REQUIRED);
            return SetLastError(NLDM_STATUS_AUTH_REQUIRED);
        }
        if (probe != 0) {
            SayBeforeTheLog(ErrorText(NLDM_ERR_NOT_CONNECTED), NLDM_ERR_NOT_CONNECTED);
            return SetLastError(NLDM_ERR_NOT_CONNECTED);
        }
    }

    const NLDM_ReaderInfoRecord* info = reader->ReadReaderInfo(kReaderInfoFrameSupport);
    if (!info) {
        // A read that failed with a reader status alone (a login demanded)
        // is that status, and a read that failed without any reason counts
        // as missing reader information: never success.
        int result = reader->GetLastError();
        std::string text;
        if (result == 0) result = reader->GetLastStatus();
        if (result > 0) {
            text = reader->GetStatusText(static_cast<unsigned char>(result));
        } else {
            if (result == 0) result = NLDM_FWUPD_ERR_READER_INFO_MISSING;
            text = ErrorText(result);
        }
        SayBeforeTheLog(text, result);
        return SetLastError(result);
    }
    readerInfo = *info;

    if (!noLogsFlag) {
        // The run stops here; say why, or a run ends without a word about it.
        if (const int header = WriteLogHeader(); header < 0) return RefuseForLog(header);
    }

    // From here on the run has its log: a failure before the first
    // procedure ends it as a failure in a procedure does. The console has
    // had the message of these failures with their code already.
    if (!readerInfo.IsValid(NLDM_RDINFO_RFC_FIRMWARE)) {
        return EndRunHere(
            FailWithMessage(NLDM_FWUPD_ERR_READER_INFO_MISSING, ErrorText(NLDM_FWUPD_ERR_READER_INFO_MISSING)), true);
    }

    if (const int opened = OpenFirmwareFile(firmwarePath); opened != 0) {
        std::string text = ErrorText(opened);
        // The file's own cause goes to the error output, which scripts read,
        // as the check before connecting says it: what the reading adds to
        // the code ("cannot open ...", a setting), else the code's text.
        std::fprintf(stderr, "%s\n", (fileErrorDetail.empty() ? text : fileErrorDetail).c_str());
        if (!fileErrorDetail.empty()) text += "\n" + fileErrorDetail;
        return EndRunHere(FailWithMessage(opened, text), true);
    }

    if (const int checked = CheckUpdateRequirements(); checked != 0) return EndRunHere(checked, true);

    if (flags & NLDM_FWUPD_FLAG_THREAD) {
        // From here on the worker owns the last error.
        SetLastError(0);
        if (const int started = StartWorker(); started != 0) return EndRunHere(started, false);
        return 0;
    }

    if (const int result = EndRunHere(RunUpdates(), false); result != 0) return result;
    CloseUpdateLog(!noLogsFlag && !options.keepLogs);
    return 0;
}

int NLDM_FwUpdModule::EndRunHere(int result, bool consoleTold) {
    SetLastError(result);
    ReportRunEnd(result, consoleTold);
    if (result != 0) {
        std::string text = ErrorText(result);
        WriteLog(text, true);
    }
    return result;
}

void NLDM_FwUpdModule::ReportRunEnd(int result, bool consoleTold) {
    if (result != 0) {
        errorFlag = true;
        // A step that did not finish may have left its line open: the
        // heading begins a line of its own all the same.
        std::string heading = kRunCanceledHeading;
        if (logLineOpen) heading.insert(0, "\r\n");
        WriteLog(heading, true);
    }
    if (mode != NLDM_FWUPD_MODE_CONSOLE || !callback || consoleTold) return;
    if (result != 0) {
        const int code = GetLastError();
        const std::string text = ErrorText(code);
        callback(userData, code, NLDM_FWUPD_CB_ERROR, 0, 0, text.c_str());
    } else {
        callback(userData, 0, NLDM_FWUPD_CB_DONE, 0, 0, nullptr);
    }
}

unsigned NLDM_FwUpdModule::UpdateThreadProc(void* arg) {
    auto* module = static_cast<NLDM_FwUpdModule*>(arg);
    module->busyFlag = true;
    module->runningFlag = true;
    module->severalUpdatesFlag = false;

    const int result = module->RunUpdates();
    module->ReportRunEnd(result, false);
    // Logs the error text after the heading.
    module->NotifyEnd(result);

    // A start in silent or console mode that handed its run to this worker
    // ends here; the wizard goes on with its own mode.
    if (module->mode == NLDM_FWUPD_MODE_CONSOLE) {
        module->EndConsoleStart();
    } else if (module->mode == NLDM_FWUPD_MODE_SILENT) {
        module->CloseUpdateLog(false);
        module->mode = 0;
    }
    module->busyFlag = false;
    module->runningFlag = false;
    return 0;
}

int NLDM_FwUpdModule::OpenFirmwareFile(const char* path) {
    fileErrorDetail.clear();
    int result = ReadFirmwareFile(path);
    // A file that cannot be opened (removed, or replaced by a pipe, a folder
    // or a device link since it was checked or chosen) fails the look at its
    // first lines or the open of the read; either way it is named with its
    // own cause, as the check before connecting names it.
    if ((result == NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED || result == NLDM_ERR_OPEN_FILE) && fileErrorDetail.empty()) {
        if (std::string refusal = FirmwareFileRefusal(path); !refusal.empty()) {
            fileErrorDetail = std::move(refusal);
            result = NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED;
        }
    }
    return SetLastError(result);
}

int NLDM_FwUpdModule::ReadFirmwareFile(const char* path) {
    if (const int created = CreateFileParser(path); created < 0) return created;

    FirmwareFileKeys keys;
    if (const int loaded = LoadFirmwareFileKeys(keys, &fileErrorDetail); loaded != 0) return loaded;

    // Every open for an update reads the images and proves the metadata
    // checksum, whatever an earlier listing of the file switched off.
    parser->SetLoadData(true);
    parser->SetVerifyChecksum(true);
    const int read = parser->SerializeIn(path, "", "", reinterpret_cast<const unsigned char*>(keys.key.data()),
                                         static_cast<int>(keys.key.size()));
    if (read < 0) {
        if (auto* fileParser = dynamic_cast<FirmwareFileParser*>(parser.get()))
            fileErrorDetail = fileParser->ErrorDetail();
        return read;
    }
    return CheckImageChecksums(items);
}
