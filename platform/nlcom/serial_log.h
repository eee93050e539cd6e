// The log file of one serial port ("LogFile"): events, and at higher
// "LogLevel" the transfers, one line each, appended in the current
// directory under the name the update tool looks for. The file is opened the
// safe way (no symbolic link, a file of the user's own) and a failed write
// is reported; the bytes of requests that carry a password or a key are
// masked as in the protocol log.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/safe_file.h"

namespace nlcom {

// "NLCOM_LogFile_V<version>_COM<portNumber>.txt"
std::string SerialLogFileName(const char* version, int portNumber);

class SerialLog {
public:
    SerialLog() = default;
    ~SerialLog() { Close(); }
    SerialLog(const SerialLog&) = delete;
    SerialLog& operator=(const SerialLog&) = delete;

    // Opens (appends to) the file and holds it locked while it is open; true
    // when it is open. A name that is refused, or a file that another open
    // holds, leaves the log closed.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }
    void SetLevel(unsigned level) { level_ = level; }
    unsigned Level() const { return level_; }

    void Event(const std::string& text);
    // A transfer: "TX" (a request frame) or "RX", its size from level 1, its
    // bytes from 2.
    void Data(const char* direction, const std::uint8_t* data, std::size_t length);

private:
    void Line(const std::string& text);

    nlos::SafeFile file_;
    unsigned level_ = 0;
};

}  // namespace nlcom
