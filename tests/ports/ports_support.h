// Fixtures of the port-library tests: temporary folders, environment and
// working-directory changes that are undone, a scripted in-process peer, a
// pty pair, and an echo server for loopback TCP and the virtual USB bus.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/nlport/port_seam.h"
#include "tests/support/temp_env.h"

namespace ports_test {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text);

using TempDir = testsupport::TempDir;
using ScopedEnv = testsupport::ScopedEnv;

class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir);
    ~ScopedCwd();

private:
    std::string old_;
};

// Records what the host sends; answers each send with reply (after
// replyDelayMs) or echoes it; says `spontaneous` once when the host waits.
class ScriptedPeer : public nlport::Peer {
public:
    void OnOpen(nlport::PeerLink&) override { ++opens; }
    void OnClose(nlport::PeerLink&) override { ++closes; }
    void OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) override;
    void OnHostWaits(nlport::PeerLink& link, std::uint64_t untilMs) override;
    void OnLineSettings(nlport::PeerLink&, const nlport::LineSettings& settings) override;
    bool Available() override { return available.load(); }

    Bytes Received();
    nlport::LineSettings Settings();

    Bytes reply;
    bool echo = false;
    std::uint64_t replyDelayMs = 0;
    Bytes spontaneous;
    std::atomic<bool> available{true};
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    std::atomic<int> settingsCalls{0};

private:
    std::mutex mutex_;
    Bytes received_;
    nlport::LineSettings settings_;
};

// A pty pair: the library opens the slave by name, the test plays the
// device on the master.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    const std::string& slaveName() const { return slaveName_; }
    int slaveFd() const { return slave_; }
    void Write(const Bytes& bytes);
    // Reads until n bytes came or timeoutMs of real time passed.
    Bytes Read(std::size_t n, int timeoutMs);
    void CloseMaster();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slaveName_;
};

// Serves a listening socket: accepts connections and, while echo is on,
// sends every byte back.
class EchoServer {
public:
    // Loopback TCP on an ephemeral port.
    EchoServer();
    // A device socket of the virtual USB bus in folder dir.
    EchoServer(const std::string& dir, std::uint32_t id);
    ~EchoServer();
    EchoServer(const EchoServer&) = delete;
    EchoServer& operator=(const EchoServer&) = delete;

    int port() const { return port_; }
    void SetEcho(bool on) { echo_ = on; }
    // Ends every accepted connection (the listener stays).
    void DropConnections();
    // Device sockets: the device leaves the bus (connections end, the
    // socket is removed) and comes back.
    void Remove();
    void Restore();

private:
    void Listen();
    void Start();
    void Stop();
    void Run();

    std::string socketPath_;  // empty for TCP
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> echo_{true};
    std::atomic<bool> stop_{false};
    std::atomic<bool> drop_{false};
    std::thread thread_;
};

}  // namespace ports_test
