/*
 * Opens a serial device path, claims it against other openers, and drives one SerialPort over
 * either that termios line or an in-process Channel. A SerialPort built with fd >= 0 owns an
 * FdStream and reads and writes through it; otherwise stream_ is the channel. Start must run after
 * construction to set exclusive mode and push the default baud and frame through ApplyLine. Baud,
 * Frame and the modem lines change the device first and the cached fields only on success; the
 * full line state then goes to any channel peer and the change is logged. Close logs, closes the
 * log, ends the channel, releases exclusive mode and drops both streams, after which Send and
 * ReadSome report kClosed.
 */
#include "platform/nlcom/serial_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/nlcom/serial_line.h"
#include "platform/nlport/params.h"

namespace nlcom {

using nlport::Fault;

namespace {

// Major device numbers of pseudo-terminal slaves.
constexpr unsigned kFirstPtyMajor = 136;
constexpr unsigned kLastPtyMajor = 143;

// Reads the device number of the open fd, and a failed fstat counts as not a pty; e.g. majors 136
// and 143 are ptys, 135 and 144 are not.
bool IsPty(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    const unsigned major = ::major(st.st_rdev);
    return major >= kFirstPtyMajor && major <= kLastPtyMajor;
}

}  // namespace

// One ErrorSpace per process, built on first call and shared by every port, so its last error is
// the library's last error; with base -1000, kBadValue (4) comes out as -1004.
nlport::ErrorSpace& Errors() {
    static nlport::ErrorSpace errors("NLCOM", -1000);
    return errors;
}

// A set, non-empty NLCOM_PORT_<n> wins; otherwise numbering shifts by one, so port 1 maps to
// /dev/ttyS0 and port 3 to /dev/ttyS2.
std::string DevicePath(int portNumber) {
    const std::string variable = "NLCOM_PORT_" + std::to_string(portNumber);
    if (const char* path = std::getenv(variable.c_str()); path && *path) return path;
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

int OpenSerialDevice(const std::string& path, Fault& fault) {
    // O_NOCTTY keeps the line from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps open from waiting for a carrier; the returned fd stays non-blocking.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // errno is read straight after open, before another call can change it: missing-device errnos
    // give kNoDevice, EBUSY gives kPortInUse, anything else kOpenFailed.
    if (fd < 0) {
        // EBUSY: a line in exclusive mode, held by another program.
        fault = (errno == ENOENT || errno == ENODEV || errno == ENXIO) ? Fault::kNoDevice
                : errno == EBUSY                                       ? Fault::kPortInUse
                                                                       : Fault::kOpenFailed;
        return -1;
    }
    struct stat st {};
    // Only a character device that also answers isatty passes; a regular file or pipe is closed
    // again so the fd is not left open, and reported as kNotSerialDevice.
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || !::isatty(fd)) {
        ::close(fd);
        fault = Fault::kNotSerialDevice;
        return -1;
    }
    return fd;
}

bool HoldSerialDevice(int fd, Fault& fault) {
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of blocking; any
    // other flock failure is kOpenFailed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        fault = errno == EWOULDBLOCK ? Fault::kPortInUse : Fault::kOpenFailed;
        return false;
    }
    // A terminal program holds the line by its exclusive mode alone, which
    // root's open passes by. This open has not set the mode yet: a line
    // already in it is another program's. (Where the line cannot report the
    // mode, the lock alone decides.)
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
        fault = Fault::kPortInUse;
        return false;
    }
    return true;
}

// The fd wins when it is valid; a negative fd with a null channel leaves stream_ null, which Send
// and ReadSome treat as closed. stream_ is declared after tty_ and channel_, so both are set
// before it is initialised from them.
SerialPort::SerialPort(int portNumber, int fd, std::shared_ptr<nlport::Channel> channel)
    : nlport::Port(nlport::Kind::kSerial, nlcom::Errors()),
      number_(portNumber),
      tty_(fd >= 0 ? std::make_unique<nlport::FdStream>(fd, nlport::FdKind::kTty) : nullptr),
      channel_(std::move(channel)),
      stream_(tty_ ? static_cast<nlport::Stream*>(tty_.get()) : channel_.get()) {}

// TIOCEXCL makes later opens of the line fail with EBUSY for everyone but root, which
// OpenSerialDevice reports as kPortInUse.
int SerialPort::Start() {
    // Like a COM port: one user at a time, until Close.
    if (tty_) ::ioctl(tty_->Fd(), TIOCEXCL);
    // Pushes the defaults (38400 baud, 8E1) to the line and, for a channel, to the peer; a failure
    // returns the negative code from ApplyLine.
    return ApplyLine(baud_, frame_);
}

