/*
 * Implements the flash-loader fixture. RecordingHost stands in for the update module and keeps
 * shown text, log bytes, events and information windows. ScriptedDialogs answers boxes from a
 * queue and stamps each box with the log length at that moment. FlashBench builds the simulated
 * reader and connects the host's reader over a port. Unless a login key is configured, it reads
 * the reader information, which also clears the trace so later queries see only a procedure's own
 * traffic. Free helpers make byte patterns, hex text, fault rules and reply dumps, and log in with
 * a key.
 */
#include "tests/fwupdate/support/flash_support.h"

#include <algorithm>
#include <cstdio>

#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"

namespace flashtest {

namespace {

constexpr char kHost[] = "reader.test";
constexpr int kTcpPort = 10001;
constexpr int kSerialPort = 3;
constexpr std::uint32_t kRebootMs = 3000;

}  // namespace

// The item owns a copy of the image, with dataSize set to its length; the returned reference
// points into the unique_ptr held by items.
NLDM_FwUpdItem& RecordingHost::AddItem(int code, const Bytes& image, const std::string& version) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = static_cast<std::uint32_t>(code);
    item->data = image;
    item->dataSize = static_cast<std::uint32_t>(image.size());
    item->firmwareVersion = version;
    return *items.emplace(code, std::move(item))->second;
}

// The newline is added to the caller's string in place, and only in console mode; in silent mode
// the text is left as it was.
void RecordingHost::NotifyText(std::string& text, bool newline) {
    if (!console) return;
    if (newline) text += "\n";
    shown += text;
}

// Busy ticks are recorded only in console mode, but onBusy runs in every mode.
void RecordingHost::NotifyBusy(std::string& text) {
    if (console) shown += text;
    if (onBusy) onBusy();
}

namespace {

// Notes in the host's list when it closes.
class RecordedWindow : public nlos::InfoWindow {
public:
    RecordedWindow(std::vector<std::string>& windows, std::string caption)
        : windows_(windows), caption_(std::move(caption)) {}
    // The close is recorded at destruction, so windows shows how long a procedure kept the window.
    ~RecordedWindow() override { windows_.push_back("closed " + caption_); }

private:
    std::vector<std::string>& windows_;
    std::string caption_;
};

}  // namespace

std::unique_ptr<nlos::InfoWindow> RecordingHost::ShowInfo(std::string_view caption, std::string_view text) {
    windows.push_back("open " + std::string(caption) + "|" + std::string(text));
    return std::make_unique<RecordedWindow>(windows, std::string(caption));
}

void RecordingHost::NotifyProgress() {
    // The notice is recorded before onProgress runs, so a test hook that changes the reader sees
    // the entry already logged.
    events.push_back("progress " + std::to_string(packageNumber) + "/" + std::to_string(packageCount));
    if (onProgress) onProgress(packageNumber);
}

void RecordingHost::NotifyRangeText(std::string& text, bool newline) {
    // The package count is captured when the range text arrives, then the text goes through the
    // normal console path.
    events.push_back("range " + std::to_string(packageCount));
    NotifyText(text, newline);
}

