/*
 * Reads and writes the wizard's ini keys through the platform's profile functions, always on the
 * one path the object was made with. ReadPort and ReadLastPath first say on the error output when
 * the file is refused. They then read each key with its own buffer size, write a default for a key
 * that is empty, and copy parsed values into the options and the page values. The Write methods
 * each store one key and ignore failure.
 */
#include "app/wizard/nldm_fwupd_settings.h"

#include <cstdio>

#include "platform/os/ini_profile.h"

namespace {

constexpr const char* kPortSection = "Port";
constexpr const char* kLastPathSection = "LastPath";

// Read buffers of the keys, their terminating zero included.
constexpr std::size_t kTypeSize = 16;
// Three characters fit besides the terminating zero, so a COM value 1234 reads as 123.
constexpr std::size_t kShortSize = 4;     // COM, RTS, DTR, BusAdr
constexpr std::size_t kAddressSize = 20;  // IPAdr, IPPort
constexpr std::size_t kPathSize = 511;

constexpr unsigned kMaxBusAddress = 255;
constexpr unsigned kMaxIpPart = 255;
constexpr unsigned kMaxTcpPort = 65535;
constexpr const char* kDefaultTcpPort = "10001";

// The file lies in a folder others may share: only a regular file of the
// user's own, no link, is read (as only such a file is written).
constexpr nlos::ReadRule kReadRule = nlos::ReadRule::kOwnFileNoLink;

}  // namespace

std::string NLDM_FwUpdSettings::Read(const char* section, const char* key, std::size_t size) const {
    return nlos::ProfileGetString(section, key, "", size, path_, kReadRule);
}

void NLDM_FwUpdSettings::SayIfRefused() const {
    const std::string why = nlos::ProfileReadRefusal(path_, kReadRule);
    if (!why.empty())
        std::fprintf(stderr, "The settings file %s is not read (%s); the wizard starts with the defaults\n",
                     path_.c_str(), why.c_str());
}

void NLDM_FwUpdSettings::Write(const char* section, const char* key, const std::string& value) const {
    // A file that cannot be written leaves the wizard with what it holds.
    nlos::ProfileWriteString(section, key, value, path_);
}

