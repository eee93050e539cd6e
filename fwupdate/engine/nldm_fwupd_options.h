// The update options: one record of settings that travels between the
// application, the update module and the wizard (how the reader is
// connected, which library logs are wanted and which are on, whether logs
// and the connection survive the run, and the login key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Port types of the options.
enum : std::int32_t {
    NLDM_FWUPD_OPT_PORT_SERIAL = 0,
    NLDM_FWUPD_OPT_PORT_USB = 1,
    NLDM_FWUPD_OPT_PORT_TCP = 2,
};

// Key types of the login key (32, 48 or 64 hexadecimal digits).
enum : std::uint8_t {
    NLDM_FWUPD_KEY_AES128 = 0,
    NLDM_FWUPD_KEY_AES192 = 1,
    NLDM_FWUPD_KEY_AES256 = 2,
};

struct NLDM_FwUpdOptions {
    // Longest texts the record holds; whoever fills a text from outside
    // (command line, ini file, dialogs) refuses a longer one.
    static constexpr std::size_t kMaxTcpAddressLength = 15;  // dotted IPv4 text
    static constexpr std::size_t kMaxFolderLength = 511;

    // Everything zero, key type AES-256, no key text. The address text and
    // the folders are empty too (every holder resets the record anyway).
    NLDM_FwUpdOptions() = default;
    NLDM_FwUpdOptions(const NLDM_FwUpdOptions&) = default;
    NLDM_FwUpdOptions& operator=(const NLDM_FwUpdOptions&) = default;
    // Every copy wipes its key when it goes.
    ~NLDM_FwUpdOptions();

    // Everything zero or empty, key type AES-256 and the default login key
    // of the settings file; key given stays 0, so the default key is used
    // only where a holder sets it. Without a readable setting the key text
    // is empty.
    void Reset();

    bool operator==(const NLDM_FwUpdOptions&) const = default;

    std::int32_t reserved = 0;    // copied along, read by nothing
    std::int32_t portType = 0;    // NLDM_FWUPD_OPT_PORT_*
    std::int32_t serialPort = 0;  // 1 .. 256
    std::uint8_t busAddress = 0;
    std::uint32_t usbDeviceId = 0;  // 0: the first device a scan finds
    std::int32_t tcpPort = 0;
    std::string tcpAddress;
    std::string lastFirmwareFolder;    // where the wizard's file page last looked
    std::string masterDatabaseFolder;  // copied along, read by nothing
    std::uint8_t dtr = 0;
    std::uint8_t rts = 0;
    std::uint8_t protocolLogActive = 0;   // the host-protocol library's log is on
    std::uint8_t serialLogActive = 0;     // the serial-port library's log is on
    std::uint8_t protocolLogEnabled = 0;  // the user wants the host-protocol log
    std::uint8_t serialLogEnabled = 0;    // the user wants the serial-port log
    std::uint32_t serialLogLevel = 0;     // 0 .. 2, handed to the serial-port library
    std::uint8_t keepLogs = 0;            // keep the logs after a good run too
    std::uint8_t keepConnection = 0;      // the wizard leaves the reader connected
    std::uint8_t keyGiven = 0;            // log in again with the key after a reboot
    std::uint8_t keyType = NLDM_FWUPD_KEY_AES256;
    std::string key;  // hexadecimal text; never logged or shown
};
