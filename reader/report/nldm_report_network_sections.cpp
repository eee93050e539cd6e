// Report sections of the network, the devices and the identity: LAN and
// WLAN, Bluetooth, input/output capabilities, peripheral devices, serial
// number and options, Reader-ID (modes 0x50 to 0x81).
#include <algorithm>

#include "datamodel/nldm_convert.h"
#include "datamodel/nldm_reader_types.h"
#include "datamodel/nldm_shown_text.h"
#include "reader/report/nldm_report_text.h"

namespace nldm::report {
namespace {

// Bits of the LAN and WLAN status byte.
constexpr unsigned char kIpv6Channel = 0x01;
constexpr unsigned char kIpv4Channel = 0x02;
// The disabled bits are tested only when the matching channel bit is set.
constexpr unsigned char kIpv6Disabled = 0x04;
constexpr unsigned char kIpv4Disabled = 0x08;
// The DHCP bits only choose the label, and they are not looked at when the channel is disabled.
constexpr unsigned char kIpv6Dhcp = 0x10;
constexpr unsigned char kIpv4Dhcp = 0x20;

// The headings end with a bare line feed, unlike the CRLF section lines, and are written only for
// data from temporary memory.
const char* const kLanHeading = "LAN-Information\n";
const char* const kWlanHeading = "WLAN-Information\n";

// Writes six bytes from first as colon-separated uppercase hex.
void AppendMac(std::string& out, const NldmSectionData& d, int first) {
    Appendf(out, "%02X:%02X:%02X:%02X:%02X:%02X", d[first], d[first + 1], d[first + 2], d[first + 3], d[first + 4],
            d[first + 5]);
}

// Modes 0x50 and 0x54. d0 is the status byte, the MAC address follows, then
// (LAN only) the link flags.
void NetworkMac(const NldmSectionData& d, bool wlan, bool fromTemporaryMemory, std::string& out) {
    const unsigned char status = d[0];
    if (fromTemporaryMemory) out += wlan ? kWlanHeading : kLanHeading;
    // If neither channel bit is set, neither the MAC nor the disabled text appears, and only an
    // empty line is written.
    if (status & (kIpv4Channel | kIpv6Channel)) {
        if (!NldmNetworkChannelsEnabled(status)) {
            out += wlan ? "\tWLAN disabled" : "\tLAN disabled";
        } else {
            out += "\tMAC-Address:...........";
            AppendMac(out, d, 1);
        }
    }
    out += "\r\n";
    // Byte 7 follows the six MAC bytes at 1 to 6. Its duplex and speed flags are printed for LAN
    // only, and only when bit 0x01 is set.
    const unsigned char link = d[7];
    if (!wlan && (link & 0x01)) {
        out += "\tAuto-Negotiation:......Off\r\n";
        out += (link & 0x02) ? "\tDuplexmode:............Full Duplex\r\n" : "\tDuplexmode:............Half Duplex\r\n";
        out += (link & 0x04) ? "\tSpeed:.................100 Mbit\r\n" : "\tSpeed:.................10 Mbit\r\n";
    }
}

// Four label variants for one address kind, chosen by the channel and its DHCP bit.
struct AddressLabels {
    const char* ipv4;
    const char* ipv4Dhcp;
    const char* ipv6;
    const char* ipv6Dhcp;
};

constexpr AddressLabels kAddressLabels = {"\tIPv4-Address:..........", "\tIPv4-Address:..[DHCP]..",
                                          "\tIPv6-Address:..........", "\tIPv6-Address:..[DHCP].."};
constexpr AddressLabels kNetmaskLabels = {"\tIPv4-Netmask:..........", "\tIPv4-Netmask:..[DHCP]..",
                                          "\tIPv6-Netmask:..........", "\tIPv6-Netmask:..[DHCP].."};
constexpr AddressLabels kGatewayLabels = {"\tIPv4-Gateway:..........", "\tIPv4-Gateway:..[DHCP]..",
                                          "\tIPv6-Gateway:..........", "\tIPv6-Gateway:..[DHCP].."};

// Modes 0x51 to 0x53 and 0x55 to 0x57. d0 is the status byte, the IPv4
// value (4 bytes) and the IPv6 value (16 bytes) follow. Both values share
// one line.
void NetworkAddress(const NldmSectionData& d, const AddressLabels& labels, const char* heading,
                    bool fromTemporaryMemory, std::string& out) {
    const unsigned char status = d[0];
    if (fromTemporaryMemory) out += heading;
    if (status & kIpv4Channel) {
        if (status & kIpv4Disabled) {
            out += "\tIPv4-Channel disabled";
        } else {
            out += (status & kIpv4Dhcp) ? labels.ipv4Dhcp : labels.ipv4;
            Appendf(out, "%d.%d.%d.%d", d[1], d[2], d[3], d[4]);
        }
    }
    if (status & kIpv6Channel) {
        if (status & kIpv6Disabled) {
            out += "\tIPv6-Channel disabled";
        } else {
            out += (status & kIpv6Dhcp) ? labels.ipv6Dhcp : labels.ipv6;
            // IPv6 bytes 5 to 20 print as eight groups of two bytes without zero compression; for
            // example, 0xFE 0x80 gives FE80, and later groups are prefixed by ":".
            for (int i = 0; i < 16; i += 2) Appendf(out, i ? ":%02X%02X" : "%02X%02X", d[5 + i], d[6 + i]);
        }
    }
    // When both channels print, their texts share this single line with no separator between them.
    out += "\r\n";
}

void Bluetooth(const NldmSectionData& d, std::string& out) {
    out += "Bluetooth-Information\r\n";
    out += "\tConnected:.............";
    out += (d[0] & 0x01) ? "yes" : "no";
    out += "\r\n\tMAC-Address:...........";
    AppendMac(out, d, 1);
    out += "\r\n";
}

void IoCapabilities(const NldmSectionData& d, std::string& out) {
    out += "Input/Output capabilities\r\n";
    Appendf(out, "\tNumber of Inputs:......%d\r\n", d[0]);
    Appendf(out, "\tNumber of Outputs:.....%d\r\n", d[1]);
    Appendf(out, "\tNumber of Relays:......%d\r\n", d[2]);
}

// Types 1 and 4 share one name; every other value, 0 included, falls to the default.
const char* PeripheralName(unsigned char type) {
    switch (type) {
    case 1:
    case 4: return "People Counter";
    case 2: return "External I/O-Board";
    case 3: return "LED controller";
    default: return "Unknown peripheral device";
    }
}

// d0 is the device count, pairs of peripheral type and bus address follow.
// Like the reader object, the report lists no more devices than the record
// holds.
void PeripheralDevices(const NldmSectionData& d, std::string& out) {
    // The count printed is the capped one, not d0 itself.
    const int count = std::min<int>(d[0], NLDM_RDINFO_MAX_PERIPHERALS);
    out += "Peripheral Devices\r\n";
    Appendf(out, "\tNumber of Devices:.....%d\r\n", count);
    for (int i = 1; i <= count; ++i) {
        // Device i reads its type from byte 2i - 1 and its bus address from byte 2i; for example,
        // device 2 uses bytes 3 and 4.
        Appendf(out, "\t%d. Device:.............%s\r\n", i, PeripheralName(d[2 * i - 1]));
        Appendf(out, "\t   Bus-Address:........%d\r\n", d[2 * i]);
    }
}

// Copies count bytes into a zeroed four-byte buffer before hex conversion; every caller here
// passes 2 or 4.
std::string Hex(const NldmSectionData& d, int first, int count) {
    unsigned char bytes[4] = {};
    for (int i = 0; i < count; ++i) bytes[i] = d[first + i];
    std::string text;
    BytesToHexStr(bytes, count, text);
    return text;
}

void DeviceId(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    // The device ID is the big-endian value of bytes 0 to 3, printed in hex and in decimal; for
    // example, 00 00 01 00 gives 256.
    const unsigned long deviceId = static_cast<unsigned long>(d[0]) << 24 | static_cast<unsigned long>(d[1]) << 16 |
                                   static_cast<unsigned long>(d[2]) << 8 | d[3];
    out += "Serial Number and licensed options\r\n";
    out += "\tDevice-ID...............0x" + Hex(d, 0, 4);
    Appendf(out, " (%lu)\r\n", deviceId);
    out += "\tCustomer ID.............0x" + Hex(d, 4, 4) + "\r\n";
    out += "\tFirmware Version........0x" + Hex(d, 8, 2) + "\r\n";
    // The H23 splits drivers and functions into HF and UHF pairs at bytes 10 to 17; other types
    // use bytes 10 to 13.
    if (facts.readerType == NLDM_RT_ARL_H23) {
        out += "\tHF-Transponder-Driver...0x" + Hex(d, 10, 2) + "\r\n";
        out += "\tHF Firmware Functions...0x" + Hex(d, 12, 2) + "\r\n";
        out += "\tUHF-Transponder-Driver..0x" + Hex(d, 14, 2) + "\r\n";
        out += "\tUHF Firmware Functions..0x" + Hex(d, 16, 2);
    } else {
        out += "\tTransponder-Driver......0x" + Hex(d, 10, 2) + "\r\n";
        out += "\tFirmware Functions......0x" + Hex(d, 12, 2);
        // For the W930 only, bit 0x01 of byte 13, the second firmware-functions byte, adds the ISO
        // 18000-6-C note.
        if (facts.readerType == NLDM_RT_ARL_W930 && (d[13] & 0x01)) out += " (with ISO 18000-6-C support)";
    }
    out += "\r\n";
}

// The identifier is taken from the record; no section data is read.
void ReaderId(const NldmReportFacts& facts, std::string& out) {
    out += "User configurable Identifier\r\n";
    out += "\tReader-ID...............";
    // The reader's own text: no control character reaches the log.
    out += NLDM_ShownText(facts.record->GetReaderID());
    out += "\r\n";
}

}  // namespace

// Handles thirteen modes and returns false, appending nothing, for any other. The temporary-memory
// flag only controls the LAN and WLAN headings.
bool AppendNetworkSection(unsigned char mode, const NldmSectionData& d, const NldmReportFacts& facts,
                          bool fromTemporaryMemory, std::string& out) {
    const bool temporary = fromTemporaryMemory;
    switch (mode) {
    case NLDM_RDINFO_LAN_MAC: NetworkMac(d, false, temporary, out); break;
    case NLDM_RDINFO_LAN_IP_ADDRESS: NetworkAddress(d, kAddressLabels, kLanHeading, temporary, out); break;
    case NLDM_RDINFO_LAN_NETMASK: NetworkAddress(d, kNetmaskLabels, kLanHeading, temporary, out); break;
    case NLDM_RDINFO_LAN_GATEWAY: NetworkAddress(d, kGatewayLabels, kLanHeading, temporary, out); break;
    case NLDM_RDINFO_WLAN_MAC: NetworkMac(d, true, temporary, out); break;
    case NLDM_RDINFO_WLAN_IP_ADDRESS: NetworkAddress(d, kAddressLabels, kWlanHeading, temporary, out); break;
    case NLDM_RDINFO_WLAN_NETMASK: NetworkAddress(d, kNetmaskLabels, kWlanHeading, temporary, out); break;
    case NLDM_RDINFO_WLAN_GATEWAY: NetworkAddress(d, kGatewayLabels, kWlanHeading, temporary, out); break;
    case NLDM_RDINFO_BLUETOOTH: Bluetooth(d, out); break;
    case NLDM_RDINFO_IO_CAPABILITIES: IoCapabilities(d, out); break;
    case NLDM_RDINFO_PERIPHERAL_DEVICES: PeripheralDevices(d, out); break;
    case NLDM_RDINFO_DEVICE_ID: DeviceId(d, facts, out); break;
    case NLDM_RDINFO_READER_ID: ReaderId(facts, out); break;
    default: return false;
    }
    return true;
}

}  // namespace nldm::report
