/*
 * Puts a simulated reader behind the real serial, TCP or USB port driver and records what the
 * flash procedures report, so tests can compare logs, console text and frames exactly.
 * RecordingHost keeps console text in shown, log text in log and progress in events, and sends
 * port parameter reads and writes to the driver that matches the port type of the reader's handle.
 * FlashBench builds the simulator, attaches it to the chosen port, opens that port and creates a
 * reader handle. Unless the config carries a key, it then reads the reader info and clears the
 * trace, so a test sees only its own frames. Its destructor disconnects and deletes the reader
 * handle. Pattern, Hex, Rule and DumpOfFlashReply produce repeatable data and readable frames.
 */
#include "tests/fwupdate/flash_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/nlcom.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"
#include "reader/nldm_commands.h"
#include "reader/nldm_host_protocol.h"
#include "reader/nldm_port.h"
#include "reader/nldm_protocol_fields.h"

namespace flashtest {

namespace {

constexpr char kHost[] = "reader.test";
constexpr int kTcpPort = 10001;
constexpr int kSerialPort = 3;
// The constructor writes this into every bench's config, replacing whatever reboot time the caller
// set.
constexpr std::uint32_t kRebootMs = 3000;

using ParaGet = int (*)(int, const char*, char*);
using ParaSet = int (*)(int, const char*, const char*);

// Picks the driver pair by the handle's port type. A handle of no known type yields two null
// pointers, which the GetPortPara and SetPortPara overloads turn into -138.
void ParaFunctions(int portHandle, ParaGet* get, ParaSet* set) {
    switch (NLDM_PortTypeOfHandle(portHandle)) {
    case NLDM_PORT_SERIAL:
        *get = &NLCOM_GetPortPara;
        *set = &NLCOM_SetPortPara;
        break;
    case NLDM_PORT_TCP:
        *get = &NLTCP_GetSocketPara;
        *set = &NLTCP_SetSocketPara;
        break;
    case NLDM_PORT_USB:
        *get = &NLUSB_GetDevicePara;
        *set = &NLUSB_SetDevicePara;
        break;
    default:
        *get = nullptr;
        *set = nullptr;
    }
}

}  // namespace

// emplace returns an iterator here, so one code can hold several items, as the bank tests need.
// The returned reference lets a test set bank or subtype fields after adding. dataSize is the
// image size cut to 32 bits.
NLDM_FwUpdItem& RecordingHost::AddItem(int code, const Bytes& image, const std::string& version) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = static_cast<std::uint32_t>(code);
    item->data = image;
    item->dataSize = static_cast<std::uint32_t>(image.size());
    item->firmwareVersion = version;
    return *items.emplace(code, std::move(item))->second;
}

// With the console off the text is dropped. Otherwise the newline is appended to the caller's own
// string before it is stored.
void RecordingHost::NotifyText(std::string& text, bool newline) {
    if (!console) return;
    if (newline) text += "\n";
    shown += text;
}

// Busy text gets no newline. The onBusy hook runs even when the console is off.
void RecordingHost::NotifyBusy(std::string& text) {
    if (console) shown += text;
    if (onBusy) onBusy();
}

// Records the counters as they stand at the call, e.g. "progress 2/3" for the second of three
// packages.
void RecordingHost::NotifyProgress() {
    events.push_back("progress " + std::to_string(packageNumber) + "/" + std::to_string(packageCount));
    if (onProgress) onProgress(packageNumber);
}

// Once cancel is set, nothing more reaches the log. A text that already ends in "\n" and is
// written with newline ends in "\n\r\n", as the expected logs show.
void RecordingHost::WriteLog(std::string& text, bool newline) {
    if (cancel) return;
    if (newline) text += "\r\n";
    log += text;
}

// Parses with atoi, so a non-numeric text gives 0. value is written only when the read succeeds,
// which lets PortTimeout return its -1 on failure.
int RecordingHost::GetPortPara(const char* name, int* value) {
    std::string text;
    const int result = GetPortPara(name, &text);
    if (result == 0) *value = std::atoi(text.c_str());
    return result;
}

// The driver fills a 1024-byte buffer that starts empty. value is assigned only on result 0.
int RecordingHost::GetPortPara(const char* name, std::string* value) {
    ParaGet get;
    ParaSet set;
    ParaFunctions(reader.GetPortHnd(), &get, &set);
    if (get == nullptr) return -138;
    char text[1024] = "";
    const int result = get(reader.GetPortHnd(), name, text);
    if (result == 0) *value = text;
    return result;
}

int RecordingHost::SetPortPara(const char* name, int value) {
    return SetPortPara(name, std::to_string(value).c_str());
}

int RecordingHost::SetPortPara(const char* name, const char* value) {
    ParaGet get;
    ParaSet set;
    ParaFunctions(reader.GetPortHnd(), &get, &set);
    if (set == nullptr) return -138;
    return set(reader.GetPortHnd(), name, value);
}

// A handle of 0 counts as failure and gives -1, and negative handles pass through. Only on success
// is the handle stored in the reader.
int RecordingHost::ConnectTCP(const std::string& address, int port) {
    const int handle = NLTCP_Connect(address.c_str(), port);
    if (handle <= 0) return handle < 0 ? handle : -1;
    reader.SetPortHnd(handle);
    return 0;
}

// Closes through the driver of the handle's type. An unknown type returns 0 without closing
// anything, and the stored handle is left as it is.
int RecordingHost::DisConnect() {
    const int handle = reader.GetPortHnd();
    switch (NLDM_PortTypeOfHandle(handle)) {
    case NLDM_PORT_SERIAL:
        return NLCOM_ClosePort(handle);
    case NLDM_PORT_TCP:
        return NLTCP_DisConnect(handle);
    case NLDM_PORT_USB:
        return NLUSB_CloseDevice(handle);
    default:
        return 0;
    }
}

