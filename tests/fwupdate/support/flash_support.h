// Fixture of the flash-loader procedure tests: a simulated reader behind
// the in-process serial, TCP/IP or USB seam on the virtual clock, the reader
// object and the host-protocol library on it, and a module stand-in that
// records what is shown and logged byte for byte.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/procedures/nldm_flash_host.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "sim/port_peer.h"
#include "sim/sim_reader.h"

namespace flashtest {

using Bytes = std::vector<std::uint8_t>;

// Message boxes and information windows as a test sees them: each box and
// window is recorded with the length the update log had then; Yes/No boxes
// take their answers from the queue (No when it is empty).
class ScriptedDialogs : public nlos::UserDialogs {
public:
    explicit ScriptedDialogs(const std::string& log) : log_(log) {}
    struct Shown {
        std::string what;  // "box Info: <text>", "window <caption>: <text>"
        std::size_t logLength;
    };
    std::vector<Shown> shown;
    std::deque<nlos::BoxAnswer> answers;
    // Called before each box is answered (a test may change the reader).
    std::function<void(const std::string& text)> onBox;

    nlos::BoxAnswer MessageBox(std::string_view text, std::string_view caption, nlos::BoxButtons buttons,
                               nlos::BoxIcon icon) override;
    // The kind of each box shown, in order.
    std::vector<nlos::BoxIcon> icons;
    std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view caption, std::string_view text) override;
    // The texts of the boxes shown, in order.
    std::vector<std::string> Boxes() const;

private:
    const std::string& log_;
};

// The update module as the engine sees it. Console mode appends "\n" to a
// shown text in place; silent mode shows nothing. The log drops everything
// once the cancel flag is set, as the module's log does.
class RecordingHost : public FwUpdFlashHost {
public:
    bool console = true;
    std::string shown;                // every shown text, busy ticks too
    std::string log;                  // the update log's bytes
    std::vector<std::string> events;  // "reset", "range 4", "progress 1/4"
    std::vector<std::string> boxes;
    int mode = NLDM_FWUPD_MODE_CONSOLE;
    ScriptedDialogs dialogs{log};
    // Information windows: "open <caption>|<text>" and "closed <caption>",
    // in the order they came, between the events of the progress notices.
    std::vector<std::string> windows;
    int lastError = 12345;  // 12345: never set
    bool errorFlag = false;
    bool cancel = false;
    bool waitForReboot = false;
    bool bankFlag = false;
    int bankNumber = 0;
    int bankCode = 0;
    bool factoryDefault = false;
    int packetLength = 0, maxTimeout = 0, packageNumber = 0, packageCount = 0;
    // Called with the package number at each progress notice.
    std::function<void(int)> onProgress;
    // Called at each busy tick.
    std::function<void()> onBusy;
    // Called at the range notice (once the transfer's port timeout is set).
    std::function<void()> onRange;
    NLDM_FwUpdItemMap items;
    std::string tcpAddress;
    int tcpPort = 0;
    int serialPort = 0;
    bool keyGiven = false;
    int keyType = 0;
    std::string key;
    NLDM_ReaderInfoRecord info{};
    NLDM_ARLReaderModule reader;

    NLDM_FwUpdItem& AddItem(int code, const Bytes& image, const std::string& version = "2.0.0");