// The new termios is built from the current one so unrelated flags survive; baud_ and frame_ are
// replaced only after tcsetattr succeeds, so GetPara never reports a setting the device refused.
// Without a tty the values are just stored and sent to the peer.
int SerialPort::ApplyLine(unsigned baud, const std::string& frame) {
    if (tty_) {
        termios t{};
        if (::tcgetattr(tty_->Fd(), &t) != 0 || !MakeLineTermios(t, baud, frame)) {
            return Errors().Fail(Fault::kSettingsFailed);
        }
        // A pty carries bytes, not bits: it has no parity and refuses it.
        if (IsPty(tty_->Fd())) t.c_cflag &= ~(PARENB | PARODD);
        // TCSANOW applies the settings at once, without waiting for queued output to drain.
        if (::tcsetattr(tty_->Fd(), TCSANOW, &t) != 0) return Errors().Fail(Fault::kSettingsFailed);
    }
    baud_ = baud;
    frame_ = frame;
    TellPeer();
    return 0;
}

// line is a TIOCM_ bit (TIOCM_DTR or TIOCM_RTS); TIOCMBIS sets and TIOCMBIC clears just that bit,
// leaving the other modem lines as they are.
int SerialPort::ApplyModemLine(int line, bool on) {
    if (tty_) {
        int bits = line;
        // Only errors other than ENOTTY and EINVAL fail the call, so on a pty the new state is
        // still stored and reported to the peer.
        if (::ioctl(tty_->Fd(), on ? TIOCMBIS : TIOCMBIC, &bits) != 0 && errno != ENOTTY && errno != EINVAL) {
            return Errors().Fail(Fault::kSettingsFailed);
        }
        // ENOTTY/EINVAL: a line without modem control lines (a pty).
    }
    (line == TIOCM_DTR ? dtr_ : rts_) = on;
    TellPeer();
    return 0;
}

// Sends the whole state, not just the changed field, so the peer always sees baud, frame, DTR and
// RTS together; a port without a channel skips this.
void SerialPort::TellPeer() {
    if (!channel_) return;
    nlport::LineSettings settings{static_cast<int>(baud_), frame_, dtr_, rts_};
    channel_->NotifyLineSettings(settings);
}

// Switching off when already closed still returns 0, and switching on while open keeps the
// existing file. The opening event records the state at that moment, e.g. "log opened: COM3 38400
// 8E1, timeout 3000 ms".
int SerialPort::SetLogFile(bool on) {
    if (!on) {
        if (log_.IsOpen()) log_.Event("log closed");
        log_.Close();
        return 0;
    }
    if (log_.IsOpen()) return 0;
    // The name holds number_, so ports with different numbers write different files; a refused or
    // locked file gives kLogFile.
    if (!log_.Open(SerialLogFileName(kVersion, number_))) return Errors().Fail(Fault::kLogFile);
    log_.Event("log opened: COM" + std::to_string(number_) + " " + std::to_string(baud_) + " " + frame_ + ", timeout " +
               std::to_string(timeoutMs_) + " ms");
    return 0;
}

// Each branch checks value before changing anything, so a malformed or out-of-range value leaves
// the port as it was and returns kBadValue.
int SerialPort::SetPara(const char* name, const char* value) {
    using nlport::SameName;
    if (!name || !value) return Errors().Fail(Fault::kNullArgument);
    std::uint64_t number = 0;
    bool on = false;
    int result = 0;
    if (SameName(name, "Baud")) {
        // The UINT32_MAX bound keeps the cast to unsigned lossless before IsBaudRate checks the
        // rate.
        if (!nlport::ParseDecimal(value, UINT32_MAX, number) || !IsBaudRate(static_cast<unsigned>(number))) {
            return Errors().Fail(Fault::kBadValue);
        }
        result = ApplyLine(static_cast<unsigned>(number), frame_);
    } else if (SameName(name, "Frame")) {
        if (!IsFrame(value)) return Errors().Fail(Fault::kBadValue);
        result = ApplyLine(baud_, value);
    } else if (SameName(name, "Timeout")) {
        // Capped at kMaxTimeoutMs, 600000 ms or ten minutes.
        if (!nlport::ParseDecimal(value, kMaxTimeoutMs, number)) return Errors().Fail(Fault::kBadValue);
        timeoutMs_ = number;
    } else if (SameName(name, "UseVEXA")) {
        if (!nlport::ParseSwitch(value, on)) return Errors().Fail(Fault::kBadValue);
        useVexa_ = on;
    } else if (SameName(name, "LogFile")) {
        if (!nlport::ParseSwitch(value, on)) return Errors().Fail(Fault::kBadValue);
        // Returns at once so no "set LogFile" event follows: switching off has just closed the
        // file, and switching on already wrote its own opening line.
        return SetLogFile(on);
    } else if (SameName(name, "LogLevel")) {
        if (!nlport::ParseDecimal(value, UINT32_MAX, number)) return Errors().Fail(Fault::kBadValue);
        // Any level is accepted; per the log, 0 keeps transfers out of the file, 1 adds their
        // sizes and 2 their bytes.
        log_.SetLevel(static_cast<unsigned>(number));
    } else if (SameName(name, "TxTimeControl")) {
        if (!nlport::ParseSwitch(value, on)) return Errors().Fail(Fault::kBadValue);
        txTimeControl_ = on;
    } else if (SameName(name, "TxDelayTime")) {
        if (!nlport::ParseDecimal(value, kMaxTxDelayMs, number)) return Errors().Fail(Fault::kBadValue);
        txDelayMs_ = number;
    } else if (SameName(name, "PortNr")) {
        // The number is fixed in the const number_ at construction, so it can only be read.
        return Errors().Fail(Fault::kReadOnlyParameter);
    } else {
        return Errors().Fail(Fault::kUnknownParameter);
    }
    // Only a change that took effect is logged, e.g. "set Baud = 9600".
    if (result == 0) log_.Event(std::string("set ") + name + " = " + value);
    return result;
}

