/*
 * Builds the list of devices on the virtual USB bus and opens a stream to one of them. Devices
 * come from two sources: in-process endpoints of the seam, and Unix-domain sockets in the bus
 * folder whose names are 1 to 8 hexadecimal digits. An endpoint hides a socket with the same id.
 * ListBus merges both sources and sorts them by id, and OnBus checks a single id. ConnectDevice
 * returns either a ChannelStream over an endpoint channel or an FdStream over a connected socket,
 * and fills in the device's description. Socket devices are used only from a folder owned by this
 * user that group and others cannot write, and only when the server runs as the same user.
 */
#include "platform/nlusb/usb_bus.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/nlport/endpoint.h"
#include "platform/nlport/fd_stream.h"
#include "platform/nlport/port_seam.h"

namespace nlusb {

using nlport::Fault;

namespace {

constexpr char kDefaultDeviceName[] = "USB Reader";
constexpr std::size_t kMaxIdDigits = 8;
constexpr std::size_t kMaxInfoLines = 64;

// A channel to an in-process peer that shares the channel's life.
class ChannelStream final : public nlport::Stream {
public:
    explicit ChannelStream(std::shared_ptr<nlport::Channel> channel) : channel_(std::move(channel)) {}
    // Closing on destruction ties the host side of the channel to this stream's life, so dropping
    // the UsbDevice's stream ends the connection.
    ~ChannelStream() override { channel_->CloseByHost(); }
    nlport::IoResult Write(const std::uint8_t* data, std::size_t length) override {
        return channel_->Write(data, length);
    }
    nlport::IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) override {
        return channel_->ReadSome(buffer, size, timeoutMs);
    }
    void DiscardInput() override { channel_->DiscardInput(); }
    bool PeerClosed() override { return channel_->PeerClosed(); }

private:
    std::shared_ptr<nlport::Channel> channel_;
};

// The device id of a socket name of 1 to 8 hexadecimal digits, or 0.
std::uint32_t IdOfName(const char* name) {
    const std::size_t n = std::strlen(name);
    if (n == 0 || n > kMaxIdDigits) return 0;
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = name[i];
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return 0;
        // At most 8 digits of 4 bits each fill 32 bits exactly, so the shift never loses a digit.
        id = (id << 4) | static_cast<std::uint32_t>(digit);
    }
    return id;
}

// The folder exists: it must be the user's and not writable by others.
// A missing folder is fine (no devices).
bool FolderSafe(const std::string& dir, bool& exists) {
    struct stat st {};
    // Any stat failure, not only a missing entry, is taken as a missing folder.
    exists = ::stat(dir.c_str(), &st) == 0;
    if (!exists) return true;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void ReadInfo(const std::string& path, BusDevice& device) {
    std::ifstream in(path);
    std::string line;
    // Reads at most 64 lines and strips a trailing CR so CRLF files work. A missing file leaves
    // the defaults; lines without '=' and unknown keys are skipped.
    for (std::size_t i = 0; i < kMaxInfoLines && std::getline(in, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // The value is everything after the first '='; keys must match exactly, including case.
        const std::string value = line.substr(eq + 1);
        if (key == "DeviceName") device.name = value;
        else if (key == "PCSC-Name") device.pcscName = value;
    }
}

bool ListSockets(std::vector<BusDevice>& devices, Fault& fault) {
    const std::string dir = nlport::UsbBusDirectory();
    bool exists = false;
    if (!FolderSafe(dir, exists)) {
        fault = Fault::kBusUnsafe;
        return false;
    }
    if (!exists) return true;
    DIR* d = ::opendir(dir.c_str());
    // A folder that cannot be opened lists no devices instead of failing.
    if (!d) return true;
    while (dirent* entry = ::readdir(d)) {
        const std::uint32_t id = IdOfName(entry->d_name);
        if (id == 0) continue;
        const std::string path = dir + "/" + entry->d_name;
        struct stat st {};
        // lstat does not follow symlinks, so only a real socket entry counts as a device.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        BusDevice device;
        device.id = id;
        device.name = kDefaultDeviceName;
        device.socketPath = path;
        ReadInfo(path + ".info", device);
        devices.push_back(std::move(device));
    }
    ::closedir(d);
    return true;
}

// Connects to a device socket and checks that its server is this user.
int ConnectSocket(const std::string& path, Fault& fault) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, so a path of exactly its size is refused.
    if (path.size() >= sizeof address.sun_path) {
        fault = Fault::kOpenFailed;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fault = Fault::kOpenFailed;
        return -1;
    }
    int err = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        err = errno;
        // A non-blocking Unix-domain connect may fail with EAGAIN as well as EINPROGRESS; both
        // wait up to kConnectTimeoutMs.
        if (err == EINPROGRESS || err == EAGAIN) {
            socklen_t len = sizeof err;
            const int ready = nlport::WaitWritable(fd, kConnectTimeoutMs);
            // A timed-out wait, a failed wait and a failed getsockopt all count as ETIMEDOUT,
            // which maps to kOpenFailed below.
            if (ready <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = ETIMEDOUT;
        }
    }
    if (err != 0) {
        ::close(fd);
        // A socket nobody serves is a device that has gone.
        fault = (err == ECONNREFUSED || err == ENOENT) ? Fault::kDeviceAbsent : Fault::kOpenFailed;
        return -1;
    }
    ucred peer{};
    socklen_t len = sizeof peer;
    // SO_PEERCRED gives the credentials of the serving process; a server running under another uid
    // is refused.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::geteuid()) {
        ::close(fd);
        fault = Fault::kForeignPeer;
        return -1;
    }
    return fd;
}

}  // namespace

