/*
 * Records a handle's frames in two places. The text of the last request and reply is kept while
 * keepFrames is set. A timestamped line of each whole frame is appended to the open log while
 * logFile is set. LogSent and LogReceived each lock the reader mutex themselves, so they must be
 * called without it held.
 */
#include "platform/nlarl/frame_log.h"

#include <ctime>
#include <limits>

#include "platform/os/clock.h"
#include "platform/proto/protocol_log.h"

namespace nlarl {

namespace {

using nlproto::Direction;

// Lines of the log file carry the whole frame.
constexpr std::size_t kWholeFrame = std::numeric_limits<std::size_t>::max();

// Local wall-clock time at one-second resolution, taken with the POSIX localtime_r.
std::string Timestamp() {
    const std::time_t now = static_cast<std::time_t>(nlos::WallSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

bool OpenLogFile(ReaderSettings& settings) {
    return settings.log.Open(settings.logFilename, nlos::FileMode::kAppendHeld, "protocol log");
}

void LogSent(Reader& reader, std::span<const std::uint8_t> frame) {
    std::lock_guard<std::mutex> lock(reader.mutex);
    ReaderSettings& s = reader.settings;
    if (s.keepFrames) s.lastSend = nlproto::FrameLogText(frame, Direction::kRequest);
    // A failed write is reported by the file; it must not break the exchange.
    if (s.logFile)
        s.log.Write(Timestamp() + " SEND " + nlproto::FrameLogText(frame, Direction::kRequest, kWholeFrame) + "\n");
}

void LogReceived(Reader& reader, std::span<const std::uint8_t> bytes, const char* failure) {
    std::lock_guard<std::mutex> lock(reader.mutex);
    ReaderSettings& s = reader.settings;
    if (s.keepFrames) s.lastReceived = nlproto::FrameLogText(bytes, Direction::kReply);
    if (!s.logFile) return;
    std::string line = Timestamp() + " REC  " + nlproto::FrameLogText(bytes, Direction::kReply, kWholeFrame);
    if (failure) {
        // A space goes between the bytes and the failure text only when bytes arrived. An empty
        // receive gives "REC  (failure)".
        if (!bytes.empty()) line += ' ';
        line += std::string("(") + failure + ")";
    }
    s.log.Write(line + "\n");
}

}  // namespace nlarl
