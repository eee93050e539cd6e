// What a simulated reader is: type, address, records, key, flash-loader
// parameters, peripherals and timings. Filled from defaults for a reader
// type, then changed by a description file, command-line options or a test.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/data_buffer.h"
#include "sim/modules.h"
#include "sim/transponders.h"
#include "sim/wire.h"

namespace nlsim {

enum class FramePolicy { Both, AdvancedOnly, StandardOnly };

// Flash-loader targets (byte 5 of a flash-loader frame).
enum FlashTarget : std::uint8_t {
    kTargetFpga = 0x01,
    kTargetAcc = 0x02,
    kTargetRfc = 0x03,
    kTargetBootloader = 0x04,
    kTargetKeyboard = 0x05,
    kTargetWlan = 0x06,
    kTargetWlanModule = 0x08,
    kTargetBarcode = 0x0B,
    kTargetGpc = 0x0D,
    kTargetLedController = 0x0E,
    kTargetUpc = 0x0F,
};

// Per-target settings of the reader's flash loader.
struct FlashTargetConfig {
    std::uint16_t packetLength = 256;     // granted in the activate reply
    std::uint16_t timeoutMs = 2000;       // maximum timeout in the activate reply (as a real flash loader)
    std::optional<bool> numbersPackages;  // unset: the reader type decides
    std::optional<bool> rebootsOnReset;   // unset: the target and type decide
    // Version bytes written into the reader information once an image of
    // this target has been flashed (empty: the version stays).
    Bytes newVersion;
    std::uint8_t versionMode = 0;    // reader-information mode holding the version
    std::uint8_t versionOffset = 0;  // its first byte in that mode
    // Each image the target flashed is written to this file, the last one
    // stays (empty: none).
    std::string imageFile;
};

// A device on the reader's own bus, reached by piggyback frames.
struct PeripheralConfig {
    std::uint8_t type = 1;  // 1 people counter, 2 external I/O, 3 LED controller, 4 UHF people counter
    std::uint8_t address = 0;
    Bytes info00;  // 0x66 mode 0x00 (13 bytes)
    Bytes info10;  // 0x66 mode 0x10 (11 bytes)
    Bytes info60;  // 0x66 mode 0x60 (3 bytes)
    Bytes diag04;  // 0x6E mode 0x04 (2 bytes)
    Bytes diagE0;  // 0x6E mode 0xE0 (4 bytes)
    std::uint32_t rebootMs = 1000;
    bool neverBack = false;  // after its reset it never answers again
    // Its status for starting its flash loader (0x55); 0x00 and 0x10 start
    // it, as the reader's own start does.
    std::uint8_t startStatus = 0x00;
    // Flash-loader sub-commands the device refuses with a status of its own.
    std::map<std::uint8_t, std::uint8_t> refuse;
    FlashTargetConfig flash;  // its own flash loader (inner target 0x03)
};

// The RFC bootloader's terminal (sim/boot_terminal.h): its texts and times.
struct BootTerminalConfig {
    std::uint32_t baud = 38400;  // the serial line while the terminal runs
    std::string banner = "\r\nRFC Bootloader V1.00\r\n>";
    std::uint32_t bannerDelayMs = 300;  // after the flash-loader start
    std::uint32_t firstCMs = 100;       // the first 'C' after FLASHALL
    std::uint32_t cRepeatMs = 3000;     // 'C' again while no block comes
    int cTries = 20;                    // 'C's before the receiver gives up
    std::uint32_t blockGapMs = 1000;    // a block that stops this long is bad
    std::uint32_t eotQuietMs = 1000;    // the line is quiet this long before EOT is acknowledged
    std::uint32_t flashMs = 500;        // programming after the acknowledged EOT
    std::string flashText = "\r\nProgramming done\r\n>";
    std::string imageFile;  // each received image is written here, the last one stays (empty: none)
};

struct ReaderConfig {
    std::uint32_t type = 0;
    std::uint8_t busAddress = 0;
    FramePolicy framePolicy = FramePolicy::Both;
    std::uint32_t deviceId = 0;  // Device-ID (information mode 0x80), also the USB id

    // Reader information (0x66) and diagnostics (0x6E): 30 bytes per mode;
    // a mode missing here is answered with infoMissingStatus.
    std::map<std::uint8_t, Bytes> info;
    std::map<std::uint8_t, Bytes> diag;
    bool infoAllSupported = true;  // mode 0xFF
    std::uint8_t infoMissingStatus = 0x83;

    // Login: with a key the reader answers 0x19 until a login succeeded.
    std::optional<Bytes> key;
    std::uint8_t keyType = 0;
    bool authCovers52 = false;  // 0x52 locked too
    std::uint8_t wrongKeyStatus = 0x19;

    std::uint32_t rebootMs = 2000;
    // 0x63 of a reader fronted by an ACC restarts only the RFC: a TCP session
    // stays open (the reader is silent on it while the RFC restarts).
    bool accFronted = false;
    // 0x55 restarts the reader into its flash loader: on the ports its type
    // restarts (FlashLoaderStartRestarts) the USB device is off the bus and
    // TCP/IP connections end for this long; a type without an entry restarts
    // both when this is set.
    std::uint32_t flashLoaderStartAbsentMs = 0;
    std::uint8_t flashLoaderStartStatus = 0x00;
    // 0x55 hands the line to the RFC's bootloader terminal (raw bytes).
    bool startEntersBootTerminal = false;
    BootTerminalConfig terminal;