nlos::BoxAnswer ScriptedDialogs::MessageBox(std::string_view text, std::string_view caption, nlos::BoxButtons buttons,
                                            nlos::BoxIcon icon) {
    icons.push_back(icon);
    // logLength lets a test tell which log lines came before the box.
    shown.push_back({"box " + std::string(caption) + ": " + std::string(text), log_.size()});
    // onBox runs for every box, Ok boxes included, before any answer is taken.
    if (onBox) onBox(std::string(text));
    if (buttons == nlos::BoxButtons::Ok) return nlos::BoxAnswer::Ok;
    // An empty queue answers No, and no answer is consumed for Ok boxes.
    if (answers.empty()) return nlos::BoxAnswer::No;
    const nlos::BoxAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::unique_ptr<nlos::InfoWindow> ScriptedDialogs::ShowInfo(std::string_view caption, std::string_view text) {
    // The procedures show their windows through the host (RecordingHost::
    // windows); one shown here is recorded all the same.
    shown.push_back({"window " + std::string(caption) + ": " + std::string(text), log_.size()});
    return std::make_unique<nlos::InfoWindow>();
}

std::vector<std::string> ScriptedDialogs::Boxes() const {
    std::vector<std::string> boxes;
    for (const Shown& s : shown) {
        // rfind with position 0 is a prefix test, so window records are skipped.
        if (s.what.rfind("box ", 0) == 0) boxes.push_back(s.what);
    }
    return boxes;
}

void RecordingHost::WriteLog(std::string& text, bool newline) {
    // Once cancel is set, nothing is appended and the caller's text is not given its newline.
    if (cancel) return;
    // The log ends lines with "\r\n", while shown text gets "\n".
    if (newline) text += "\r\n";
    log += text;
}

const char* PortName(Port port) {
    switch (port) {
    case Port::Serial: return "Serial";
    case Port::Tcp: return "Tcp";
    case Port::Usb: return "Usb";
    }
    // Returned only for a value outside the enum.
    return "";
}

FlashBench::FlashBench(nlsim::ReaderConfig config, Port port) : port_(port) {
    // A reboot time the test chose stays.
    if (config.rebootMs == nlsim::ReaderConfig{}.rebootMs) config.rebootMs = kRebootMs;
    sim_ = std::make_unique<nlsim::SimReader>(config);
    NLDM_ARLReaderModule& reader = host_.reader;
    int result = -1;
    switch (port) {
    case Port::Serial:
        attachment_ = nlsim::AttachSerial(*sim_, kSerialPort);
        result = reader.ConnectCOMM(kSerialPort);
        break;
    case Port::Tcp:
        attachment_ = nlsim::AttachTcp(*sim_, kHost, kTcpPort);
        result = reader.ConnectTCP(kHost, kTcpPort);
        break;
    case Port::Usb:
        attachment_ = nlsim::AttachUsb(*sim_);
        result = reader.ConnectUSB(config.deviceId);
        break;
    }
    // EXPECT, not ASSERT, because a constructor cannot return early; the failure is reported and
    // construction goes on.
    EXPECT_TRUE(attachment_);
    EXPECT_EQ(result, 0);
    reader.SetBusAddress(config.busAddress);
    host_.tcpAddress = kHost;
    host_.tcpPort = kTcpPort;
    host_.serialPort = kSerialPort;
    // With a key the reader needs a login first; LogIn reads the information afterwards.
    if (!config.key) ReadInfo();
}

void FlashBench::ReadInfo() {
    const NLDM_ReaderInfoRecord* record = host_.reader.ReadReaderInfo(NLDM_FRAME_STANDARD);
    EXPECT_NE(record, nullptr);
    if (record != nullptr) host_.info = *record;
    // Clearing here hides the information read from later trace queries.
    sim_->GetTrace().Clear();
}

// The body runs before the members are destroyed, so the reader disconnects while the attachment
// and simulator still exist.
FlashBench::~FlashBench() { host_.reader.DisConnect(); }

std::vector<std::string> FlashBench::FlashFrames() {
    std::vector<std::string> frames;
    for (const auto& entry : Trace()) {
        if (entry.command != 0x0F) continue;
        // The last two bytes are dropped, which assumes every flash request has at least two.
        Bytes request(entry.request.begin(), entry.request.end() - 2);  // without the checksum
        frames.push_back(Hex(request));
    }
    return frames;
}

std::vector<nlsim::TraceEntry> FlashBench::FlashEntries(int sub) {
    std::vector<nlsim::TraceEntry> entries;
    for (const auto& entry : Trace()) {
        if (entry.command == 0x0F && entry.sub == sub) entries.push_back(entry);
    }
    return entries;
}

std::vector<int> FlashBench::Commands() {
    std::vector<int> commands;
    for (const auto& entry : Trace()) commands.push_back(entry.command);
    return commands;
}

int FlashBench::PortTimeout() {
    int value = -1;
    // Stays -1 if the parameter is not written.
    host_.reader.GetPortPara("Timeout", &value);
    return value;
}

std::string FlashBench::ReaderPara(const char* name) {
    // Starts empty, so a call that writes nothing yields "".
    char text[1024] = "";
    nldm::HostProtocol().NLARL_GetReaderPara(host_.reader.GetReaderHnd(), name, text);
    return text;
}

Bytes Pattern(std::size_t n, std::uint8_t seed) {
    Bytes bytes(n);
    std::uint32_t x = seed;
    for (auto& b : bytes) {
        // A linear congruential step, taking bits 16 to 23 of the state; the same seed always
        // gives the same bytes.
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

void LogIn(FlashBench& bench, const Bytes& key, int keyType) {
    auto& host = bench.Host();
    host.keyGiven = true;
    host.keyType = keyType;
    host.key = Hex(key);
    // Hex separates bytes with spaces, which are removed here: {0xAB, 0x01} becomes "AB01".
    host.key.erase(std::remove(host.key.begin(), host.key.end(), ' '), host.key.end());
    NLDM_ARLReader& reader = host.reader;
    reader.SetData(NLDM_FIELD_AUTH_BYTE0, static_cast<unsigned char>(0));
    reader.SetData(NLDM_FIELD_AUTH_KEY_TYPE, static_cast<unsigned char>(keyType));
    reader.SetData(NLDM_FIELD_AUTH_KEY_LENGTH, static_cast<unsigned char>(key.size()));
    reader.SetData(NLDM_FIELD_AUTH_KEY, host.key);
    // On failure the ASSERT leaves LogIn before the information is read again.
    ASSERT_EQ(reader.SendProtocol(NLDM_CMD_READER_AUTHENT), 0);
    bench.ReadInfo();
}

std::string Hex(const Bytes& bytes) {
    std::string text;
    char hex[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only bytes after the first get a leading space: {0x01, 0xAB} gives "01 AB".
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += hex;
    }
    return text;
}

}  // namespace flashtest

namespace flashtest {

nlsim::FaultRule Rule(const std::string& text) {
    std::string error;
    auto rule = nlsim::ParseFaultRule(text, &error);
    EXPECT_TRUE(rule.has_value()) << text << ": " << error;
    // A failed parse fails the test and returns a default rule.
    return rule.value_or(nlsim::FaultRule{});
}

std::string DumpOfFlashReply(FlashBench& bench, std::size_t n) {
    std::size_t seen = 0;
    for (const auto& entry : bench.Trace()) {
        // The short-circuit bumps seen only for 0x0F frames, so n counts flash frames from 1; n =
        // 0 never matches.
        if (entry.command != 0x0F || ++seen != n) continue;
        std::string dump = " - << ";
        for (std::uint8_t b : entry.reply) {
            char hex[4];
            // Each byte is followed by a space, so the dump ends with one.
            std::snprintf(hex, sizeof hex, "%02X ", b);
            dump += hex;
        }
        return dump;
    }
    // Returned when fewer than n flash frames were received.
    return "(no such frame)";
}

}  // namespace flashtest
