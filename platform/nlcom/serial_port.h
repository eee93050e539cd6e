// One open serial port: a termios device or an in-process peer, its
// parameters, modem lines and log.
#pragma once

#include <memory>
#include <string>

#include "platform/nlcom/serial_log.h"
#include "platform/nlport/endpoint.h"
#include "platform/nlport/fd_stream.h"
#include "platform/nlport/port.h"

namespace nlcom {

constexpr char kVersion[] = "03.04.01";

constexpr int kFirstPortNumber = 1;
constexpr int kLastPortNumber = 256;
constexpr unsigned kDefaultBaud = 38400;
constexpr char kDefaultFrame[] = "8E1";
constexpr std::uint64_t kDefaultTimeoutMs = 3000;
constexpr std::uint64_t kMaxTimeoutMs = 600000;
constexpr std::uint64_t kMaxTxDelayMs = 60000;

nlport::ErrorSpace& Errors();

// The device path of port number n: $NLCOM_PORT_<n>, else /dev/ttyS<n-1>.
std::string DevicePath(int portNumber);

// Opens the device of a path as a raw serial line: the fd (non-blocking),
// or -1 with the fault (kPortInUse where another program holds it
// exclusively).
int OpenSerialDevice(const std::string& path, nlport::Fault& fault);

// Takes the line of an open device for this open alone: an exclusive lock
// that every opener through this library takes and that binds root as
// well, whom the line's own exclusive mode lets by. false with kPortInUse
// when another open holds the lock or has put the line in exclusive mode
// (a terminal program's hold, seen by root too). Nothing is set or sent on
// the line before, and a refused line keeps its exclusive mode.
bool HoldSerialDevice(int fd, nlport::Fault& fault);

class SerialPort final : public nlport::Port {
public:
    // A termios device (fd >= 0, owned) or an in-process channel.
    SerialPort(int portNumber, int fd, std::shared_ptr<nlport::Channel> channel);

    int Number() const { return number_; }

    // Takes the line for this process and applies the default settings;
    // 0 or a negative code.
    int Start();

    int SetPara(const char* name, const char* value);
    int GetPara(const char* name, char* value) const;
    int DoCommand(const char* command, const char* value);

    std::uint64_t TimeoutMs() const override { return timeoutMs_; }
    nlport::IoResult Send(const std::uint8_t* data, std::size_t length) override;
    nlport::IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) override;
    void DiscardInput() override;
    void Close() override;

private:
    int ApplyLine(unsigned baud, const std::string& frame);
    int ApplyModemLine(int line, bool on);
    void TellPeer();
    int SetLogFile(bool on);

    const int number_;
    std::unique_ptr<nlport::FdStream> tty_;
    std::shared_ptr<nlport::Channel> channel_;
    nlport::Stream* stream_;

    unsigned baud_ = kDefaultBaud;
    std::string frame_ = kDefaultFrame;
    std::uint64_t timeoutMs_ = kDefaultTimeoutMs;
    bool useVexa_ = true;
    bool dtr_ = false;
    bool rts_ = false;
    bool txTimeControl_ = false;
    std::uint64_t txDelayMs_ = 0;
    SerialLog log_;
};

}  // namespace nlcom
