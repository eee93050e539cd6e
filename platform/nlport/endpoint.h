// The port libraries' side of the in-process seam (port_seam.h): attached
// peers by address, and the channel of one host connection to a peer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/nlport/port_seam.h"
#include "platform/nlport/stream.h"

namespace nlport {

// One host connection to an in-process peer: the host's stream and the
// peer's link.
class Channel final : public Stream, public PeerLink {
public:
    explicit Channel(std::shared_ptr<Peer> peer) : peer_(std::move(peer)) {}

    // Stream (the host's side)
    IoResult Write(const std::uint8_t* data, std::size_t length) override;
    IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) override;
    void DiscardInput() override;
    bool PeerClosed() override;

    // PeerLink (the peer's side)
    void Send(const std::uint8_t* data, std::size_t length, std::uint64_t delayMs) override;
    void Hangup() override;
    bool Ended() const override;

    // The host closes its port: the peer hears OnClose once.
    void CloseByHost();
    void NotifyLineSettings(const LineSettings& settings);
    void NotifyOpen() { peer_->OnOpen(*this); }

private:
    struct Chunk {
        std::uint64_t readyAtMs;
        std::vector<std::uint8_t> bytes;
        std::size_t offset = 0;
    };
    // Waits until atMs (virtual clock: moves at once; real clock: wakes
    // early when bytes come or the link ends). Lock held.
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::uint64_t atMs);
    std::size_t TakeReady(std::uint8_t* buffer, std::size_t size, std::uint64_t nowMs);

    std::shared_ptr<Peer> peer_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Chunk> toHost_;  // ordered by readyAtMs
    bool ended_ = false;
    bool closedByHost_ = false;
};

// A peer attached at one address.
class Endpoint {
public:
    Endpoint(std::shared_ptr<Peer> peer, std::string deviceName, std::string pcscName)
        : peer_(std::move(peer)), deviceName_(std::move(deviceName)), pcscName_(std::move(pcscName)) {}

    // Present (not unplugged) and the peer says it can be reached.
    bool Available();
    // A new host connection; null when requireAvailable and not Available().
    std::shared_ptr<Channel> Connect(bool requireAvailable);
    void SetPresent(bool present);
    void HangupAll();

    const std::string& DeviceName() const { return deviceName_; }
    const std::string& PcscName() const { return pcscName_; }

private:
    std::shared_ptr<Peer> peer_;
    std::string deviceName_;
    std::string pcscName_;
    std::mutex mutex_;
    bool present_ = true;
    std::vector<std::weak_ptr<Channel>> channels_;
};

std::shared_ptr<Endpoint> FindSerialEndpoint(int portNumber);
std::shared_ptr<Endpoint> FindTcpEndpoint(const std::string& host, int port);
std::shared_ptr<Endpoint> FindUsbEndpoint(std::uint32_t deviceId);
// The attached USB device ids, ascending.
std::vector<std::uint32_t> UsbEndpointIds();

}  // namespace nlport
