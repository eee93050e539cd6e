#include "platform/nlcom/serial_log.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/os/clock.h"
#include "platform/proto/protocol_log.h"

namespace nlcom {

namespace {

constexpr unsigned kLevelSizes = 1;
constexpr unsigned kLevelBytes = 2;
// A transfer line carries all of its bytes.
constexpr std::size_t kAllBytes = std::numeric_limits<std::size_t>::max();

}  // namespace

std::string SerialLogFileName(const char* version, int portNumber) {
    return std::string("NLCOM_LogFile_V") + version + "_COM" + std::to_string(portNumber) + ".txt";
}

bool SerialLog::Open(const std::string& path) {
    if (file_.IsOpen()) return true;
    return file_.Open(path, nlos::FileMode::kAppendHeld, "serial log");
}

void SerialLog::Close() { file_.Close(); }

void SerialLog::Line(const std::string& text) {
    if (!file_.IsOpen()) return;
    // The seconds and the milliseconds of one reading of one clock, so that
    // the stamps are true and never go backwards.
    const std::int64_t nowMs = nlos::WallMs();
    const std::time_t now = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    char milliseconds[8];
    std::snprintf(milliseconds, sizeof milliseconds, ".%03u ", static_cast<unsigned>(nowMs % 1000));
    // A failed write is reported by the file; the transfer goes on.
    file_.Write(stamp + std::string(milliseconds) + text + "\n");
}

void SerialLog::Event(const std::string& text) { Line(text); }

void SerialLog::Data(const char* direction, const std::uint8_t* data, std::size_t length) {
    if (!file_.IsOpen() || level_ < kLevelSizes) return;
    std::string text = std::string(direction) + " " + std::to_string(length) + " bytes";
    if (level_ >= kLevelBytes) {
        text += ":";
        // The host sends one frame at a time: the request's secrets are
        // masked as in the protocol log.
        const nlproto::Direction kind =
            std::string(direction) == "TX" ? nlproto::Direction::kRequest : nlproto::Direction::kReply;
        if (length > 0) text += " " + nlproto::FrameLogText({data, length}, kind, kAllBytes);
    }
    Line(text);
}

}  // namespace nlcom
