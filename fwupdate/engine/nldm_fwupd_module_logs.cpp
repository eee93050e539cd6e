// The update log's header and the libraries' own logs: switched on at the
// start, kept under the run's suffix or deleted at its end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <unistd.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/engine/nldm_fwupd_logheader.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/nlcom.h"
#include "platform/os/clock.h"
#include "platform/os/shown_text.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"

namespace {

// Room for a library's version text.
constexpr int kVersionTextSize = 256;
// The log names of a run are made of the time to the second. While a log
// that an earlier run left has a name of this second, the run tries the
// names of the following seconds: the pause between tries and the tries
// (about 2 s).
constexpr std::uint64_t kLogNamePauseMs = 250;
constexpr int kLogNameAttempts = 9;
// Runs at the same time in one folder: protocol log names tried before the
// protocol log is refused.
constexpr int kProtocolLogNames = 99;

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string SerialLibraryVersion() {
    char version[kVersionTextSize] = {};
    if (NLCOM_GetDLLVersion(version) < 0) return {};
    version[kVersionTextSize - 1] = '\0';
    return version;
}

}  // namespace

std::string NLDM_FwUpdModule::PortTextOrUnknown(const char* name) const {
    std::string text = PortText(name);
    return text.empty() ? kUnknownPortNumber : text;
}

std::string NLDM_FwUpdModule::BuildLogSuffixNow(FwUpdLogStamp& stamp, int run) const {
    stamp = LogStampOf(nlos::WallSeconds());
    const FwUpdPortClass port = PortClassOfHandle(PortHandle());
    std::string portText;
    if (port == FwUpdPortClass::Serial) portText = PortTextOrUnknown("PortNr");
    if (port == FwUpdPortClass::Usb) portText = PortText("Device-ID");
    if (port == FwUpdPortClass::Tcp) portText = PortText("HostAdr");
    return BuildLogSuffix(ReaderName(), stamp, port, portText, run);
}

std::string NLDM_FwUpdModule::ReaderName() const {
    if (!reader) return {};
    return std::string(reader->GetReaderName());
}

std::string NLDM_FwUpdModule::TakenKeptLogName(const std::string& suffix) const {
    if (options.protocolLogActive) {
        std::string name = KeptProtocolLogPath(logFolder, suffix);
        if (Exists(name)) return name;
    }
    if (options.serialLogActive && PortClassOfHandle(PortHandle()) == FwUpdPortClass::Serial) {
        std::string name = KeptSerialLogPath(SerialLibraryVersion(), suffix);
        if (Exists(name)) return name;
    }
    return {};
}

bool NLDM_FwUpdModule::ChooseLogSuffix(FwUpdLogStamp& stamp, const std::function<bool()>& takeNames,
                                       std::string* taken) {
    for (int attempt = 1; attempt <= kLogNameAttempts; ++attempt) {
        if (attempt > 1) nlos::SleepMs(kLogNamePauseMs);
        // Other runs of this second may hold the first names.
        for (int run = 1; run <= kMaxRunsPerSecond; ++run) {
            logSuffix = BuildLogSuffixNow(stamp, run);
            const std::string takenName = TakenKeptLogName(logSuffix);
            if (takenName.empty() && takeNames()) return true;
            if (taken && !takenName.empty()) *taken = takenName;
        }
    }
    return false;
}

