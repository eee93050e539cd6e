/*
 * Implements the port-test fixtures. The port libraries call ScriptedPeer from their simulated
 * link; it records host bytes under a mutex, answers with an echo or a scripted reply, and keeps
 * the latest line settings for the test to read. PtyPair opens a pseudo-terminal whose master end
 * the test plays. EchoServer owns a listening socket, either loopback TCP or a Unix socket named
 * after a virtual USB device id, and a thread that polls it. Listen must come before Start, and
 * Remove stops the thread before closing the listener.
 */
#include "tests/ports/ports_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace ports_test {

namespace {

// This poll timeout bounds how long the server thread takes to notice stop_ or drop_.
constexpr int kServerPollMs = 5;

// Throws with errno's text appended, so a failed set-up ends the test with the failing call named.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The old directory is saved before the change so the destructor can return to it.
ScopedCwd::ScopedCwd(const std::string& dir) : old_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir);
}

ScopedCwd::~ScopedCwd() { std::filesystem::current_path(old_); }

// Bytes are copied under the lock, but the reply is sent outside it. Echo wins over reply, and
// with neither set the peer stays silent.
void ScriptedPeer::OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.insert(received_.end(), data, data + length);
    }
    if (echo) link.Send(data, length, replyDelayMs);
    else if (!reply.empty()) link.Send(reply.data(), reply.size(), replyDelayMs);
}

// spontaneous is sent the first time the host waits and then cleared; untilMs is not used.
void ScriptedPeer::OnHostWaits(nlport::PeerLink& link, std::uint64_t) {
    if (spontaneous.empty()) return;
    link.Send(spontaneous.data(), spontaneous.size());
    spontaneous.clear();
}

void ScriptedPeer::OnLineSettings(nlport::PeerLink&, const nlport::LineSettings& settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_ = settings;
    ++settingsCalls;
}

Bytes ScriptedPeer::Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

nlport::LineSettings ScriptedPeer::Settings() {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

// openpty fills name with the slave's path, which the library later opens.
PtyPair::PtyPair() {
    char name[128] = {};
    Check(::openpty(&master_, &slave_, name, nullptr, nullptr) == 0, "openpty");
    slaveName_ = name;
}

// CloseMaster sets master_ to -1, so a master closed earlier is not closed twice.
PtyPair::~PtyPair() {
    CloseMaster();
    if (slave_ >= 0) ::close(slave_);
}

void PtyPair::Write(const Bytes& bytes) {
    Check(::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
}

// The deadline is fixed once and each poll waits only for the time left. The loop stops on
// timeout, a poll error, end of file or a read error, so fewer than n bytes may come back.
Bytes PtyPair::Read(std::size_t n, int timeoutMs) {
    Bytes got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < n) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        std::uint8_t buffer[256];
        // At most the bytes still missing are read, so nothing beyond n is taken from the master.
        const ssize_t r = ::read(master_, buffer, std::min(sizeof buffer, n - got.size()));
        if (r <= 0) break;
        got.insert(got.end(), buffer, buffer + r);
    }
    return got;
}

void PtyPair::CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

EchoServer::EchoServer() {
    Listen();
    Start();
}

// The socket path is dir joined with the name UsbSocketName gives for id.
EchoServer::EchoServer(const std::string& dir, std::uint32_t id) : socketPath_(dir + "/" + nlport::UsbSocketName(id)) {
    Listen();
    Start();
}

// The thread is stopped before the listener is closed and the socket file removed.
EchoServer::~EchoServer() {
    Stop();
    if (listen_ >= 0) ::close(listen_);
    if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
}

void EchoServer::Listen() {
    if (socketPath_.empty()) {
        // The zeroed address leaves port 0, so the kernel picks a free port; getsockname then
        // reads which one.
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        Check(::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
        socklen_t len = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &len);
        port_ = ntohs(address.sin_port);
    } else {
        listen_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // strncpy copies at most size minus 1 bytes, and the zeroed struct supplies the
        // terminator.
        std::strncpy(address.sun_path, socketPath_.c_str(), sizeof address.sun_path - 1);
        Check(::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    }
    Check(::listen(listen_, 8) == 0, "listen");
}

void EchoServer::Start() {
    stop_ = false;
    // stop_ is reset so that Restore after Remove runs the thread again.
    thread_ = std::thread([this] { Run(); });
}

void EchoServer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

// Sets the flag and spins until the server thread has closed every connection and cleared it, so
// all connections are closed on return.
void EchoServer::DropConnections() {
    drop_ = true;
    while (drop_) std::this_thread::yield();
}

// The thread is stopped first so it never polls a closed listener.
void EchoServer::Remove() {
    Stop();
    ::close(listen_);
    listen_ = -1;
    ::unlink(socketPath_.c_str());
}

void EchoServer::Restore() {
    Listen();
    Start();
}

void EchoServer::Run() {
    std::vector<int> connections;
    while (!stop_) {
        // Slot 0 is the listener; the accepted connections follow from slot 1.
        std::vector<pollfd> fds{{listen_, POLLIN, 0}};
        for (int c : connections) fds.push_back({c, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), kServerPollMs) > 0) {
            if (fds[0].revents & POLLIN) {
                const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) connections.push_back(c);
            }
            for (std::size_t i = 1; i < fds.size(); ++i) {
                // Hang-up and error are read too, so a closed peer gives n <= 0 and its descriptor
                // is closed and dropped.
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                std::uint8_t buffer[512];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    ::close(fds[i].fd);
                    std::erase(connections, fds[i].fd);
                } else if (echo_) {
                    ::send(fds[i].fd, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL);
                }
            }
        }
        // Drops are carried out on the server thread, which alone owns connections.
        if (drop_) {
            for (int c : connections) ::close(c);
            connections.clear();
            drop_ = false;
        }
    }
    // Connections still open when the loop ends are closed here.
    for (int c : connections) ::close(c);
}

}  // namespace ports_test
