/*
 * Opens outgoing TCP connections and implements the port for one open connection. ConnectSocket
 * accepts only a numeric host and port. It tries each resolved address in turn within one shared
 * kConnectTimeoutMs budget, using ConnectAddress, and turns the errno of the last failure into a
 * Fault. TcpSocket wraps either the connected fd in an owned FdStream or an in-process channel,
 * and points stream_ at whichever it has. Send, ReadSome and DiscardInput all go through stream_,
 * and Close clears it, so later transfers get Io::kClosed. Timeout, HostAdr and PortNr can be read
 * by name, but only Timeout can be set.
 */
#include "platform/nltcp/tcp_socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/nlport/params.h"
#include "platform/os/clock.h"

namespace nltcp {

using nlport::Fault;

nlport::ErrorSpace& Errors() {
    // One error space for the whole library, built on first use; TcpSocket hands it to its Port
    // base, so every socket reports into the same space.
    static nlport::ErrorSpace errors("NLTCP", -1200);
    return errors;
}

namespace {

// Connects one address within timeoutMs: the fd, or -1 with errno set.
int ConnectAddress(const addrinfo& address, std::uint64_t timeoutMs) {
    // Non-blocking, so connect returns at once with EINPROGRESS and the wait below can be bounded
    // by timeoutMs; close-on-exec keeps the fd out of child processes.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return -1;
    int err = 0;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
        err = errno;
        if (err == EINPROGRESS) {
            // Once the fd is writable, the connect's real outcome is in SO_ERROR; a result of 0
            // from the wait means the time ran out, and a negative result leaves its error in
            // errno.
            const int ready = nlport::WaitWritable(fd, timeoutMs);
            socklen_t len = sizeof err;
            if (ready <= 0) {
                err = ready == 0 ? ETIMEDOUT : errno;
            } else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) {
                err = errno;
            }
        }
    }
    // err is put back into errno after close, because close may change errno and the caller must
    // see the connect's own error.
    if (err != 0) {
        ::close(fd);
        errno = err;
        return -1;
    }
    // The result of setsockopt is not checked, so a failure here still returns a connected fd.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

}  // namespace

int ConnectSocket(const std::string& host, int port, Fault& fault) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Addresses only: a name lookup is a wait that no timeout here bounds.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // A lookup failure or an empty result counts as host-not-found; because of AI_NUMERICHOST, a
    // host name instead of an address also ends here.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        fault = Fault::kHostNotFound;
        return -1;
    }
    const std::uint64_t start = nlos::MonotonicMs();
    // Stays the fault when the loop never gets to try a connect.
    fault = Fault::kConnectTimeout;
    int fd = -1;
    // Each attempt gets only what is left of one shared budget. For example, if the first address
    // is refused after 10 ms, the second gets 2990 ms. The loop stops at the first fd it gets.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        const std::uint64_t spent = nlos::MonotonicMs() - start;
        if (spent >= kConnectTimeoutMs) break;
        fd = ConnectAddress(*a, kConnectTimeoutMs - spent);
        // Only the errno of the last failed attempt decides the fault that is reported.
        if (fd < 0)
            fault = errno == ECONNREFUSED ? Fault::kConnectRefused
                    : errno == ETIMEDOUT  ? Fault::kConnectTimeout
                                          : Fault::kOpenFailed;
    }
    ::freeaddrinfo(found);
    return fd;
}

TcpSocket::TcpSocket(std::string host, int port, int fd, std::shared_ptr<nlport::Channel> channel)
    : nlport::Port(nlport::Kind::kTcp, nltcp::Errors()),
      host_(std::move(host)),
      port_(port),
      socket_(fd >= 0 ? std::make_unique<nlport::FdStream>(fd, nlport::FdKind::kSocket) : nullptr),
      channel_(std::move(channel)),
      stream_(socket_ ? static_cast<nlport::Stream*>(socket_.get()) : channel_.get()) {}

int TcpSocket::SetPara(const char* name, const char* value) {
    if (!name || !value) return Errors().Fail(Fault::kNullArgument);
    if (nlport::SameName(name, "Timeout")) {
        std::uint64_t number = 0;
        // The upper bound is kMaxTimeoutMs (600000). A value such as 700000, or any text
        // ParseDecimal rejects, gives kBadValue and leaves timeoutMs_ as it was.
        if (!nlport::ParseDecimal(value, kMaxTimeoutMs, number)) return Errors().Fail(Fault::kBadValue);
        timeoutMs_ = number;
        return 0;
    }
    // These names exist but are fixed when the connection is made.
    if (nlport::SameName(name, "HostAdr") || nlport::SameName(name, "PortNr")) {
        return Errors().Fail(Fault::kReadOnlyParameter);
    }
    return Errors().Fail(Fault::kUnknownParameter);
}

int TcpSocket::GetPara(const char* name, char* value) const {
    if (!name || !value) return Errors().Fail(Fault::kNullArgument);
    std::string text;
    if (nlport::SameName(name, "Timeout")) {
        text = std::to_string(timeoutMs_);
    } else if (nlport::SameName(name, "HostAdr")) {
        text = host_;
    } else if (nlport::SameName(name, "PortNr")) {
        text = std::to_string(port_);
    } else {
        return Errors().Fail(Fault::kUnknownParameter);
    }
    // value is written only for a known name; on every failure it is left untouched.
    nlport::CopyParamText(text, value);
    return 0;
}

nlport::IoResult TcpSocket::Send(const std::uint8_t* data, std::size_t length) {
    // stream_ is null once Close has run.
    if (!stream_) return nlport::IoResult{nlport::Io::kClosed, 0, 0};
    return stream_->Write(data, length);
}

nlport::IoResult TcpSocket::ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) {
    if (!stream_) return nlport::IoResult{nlport::Io::kClosed, 0, 0};
    return stream_->ReadSome(buffer, size, timeoutMs);
}

void TcpSocket::DiscardInput() {
    if (stream_) stream_->DiscardInput();
}

void TcpSocket::Close() {
    // The in-process peer is told that the host side closed before the channel is dropped. stream_
    // is cleared before the objects it may point at are released.
    if (channel_) channel_->CloseByHost();
    stream_ = nullptr;
    socket_.reset();
    channel_.reset();
}

}  // namespace nltcp
