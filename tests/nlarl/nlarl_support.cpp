/*
 * Implements the fixtures the tests share. ScriptedReader is the peer behind an in-process serial
 * or TCP port: it gathers the host's bytes into request frames, records each one and sends back
 * the answers its script returns. Connection attaches such a reader, opens the port through the
 * port library, creates a reader handle and binds it to the port through "PortHnd". Its destructor
 * releases the handle and then the port. Setup failures throw std::runtime_error through Require,
 * so a fixture that cannot be built stops the test. TempDir, the file helpers and Hex support the
 * log checks.
 */
#include "tests/nlarl/nlarl_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/nlarl.h"
#include "platform/nlcom.h"
#include "platform/nltcp.h"
#include "platform/proto/protocol_log.h"

namespace nlarl_test {

namespace {

constexpr int kSerialPortNumber = 200;
constexpr char kTcpHost[] = "nlarl-test-reader";
constexpr int kTcpPort = 10001;

// The "test fixture: " prefix sets setup failures apart from a test's own checks.
void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("test fixture: " + what);
}

}  // namespace

Bytes ReplyTo(const Request& request, std::uint8_t status, const Bytes& data, std::optional<std::uint8_t> address) {
    // The reply uses the request's frame kind and command. The address is the request's bus
    // address unless one is given.
    return nlproto::BuildReply(request.kind, address.value_or(request.busAddress), request.command, status, data);
}

// Until a script is set, every request gets status 0 and no data.
ScriptedReader::ScriptedReader() { AnswerAll(0x00); }

void ScriptedReader::SetScript(Script script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(script);
}

void ScriptedReader::AnswerAll(std::uint8_t status, const Bytes& data) {
    // status and data are copied into the lambda, so the caller's data need not outlive the call.
    SetScript([status, data](const Request& request) { return std::vector<Answer>{{ReplyTo(request, status, data)}}; });
}

std::vector<Request> ScriptedReader::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy under the lock, so the caller can read it while further requests are being
    // recorded.
    return requests_;
}

void ScriptedReader::Say(const Bytes& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Throws when no link is open, before OnOpen or after OnClose.
    Require(link_ != nullptr, "no host connection to talk to");
    link_->Send(bytes.data(), bytes.size());
}

void ScriptedReader::OnOpen(nlport::PeerLink& link) {
    std::lock_guard<std::mutex> lock(mutex_);
    link_ = &link;
}

void ScriptedReader::OnClose(nlport::PeerLink& link) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clears only the link it holds, so the close of an older link does not drop a newer one.
    if (link_ == &link) link_ = nullptr;
}

void ScriptedReader::OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) {
    // Answers are gathered under the lock and sent after it is released, so no send happens while
    // mutex_ is held.
    std::vector<Answer> answers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        receiver_.Append({data, length});
        // Take is called until it yields an empty buffer, so every frame complete in the bytes
        // received so far is handled in this call.
        for (Bytes raw = receiver_.Take(); !raw.empty(); raw = receiver_.Take()) {
            nlproto::FrameView view;
            nlproto::ParseFrame(raw, nlproto::Direction::kRequest, view);
            Request request{raw, view.kind, view.busAddress, view.command, Bytes(view.data.begin(), view.data.end())};
            requests_.push_back(request);
            for (Answer& answer : script_(request)) answers.push_back(std::move(answer));
        }
    }
    for (const Answer& answer : answers) link.Send(answer.bytes.data(), answer.bytes.size(), answer.delayMs);
}

Connection::Connection(Port port) : kind_(port), reader_(std::make_shared<ScriptedReader>()) {
    if (port == Port::kSerial) {
        // The attachment is made before the port is opened. Only after the port handle is positive
        // is the reader handle created and bound to it through "PortHnd".
        attachment_ = nlport::AttachSerial(kSerialPortNumber, reader_);
        Require(attachment_ != nullptr, "serial attachment");
        portHandle_ = NLCOM_OpenPort(std::to_string(kSerialPortNumber).c_str());
    } else {
        attachment_ = nlport::AttachTcp(kTcpHost, kTcpPort, reader_);
        Require(attachment_ != nullptr, "TCP attachment");
        portHandle_ = NLTCP_Connect(kTcpHost, kTcpPort);
    }
    Require(portHandle_ > 0, "opening the port");
    handle_ = NLARL_NewReader(0);
    Require(handle_ > 0, "reader handle");
    SetPara("PortHnd", std::to_string(portHandle_).c_str());
}

Connection::~Connection() {
    // The reader handle is released first, then the port it refers to.
    NLARL_DeleteReader(handle_);
    if (kind_ == Port::kSerial) NLCOM_ClosePort(portHandle_);
    else NLTCP_DisConnect(portHandle_);
}

void Connection::SetPortPara(const char* name, const char* value) {
    // Serial and TCP ports take their parameters through their own libraries.
    const int result = kind_ == Port::kSerial ? NLCOM_SetPortPara(portHandle_, name, value)
                                              : NLTCP_SetSocketPara(portHandle_, name, value);
    Require(result == 0, std::string("port parameter ") + name);
}

std::string Connection::Para(const char* name) const {
    char value[1024] = "";
    // A non-zero result throws, so Para never returns text from a failed read.
    Require(NLARL_GetReaderPara(handle_, name, value) == 0, std::string("reading ") + name);
    return value;
}

void Connection::SetPara(const char* name, const char* value) {
    Require(NLARL_SetReaderPara(handle_, name, value) == 0, std::string("setting ") + name);
}

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/nlarl-XXXXXX";
    // mkdtemp fills the XXXXXX in place, so pattern holds the created folder's name afterwards.
    Require(::mkdtemp(pattern.data()) != nullptr, "temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code form of remove_all does not throw, and a throw from a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends unchanged. A missing file yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// SIZE_MAX as the limit renders the whole byte run, for comparison with the library's own frame
// texts.
std::string Hex(const Bytes& bytes) { return nlproto::HexText(bytes, SIZE_MAX); }

}  // namespace nlarl_test