int NLDM_FwUpdModule::WriteLogHeader() {
    FwUpdLogStamp stamp;
    if (noLogsFlag) {
        logSuffix = BuildLogSuffixNow(stamp);
        return 0;
    }
    const bool wizard = mode == NLDM_FWUPD_MODE_WIZARD;
    const std::string logName = mainLogPath;
    const bool asGiven = UpdateLogNameAsGiven(wizard, logName, logFolder);
    std::string why;
    std::string taken;
    ChooseLogSuffix(
        stamp,
        [&] {
            mainLogPath = UpdateLogPath(wizard, logName, logFolder, logSuffix);
            // A log name given as it is may be overwritten; a name made of
            // the time is this run's only.
            const nlos::FileMode fileMode = asGiven ? nlos::FileMode::kReplace : nlos::FileMode::kCreateNew;
            return mainLog.Open(mainLogPath, fileMode, "update log", &why) || asGiven || errno != EEXIST;
        },
        &taken);
    if (!mainLog.IsOpen()) {
        // Every name tried was taken by a log kept before: the last one is
        // the reason.
        if (why.empty()) {
            mainLogPath = UpdateLogPath(wizard, logName, logFolder, logSuffix);
            why = "the name of a log to keep is taken: " + taken;
        }
        logRefusal = "The update log cannot be created: " + nlos::ShownText(mainLogPath) + " (" + why + ")";
        return NLDM_ERR_OPEN_FILE;
    }

    FwUpdLogHeaderFields fields;
    fields.stamp = stamp;
    fields.readerType = reader ? reader->GetReaderType() : 0;
    fields.modelName = ReaderName();
    fields.port = PortClassOfHandle(PortHandle());
    fields.portNumber = PortTextOrUnknown("PortNr");
    fields.busAddress = reader ? reader->GetBusAddress() : 0;
    fields.deviceId = PortText("Device-ID");
    fields.hostAddress = PortText("HostAdr");
    fields.firmwareFile = firmwareFile;
    fields.report = ReaderInfoReport(reader);
    // A failed write is reported by the file; the update goes on.
    mainLog.Write(BuildLogHeader(fields));
    logLineOpen = false;
    return 0;
}

bool NLDM_FwUpdModule::CloseUpdateLog(bool remove) {
    bool kept = false;
    if (mainLog.IsOpen()) {
        // As with the library logs, only the file the run wrote is deleted;
        // a file or a link put at the log's name during the run is named.
        const nlos::FileIdentity file = mainLog.Identity();
        std::string why;
        if (remove) nlos::RemoveIfSame(mainLogPath, file, &why);
        else why = nlos::WhyNotSame(mainLogPath, file);
        if (!why.empty()) SayLogLeftAsItIs("update log", mainLogPath, why);
        kept = !remove && why.empty();
    }
    mainLog.Close();
    return kept;
}

int NLDM_FwUpdModule::EnableProtocolLog(bool ownFileOnly, bool freeNameOnly) {
    const std::string previous = openProtocolLog;
    const nlos::FileIdentity previousFile = protocolLogFile;
    protocolLogPath = ProtocolLogPath(logFolder);
    openProtocolLog.clear();
    protocolLogFile = {};
    if (reader) {
        bool opened = false;
        int passedOver = 0;
        std::string why;
        const auto open = [&](const std::string& path) {
            protocolLogPath = path;
            nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFilename", path.c_str());
            opened = nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFile", "1") >= 0;
            why = nlos::LastOpenRefusal();
        };
        // A log this module opened before goes on in its file while that
        // file is still at its name (the wizard switches its log on again
        // at each connection and in Log Options).
        if (nlos::SameFileAt(previous, previousFile)) open(previous);
        // Runs going on at the same time in one folder each write a log of
        // their own: a name that another run holds is passed over, and so,
        // when only a file of its own will do, is a name that a file had
        // before (a silent run's log); for the wizard, a name that anything
        // had (a link, a pipe, a folder too).
        for (int run = 1; run <= kProtocolLogNames && !opened; ++run) {
            const std::string path = ProtocolLogPath(logFolder, run);
            const bool taken = freeNameOnly ? nlos::NameTaken(path) : nlos::IdentityAt(path).valid;
            if ((ownFileOnly || freeNameOnly) && taken) {
                protocolLogPath = path;
                why = std::strerror(EEXIST);
                ++passedOver;
                continue;
            }
            open(path);
            if (!opened && why != nlos::kFileInUse) break;
        }
        if (!opened) {
            // The library opened nothing, so the run must not keep or delete
            // what lies at the name.
            logRefusal = "The protocol log cannot be opened: " + nlos::ShownText(protocolLogPath) + " (" + why + ")";
            // Every name was taken: the user has the whole range to clear.
            if (passedOver == kProtocolLogNames)
                logRefusal = "The protocol log cannot be opened: every name from " +
                             nlos::ShownText(ProtocolLogPath(logFolder, 1)) + " to " +
                             nlos::ShownText(protocolLogPath) + " is taken";
            return NLDM_ERR_OPEN_FILE;
        }
        openProtocolLog = protocolLogPath;
        protocolLogFile = nlos::IdentityAt(protocolLogPath);
    }
    options.protocolLogActive = 1;
    return 0;
}