    std::map<std::uint8_t, FlashTargetConfig> flash;
    std::string flashText;  // text of the update-flash step (0x94 replies)

    DataBufferConfig dataBuffer;    // 0x21, 0x22, 0x68
    TransponderField transponders;  // 0xB0, 0xB2

    std::uint8_t inputByte = 0;  // 0x74
    std::uint8_t inputStatus = 0x00;
    // 0x74 answers 0x10 (the reader wants a CPU reset first) until 0x63.
    bool needsCpuReset = false;
    // The button on bit 0 of the input byte: unset, the byte stays as it is;
    // else it is pressed this long after the reader first reported it up
    // since its last restart (0: down already), kButtonNever: never.
    std::optional<std::uint32_t> buttonPressMs;
    std::map<std::uint8_t, std::uint8_t> confBlockStatus;  // 0x80 per block number

    std::vector<PeripheralConfig> peripherals;
    BarcodeEngineConfig barcode;

    // Serial: answer only at this baud rate (0 answers at any setting).
    std::uint32_t baud = 0;
    bool paceSerial = false;  // serial output at the baud rate, 10 bits a byte
};

// Reader-type knowledge of the reader itself.
std::uint32_t BaseReaderType(std::uint32_t type);
std::size_t ConfigBlockSize(std::uint32_t type);
std::size_t ConfigBlockCount(std::uint32_t type, bool eeprom);
// Information modes a reader of this type has.
std::vector<std::uint8_t> DefaultInfoModes(std::uint32_t type);
// The ports whose connection a flash-loader start (0x55) ends: the reader
// restarts its USB device or its network stack into the loader. variant is
// information mode 0x00 byte 13. Unset for a type this table does not know.
struct StartRestart {
    bool usb = false;
    bool tcp = false;
};
std::optional<StartRestart> FlashLoaderStartRestarts(std::uint32_t type, std::uint8_t variant);

// The button of ReaderConfig::buttonPressMs is never pressed.
constexpr std::uint32_t kButtonNever = UINT32_MAX;
// Whether the RFC loader of this type must be told the reader's revision and
// assembly (the 11-byte activate) when either is set.
bool RfcActivateTakesRevision(std::uint32_t type);
// The revision the RFC loader of this reader expects: the E72 with RFC
// firmware 2.9 takes it from bit 3 of its hardware byte (mode 0x00 byte 3;
// set: 0, clear: 1); any other reader from mode 0x00 byte 13.
std::uint8_t RfcLoaderRevision(const ReaderConfig& config);
// Host commands the flash loader of this type takes beside the flash-loader
// frames and the few every loader takes: the H40's asks for its button
// (0x74) after the upload, the E72's for its information (0x66).
bool FlashLoaderTakes(std::uint32_t type, std::uint8_t command);
// An H40 with RFC firmware above 0.11.0, bootloader above 2.3 and at least
// 1024 KB of RFC flash (mode 0x12 bytes 4 to 7): its loader starts without
// leaving USB or the network, and it asks for the button after the upload.
bool StartsLoaderInPlace(const ReaderConfig& config);
// Whether the serial port of this type belongs to the reader (a USB bridge
// inside it): it goes with every restart, and a port opened before one
// hears nothing afterwards.
bool SerialRestartsWithReader(std::uint32_t type);
// Mode 0x12 with the RFC CPU's flash size in KB (bytes 4 to 7).
void SetRfcFlashKb(ReaderConfig& config, std::uint32_t kb);
// Whether the type is a module reader whose RFC loader writes firmware banks
// (14-byte activate, no flash-loader start).
bool IsModuleBankReader(std::uint32_t type);

// Whether upload frames of this type and target carry package numbers.
bool NumbersPackages(std::uint32_t type, std::uint8_t target);
// Whether a reset (sub-command 0x04) of this target restarts the reader.
bool ResetReboots(std::uint32_t type, std::uint8_t target);
// Where a target's firmware version stands in the reader information.
void DefaultVersionPlace(std::uint8_t target, std::uint8_t& mode, std::uint8_t& offset);
// Piggyback target of a peripheral type (0 for none).
std::uint8_t PeripheralTarget(std::uint8_t peripheralType);

// A complete reader of the given type with plausible records: versions
// 1.0.0, the type in mode 0x00 bytes 4 and 14, every mode of the type.
ReaderConfig DefaultConfig(std::uint32_t type);

// Sets the version bytes of a controller in the information records
// ("rfc", "acc", "fpga", "bl", "keyboard", "wlan", "barcode"); false for an
// unknown name.
bool SetControllerVersion(ReaderConfig& config, const std::string& controller, const Bytes& version);

// Mode 0x61 from the peripheral list.
void RefreshPeripheralList(ReaderConfig& config);

}  // namespace nlsim
