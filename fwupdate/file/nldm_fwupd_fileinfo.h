// What a firmware update file requires of the reader it may be written to.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Port types a file allows (bits of NLDM_FwUpdFileInfo::portTypes).
enum : std::uint32_t {
    NLDM_FWUPD_PORT_SERIAL = 0x01,
    NLDM_FWUPD_PORT_SERIAL_RS4XX = 0x02,
    NLDM_FWUPD_PORT_TCP = 0x04,
    NLDM_FWUPD_PORT_WLAN = 0x08,
    NLDM_FWUPD_PORT_USB = 0x10,
    NLDM_FWUPD_PORT_BLUETOOTH = 0x20,
};

struct NLDM_FwUpdFileInfo {
    bool hasDeviceId = false;
    bool hasCustomerId = false;
    bool hasReaderFunctions = false;
    bool hasTransponderDriver = false;
    bool hasRegion = false;
    bool hasPortTypes = false;
    bool hasFirmwareIdentifier = false;
    bool hasFpgaVersion = false;
    bool hasRfcVersion = false;
    bool hasAccVersion = false;
    bool hasBlVersion = false;
    bool hasKbVersion = false;
    bool hasSpareVersion = false;  // nothing sets it
    bool hasScrVersion = false;
    bool hasWlanVersion = false;
    bool hasBcVersion = false;
    bool hasOptional = false;
    bool hasReaderRevision = false;
    bool hasReaderAssembly = false;

    std::uint32_t readerType = 0;
    std::uint32_t deviceId = 0;
    std::uint32_t customerId = 0;
    std::uint32_t readerFunctions = 0;
    std::uint32_t transponderDriver = 0;
    std::uint32_t region = 0;
    std::uint32_t portTypes = 0;
    std::string firmwareIdentifier;
    std::string readerName;  // written, never read back
    // Minimum firmware version (a.b.c as (a << 16) | (b << 8) | c) per
    // controller code; the first requirement of a code wins.
    std::map<int, int> controllerVersions;
    std::vector<std::string> optionalTexts;
    std::vector<std::uint8_t> readerRevisions;
    std::vector<std::uint8_t> readerAssemblies;

    void Clear() { *this = NLDM_FwUpdFileInfo(); }
    // Sets the version flag of a controller code (no flag for other codes).
    void SetVersionFlag(int controllerCode);

    bool operator==(const NLDM_FwUpdFileInfo&) const = default;
};

// The identity values of the reader element, in file (and checksum) order.
struct IdentityField {
    const wchar_t* element;
    std::uint32_t NLDM_FwUpdFileInfo::*value;
    bool NLDM_FwUpdFileInfo::*given;
};

inline constexpr IdentityField kIdentityFields[] = {
    {L"device-id", &NLDM_FwUpdFileInfo::deviceId, &NLDM_FwUpdFileInfo::hasDeviceId},
    {L"customer-id", &NLDM_FwUpdFileInfo::customerId, &NLDM_FwUpdFileInfo::hasCustomerId},
    {L"reader-functions", &NLDM_FwUpdFileInfo::readerFunctions, &NLDM_FwUpdFileInfo::hasReaderFunctions},
    {L"transponder-driver", &NLDM_FwUpdFileInfo::transponderDriver, &NLDM_FwUpdFileInfo::hasTransponderDriver},
    {L"region", &NLDM_FwUpdFileInfo::region, &NLDM_FwUpdFileInfo::hasRegion},
};

// Texts of the port-type element, in the order a writer writes them (one
// element per set bit, the TCP bit twice).
struct PortText {
    const char* text;
    std::uint32_t bit;
};

inline constexpr PortText kPortTexts[] = {
    {"Serial", NLDM_FWUPD_PORT_SERIAL},
    {"Serial_RS4xx", NLDM_FWUPD_PORT_SERIAL_RS4XX},
    {"TCP", NLDM_FWUPD_PORT_TCP},
    {"LAN", NLDM_FWUPD_PORT_TCP},
    {"WLAN", NLDM_FWUPD_PORT_WLAN},
    {"USB", NLDM_FWUPD_PORT_USB},
    {"Bluetooth", NLDM_FWUPD_PORT_BLUETOOTH},
};
inline constexpr std::uint32_t kKnownPortBits = 0x3F;
