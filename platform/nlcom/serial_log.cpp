#include "platform/nlcom/serial_log.h"

#include <ctime>

#include "platform/os/clock.h"

namespace nlcom {

namespace {

constexpr unsigned kLevelSizes = 1;
constexpr unsigned kLevelBytes = 2;

}  // namespace

std::string SerialLogFileName(const char* version, int portNumber) {
    return std::string("NLCOM_LogFile_V") + version + "_COM" + std::to_string(portNumber) + ".txt";
}

bool SerialLog::Open(const std::string& path) {
    if (file_) return true;
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void SerialLog::Close() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

void SerialLog::Line(const std::string& text) {
    if (!file_) return;
    const std::time_t now = static_cast<std::time_t>(nlos::WallSeconds());
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(file_, "%s.%03u %s\n", stamp, static_cast<unsigned>(nlos::MonotonicMs() % 1000),
                 text.c_str());
    std::fflush(file_);
}

void SerialLog::Event(const std::string& text) { Line(text); }

void SerialLog::Data(const char* direction, const std::uint8_t* data, std::size_t length) {
    if (!file_ || level_ < kLevelSizes) return;
    std::string text = std::string(direction) + " " + std::to_string(length) + " bytes";
    if (level_ >= kLevelBytes) {
        static const char kHex[] = "0123456789ABCDEF";
        text += ":";
        for (std::size_t i = 0; i < length; ++i) {
            text += ' ';
            text += kHex[data[i] >> 4];
            text += kHex[data[i] & 0x0F];
        }
    }
    Line(text);
}

}  // namespace nlcom
