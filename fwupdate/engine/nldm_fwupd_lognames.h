// Names of the update log and of the libraries' logs, and the run's log
// suffix of reader, date, time and port.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The kind of port a port handle stands for, as the log names and the
// update's port rules see it.
enum class FwUpdPortClass { None, Serial, Usb, Tcp };
FwUpdPortClass PortClassOfHandle(int portHandle);

// Local date and time of a run, read once: "MM/DD/YY" and "HH:MM:SS".
struct FwUpdLogStamp {
    std::string date;
    std::string time;
};
FwUpdLogStamp LogStampOf(std::int64_t wallSeconds);

// Longest log folder that is used (a longer or empty one means the current
// directory) and longest log name taken from the start entry.
constexpr std::size_t kMaxLogFolderLength = 255;
constexpr std::size_t kMaxLogNameLength = 511;

constexpr const char* kUpdateLogBaseName = "FwUpdLogFile";
constexpr const char* kProtocolLogName = "nlarl_log.txt";
constexpr const char* kKeptProtocolLogBaseName = "NLARL_LogFile";
constexpr const char* kSerialLogBaseName = "NLCOM_LogFile";
// The port number text of a serial log or suffix when the port cannot say.
constexpr const char* kUnknownPortNumber = "XX";

// A text from reader or port data made fit for a file name: path separators
// and the other characters that file names must not hold become "_".
std::string SafeFileNamePart(std::string_view text);

// The folder is usable when it is neither empty nor too long.
bool IsUsableLogFolder(std::string_view folder);
// folder + "/" + name with a usable folder, else name alone.
std::string PathInLogFolder(std::string_view folder, std::string_view name);

// The port part of the suffix: "_SERIAL" + port number, "_USB" + Device-ID,
// "_TCP" + host address, nothing for any other port.
std::string LogSuffixPortPart(FwUpdPortClass port, std::string_view portText);
// Runs of one second whose suffixes would be the same (readers behind one
// host address, updated at the same time from one folder) are told apart
// by a run number: the first run's suffix has none, later ones "_2" and up.
constexpr int kMaxRunsPerSecond = 32;

// "_" + model name + "_D" + MMDDYY + "_T" + HHMMSS + port part (+ "_" + run
// from the second run on) + ".txt".
std::string BuildLogSuffix(std::string_view modelName, const FwUpdLogStamp& stamp, FwUpdPortClass port,
                           std::string_view portText, int run = 1);

// The update log: outside the wizard a given log name goes into a usable
// folder as it is, or else gets the suffix; the wizard and runs without a
// log name use "FwUpdLogFile" + suffix, in the folder when it is usable.
std::string UpdateLogPath(bool wizard, std::string_view logName, std::string_view folder, std::string_view suffix);
// Whether UpdateLogPath uses the log name as it is given (without suffix).
bool UpdateLogNameAsGiven(bool wizard, std::string_view logName, std::string_view folder);
// The protocol log of a run: "nlarl_log.txt" for the first run of a folder
// (run 1), "nlarl_log_<run>.txt" for a run that finds the names before held
// by other runs going on at the same time.
std::string ProtocolLogPath(std::string_view folder, int run = 1);
std::string KeptProtocolLogPath(std::string_view folder, std::string_view suffix);
// The serial-port library's log and its kept name, in the current directory.
std::string SerialLogPath(std::string_view libraryVersion, std::string_view portNumber);
std::string KeptSerialLogPath(std::string_view libraryVersion, std::string_view suffix);
