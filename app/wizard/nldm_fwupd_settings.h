// The wizard's settings file "NOLTFirmwareUpdateTool.ini": the port the user
// chose (section Port) and the last firmware folder (section LastPath).
//
// Every key is read with the buffer size the wizard gives it (a longer value
// is cut); a key that is missing or empty gets its default written. Only a
// regular file of the user's own (no link, at most 1 MiB) is read, as only
// such a file is written; any other is said on the error output, and its
// keys count as missing. The
// values read go into the wizard's options and into what the Detect page and
// the file page show; each change of a control writes its one key at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fwupdate/engine/nldm_fwupd_options.h"

constexpr const char* kFwUpdSettingsFileName = "NOLTFirmwareUpdateTool.ini";

// What the Detect page shows after section Port was read; a value not set
// leaves its control as it was.
struct NLDM_FwUpdPortSettings {
    bool busAddressSet = false;
    std::uint8_t busAddress = 0;
    bool ipAddressSet = false;
    std::array<std::uint8_t, 4> ipAddress{};  // first the most significant
    bool tcpPortSet = false;
    std::uint32_t tcpPort = 0;
};

class NLDM_FwUpdSettings {
public:
    explicit NLDM_FwUpdSettings(std::string iniPath) : path_(std::move(iniPath)) {}
    const std::string& Path() const { return path_; }

    // Section Port into options and the page's values, key by key; writes
    // the defaults of missing keys.
    NLDM_FwUpdPortSettings ReadPort(NLDM_FwUpdOptions& options) const;
    // Section LastPath into the options' last firmware folder (a missing
    // key clears it and is written empty); gives the folder.
    std::string ReadLastPath(NLDM_FwUpdOptions& options) const;

    // The port radio buttons: "SERIAL", "USB" or "TCP" for port types 0, 1,
    // 2.
    void WritePortType(int portType) const;
    // The selected text of the COM port list ("-" or a number).
    void WriteComPort(const std::string& text) const;
    void WriteBusAddress(int busAddress) const;
    // The serial options dialog on OK: "1" or "0" each.
    void WriteDtrRts(bool dtr, bool rts) const;
    void WriteIpAddress(const std::string& text) const;
    void WriteIpPort(int port) const;
    void WriteLastPath(const std::string& folder) const;

private:
    // The value of key as read into a buffer of size characters; "" when
    // missing.
    std::string Read(const char* section, const char* key, std::size_t size) const;
    void Write(const char* section, const char* key, const std::string& value) const;
    // Says on the error output when the file is there but refused.
    void SayIfRefused() const;

    std::string path_;
};
