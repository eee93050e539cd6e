// The texts of a peripheral device's information and diagnostic blocks. Each
// part is written only when the data it shows are valid; lines end in CR LF.
#include <cstdio>

#include "reader/nldm_peripheral_device.h"

namespace {

// Room for the longest formatted line below, with some to spare.
constexpr std::size_t kFormattedSize = 128;

template <class... Args>
std::string Format(const char* format, Args... args) {
    char text[kFormattedSize];
    std::snprintf(text, sizeof(text), format, args...);
    return text;
}

// Device types of mode 0x00 byte 4 that have a name.
const char* DeviceTypeName(unsigned char type) {
    switch (type) {
    case 13: return "VX ARL.ANT.GPC";
    case 14: return "VX ARL.ANT.LED";
    case 15: return "VX ARL.ANT.UPC";
    default: return "";
    }
}

// Names of the port-type bits; bit 6 has none.
constexpr const char* kPortTypeNames[8] = {"Serial", "RS4xx", "LAN", "WLAN", "USB", "Bluetooth", nullptr, "Discovery"};

// The names of the set bits, each followed by ", " when a higher bit is set
// (also bit 6, which has no name).
std::string PortTypeNames(unsigned char bits) {
    std::string names;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(bits & (1 << bit)) || !kPortTypeNames[bit]) continue;
        names += kPortTypeNames[bit];
        if (bits >> (bit + 1)) names += ", ";
    }
    return names;
}

int Word(const unsigned char* high) { return high[0] << 8 | high[1]; }

const char* OnOff(unsigned char bits, int bit) { return (bits >> bit) & 1 ? "on" : "off"; }

}  // namespace

std::string NldmArlPeripheralDevice::FirmwareText() const {
    if (!m_infoBlock[kInfoValid00]) return {};
    const unsigned char* b = m_infoBlock + kInfo00Pos;
    std::string text = "Firmware Version of Peripheral Device:\r\n";
    text += Format("\tSoftware Revision:.....%02d.%02d.%02d\r\n", b[0], b[1], b[2]);
    text += Format("\tHardware Type:.........0x%02X\r\n", b[3]);
    text += Format("\tDevice Type:...........%02d", b[4]);
    text += std::string(" (") + DeviceTypeName(b[4]) + ")\r\n";
    text += Format("\tMax. Rx buffer size:...%05d\r\n", Word(b + 7));
    text += Format("\tMax. Tx buffer size:...%05d\r\n", Word(b + 9));
    return text;
}

std::string NldmArlPeripheralDevice::HardwareText() const {
    if (!m_infoBlock[kInfoValid10]) return {};
    const unsigned char* b = m_infoBlock + kInfo10Pos;
    std::string text = "\r\nHardware Information:\r\n";
    text += Format("\t0x%02X%02X - 0x%02X%02X - 0x%02X%02X\r\n", b[0], b[1], b[2], b[3], b[4], b[5]);
    text += "\tSupported Port Types:.." + PortTypeNames(b[7]) + "\r\n";
    return text;
}

std::string NldmArlPeripheralDevice::InputOutputText() const {
    if (!m_infoBlock[kInfoValid60]) return {};
    const unsigned char* b = m_infoBlock + kInfo60Pos;
    std::string text = "\r\nInput/Output capabilities\r\n";
    text += Format("\tNumber of Inputs:......%d\r\n", b[0]);
    text += Format("\tNumber of Outputs:.....%d\r\n", b[1]);
    text += Format("\tNumber of Relays:......%d\r\n", b[2]);
    return text;
}

std::string NldmArlPeripheralDevice::InternalErrorsText() const {
    if (!m_diagBlock[kDiagValid04]) return {};
    const unsigned char* b = m_diagBlock + kDiag04Pos;
    std::string text = "Internal errors of peripheral device: ";
    if (b[0] == 0 && b[1] == 0) return text + "None\r\n";
    text += "\r\n";
    if (b[1] & 0x01) text += "\tEEPROM communication error\r\n";
    if (b[0] & 0x01) text += "\tI/O-Expander communication error\r\n";
    if (b[0] & 0x08) text += "\tLCD-Display communication error\r\n";
    return text;
}

std::string NldmArlPeripheralDevice::LedStatesText() const {
    if (!m_diagBlock[kDiagValidE0]) return {};
    const unsigned char* b = m_diagBlock + kDiagE0Pos;
    std::string text = "\r\nLED states:";
    for (int led = 0; led < 3; ++led) text += Format("\r\n\tLED%d ", led + 1) + OnOff(b[0], led);
    text += Format("\r\nTemperature:.. %u degC", static_cast<unsigned int>(b[1]));
    text += Format("\r\nRF-Detect:.... %u mV", static_cast<unsigned int>(Word(b + 2)));
    return text + "\r\n";
}
