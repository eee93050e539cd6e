// Reader handles: the process-wide table and what each handle keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/os/safe_file.h"
#include "platform/proto/frame.h"

namespace nlarl {

constexpr char kDefaultLogFilename[] = "nlarl_log.txt";
// The bus address that every reader answers to.
constexpr std::uint8_t kBroadcastAddress = 255;
// Handles in use at one time; a program needs a few.
constexpr int kMaxReaders = 256;

// The parameters and results of one handle. Guarded by Reader::mutex.
struct ReaderSettings {
    int portHandle = 0;
    nlproto::FrameKind frame = nlproto::FrameKind::kStandard;
    std::uint32_t readerType = 0;
    bool keepFrames = false;   // "LOGPROT"
    std::string lastSend;      // "SENDSTR"
    std::string lastReceived;  // "RECSTR"
    bool logFile = false;      // "LogFile"
    std::string logFilename = kDefaultLogFilename;
    nlos::SafeFile log;                             // open while "LogFile" is on
    std::uint8_t replyAddress = kBroadcastAddress;  // "RecBusAdr"
    std::size_t replyDataLength = 0;                // "RecDataLen"
    int lastState = 0;                              // status or error of the last exchange
};

struct Reader {
    std::mutex mutex;
    ReaderSettings settings;
};

// A new handle above 0 on portHandle, or an error.
int NewReader(int portHandle);
int DeleteReader(int readerHandle);
// The next handle after previous (0 starts), 0 at the end.
int NextReader(int previous);
// The reader of a handle, or null.
std::shared_ptr<Reader> FindReader(int readerHandle);

// Size of one configuration block (16, 32 or 64 bytes) of a handle's
// "ReaderType"; 0 for an unknown handle.
std::size_t ConfigBlockSizeOf(int readerHandle);

}  // namespace nlarl
