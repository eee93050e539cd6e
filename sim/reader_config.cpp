/*
 * Holds reader-type knowledge as tables keyed on the numeric type: configuration block sizes and
 * counts, the information modes a type has, the ports a flash-loader start restarts, which targets
 * number packages or reboot on reset, and where each target's version sits. Decisions that depend
 * on a reader's state read its 30-byte information records through ModeOf, which pads a missing or
 * short record with zeros. DefaultConfig assembles a complete ReaderConfig from these tables. The
 * setters edit records in place and create them at 30 bytes when absent.
 */
#include "sim/reader_config.h"

#include <algorithm>
#include <initializer_list>

namespace nlsim {

namespace {

// Every information record is this long; shorter ones are padded with zeros wherever they are read
// or written here.
constexpr std::size_t kModeSize = 30;

bool In(std::uint32_t v, std::initializer_list<std::uint32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Size of receive and transmit buffers reported in mode 0x00.
constexpr std::uint16_t kBufferSize = 4096;
// How long a reader is away after a flash-loader start that restarts a port.
constexpr std::uint32_t kStartRestartMs = 1500;
// The variant byte of reader type 86 whose loader restarts TCP/IP too.
constexpr std::uint8_t kVariantSfd29 = 1;
// The E72 whose RFC loader reads its revision from its hardware byte.
constexpr std::uint32_t kTypeE72 = 77;
// RFC firmware 2.9, as mode 0x00 bytes 0 and 1.
constexpr std::uint8_t kE72RevisionFirmware[] = {2, 9};
constexpr std::size_t kHardwareByte = 3;
constexpr std::uint8_t kHardwareBit3 = 0x08;
constexpr std::size_t kRevisionByte = 13;
// The H40 whose loader starts in place: above these versions, at least
// this much flash.
constexpr std::uint32_t kTypeH40 = 64;
// Thresholds the H40 must exceed: RFC firmware 0.11.0 and bootloader 2.3.
constexpr std::uint8_t kH40FirmwareMinor = 11;
constexpr std::uint8_t kH40BootloaderMajor = 2;
constexpr std::uint8_t kH40BootloaderMinor = 3;
constexpr std::uint32_t kH40InPlaceFlashKb = 1024;
constexpr std::size_t kFlashKbByte = 4;

}  // namespace

// Types 303, 351, 607, 863, 398 and 654 share the tables of the base type they map to; any other
// type is its own base.
std::uint32_t BaseReaderType(std::uint32_t type) {
    if (type == 303) return 47;
    if (In(type, {351, 607, 863})) return 95;
    if (In(type, {398, 654})) return 142;
    return type;
}

// 32 bytes for 43, 44 and 94, 64 bytes for the listed types, 16 for all others.
std::size_t ConfigBlockSize(std::uint32_t type) {
    if (In(type, {43, 44, 94})) return 32;
    if (In(type, {140, 303, 396, 398, 652, 654})) return 64;
    return 16;
}

// Types 140 and 303 have 144 blocks, and 396 and 652 have 64, only when eeprom is true; otherwise
// they have none. Unlisted types have 64.
std::size_t ConfigBlockCount(std::uint32_t type, bool eeprom) {
    if (In(type, {11, 12, 20, 32, 121, 141})) return 0;
    if (In(type, {13, 14})) return 2;
    if (type == 15) return 4;
    if (In(type, {31, 80, 81, 82, 83, 85, 89, 111, 113})) return 16;
    if (In(type, {33, 120})) return 8;
    if (type == 43) return 91;
    if (type == 44) return 87;
    if (type == 94) return 88;
    if (In(type, {140, 303})) return eeprom ? 144 : 0;
    if (In(type, {396, 652})) return eeprom ? 64 : 0;
    return 64;
}

// Most modes are chosen by base type, but 0x0B by the exact type. For example, 654 maps to 142 and
// gets 0x03, 0x05, 0x10 and 0x58 from it, plus 0x0B itself, which plain 142 lacks. Modes are
// appended in ascending order without duplicates, and 0x00, 0x12 to 0x57, 0x60, 0x80 and 0x81 are
// always present.
std::vector<std::uint8_t> DefaultInfoModes(std::uint32_t type) {
    const std::uint32_t g = BaseReaderType(type);
    std::vector<std::uint8_t> m = {0x00};
    if (In(g, {44, 94})) m.push_back(0x01);
    if (In(g, {43, 44, 47, 82, 83, 85, 89, 91, 94, 101, 111, 113, 114, 115, 116, 120, 140, 142})) m.push_back(0x03);
    if (In(g, {20, 43, 44, 45, 46, 47, 50,  61,  64,  77,  80,  81,  82,  83,
               84, 85, 86, 89, 91, 94, 100, 101, 111, 113, 114, 115, 116, 120}))
        m.push_back(0x04);
    if (In(g, {20, 43,  45,  47,  62,  63,  64,  77,  82,  83,  85,  86,  89,
               91, 100, 101, 111, 113, 114, 115, 116, 120, 140, 142, 396, 652}))
        m.push_back(0x05);
    if (In(g, {84, 100})) {
        m.push_back(0x06);
        m.push_back(0x07);
    }
    if (In(g, {85, 89, 111, 113, 114, 115, 116})) m.push_back(0x08);
    if (In(g, {64, 140, 396, 652})) m.push_back(0x09);
    if (In(g, {62, 63})) m.push_back(0x0A);
    if (In(type, {140, 396, 652, 654})) m.push_back(0x0B);
    if (In(g, {43, 44, 45, 47, 50, 54, 62, 63, 64, 77, 84, 91, 94, 100, 101, 113, 120, 130, 131, 140, 142, 396, 652}))
        m.push_back(0x10);
    if (In(g, {82, 83, 85, 89, 111, 113, 114, 116})) m.push_back(0x11);
    for (std::uint8_t mode : {0x12, 0x15, 0x16, 0x40, 0x41, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57})
        m.push_back(mode);
    if (g == 142) m.push_back(0x58);
    m.push_back(0x60);
    if (In(g, {43, 44, 47, 91, 130, 131})) m.push_back(0x61);
    m.push_back(0x80);
    m.push_back(0x81);
    return m;
}

// Only type 86 depends on the variant byte, which adds a TCP restart when it is 1. A type in no
// list gives nullopt, and DefaultConfig then sets no absence time.
std::optional<StartRestart> FlashLoaderStartRestarts(std::uint32_t type, std::uint8_t variant) {
    if (In(type, {13, 14, 15})) return StartRestart{false, false};               // ARL.ANT: stays
    if (In(type, {82, 83, 84, 85, 100, 120})) return StartRestart{true, false};  // USB only
    if (type == 86) return StartRestart{true, variant == kVariantSfd29};
    if (In(type, {20, 50, 51, 52, 62, 63})) return StartRestart{true, false};  // DX26, E30, H23: USB only
    if (In(type, {54, 77, 64})) return StartRestart{true, true};               // E82, H40 (but see below)
    if (In(type, {89, 111, 113, 114, 115, 116, 140, 396, 398, 652, 654,        // SFD29 family
                  43,                                                          // W620-2
                  45, 46,  91,  101, 130, 131, 351, 607, 863}))                // W410 family
        return StartRestart{true, true};
    return std::nullopt;
}

bool RfcActivateTakesRevision(std::uint32_t type) {
    return In(type, {86, 89, 111, 113, 114, 115, 116, 140, 396, 398, 652, 654,
                     45, 46, 91,  101, 130, 131, 351, 607, 863, 64,  77});
}

namespace {

Bytes ModeOf(const ReaderConfig& config, std::uint8_t mode) {
    auto it = config.info.find(mode);
    Bytes record = it == config.info.end() ? Bytes{} : it->second;
    record.resize(kModeSize, 0);
    return record;
}

}  // namespace

std::uint8_t RfcLoaderRevision(const ReaderConfig& config) {
    const Bytes m0 = ModeOf(config, 0x00);
    // For example, a hardware byte of 0x0C has bit 3 set and gives revision 0; 0x04 gives 1.
    if (config.type == kTypeE72 && m0[0] == kE72RevisionFirmware[0] && m0[1] == kE72RevisionFirmware[1])
        return (m0[kHardwareByte] & kHardwareBit3) ? 0 : 1;
    return m0[kRevisionByte];
}

bool FlashLoaderTakes(std::uint32_t type, std::uint8_t command) {
    return (type == kTypeH40 && command == 0x74) || (type == kTypeE72 && command == 0x66);
}

bool StartsLoaderInPlace(const ReaderConfig& config) {
    if (config.type != kTypeH40) return false;
    const Bytes rfc = ModeOf(config, 0x00);
    const Bytes bl = ModeOf(config, 0x05);
    // Above 0.11.0 means any nonzero major, a minor above 11, or minor 11 with a nonzero patch:
    // 0.11.0 fails, while 0.11.1 and 1.0.0 pass.
    const bool firmware = rfc[0] != 0 || rfc[1] > kH40FirmwareMinor || (rfc[1] == kH40FirmwareMinor && rfc[2] != 0);
    // Only major and minor are compared: 2.4 passes, and every 2.3 fails.
    const bool bootloader =
        bl[0] > kH40BootloaderMajor || (bl[0] == kH40BootloaderMajor && bl[1] > kH40BootloaderMinor);
    std::uint32_t flashKb = 0;
    // Without a mode 0x12 record the flash size counts as 0, so the loader never starts in place.
    if (config.info.count(0x12)) {
        const Bytes cpu = ModeOf(config, 0x12);
        // Bytes 4 to 7 are big-endian: 00 00 04 00 gives 1024.
        for (std::size_t i = 0; i < 4; ++i) flashKb = flashKb << 8 | cpu[kFlashKbByte + i];
    }
    return firmware && bootloader && flashKb >= kH40InPlaceFlashKb;
}

bool SerialRestartsWithReader(std::uint32_t type) { return type == 20; }

void SetRfcFlashKb(ReaderConfig& config, std::uint32_t kb) {
    // Creates mode 0x12 if it is missing, keeps its other bytes, and writes kb big-endian; for
    // example, 2048 becomes 00 00 08 00.
    Bytes& m = config.info[0x12];
    m.resize(kModeSize, 0);
    for (std::size_t i = 0; i < 4; ++i) m[kFlashKbByte + i] = std::uint8_t(kb >> (24 - 8 * i));
}

bool IsModuleBankReader(std::uint32_t type) { return type == 121; }

bool NumbersPackages(std::uint32_t type, std::uint8_t target) {
    switch (target) {
        case kTargetRfc:
            return In(type, {140, 396, 398, 652, 654,                      // SFD29 numbering types
                             45,  46,  91,  101, 130, 131, 351, 607, 863,  // W410 family
                             50,  51,  52,  64,  62,  63});                // E30, H40, H23
        case kTargetBootloader: return In(type, {86, 89, 111, 113, 114, 115, 116, 140, 396, 398, 652, 654, 64});
        case kTargetWlan:
        case kTargetWlanModule:
        // The WLAN, WLAN-module and barcode targets number their packages on every type; targets
        // not listed never do.
        case kTargetBarcode: return true;
        default: return false;
    }
}

bool ResetReboots(std::uint32_t type, std::uint8_t target) {
    switch (target) {
        case kTargetAcc:
        case kTargetRfc:
        // ACC, RFC and bootloader resets always restart the reader; an FPGA reset does so only on
        // base types 44 and 94.
        case kTargetBootloader: return true;
        case kTargetFpga: return In(BaseReaderType(type), {44, 94});
        default: return false;
    }
}

// The offset is 0 except for the keyboard (2) and the barcode (4). The RFC, the peripheral targets
// and unknown targets all fall to mode 0x00.
void DefaultVersionPlace(std::uint8_t target, std::uint8_t& mode, std::uint8_t& offset) {
    offset = 0;
    switch (target) {
        case kTargetFpga: mode = 0x03; break;
        case kTargetAcc: mode = 0x01; break;
        case kTargetBootloader: mode = 0x05; break;
        case kTargetKeyboard:
            mode = 0x06;
            offset = 2;
            break;
        case kTargetWlan:
        case kTargetWlanModule: mode = 0x09; break;
        case kTargetBarcode:
            mode = 0x0B;
            offset = 4;
            break;
        default: mode = 0x00; break;
    }
}

std::uint8_t PeripheralTarget(std::uint8_t peripheralType) {
    switch (peripheralType) {
        case 1:
        // People counter and external I/O share one target.
        case 2: return kTargetGpc;
        case 3: return kTargetLedController;
        case 4: return kTargetUpc;
        default: return 0;
    }
}

// "wlan" names the module target 0x08, whose version sits in mode 0x09 like that of target 0x06.
// The mode's record is created if missing, and bytes past byte 29 are dropped, so a barcode
// version at offset 4 keeps at most 26 bytes.
bool SetControllerVersion(ReaderConfig& config, const std::string& controller, const Bytes& version) {
    static const std::map<std::string, std::uint8_t> targets = {
        {"rfc", kTargetRfc},        {"acc", kTargetAcc},           {"fpga", kTargetFpga},
        {"bl", kTargetBootloader},  {"keyboard", kTargetKeyboard}, {"wlan", kTargetWlanModule},
        {"barcode", kTargetBarcode}};
    auto it = targets.find(controller);
    if (it == targets.end()) return false;
    std::uint8_t mode, offset;
    DefaultVersionPlace(it->second, mode, offset);
    Bytes& record = config.info[mode];
    record.resize(kModeSize, 0);
    for (std::size_t i = 0; i < version.size() && offset + i < kModeSize; ++i) record[offset + i] = version[i];
    return true;
}

void RefreshPeripheralList(ReaderConfig& config) {
    Bytes& m = config.info[0x61];
    // Rebuilt from zeros: a count, then one type and address pair for each peripheral. Fourteen
    // pairs end at byte 28, so any peripherals beyond 14 are left out.
    m.assign(kModeSize, 0);
    const std::size_t n = std::min<std::size_t>(config.peripherals.size(), 14);
    m[0] = std::uint8_t(n);
    for (std::size_t i = 0; i < n; ++i) {
        m[1 + 2 * i] = config.peripherals[i].type;
        m[2 + 2 * i] = config.peripherals[i].address;
    }
}

ReaderConfig DefaultConfig(std::uint32_t type) {
    ReaderConfig c;
    c.type = type;
    // Also written big-endian into mode 0x80 below.
    c.deviceId = 0x00A1B2C3;
    for (std::uint8_t mode : DefaultInfoModes(type)) c.info[mode] = Bytes(kModeSize, 0);

    // Mode 0x00 is always among the default modes; a std::map reference stays valid while later
    // modes are added.
    Bytes& m0 = c.info[0x00];
    m0[0] = 1;  // version 1.0.0
    // The type's low byte goes to byte 4 and its high byte to byte 14: 652 (0x028C) gives 0x8C and
    // 0x02.
    m0[4] = std::uint8_t(type & 0xFF);
    m0[5] = 0x00;
    m0[6] = 0x01;
    // Receive and transmit buffer sizes, each big-endian: 0x10 0x00.
    m0[7] = kBufferSize >> 8;
    m0[8] = kBufferSize & 0xFF;
    m0[9] = kBufferSize >> 8;
    m0[10] = kBufferSize & 0xFF;
    m0[14] = std::uint8_t(type >> 8);
    m0[15] = 0x03;  // standard and advanced frames
    for (std::uint8_t mode : {0x01, 0x03}) {
        if (c.info.count(mode)) c.info[mode][0] = 1;
    }
    if (c.info.count(0x05)) c.info[0x05][0] = 1;
    if (c.info.count(0x08)) c.info[0x08].assign(kModeSize, 0xFF);
    if (c.info.count(0x10)) c.info[0x10][7] = 0x15;  // serial, LAN, USB
    if (c.info.count(0x61)) RefreshPeripheralList(c);
    // The H40's network connection is held by its WLAN module: a CPU reset
    // restarts the RFC alone.
    if (type == kTypeH40) c.accFronted = true;
    // Byte 13 is still 0 here, so type 86 gets no TCP restart. Types 13, 14 and 15 restart nothing
    // and keep an absence time of 0.
    const std::optional<StartRestart> restarts = FlashLoaderStartRestarts(type, m0[13]);
    if (restarts && (restarts->usb || restarts->tcp)) c.flashLoaderStartAbsentMs = kStartRestartMs;
    Bytes& m80 = c.info[0x80];
    m80[0] = std::uint8_t(c.deviceId >> 24);
    m80[1] = std::uint8_t(c.deviceId >> 16);
    m80[2] = std::uint8_t(c.deviceId >> 8);
    m80[3] = std::uint8_t(c.deviceId);

    // These two diagnostic modes exist for every type.
    c.diag[0x04] = Bytes(kModeSize, 0);
    c.diag[0x20] = Bytes(kModeSize, 0);

    // Each target gets its version place. ACC, FPGA and WLAN get 1024-byte packets, the WLAN
    // module 512, and the rest keep the default of 256.
    for (std::uint8_t t : {kTargetFpga, kTargetAcc, kTargetRfc, kTargetBootloader, kTargetKeyboard, kTargetWlan,
                           kTargetWlanModule, kTargetBarcode, kTargetGpc, kTargetLedController, kTargetUpc}) {
        FlashTargetConfig f;
        DefaultVersionPlace(t, f.versionMode, f.versionOffset);
        if (t == kTargetAcc || t == kTargetFpga || t == kTargetWlan) f.packetLength = 1024;
        if (t == kTargetWlanModule) f.packetLength = 512;
        c.flash[t] = f;
    }
    return c;
}

}  // namespace nlsim
