// One open TCP/IP connection: a socket or an in-process peer.
#pragma once

#include <memory>
#include <string>

#include "platform/nlport/endpoint.h"
#include "platform/nlport/fd_stream.h"
#include "platform/nlport/port.h"

namespace nltcp {

constexpr char kVersion[] = "03.01.00";

constexpr int kLastPortNumber = 65535;
// A connect that is neither accepted nor refused gives up after this long;
// the reconnect loops of the update run try once a second.
constexpr std::uint64_t kConnectTimeoutMs = 3000;
constexpr std::uint64_t kDefaultTimeoutMs = 3000;
constexpr std::uint64_t kMaxTimeoutMs = 600000;

nlport::ErrorSpace& Errors();

// Connects a socket to host:port within kConnectTimeoutMs: the fd
// (non-blocking, TCP_NODELAY), or -1 with the fault.
int ConnectSocket(const std::string& host, int port, nlport::Fault& fault);

class TcpSocket final : public nlport::Port {
public:
    // A socket (fd >= 0, owned) or an in-process channel.
    TcpSocket(std::string host, int port, int fd, std::shared_ptr<nlport::Channel> channel);

    const std::string& Host() const { return host_; }
    int PortNumber() const { return port_; }
    bool Connected() { return stream_ && !stream_->PeerClosed(); }

    int SetPara(const char* name, const char* value);
    int GetPara(const char* name, char* value) const;

    std::uint64_t TimeoutMs() const override { return timeoutMs_; }
    nlport::IoResult Send(const std::uint8_t* data, std::size_t length) override;
    nlport::IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) override;
    void DiscardInput() override;
    void Close() override;

private:
    const std::string host_;
    const int port_;
    std::unique_ptr<nlport::FdStream> socket_;
    std::shared_ptr<nlport::Channel> channel_;
    nlport::Stream* stream_;
    std::uint64_t timeoutMs_ = kDefaultTimeoutMs;
};

}  // namespace nltcp