int RecordingHost::SetPortHnd(int portHandle) { return reader.SetPortHnd(portHandle); }

// These names become the parameter suffixes of the instantiated suites. A value outside the enum
// gets "".
const char* PortName(Port port) {
    switch (port) {
    case Port::Serial:
        return "Serial";
    case Port::Tcp:
        return "Tcp";
    case Port::Usb:
        return "Usb";
    }
    return "";
}

// config is taken by value, so the reboot override never reaches the caller's copy. The port is
// opened only after the simulator is attached to it, and EXPECT rather than ASSERT lets
// construction continue after a failure.
FlashBench::FlashBench(nlsim::ReaderConfig config, Port port) : port_(port) {
    config.rebootMs = kRebootMs;
    sim_ = std::make_unique<nlsim::SimReader>(config);
    int portHandle = 0;
    switch (port) {
    case Port::Serial:
        attachment_ = nlsim::AttachSerial(*sim_, kSerialPort);
        portHandle = NLCOM_OpenPort(std::to_string(kSerialPort).c_str());
        break;
    case Port::Tcp:
        attachment_ = nlsim::AttachTcp(*sim_, kHost, kTcpPort);
        portHandle = NLTCP_Connect(kHost, kTcpPort);
        break;
    case Port::Usb:
        attachment_ = nlsim::AttachUsb(*sim_);
        portHandle = NLUSB_OpenDevice(config.deviceId);
        break;
    }
    EXPECT_TRUE(attachment_);
    EXPECT_GT(portHandle, 0);
    const int handle = nldm::HostProtocol().NLARL_NewReader(0);
    EXPECT_GT(handle, 0);
    host_.reader.UseReaderHandle(handle);
    host_.reader.SetBusAddress(config.busAddress);
    host_.reader.SetPortHnd(portHandle);
    host_.tcpAddress = kHost;
    host_.tcpPort = kTcpPort;
    // With a key configured no reader info is read, so host_.info keeps its default and the trace
    // is not cleared.
    if (!config.key) ReadInfo();
}

// Clearing the trace last means Trace, FlashFrames and Commands later see only frames sent after
// this info request.
void FlashBench::ReadInfo() {
    host_.reader.SetData(NLDM_FIELD_READER_INFO_MODE, static_cast<unsigned char>(NLDM_RDINFO_ALL));
    EXPECT_EQ(host_.reader.SendProtocol(NLDM_CMD_READER_INFO), 0);
    host_.info = host_.reader.GetReaderInfoRecord();
    sim_->GetTrace().Clear();
}

FlashBench::~FlashBench() {
    host_.DisConnect();
    nldm::HostProtocol().NLARL_DeleteReader(host_.reader.GetReaderHnd());
}

// Keeps only command 0x0F entries and drops each request's last two bytes. Every request must
// therefore be at least two bytes long.
std::vector<std::string> FlashBench::FlashFrames() {
    std::vector<std::string> frames;
    for (const auto& entry : Trace()) {
        if (entry.command != 0x0F) continue;
        Bytes request(entry.request.begin(), entry.request.end() - 2);  // without the checksum
        frames.push_back(Hex(request));
    }
    return frames;
}

// Lists the command of every traced frame in order, including frames other than 0x0F.
std::vector<int> FlashBench::Commands() {
    std::vector<int> commands;
    for (const auto& entry : Trace()) commands.push_back(entry.command);
    return commands;
}

// Stays -1 when the Timeout read fails.
int FlashBench::PortTimeout() {
    int value = -1;
    host_.GetPortPara("Timeout", &value);
    return value;
}

std::string FlashBench::ReaderPara(const char* name) {
    char text[1024] = "";
    nldm::HostProtocol().NLARL_GetReaderPara(host_.reader.GetReaderHnd(), name, text);
    return text;
}

// A linear congruential sequence, wrapping modulo 2^32, so the same n and seed always give the
// same bytes. Each byte is bits 16 to 23 of the state. With seed 0 the first state is 12345, which
// is below 65536, so the first byte is 0.
Bytes Pattern(std::size_t n, std::uint8_t seed) {
    Bytes bytes(n);
    std::uint32_t x = seed;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

// Gives uppercase pairs separated by single spaces with no trailing space, e.g. {0x02, 0x0F}
// becomes "02 0F". The 4-byte buffer fits " XX" and its terminator.
std::string Hex(const Bytes& bytes) {
    std::string text;
    char hex[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += hex;
    }
    return text;
}

}  // namespace flashtest

namespace flashtest {

// A parse failure records a non-fatal failure naming the text and the parser's error, and returns
// a default rule, so the test goes on.
nlsim::FaultRule Rule(const std::string& text) {
    std::string error;
    auto rule = nlsim::ParseFaultRule(text, &error);
    EXPECT_TRUE(rule.has_value()) << text << ": " << error;
    return rule.value_or(nlsim::FaultRule{});
}

std::string DumpOfFlashReply(FlashBench& bench, std::size_t n) {
    std::size_t seen = 0;
    for (const auto& entry : bench.Trace()) {
        // n counts 0x0F entries from 1, so n = 0 never matches. Every byte is followed by a space,
        // after the " - << " prefix.
        if (entry.command != 0x0F || ++seen != n) continue;
        std::string dump = " - << ";
        for (std::uint8_t b : entry.reply) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", b);
            dump += hex;
        }
        return dump;
    }
    return "(no such frame)";
}

}  // namespace flashtest