NLDM_FwUpdPortSettings NLDM_FwUpdSettings::ReadPort(NLDM_FwUpdOptions& options) const {
    NLDM_FwUpdPortSettings page;
    SayIfRefused();

    const std::string type = Read(kPortSection, "Type", kTypeSize);
    // A missing key only gets its default written, and options keep the port type they held; an
    // unknown text such as serial changes nothing either, as the match is exact and
    // case-sensitive.
    if (type.empty()) Write(kPortSection, "Type", "SERIAL");
    if (type == "SERIAL") options.portType = NLDM_FWUPD_OPT_PORT_SERIAL;
    if (type == "USB") options.portType = NLDM_FWUPD_OPT_PORT_USB;
    if (type == "TCP") options.portType = NLDM_FWUPD_OPT_PORT_TCP;

    const std::string com = Read(kPortSection, "COM", kShortSize);
    // A value that is no number, such as -, leaves the serial port in options as it was.
    int comPort = 0;
    if (com.empty()) Write(kPortSection, "COM", "1");
    else if (std::sscanf(com.c_str(), "%d", &comPort) == 1) options.serialPort = comPort;

    for (const char* key : {"RTS", "DTR"}) {
        // Only 1 switches a line on: the written default OFF, or ON, reads as 0. The key's first
        // letter picks the field, R for rts and anything else for dtr.
        const std::string flag = Read(kPortSection, key, kShortSize);
        if (flag.empty()) {
            Write(kPortSection, key, "OFF");
            continue;
        }
        (key[0] == 'R' ? options.rts : options.dtr) = flag == "1" ? 1 : 0;
    }

    const std::string busAddress = Read(kPortSection, "BusAdr", kShortSize);
    int bus = 0;
    if (busAddress.empty()) {
        // A missing bus address shows 255 on the page but leaves options.busAddress untouched.
        Write(kPortSection, "BusAdr", "255");
        page.busAddressSet = true;
        page.busAddress = kMaxBusAddress;
    } else if (std::sscanf(busAddress.c_str(), "%d", &bus) == 1) {
        // Above 255 means 255; the byte takes what is left of a negative
        // number, as the field always did.
        if (bus > static_cast<int>(kMaxBusAddress)) bus = kMaxBusAddress;
        // For example, 300 becomes 255, while -1 converts to 255 and -2 to 254 by the byte's
        // modulo.
        options.busAddress = static_cast<std::uint8_t>(bus);
        page.busAddressSet = true;
        page.busAddress = options.busAddress;
    }

    const std::string ip = Read(kPortSection, "IPAdr", kAddressSize);
    unsigned parts[4] = {};
    if (ip.empty()) {
        Write(kPortSection, "IPAdr", "");
    } else if (std::sscanf(ip.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) == 4) {
        page.ipAddressSet = true;
        for (int i = 0; i < 4; ++i)
            page.ipAddress[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(parts[i] > kMaxIpPart ? 0 : parts[i]);
    }

    const std::string port = Read(kPortSection, "IPPort", kAddressSize);
    unsigned tcpPort = 0;
    if (port.empty()) {
        Write(kPortSection, "IPPort", kDefaultTcpPort);
    } else if (std::sscanf(port.c_str(), "%u", &tcpPort) == 1) {
        // A port above 65535, such as 70000, becomes 0 in both the options and the page.
        if (tcpPort > kMaxTcpPort) tcpPort = 0;
        options.tcpPort = static_cast<std::int32_t>(tcpPort);
        page.tcpPortSet = true;
        page.tcpPort = tcpPort;
    }
    return page;
}

std::string NLDM_FwUpdSettings::ReadLastPath(NLDM_FwUpdOptions& options) const {
    SayIfRefused();
    const std::string folder = Read(kLastPathSection, "Path", kPathSize);
    if (folder.empty()) {
        options.lastFirmwareFolder.clear();
        Write(kLastPathSection, "Path", "");
    } else {
        options.lastFirmwareFolder = folder;
    }
    // The folder is returned from options, so it equals what was read, or is empty.
    return options.lastFirmwareFolder;
}

void NLDM_FwUpdSettings::WritePortType(int portType) const {
    switch (portType) {
    case NLDM_FWUPD_OPT_PORT_SERIAL: Write(kPortSection, "Type", "SERIAL"); break;
    case NLDM_FWUPD_OPT_PORT_USB: Write(kPortSection, "Type", "USB"); break;
    case NLDM_FWUPD_OPT_PORT_TCP: Write(kPortSection, "Type", "TCP"); break;
    // Other port types write nothing.
    default: break;
    }
}

void NLDM_FwUpdSettings::WriteComPort(const std::string& text) const { Write(kPortSection, "COM", text); }

void NLDM_FwUpdSettings::WriteBusAddress(int busAddress) const {
    Write(kPortSection, "BusAdr", std::to_string(busAddress));
}

void NLDM_FwUpdSettings::WriteDtrRts(bool dtr, bool rts) const {
    // These write 1 or 0, while the default ReadPort writes is OFF; both read back as off.
    Write(kPortSection, "DTR", dtr ? "1" : "0");
    Write(kPortSection, "RTS", rts ? "1" : "0");
}

void NLDM_FwUpdSettings::WriteIpAddress(const std::string& text) const { Write(kPortSection, "IPAdr", text); }

void NLDM_FwUpdSettings::WriteIpPort(int port) const { Write(kPortSection, "IPPort", std::to_string(port)); }

void NLDM_FwUpdSettings::WriteLastPath(const std::string& folder) const { Write(kLastPathSection, "Path", folder); }