// Reports cached values, not a device readback, so after a failed ApplyLine the old settings show;
// LogFile reads 1 only while the file is actually open.
int SerialPort::GetPara(const char* name, char* value) const {
    using nlport::SameName;
    if (!name || !value) return Errors().Fail(Fault::kNullArgument);
    std::string text;
    if (SameName(name, "Baud")) {
        text = std::to_string(baud_);
    } else if (SameName(name, "Frame")) {
        text = frame_;
    } else if (SameName(name, "Timeout")) {
        text = std::to_string(timeoutMs_);
    } else if (SameName(name, "PortNr")) {
        text = std::to_string(number_);
    } else if (SameName(name, "UseVEXA")) {
        text = useVexa_ ? "1" : "0";
    } else if (SameName(name, "LogFile")) {
        text = log_.IsOpen() ? "1" : "0";
    } else if (SameName(name, "LogLevel")) {
        text = std::to_string(log_.Level());
    } else if (SameName(name, "TxTimeControl")) {
        text = txTimeControl_ ? "1" : "0";
    } else if (SameName(name, "TxDelayTime")) {
        text = std::to_string(txDelayMs_);
    } else {
        return Errors().Fail(Fault::kUnknownParameter);
    }
    // value is written only for a known name; an unknown name leaves the caller's buffer
    // untouched.
    nlport::CopyParamText(text, value);
    return 0;
}

// The command name is checked before the value, so an unknown command with a bad value reports
// kUnknownCommand.
int SerialPort::DoCommand(const char* command, const char* value) {
    if (!command || !value) return Errors().Fail(Fault::kNullArgument);
    bool on = false;
    int line = 0;
    if (nlport::SameName(command, "SetDTR")) {
        line = TIOCM_DTR;
    } else if (nlport::SameName(command, "SetRTS")) {
        line = TIOCM_RTS;
    } else {
        return Errors().Fail(Fault::kUnknownCommand);
    }
    if (!nlport::ParseSwitch(value, on)) return Errors().Fail(Fault::kBadValue);
    const int result = ApplyModemLine(line, on);
    // Logged only on success, e.g. "SetDTR ON".
    if (result == 0) log_.Event(std::string(command) + " " + (on ? "ON" : "OFF"));
    return result;
}

nlport::IoResult SerialPort::Send(const std::uint8_t* data, std::size_t length) {
    if (!stream_) return nlport::IoResult{nlport::Io::kClosed, 0, 0};
    nlport::IoResult result = stream_->Write(data, length);
    // Only result.count bytes are logged, so a short or failed write logs just what the stream
    // accepted.
    log_.Data("TX", data, result.count);
    if (result.status != nlport::Io::kOk) log_.Event("send failed: " + std::to_string(ErrorCode(result)));
    return result;
}

nlport::IoResult SerialPort::ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) {
    if (!stream_) return nlport::IoResult{nlport::Io::kClosed, 0, 0};
    nlport::IoResult result = stream_->ReadSome(buffer, size, timeoutMs);
    // A timeout is ordinary polling and stays out of the log; any other failure, a closed channel
    // included, is logged as an event.
    if (result.status == nlport::Io::kOk) {
        log_.Data("RX", buffer, result.count);
    } else if (result.status != nlport::Io::kTimeout) {
        log_.Event("receive failed: " + std::to_string(ErrorCode(result)));
    }
    return result;
}

// After Close stream_ is null and this does nothing.
void SerialPort::DiscardInput() {
    if (stream_) stream_->DiscardInput();
}

// Order matters: the closing event is written before the log closes, the peer hears OnClose before
// channel_ is dropped, and exclusive mode is cleared while tty_ still holds the fd.
void SerialPort::Close() {
    log_.Event("port closed");
    log_.Close();
    if (channel_) channel_->CloseByHost();
    // The line stays exclusive after the last close while the other side
    // keeps it (a pty): give it free for the next open.
    if (tty_) ::ioctl(tty_->Fd(), TIOCNXCL);
    // stream_ is cleared before the objects it points into are released; a second Close finds tty_
    // and channel_ null and only touches the log.
    stream_ = nullptr;
    tty_.reset();
    channel_.reset();
}

}  // namespace nlcom
