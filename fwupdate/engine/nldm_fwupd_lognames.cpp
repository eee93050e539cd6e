/*
 * Derives every log file name of an update run: the update log, the protocol and serial library
 * logs, and their kept forms. Most names join a base name with a suffix that BuildLogSuffix makes
 * from the model, a FwUpdLogStamp and the port. PathInLogFolder then places the name in the log
 * folder. Texts from the reader or port pass through SafeFileNamePart before they enter a name.
 * PortClassOfHandle maps a port handle to the class that picks the suffix's port part.
 */
#include "fwupdate/engine/nldm_fwupd_lognames.h"

#include <cstdio>
#include <ctime>

#include "reader/protocol/nldm_port.h"

FwUpdPortClass PortClassOfHandle(int portHandle) {
    switch (NLDM_PortTypeOfHandle(portHandle)) {
    case NLDM_PORT_SERIAL: return FwUpdPortClass::Serial;
    case NLDM_PORT_USB: return FwUpdPortClass::Usb;
    case NLDM_PORT_TCP: return FwUpdPortClass::Tcp;
    default: break;  // no port, or a PI port: no port part in the log names
    }
    return FwUpdPortClass::None;
}

FwUpdLogStamp LogStampOf(std::int64_t wallSeconds) {
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char date[32];
    char time[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and the % 100 for a two-digit year.
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return {date, time};
}

std::string SafeFileNamePart(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters, DEL and the listed separators become '_', so "a/b:c" gives "a_b_c";
        // dots are kept.
        if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return safe;
}

bool IsUsableLogFolder(std::string_view folder) { return !folder.empty() && folder.size() <= kMaxLogFolderLength; }

std::string PathInLogFolder(std::string_view folder, std::string_view name) {
    if (!IsUsableLogFolder(folder)) return std::string(name);
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

std::string LogSuffixPortPart(FwUpdPortClass port, std::string_view portText) {
    switch (port) {
    case FwUpdPortClass::Serial: return "_SERIAL" + SafeFileNamePart(portText);
    case FwUpdPortClass::Usb: return "_USB" + SafeFileNamePart(portText);
    case FwUpdPortClass::Tcp: return "_TCP" + SafeFileNamePart(portText);
    case FwUpdPortClass::None: break;
    }
    return {};
}

std::string BuildLogSuffix(std::string_view modelName, const FwUpdLogStamp& stamp, FwUpdPortClass port,
                           std::string_view portText, int run) {
    // The stamp's texts without their separators: MMDDYY and HHMMSS.
    auto digits = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c != '/' && c != ':') out += c;
        }
        return out;
    };
    return "_" + SafeFileNamePart(modelName) + "_D" + digits(stamp.date) + "_T" + digits(stamp.time) +
           LogSuffixPortPart(port, portText) + (run > 1 ? "_" + std::to_string(run) : std::string()) + ".txt";
}

bool UpdateLogNameAsGiven(bool wizard, std::string_view logName, std::string_view folder) {
    return !wizard && !logName.empty() && IsUsableLogFolder(folder);
}

std::string UpdateLogPath(bool wizard, std::string_view logName, std::string_view folder, std::string_view suffix) {
    if (UpdateLogNameAsGiven(wizard, logName, folder)) return PathInLogFolder(folder, logName);
    // A log name with an unusable folder keeps the name and has the suffix appended, so "run.txt"
    // becomes "run.txt_M_D..." in the current directory.
    if (!wizard && !logName.empty()) return std::string(logName) + std::string(suffix);
    return PathInLogFolder(folder, std::string(kUpdateLogBaseName) + std::string(suffix));
}

std::string ProtocolLogPath(std::string_view folder, int run) {
    if (run <= 1) return PathInLogFolder(folder, kProtocolLogName);
    std::string name(kProtocolLogName);
    // The run number goes before the last dot, which kProtocolLogName holds: run 3 gives
    // "nlarl_log_3.txt".
    name.insert(name.rfind('.'), "_" + std::to_string(run));
    return PathInLogFolder(folder, name);
}

std::string KeptProtocolLogPath(std::string_view folder, std::string_view suffix) {
    return PathInLogFolder(folder, std::string(kKeptProtocolLogBaseName) + std::string(suffix));
}

std::string SerialLogPath(std::string_view libraryVersion, std::string_view portNumber) {
    // The serial log takes no folder; the library version and port fix its name, e.g. version "1"
    // and port "XX" give "NLCOM_LogFile_V1_COMXX.txt".
    return std::string(kSerialLogBaseName) + "_V" + std::string(libraryVersion) + "_COM" + std::string(portNumber) +
           ".txt";
}

std::string KeptSerialLogPath(std::string_view libraryVersion, std::string_view suffix) {
    return std::string(kSerialLogBaseName) + "_V" + std::string(libraryVersion) + std::string(suffix);
}
