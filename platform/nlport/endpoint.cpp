// Attached peers by address, and the attachment's life.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/nlport/endpoint.h"

namespace nlport {

namespace {

// Address ranges accepted by AttachSerial and AttachTcp.
constexpr int kFirstSerialPort = 1;
constexpr int kLastSerialPort = 256;
constexpr int kLastTcpPort = 65535;

// All three address maps share one mutex; entries hold shared_ptrs, so an Endpoint returned by
// Find stays alive after its Attachment has erased it.
struct Registry {
    std::mutex mutex;
    std::map<int, std::shared_ptr<Endpoint>> serial;
    std::map<std::pair<std::string, int>, std::shared_ptr<Endpoint>> tcp;
    std::map<std::uint32_t, std::shared_ptr<Endpoint>> usb;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Returns null on a null peer or a taken address, so one address has at most one attached peer;
// the check and the insert share one lock, so two concurrent attaches cannot both win.
template <typename Map, typename Key>
std::unique_ptr<Attachment> Attach(Map& map, const Key& key, std::shared_ptr<Peer> peer, const std::string& deviceName,
                                   const std::string& pcscName) {
    if (!peer) return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (map.count(key) != 0) return nullptr;
    auto endpoint = std::make_shared<Endpoint>(std::move(peer), deviceName, pcscName);
    map.emplace(key, endpoint);
    return std::make_unique<Attachment>(endpoint);
}

template <typename Map, typename Key>
std::shared_ptr<Endpoint> Find(Map& map, const Key& key) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// Removes every key mapped to this endpoint; the caller holds the registry lock.
template <typename Map>
void Erase(Map& map, const std::shared_ptr<Endpoint>& endpoint) {
    for (auto it = map.begin(); it != map.end();) {
        it = it->second == endpoint ? map.erase(it) : std::next(it);
    }
}

}  // namespace

// present_ is read under the lock, but the peer is asked after releasing it, so the peer's
// Available never runs with mutex_ held.
bool Endpoint::Available() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!present_) return false;
    }
    return peer_->Available();
}

// Expired entries are pruned on each connect, so channels_ does not grow with closed connections;
// the peer hears OnOpen after the lock is released.
std::shared_ptr<Channel> Endpoint::Connect(bool requireAvailable) {
    if (requireAvailable && !Available()) return nullptr;
    auto channel = std::make_shared<Channel>(peer_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(channels_, [](const std::weak_ptr<Channel>& c) { return c.expired(); });
        channels_.push_back(channel);
    }
    channel->NotifyOpen();
    return channel;
}

// Marking absent ends every live channel; marking present again revives none of them and only lets
// later Connect calls pass Available.
void Endpoint::SetPresent(bool present) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        present_ = present;
    }
    if (!present) HangupAll();
}

// Live channels are collected under the lock and hung up after it is released, so Channel::Hangup
// never runs with mutex_ held.
void Endpoint::HangupAll() {
    std::vector<std::shared_ptr<Channel>> live;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& weak : channels_) {
            if (auto channel = weak.lock()) live.push_back(std::move(channel));
        }
    }
    for (auto& channel : live) channel->Hangup();
}

Attachment::Attachment(std::shared_ptr<Endpoint> endpoint) : endpoint_(std::move(endpoint)) {}

// Erase compares endpoints, so the entry is found in whichever map holds it; channels held by open
// ports see the link ended after the registry lock is released.
Attachment::~Attachment() {
    Registry& registry = TheRegistry();
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        Erase(registry.serial, endpoint_);
        Erase(registry.tcp, endpoint_);
        Erase(registry.usb, endpoint_);
    }
    endpoint_->HangupAll();
}

void Attachment::SetPresent(bool present) { endpoint_->SetPresent(present); }

void Attachment::HangupAll() { endpoint_->HangupAll(); }

std::unique_ptr<Attachment> AttachSerial(int portNumber, std::shared_ptr<Peer> peer) {
    // E.g. port 0 or 257 gives null without touching the registry.
    if (portNumber < kFirstSerialPort || portNumber > kLastSerialPort) return nullptr;
    return Attach(TheRegistry().serial, portNumber, std::move(peer), "", "");
}

std::unique_ptr<Attachment> AttachTcp(const std::string& host, int port, std::shared_ptr<Peer> peer) {
    // Host and port together form the key, so one port number on two hosts gives two separate
    // endpoints.
    if (host.empty() || port < 1 || port > kLastTcpPort) return nullptr;
    return Attach(TheRegistry().tcp, std::make_pair(host, port), std::move(peer), "", "");
}

std::unique_ptr<Attachment> AttachUsb(std::uint32_t deviceId, std::shared_ptr<Peer> peer, const std::string& deviceName,
                                      const std::string& pcscName) {
    // Id 0 is refused as an address.
    if (deviceId == 0) return nullptr;
    return Attach(TheRegistry().usb, deviceId, std::move(peer), deviceName, pcscName);
}

std::shared_ptr<Endpoint> FindSerialEndpoint(int portNumber) { return Find(TheRegistry().serial, portNumber); }

std::shared_ptr<Endpoint> FindTcpEndpoint(const std::string& host, int port) {
    return Find(TheRegistry().tcp, std::make_pair(host, port));
}

std::shared_ptr<Endpoint> FindUsbEndpoint(std::uint32_t deviceId) { return Find(TheRegistry().usb, deviceId); }

// std::map keeps its keys sorted, so the ids come out ascending.
std::vector<std::uint32_t> UsbEndpointIds() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::vector<std::uint32_t> ids;
    for (const auto& entry : registry.usb) ids.push_back(entry.first);
    return ids;
}

// Takes NLUSB_BUS_DIR, then $XDG_RUNTIME_DIR/nlusb, then $TMPDIR or /tmp with a per-user suffix,
// e.g. uid 1000 without TMPDIR gives /tmp/nlusb-1000; empty variables count as unset.
std::string UsbBusDirectory() {
    if (const char* dir = std::getenv("NLUSB_BUS_DIR"); dir && *dir) return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        return std::string(runtime) + "/nlusb";
    }
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/nlusb-" + std::to_string(::getuid());
}

// Eight upper-case hex digits with leading zeros, e.g. 0x1A2B gives "00001A2B"; 16 bytes hold the
// eight digits and the NUL.
std::string UsbSocketName(std::uint32_t deviceId) {
    char name[16];
    std::snprintf(name, sizeof name, "%08X", static_cast<unsigned>(deviceId));
    return name;
}

}  // namespace nlport
