// Fixtures of the host-protocol library tests: a scripted reader behind an
// in-process port, a reader handle on it, and a temporary folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nlport/port_seam.h"
#include "platform/os/clock.h"
#include "platform/proto/frame.h"
#include "platform/proto/frame_receiver.h"

namespace nlarl_test {

using Bytes = std::vector<std::uint8_t>;

// A request frame as the reader got it.
struct Request {
    Bytes raw;
    nlproto::FrameKind kind = nlproto::FrameKind::kStandard;
    std::uint8_t busAddress = 0;
    std::uint8_t command = 0;
    Bytes data;
};

// Bytes the reader sends back, delayMs after the request.
struct Answer {
    Bytes bytes;
    std::uint64_t delayMs = 0;
};

// The reply frame to a request in its own frame kind, from the request's
// address unless another is given.
Bytes ReplyTo(const Request& request, std::uint8_t status, const Bytes& data = {},
              std::optional<std::uint8_t> address = std::nullopt);

// A reader that answers every request frame by a script; by default with
// status 0 and no data.
class ScriptedReader : public nlport::Peer {
public:
    using Script = std::function<std::vector<Answer>(const Request&)>;

    ScriptedReader();
    void SetScript(Script script);
    // Answers every request with status and data.
    void AnswerAll(std::uint8_t status, const Bytes& data = {});

    std::vector<Request> Requests();
    // Sends bytes unasked now (stale input for the host).
    void Say(const Bytes& bytes);

    void OnOpen(nlport::PeerLink& link) override;
    void OnClose(nlport::PeerLink& link) override;
    void OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) override;

private:
    std::mutex mutex_;
    Script script_;
    nlproto::FrameReceiver receiver_{nlproto::Direction::kRequest};
    std::vector<Request> requests_;
    nlport::PeerLink* link_ = nullptr;
};

// A reader handle on an opened in-process serial port (or a TCP/IP
// connection) with a scripted reader behind it.
class Connection {
public:
    enum class Port { kSerial, kTcp };
    explicit Connection(Port port = Port::kSerial);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ScriptedReader& reader() { return *reader_; }
    int handle() const { return handle_; }
    int portHandle() const { return portHandle_; }
    // Sets a port parameter ("Timeout", ...).
    void SetPortPara(const char* name, const char* value);
    std::string Para(const char* name) const;
    void SetPara(const char* name, const char* value);

private:
    Port kind_;
    std::shared_ptr<ScriptedReader> reader_;
    std::unique_ptr<nlport::Attachment> attachment_;
    int portHandle_ = 0;
    int handle_ = 0;
};

// A test with a connection on the virtual clock.
class ConnectedTest : public ::testing::Test {
protected:
    nlos::ScopedVirtualClock clock;
    Connection connection;
    int h = connection.handle();
    ScriptedReader& reader = connection.reader();
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// "0A 1B ..." of bytes.
std::string Hex(const Bytes& bytes);

}  // namespace nlarl_test
