// Whatever the device files of the virtual USB bus hold: a scan lists every
// device socket once, its texts fit the parameter buffers, and the
// "-usb listall" listing has one line per device.
//
// Input: byte 0 is the length of the first device's information file, the
// next bytes are that file and the rest is the second device's; a third
// information file, beside no socket, holds the whole input, and a plain
// file named by its first bytes must not count as a device.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/usb_listing.h"
#include "platform/nlport/params.h"
#include "platform/nlusb.h"

namespace {

constexpr const char* kSocketNames[] = {"0000A1B2", "00C0FFEE"};
constexpr char kLonelyInfo[] = "00000BAD.info";
constexpr std::size_t kMaxPlantedName = 9;

// A bus folder of this process with two device sockets (bound, not served:
// a scan lists them, nobody answers), removed when the process ends.
class BusFolder {
public:
    BusFolder() {
        char pattern[] = "/tmp/fuzz_usb_bus_XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        path_ = pattern;
        ::setenv("NLUSB_BUS_DIR", path_.c_str(), 1);
        for (const char* name : kSocketNames) Bind(path_ + "/" + name);
    }
    ~BusFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        std::FILE* file = std::fopen(Path(name).c_str(), "wb");
        if (file == nullptr || (size != 0 && std::fwrite(data, 1, size, file) != size)) std::abort();
        std::fclose(file);
    }

private:
    static void Bind(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) std::abort();
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
        ::close(fd);  // the socket file stays
    }
    std::string path_;
};

// A file name of the input's first bytes ('/' and NUL made '_'), or empty
// when it would name the folder or one of the device files.
std::string PlantedName(const std::uint8_t* data, std::size_t size) {
    std::string name(reinterpret_cast<const char*>(data), std::min(size, kMaxPlantedName));
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    if (name.empty() || name == "." || name == "..") return "";
    for (const char* socket : kSocketNames) {
        if (name.rfind(socket, 0) == 0) return "";
    }
    return name;
}

// A text parameter of a scanned device: it must end within its buffer.
void CheckParameter(int index, const char* name) {
    char value[nlport::kParamTextSize + 1];
    std::memset(value, 0x7F, sizeof value);
    if (NLUSB_GetScanListPara(index, name, value) != 0) std::abort();
    if (std::memchr(value, '\0', nlport::kParamTextSize) == nullptr || value[nlport::kParamTextSize] != 0x7F)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const BusFolder folder;
    const std::size_t first = size == 0 ? 0 : std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* rest = size == 0 ? data : data + 1;
    folder.Write(std::string(kSocketNames[0]) + ".info", rest, first);
    folder.Write(std::string(kSocketNames[1]) + ".info", rest + first, size - (size == 0 ? 0 : 1) - first);
    folder.Write(kLonelyInfo, data, size);
    const std::string planted = PlantedName(data, size);
    if (!planted.empty()) folder.Write(planted, data, size);

    std::string listing;
    if (ListUsbDevices(listing) < 0) std::abort();
    if (NLUSB_GetScanListSize() != static_cast<int>(std::size(kSocketNames))) std::abort();
    for (int index = 0; index < NLUSB_GetScanListSize(); ++index) {
        for (const char* name : {"Device-ID", "DeviceName", "PCSC-Name"}) CheckParameter(index, name);
    }
    if (std::count(listing.begin(), listing.end(), '\n') != static_cast<long>(std::size(kSocketNames))) std::abort();
    if (!planted.empty()) std::remove(folder.Path(planted).c_str());
    return 0;
}