int NLDM_FwUpdModule::EnableSerialLog(bool ownFileOnly) {
    const int port = PortHandle();
    if (PortClassOfHandle(port) != FwUpdPortClass::Serial) return 0;
    const std::string path = SerialLogPath(SerialLibraryVersion(), PortTextOrUnknown("PortNr"));
    // The library names the log by the port alone, so there is no other
    // name to take: a file already there is refused when only a file of the
    // run's own will do, unless it is the one this module opened before.
    const bool own = path == openSerialLog && nlos::SameFileAt(path, serialLogFile);
    const bool taken = ownFileOnly && !own && nlos::IdentityAt(path).valid;
    if (taken || NLCOM_SetPortPara(port, "LogFile", "1") < 0) {
        const std::string why = taken ? std::strerror(EEXIST) : nlos::LastOpenRefusal();
        logRefusal = "The serial log cannot be opened: " + nlos::ShownText(path) + " (" + why + ")";
        return NLDM_ERR_OPEN_FILE;
    }
    openSerialLog = path;
    serialLogFile = nlos::IdentityAt(path);
    NLCOM_SetPortPara(port, "LogLevel", std::to_string(options.serialLogLevel).c_str());
    options.serialLogActive = 1;
    return 0;
}

void NLDM_FwUpdModule::SwitchProtocolLogOff() {
    if (reader) nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFile", "0");
}

void NLDM_FwUpdModule::SwitchSerialLogOff() {
    const int port = PortHandle();
    if (PortClassOfHandle(port) == FwUpdPortClass::Serial) NLCOM_SetPortPara(port, "LogFile", "0");
}

bool NLDM_FwUpdModule::FinishLibraryLog(const std::string& label, const std::string& path,
                                        const nlos::FileIdentity& file, const std::string* keptPath) {
    std::string why;
    const bool done = keptPath ? nlos::RenameIfSame(path, file, *keptPath, &why) : nlos::RemoveIfSame(path, file, &why);
    if (!done) SayLogLeftAsItIs(label, path, why);
    return done;
}

void NLDM_FwUpdModule::SayLogLeftAsItIs(const std::string& label, const std::string& path, const std::string& why) {
    // A log that is not there is simply not changed; anything else at its
    // name (another file, a link) is named, and the update log says it too
    // while its name is still the run's own file.
    if (!nlos::NameTaken(path)) return;
    const std::string notice = "The " + label + " " + nlos::ShownText(path) + " is left as it is: " + why;
    std::fprintf(stderr, "%s\n", notice.c_str());
    if (mainLog.IsOpen() && mainLog.IsAt(mainLogPath)) mainLog.Write(notice + "\r\n");
}

void NLDM_FwUpdModule::DeleteSerialLog() {
    if (openSerialLog.empty()) return;
    FinishLibraryLog("serial log", openSerialLog, serialLogFile, nullptr);
    openSerialLog.clear();
    serialLogFile = {};
}

void NLDM_FwUpdModule::KeepSerialLog() {
    if (openSerialLog.empty()) return;
    serialLogPath = KeptSerialLogPath(SerialLibraryVersion(), KeptLogSuffix());
    if (!FinishLibraryLog("serial log", openSerialLog, serialLogFile, &serialLogPath)) serialLogPath.clear();
    openSerialLog.clear();
    serialLogFile = {};
}

void NLDM_FwUpdModule::KeepProtocolLog() {
    if (openProtocolLog.empty()) return;
    protocolLogPath = KeptProtocolLogPath(logFolder, KeptLogSuffix());
    if (!FinishLibraryLog("protocol log", openProtocolLog, protocolLogFile, &protocolLogPath)) protocolLogPath.clear();
    openProtocolLog.clear();
    protocolLogFile = {};
}

void NLDM_FwUpdModule::DeleteProtocolLog() {
    if (openProtocolLog.empty()) return;
    FinishLibraryLog("protocol log", openProtocolLog, protocolLogFile, nullptr);
    openProtocolLog.clear();
    protocolLogFile = {};
}

std::string NLDM_FwUpdModule::KeptLogSuffix() {
    // A run that failed before its header has no suffix yet: the kept logs
    // still get one of their own, so that the next run does not overwrite
    // them.
    if (logSuffix.empty()) {
        FwUpdLogStamp stamp;
        ChooseLogSuffix(stamp, [] { return true; });
    }
    return logSuffix;
}