    void NotifyText(std::string& text, bool newline) override;
    void NotifyBusy(std::string& text) override;
    void NotifyReset() override { events.push_back("reset"); }
    void NotifyRange() override {
        events.push_back("range " + std::to_string(packageCount));
        if (onRange) onRange();
    }
    void NotifyProgress() override;
    void NotifyRangeText(std::string& text, bool newline) override;
    void WriteLog(std::string& text, bool newline) override;
    std::string ErrorText(int code) override { return "Error text " + std::to_string(code); }
    void MessageBoxOk(const std::string& text) override { boxes.push_back(text); }
    nlos::UserDialogs& Dialogs() override { return dialogs; }
    int Mode() override { return mode; }
    std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view caption, std::string_view text) override;
    bool CancelFlag() override { return cancel; }
    bool ErrorFlag() override { return errorFlag; }
    void SetErrorFlag() override { errorFlag = true; }
    void SetLastError(int code) override { lastError = code; }
    bool WaitForRebootFlag() override { return waitForReboot; }
    bool BankFlag() override { return bankFlag; }
    int BankNumber() override { return bankNumber; }
    int BankCode() override { return bankCode; }
    void SetFactoryDefaultFlag() override { factoryDefault = true; }
    void ClearFactoryDefaultFlag() override { factoryDefault = false; }
    void SetPacketLength(int v) override { packetLength = v; }
    void SetMaxTimeout(int v) override { maxTimeout = v; }
    void SetPackageNumber(int v) override { packageNumber = v; }
    void SetPackageCount(int v) override { packageCount = v; }
    const NLDM_FwUpdItemMap& Items() override { return items; }
    std::string TcpAddress() override { return tcpAddress; }
    int TcpPort() override { return tcpPort; }
    int SerialPort() override { return serialPort; }
    bool KeyGiven() override { return keyGiven; }
    int KeyType() override { return keyType; }
    const std::string& Key() override { return key; }
    const NLDM_ReaderInfoRecord& ReaderInfo() override { return info; }
    void SetReaderInfoByte(int position, unsigned char value) override { info.data[position] = value; }
    NLDM_ARLReaderModule& Reader() override { return reader; }
};

enum class Port { Serial, Tcp, Usb };
const char* PortName(Port port);

// A simulated reader of a type, connected over a port through the reader
// module; the host's information copy is read from it. The reader restarts
// in 3 s unless the configuration names a reboot time of its own.
class FlashBench {
public:
    FlashBench(nlsim::ReaderConfig config, Port port);
    explicit FlashBench(std::uint32_t type, Port port = Port::Tcp) : FlashBench(nlsim::DefaultConfig(type), port) {}
    ~FlashBench();

    nlos::VirtualClock& Clock() { return clock_.clock(); }
    nlsim::SimReader& Sim() { return *sim_; }
    RecordingHost& Host() { return host_; }
    // The host's copy of the reader information, read from the reader (a
    // reader with a login key needs the login first); clears the trace.
    void ReadInfo();
    // Flash-loader frames the reader received, as hex text "02 00 0C ..."
    // of the request (without the checksum).
    std::vector<std::string> FlashFrames();
    std::vector<nlsim::TraceEntry> Trace() { return sim_->GetTrace().Entries(); }
    // The flash-loader frames of one sub-command the reader received.
    std::vector<nlsim::TraceEntry> FlashEntries(int sub);
    // Commands of the host protocol the reader received, in order.
    std::vector<int> Commands();
    int PortTimeout();
    std::string ReaderPara(const char* name);

private:
    nlos::ScopedVirtualClock clock_;
    std::unique_ptr<nlsim::SimReader> sim_;
    std::unique_ptr<nlport::Attachment> attachment_;
    RecordingHost host_;
    Port port_;
};

Bytes Pattern(std::size_t n, std::uint8_t seed = 7);
std::string Hex(const Bytes& bytes);
// Gives the host the key (as hex text) and logs in to the bench's reader
// with it, then reads the reader's information.
void LogIn(FlashBench& bench, const Bytes& key, int keyType);

}  // namespace flashtest

namespace flashtest {

// A fault rule of the simulator from its text form (fails the test when the
// text does not parse).
nlsim::FaultRule Rule(const std::string& text);
// The reply bytes the reader sent to its n-th received flash-loader frame
// (1-based), as the dump of a log line: " - << 02 00 .. ".
std::string DumpOfFlashReply(FlashBench& bench, std::size_t n);

// The library as it is, but the reply to one flash-loader sub-command cut
// to a given length (install with nldm::ScopedHostProtocol).
class CutReply : public nldm::HostProtocolLibrary {
public:
    CutReply(int sub, int length) : sub_(sub), length_(length) {}
    int NLARL_SendTransparent(int h, const unsigned char* frame, int length, unsigned char* reply, int replySize,
                              int appendCrc, int reserved) override {
        const int result =
            HostProtocolLibrary::NLARL_SendTransparent(h, frame, length, reply, replySize, appendCrc, reserved);
        return length > 6 && frame[6] == sub_ && result > length_ ? length_ : result;
    }

private:
    int sub_;
    int length_;
};

}  // namespace flashtest