bool ListBus(std::vector<BusDevice>& devices, Fault& fault) {
    devices.clear();
    std::vector<BusDevice> sockets;
    if (!ListSockets(sockets, fault)) return false;
    // Endpoints come first, and only the available ones are listed.
    for (std::uint32_t id : nlport::UsbEndpointIds()) {
        auto endpoint = nlport::FindUsbEndpoint(id);
        if (!endpoint || !endpoint->Available()) continue;
        devices.push_back(BusDevice{id, endpoint->DeviceName(), endpoint->PcscName(), ""});
    }
    for (BusDevice& socket : sockets) {
        // A socket is dropped when any endpoint has its id, even one that is not available.
        if (nlport::FindUsbEndpoint(socket.id)) continue;
        devices.push_back(std::move(socket));
    }
    // Sorted by ascending id, so the front of the list is the lowest id.
    std::sort(devices.begin(), devices.end(), [](const BusDevice& a, const BusDevice& b) { return a.id < b.id; });
    return true;
}

bool OnBus(std::uint32_t id) {
    // When an endpoint exists, its availability alone decides, even if a socket with the same id
    // is there.
    if (auto endpoint = nlport::FindUsbEndpoint(id)) return endpoint->Available();
    std::vector<BusDevice> sockets;
    Fault fault = Fault::kDeviceAbsent;
    // An unsafe folder counts as the device being off the bus.
    if (!ListSockets(sockets, fault)) return false;
    return std::any_of(sockets.begin(), sockets.end(), [id](const BusDevice& d) { return d.id == id; });
}

std::unique_ptr<nlport::Stream> ConnectDevice(std::uint32_t id, BusDevice& device, Fault& fault) {
    if (auto endpoint = nlport::FindUsbEndpoint(id)) {
        auto channel = endpoint->Connect(true);
        if (!channel) {
            fault = Fault::kDeviceAbsent;
            return nullptr;
        }
        device = BusDevice{id, endpoint->DeviceName(), endpoint->PcscName(), ""};
        return std::make_unique<ChannelStream>(std::move(channel));
    }
    std::vector<BusDevice> sockets;
    // On an unsafe folder, ListSockets sets fault to kBusUnsafe, and that is what the caller
    // reports.
    if (!ListSockets(sockets, fault)) return nullptr;
    for (BusDevice& socket : sockets) {
        if (socket.id != id) continue;
        // Only the first socket with the id is tried; on failure, ConnectSocket sets fault.
        const int fd = ConnectSocket(socket.socketPath, fault);
        if (fd < 0) return nullptr;
        device = std::move(socket);
        return std::make_unique<nlport::FdStream>(fd, nlport::FdKind::kSocket);
    }
    fault = Fault::kDeviceAbsent;
    return nullptr;
}

}  // namespace nlusb
