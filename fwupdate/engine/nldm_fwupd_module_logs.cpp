// The update log's header and the libraries' own logs: switched on at the
// start, kept under the run's suffix or deleted at its end.
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

#include "datamodel/nldm_errors.h"
#include "fwupdate/engine/nldm_fwupd_logheader.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/nlcom.h"
#include "platform/os/clock.h"
#include "reader/nldm_host_protocol.h"
#include "reader/nldm_arl_reader_module.h"

namespace {

// Room for a library's version text.
constexpr int kVersionTextSize = 256;
// The log names of a run are made of the time to the second. While a log
// that an earlier run left has a name of this second, the run tries the
// names of the following seconds: the pause between tries and the tries
// (about 2 s).
constexpr std::uint64_t kLogNamePauseMs = 250;
constexpr int kLogNameAttempts = 9;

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

std::string NLDM_FwUpdModule::BuildLogSuffixNow(FwUpdLogStamp& stamp) const {
    stamp = LogStampOf(nlos::WallSeconds());
    const FwUpdPortClass port = PortClassOfHandle(PortHandle());
    std::string portText;
    if (port == FwUpdPortClass::Serial) portText = PortTextOrUnknown("PortNr");
    if (port == FwUpdPortClass::Usb) portText = PortText("Device-ID");
    if (port == FwUpdPortClass::Tcp) portText = PortText("HostAdr");
    return BuildLogSuffix(ReaderName(), stamp, port, portText);
}

std::string NLDM_FwUpdModule::ReaderName() const {
    if (!reader) return {};
    return std::string(reader->GetReaderName());
}

bool NLDM_FwUpdModule::KeptLogNamesFree(const std::string& suffix) const {
    if (options.protocolLogActive && Exists(KeptProtocolLogPath(logFolder, suffix))) return false;
    if (options.serialLogActive && PortClassOfHandle(PortHandle()) == FwUpdPortClass::Serial &&
        Exists(KeptSerialLogPath(SerialLibraryVersion(), suffix)))
        return false;
    return true;
}

bool NLDM_FwUpdModule::ChooseLogSuffix(FwUpdLogStamp& stamp, const std::function<bool()>& takeNames) {
    for (int attempt = 1; attempt <= kLogNameAttempts; ++attempt) {
        if (attempt > 1) nlos::SleepMs(kLogNamePauseMs);
        logSuffix = BuildLogSuffixNow(stamp);
        if (KeptLogNamesFree(logSuffix) && takeNames()) return true;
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
    ChooseLogSuffix(stamp, [&] {
        mainLogPath = UpdateLogPath(wizard, logName, logFolder, logSuffix);
        // A log name given as it is may be overwritten; a name made of the
        // time is this run's only.
        const nlos::FileMode fileMode = asGiven ? nlos::FileMode::kReplace : nlos::FileMode::kCreateNew;
        return mainLog.Open(mainLogPath, fileMode, "update log", &why) || asGiven || errno != EEXIST;
    });
    if (!mainLog.IsOpen()) {
        logRefusal = "The update log cannot be created: " + mainLogPath + " (" + why + ")";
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
    return 0;
}

void NLDM_FwUpdModule::CloseUpdateLog(bool remove) {
    if (remove && mainLog.IsAt(mainLogPath)) std::remove(mainLogPath.c_str());
    mainLog.Close();
}

int NLDM_FwUpdModule::EnableProtocolLog() {
    protocolLogPath = ProtocolLogPath(logFolder);
    if (reader) {
        nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFilename", protocolLogPath.c_str());
        if (nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFile", "1") < 0) {
            // The library opened nothing, so the run must not keep or delete
            // what lies at the name.
            logRefusal = "The protocol log cannot be opened: " + protocolLogPath + " (" + nlos::LastOpenRefusal() + ")";
            return NLDM_ERR_OPEN_FILE;
        }
    }
    options.protocolLogActive = 1;
    return 0;
}

int NLDM_FwUpdModule::EnableSerialLog() {
    const int port = PortHandle();
    if (PortClassOfHandle(port) != FwUpdPortClass::Serial) return 0;
    if (NLCOM_SetPortPara(port, "LogFile", "1") < 0) {
        logRefusal = "The serial log cannot be opened: " +
                     SerialLogPath(SerialLibraryVersion(), PortTextOrUnknown("PortNr")) + " (" +
                     nlos::LastOpenRefusal() + ")";
        return NLDM_ERR_OPEN_FILE;
    }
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

void NLDM_FwUpdModule::DeleteSerialLog() {
    if (PortClassOfHandle(PortHandle()) != FwUpdPortClass::Serial) return;
    std::remove(SerialLogPath(SerialLibraryVersion(), PortTextOrUnknown("PortNr")).c_str());
}

void NLDM_FwUpdModule::KeepSerialLog() {
    if (PortClassOfHandle(PortHandle()) != FwUpdPortClass::Serial) return;
    const std::string version = SerialLibraryVersion();
    serialLogPath = KeptSerialLogPath(version, KeptLogSuffix());
    std::rename(SerialLogPath(version, PortTextOrUnknown("PortNr")).c_str(), serialLogPath.c_str());
}

void NLDM_FwUpdModule::KeepProtocolLog() {
    std::rename(protocolLogPath.c_str(), KeptProtocolLogPath(logFolder, KeptLogSuffix()).c_str());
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
