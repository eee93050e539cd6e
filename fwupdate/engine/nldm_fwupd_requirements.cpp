// The checks of a loaded firmware file against the connected reader, in
// their fixed order: the first that fails decides, with its message and
// code.
#include <algorithm>
#include <cstdio>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_fileinfo.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "platform/nlusb.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Bits of the RFC firmware section's feature byte (3).
constexpr unsigned char kRfcSam = 0x01;
// This bit is tested in two places: for W410 it refuses customised firmware, and in Banks it
// decides whether an RFC item may or must give a bank number.
constexpr unsigned char kRfcSingleBank = 0x02;  // also: customised firmware not permitted (type 45)
constexpr unsigned char kRfcModelB = 0x40;
// Port bits of the hardware section's byte 7 (the file's port types use the same).
constexpr unsigned char kPortSerial = 0x01;
// When an E72 reader sets this bit, PortsCommon clears the reader's serial bit before comparing
// port types.
constexpr unsigned char kPortLan = 0x04;
// The hardware section's byte 9: the reader has 512 kB of flash.
constexpr unsigned char kHardwareFlash512 = 0x01;
// Reader functions bit that readers of types 44 and 94 do not compare.
constexpr std::uint32_t kReaderFunctionIgnored = 0x2000;
// The firmware identifier: at most this many bytes are read from the file.
constexpr int kMaxIdentifierBytes = 16;
// The type-60 variant probe: configuration block 48 answers this status on
// the serial variant.
constexpr unsigned char kType60ProbeBlock = 0x30;
// A status from the block read, or from its write-back, equal to this marks the serial variant.
constexpr unsigned char kType60SerialStatus = 0x11;
// Handed with the block number to SetData before the read command is sent.
constexpr const char* kConfBlockReadField = "03 10 01 02 01 00 00";
// Handed with the block number to SetData before the write-back command is sent.
constexpr const char* kConfBlockWriteField = "03 10 01 03 01 00 00";
// Room for the USB device's PC/SC name.
constexpr int kPcscNameSize = 256;
// Compared with the whole PC/SC name the USB device reports. A reader so named is refused in
// PortRefusals.
constexpr const char* kGatewiseBasicName = "VEXA gatewise basic";
// Peripheral types of a gate people counter.
constexpr unsigned char kPeripheralGpc1 = 1;
// Either peripheral type in the peripheral list counts as a connected people counter in
// Peripherals.
constexpr unsigned char kPeripheralGpc2 = 2;

// The last line of most port and variant refusals.
constexpr const char* kNotPossible = "The firmware update is not possible.";
constexpr const char* kMultipleBanks =
    "A firmware for multiple banks is detected but\n"
    "the reader has no support for multiple banks.\n"
    "The firmware update is not possible.";
constexpr const char* kCustomizedNotPermitted =
    "Customized Firmware is not permitted for this Reader.\nThe firmware update is not possible.";

// Packs three bytes into one comparable number. For example, 1.12.0 gives 0x010C00, which is
// 68608. Ordering holds while minor and patch stay below 256.
int Version(int major, int minor, int patch) { return (major << 16) | (minor << 8) | patch; }

// Matches only a whole entry exactly; a text that merely contains the wanted one does not count.
bool Has(const std::vector<std::string>& list, const char* text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// One pass of the checks: the module's data and the first failure.
class Checks {
public:
    // The reader object's type and the type reported in the reader information are kept
    // separately, because the checks switch on one or the other.
    explicit Checks(NLDM_FwUpdModule& module)
        : m(module),
          info(module.readerInfo),
          file(module.fileInfo),
          objectType(module.reader->GetReaderType()),
          reportedType(module.readerInfo.GetReaderType()),
          port(PortClassOfHandle(module.reader->GetPortHnd())) {}

    int Run();

private:
    // The bytes of a section of the module's copy, null when not valid.
    unsigned char* Section(unsigned char mode) {
        // Points into the module's own readerInfo, not a copy, so a change made through it (as
        // PortsCommon makes) stays for the rest of the run.
        if (!info.IsValid(mode)) return nullptr;
        return info.data + NLDM_FindReaderInfoSection(mode)->pos;
    }
    // The section, or the -406 failure when it is not valid.
    unsigned char* Require(unsigned char mode) {
        unsigned char* section = Section(mode);
        // The failure is recorded here, so a caller that gets null only has to return false.
        if (!section) Fail(NLDM_FWUPD_ERR_READER_INFO_MISSING, m.ErrorText(NLDM_FWUPD_ERR_READER_INFO_MISSING));
        return section;
    }
    // Stores the code as the last error and message, writes the message to the update log, and
    // keeps the code in result for Run. Returning false lets a check end with return Fail(...).
    bool Fail(int code, std::string message) {
        result = m.SetLastError(code);
        m.SetLastMessage(message, code);
        m.WriteLog(message, true);
        return false;
    }
    // items is keyed by controller code; FirstItem gives the entry found for a code, or null when
    // the file has none.
    bool HasItem(int code) const { return m.items.count(code) > 0; }
    const NLDM_FwUpdItem* FirstItem(int code) const {
        const auto it = m.items.find(code);
        return it == m.items.end() ? nullptr : it->second.get();
    }
    // Valid only after Run has set rfc; for example, RFC bytes 1, 4, 0 give Version(1, 4, 0).
    int RfcVersion() { return Version(rfc[0], rfc[1], rfc[2]); }
    // Big-endian reads: the bytes 0x12 0x34 give 0x1234.
    static std::uint32_t Big16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
    static std::uint32_t Big32(const unsigned char* p) {
        return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }

    bool ReaderType();
    bool RevisionAndAssembly();
    bool MinimumVersions();
    bool DeviceValues();
    bool ItemSections();
    bool Ports();
    bool PortsCommon();
    bool Type60Variant();
    bool RfcCpu();
    bool CompareCpu(const unsigned char* cpu, const NLDM_FwUpdItem& item, int adjust, bool alwaysFlash);
    bool FirmwareIdentifier();
    bool ModelVariants();
    bool KeyboardAndBootloader();
    bool Banks();
    bool Peripherals();
    bool PortRefusals();

    NLDM_FwUpdModule& m;
    NLDM_ReaderInfoRecord& info;
    NLDM_FwUpdFileInfo& file;
    const unsigned objectType;
    const unsigned reportedType;
    const FwUpdPortClass port;
    unsigned char* rfc = nullptr;
    bool variantNamed = false;
    int result = 0;
};

int Checks::Run() {
    // The RFC firmware section is required before any check runs, because several checks read rfc
    // without testing it.
    rfc = Require(NLDM_RDINFO_RFC_FIRMWARE);
    if (!rfc) return result;
    // The && chain stops at the first failing check, so no later check runs once a message is set,
    // and this order decides which refusal the user sees. DeviceValues and PortsCommon change the
    // module's data as they pass.
    const bool passed = ReaderType() && RevisionAndAssembly() && MinimumVersions() && DeviceValues() &&
                        ItemSections() && Ports() && RfcCpu() && FirmwareIdentifier() && ModelVariants() &&
                        KeyboardAndBootloader() && Banks() && Peripherals() && PortRefusals();
    // Success clears the last error; a failure returns the code that Fail stored.
    return passed ? m.SetLastError(0) : result;
}

bool Checks::ReaderType() {
    // Compares the reader object's type, not the reported type, with the reader type the file
    // names.
    if (objectType == file.readerType) return true;
    return Fail(NLDM_ERR_WRONG_READER_TYPE,
                "The firmware file is not specified for the detected Reader (" + m.ReaderName() + ")");
}

bool Checks::RevisionAndAssembly() {
    const auto* parser = dynamic_cast<const FirmwareFileParser*>(m.parser.get());
    // A file without the second-version kind must meet a reader whose revision and assembly are
    // both 0. A file with it lists the values it allows.
    const bool secondVersion = parser && parser->Kind().secondVersion;
    const std::string requirement = m.ErrorText(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT);
    const unsigned char revision = rfc[13];
    const unsigned char assembly = rfc[14];
    if (!secondVersion) {
        if (revision != 0 || assembly != 0) return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, requirement);
        return true;
    }
    // A value found in a list sets variantNamed, which ModelVariants later accepts in place of an
    // optional text.
    auto listed = [this](const std::vector<std::uint8_t>& list, unsigned char value) {
        if (std::find(list.begin(), list.end(), value) == list.end()) return false;
        variantNamed = true;
        return true;
    };
    // The list is consulted when the reader reports a non-zero revision or the file declares
    // revisions. A zero revision with no declaration passes; revision 2 against the list {1, 3}
    // fails.
    if ((revision != 0 || file.hasReaderRevision) && !listed(file.readerRevisions, revision))
        return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, requirement);
    if ((assembly != 0 || file.hasReaderAssembly) && !listed(file.readerAssemblies, assembly))
        return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, requirement);
    return true;
}

bool Checks::MinimumVersions() {
    // Only the FPGA, RFC and ACC minimums are compared; other controller codes in the file are
    // skipped.
    for (const auto& [code, required] : file.controllerVersions) {
        unsigned char mode = 0;
        const char* name = nullptr;
        if (code == NLDM_CTRL_FPGA) {
            mode = NLDM_RDINFO_FPGA_FIRMWARE;
            name = "FPGA";
        } else if (code == NLDM_CTRL_RFC) {
            mode = NLDM_RDINFO_RFC_FIRMWARE;
            name = "RFC";
        } else if (code == NLDM_CTRL_ACC) {
            mode = NLDM_RDINFO_ACC_FIRMWARE;
            name = "ACC";
        } else {
            continue;
        }
        const unsigned char* section = Require(mode);
        if (!section) return false;
        const int reader = Version(section[0], section[1], section[2]);
        // Packed versions are compared unsigned: reader 1.9.255 (68095) is below the required
        // 1.10.0 (68096) and is refused.
        if (static_cast<unsigned>(reader) < static_cast<unsigned>(required)) {
            // The required value is unpacked byte by byte for the message, the reverse of Version.
            return Fail(
                NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
                FormatText("%s-Firmware (%d.%d.%d) meets not required version (%d.%d.%d)", name, section[0], section[1],
                           section[2], (required >> 16) & 0xFF, (required >> 8) & 0xFF, required & 0xFF));
        }
    }
    return true;
}

bool Checks::DeviceValues() {
    const unsigned char* ids = nullptr;
    // Each value the file declares needs a valid device ID section, and the first mismatch ends
    // all the checks.
    if (file.hasDeviceId) {
        if (!(ids = Require(NLDM_RDINFO_DEVICE_ID))) return false;
        const std::uint32_t device = Big32(ids);
        if (device != file.deviceId) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("Device-ID (%08X / %u) of Reader meets not required Device-ID (%08X / %u)", device,
                                   device, file.deviceId, file.deviceId));
        }
    }
    if (file.hasCustomerId) {
        if (!(ids = Require(NLDM_RDINFO_DEVICE_ID))) return false;
        // The customer ID is the second big-endian 32-bit word of the same section, at offset 4.
        const std::uint32_t customer = Big32(ids + 4);
        if (customer != file.customerId) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("Customer-ID (%08X) of Reader meets not required Customer-ID (%08X)", customer,
                                   file.customerId));
        }
    }
    if (file.hasReaderFunctions) {
        if (!(ids = Require(NLDM_RDINFO_DEVICE_ID))) return false;
        // The model keeps the cleared bit: later checks and runs see it so.
        if (objectType == NLDM_RT_ARL_W620_1 || objectType == NLDM_RT_ARL_W930)
            file.readerFunctions &= ~kReaderFunctionIgnored;
        // The reader functions are 16 bits at offset 12. A file value that is 0 after the mask
        // matches any reader.
        const std::uint32_t functions = Big16(ids + 12);
        if (file.readerFunctions != 0 && file.readerFunctions != functions) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("Reader-Function (%04X) of Reader meets not required Reader-Function (%04X)",
                                   functions, file.readerFunctions));
        }
    }
    if (file.hasTransponderDriver) {
        if (!(ids = Require(NLDM_RDINFO_DEVICE_ID))) return false;
        // The transponder drivers are 16 bits at offset 10, compared exactly.
        const std::uint32_t drivers = Big16(ids + 10);
        if (drivers != file.transponderDriver) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("Support of Transponder-Driver (%04X) of Reader meets not required "
                                   "Transponder-Driver (%04X)",
                                   drivers, file.transponderDriver));
        }
    }
    return true;
}

bool Checks::ItemSections() {
    // An FPGA image needs a valid FPGA section here. Its version was compared earlier only if the
    // file gives a minimum.
    if (HasItem(NLDM_CTRL_FPGA) && !Require(NLDM_RDINFO_FPGA_FIRMWARE)) return false;
    // For W620_1 and W930, an ACC image must pass IsAccVersionChangeAllowed against the reader's
    // ACC section.
    if (const NLDM_FwUpdItem* acc = FirstItem(NLDM_CTRL_ACC);
        acc && (objectType == NLDM_RT_ARL_W620_1 || objectType == NLDM_RT_ARL_W930) &&
        !NLDM_FwUpdModule::IsAccVersionChangeAllowed(*acc, info)) {
        return Fail(NLDM_FWUPD_ERR_VERSION_CHANGE, m.ErrorText(NLDM_FWUPD_ERR_VERSION_CHANGE));
    }
    return true;
}

bool Checks::Ports() {
    auto noPortTypes = [this] {
        return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
                    "Firmware file names no port types, which are required for " + m.ReaderName());
    };
    auto refuse = [this](const char* portName) {
        return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                    std::string("A reader with support for ") + portName + " is detected.\n" +
                        "The selected firmware has no support for " + portName + ".\n" + kNotPossible);
    };
    // Switches on the reported type: reported types 50, 51 and 52 pass without any port check, H21
    // probes its variant, and the other cases compare port bits.
    switch (reportedType) {
    case 50:
    case 51:
    case 52: return true;
    case NLDM_RT_ARL_H21:
        if (!file.hasPortTypes) return noPortTypes();
        return Type60Variant();
    case NLDM_RT_ARL_H21_X:
    case NLDM_RT_ARL_E71_X:
        if (!file.hasPortTypes) return noPortTypes();
        // These types need only the file's USB bit and read no hardware section.
        if (!(file.portTypes & NLDM_FWUPD_PORT_USB)) return refuse("USB");
        return true;
    case NLDM_RT_ARL_E71:
        if (!file.hasPortTypes) return noPortTypes();
        if (!(file.portTypes & NLDM_FWUPD_PORT_SERIAL)) return refuse("serial port (RS232)");
        return true;
    case NLDM_RT_ARL_H23:
    case NLDM_RT_ARL_E72:
        if (!file.hasPortTypes) return noPortTypes();
        return PortsCommon();
    // Any other type is compared only when the file names port types.
    default: return file.hasPortTypes ? PortsCommon() : true;
    }
}

bool Checks::Type60Variant() {
    auto refuse = [this](const char* portName) {
        return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                    std::string("A reader with support for ") + portName + " is detected.\n" +
                        "The selected firmware has no support for " + portName + ".\n" + kNotPossible);
    };
    // Configuration block 48 tells the serial variant from the Bluetooth
    // variant. A reader that cannot be asked is no variant at all.
    NLDM_ARLReaderModule& reader = *m.reader;
    // Reads configuration block 48 and writes it back only if the read succeeded. The status of
    // the last command sent is the one judged.
    reader.SetData(kConfBlockReadField, kType60ProbeBlock);
    int status = reader.SendProtocol(NLDM_CMD_READ_CONF_BLOCK);
    if (status == 0) {
        // The block was read: write it back and judge that answer.
        reader.SetData(kConfBlockWriteField, kType60ProbeBlock);
        status = reader.SendProtocol(NLDM_CMD_WRITE_CONF_BLOCK);
    }
    // A negative status is a communication failure and becomes the run's code itself.
    if (status < 0) return Fail(status, m.ErrorText(status));
    if (status == kType60SerialStatus) {
        if (!(file.portTypes & NLDM_FWUPD_PORT_SERIAL)) return refuse("serial port (RS232)");
        return true;
    }
    // Every non-negative status other than the serial one, including 0, is taken as the Bluetooth
    // variant.
    if (!(file.portTypes & NLDM_FWUPD_PORT_BLUETOOTH)) return refuse("Bluetooth");
    return true;
}

bool Checks::PortsCommon() {
    unsigned char* hardware = Require(NLDM_RDINFO_HARDWARE);
    if (!hardware) return false;
    // A reference into the module's reader information, so the E72 adjustment below stays for the
    // rest of the run.
    unsigned char& ports = hardware[7];
    if (reportedType == NLDM_RT_ARL_E72 && (ports & kPortLan)) ports &= static_cast<unsigned char>(~kPortSerial);
    // One port bit shared by the file and the reader is enough.
    if (file.portTypes & ports) return true;
    static constexpr const char* kPortNames[] = {
        " serial port (RS232)", " serial port (RS4xx)", " LAN", " WLAN", " USB", " Bluetooth"};
    std::string message = "A reader with support for";
    bool first = true;
    // Names every port bit the reader sets, from bit 0 to bit 5 in kPortNames order. For example,
    // ports 0x05 give "A reader with support for serial port (RS232), LAN is detected."
    for (int bit = 0; bit < 6; ++bit) {
        if (!(ports & (1 << bit))) continue;
        if (!first) message += ",";
        message += kPortNames[bit];
        first = false;
    }
    message += " is detected.\n";
    message += "The selected firmware has no support for one of these port types.\n";
    message += kNotPossible;
    return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, message);
}

bool Checks::CompareCpu(const unsigned char* cpu, const NLDM_FwUpdItem& item, int adjust, bool alwaysFlash) {
    // adjust is added to the reader's manufacturer and chip values before they are compared. The
    // SFD26 and SFD28 paths pass 1 for older RFC firmware.
    const int manufacturer = cpu[0] + adjust;
    if (manufacturer != static_cast<int>(item.manufacturerId)) {
        return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                    FormatText("CPU Manufacturer (%d) from Reader meets not required Manufacturer (%d)", manufacturer,
                               static_cast<int>(item.manufacturerId)));
    }
    // The chip type is compared only for manufacturers 3 and 4, counted after the adjustment.
    if (manufacturer == 3 || manufacturer == 4) {
        const int chip = static_cast<int>(Big16(cpu + 1)) + adjust;
        if (chip != static_cast<int>(item.chipTypeId)) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("CPU Chip-Type (%d) from Reader meets not required Chip-Type (%d)", chip,
                                   static_cast<int>(item.chipTypeId)));
        }
    }
    if (item.verifyRevisionCode) {
        // A revision beyond the mask's 32 bits is not in it.
        const int revision = cpu[3];
        // Tests bit revision-1 of the mask: revision 3 needs bit 2 (0x4), and a revision of 0 or
        // above 32 never matches.
        const bool listed = revision >= 1 && revision <= 32 && ((item.revisionCode >> (revision - 1)) & 1u);
        if (!listed) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("CPU Revision (%d) from Reader meets not required Revisions", revision));
        }
    }
    // alwaysFlash forces the flash size comparison even when the item does not ask for it.
    if (item.verifyFlashSize || alwaysFlash) {
        const std::uint32_t flash = Big32(cpu + 4);
        if (flash != item.flashSize) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("CPU Flashsize (%d kB) from Reader meets not required Flashsize (%d kB)",
                                   static_cast<int>(flash), static_cast<int>(item.flashSize)));
        }
    }
    return true;
}

bool Checks::RfcCpu() {
    const NLDM_FwUpdItem* item = FirstItem(NLDM_CTRL_RFC);
    if (!item) return true;
    // Only the file's first RFC item is checked; a file without one has nothing to compare.
    const bool cpuInfo = item->optionalInfoGiven;
    const unsigned rfcVersion = static_cast<unsigned>(RfcVersion());
    auto noCpuInfo = [this](const std::string& readers) {
        return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
                    "Firmware file has no cpu info, which is required for " + readers);
    };
    auto compare = [&](int adjust, bool alwaysFlash) {
        const unsigned char* cpu = Require(NLDM_RDINFO_RFC_CPU);
        return cpu && CompareCpu(cpu, *item, adjust, alwaysFlash);
    };
    switch (reportedType) {
    case NLDM_RT_SFD26_X:
    case NLDM_RT_SFD26:
        // SFD26: an RFC version below 1.10.0, or a file without cpu info, skips the check. Up to
        // 1.12.0 the reader's values get +1.
        if (rfcVersion < unsigned(Version(1, 10, 0)) || !cpuInfo) return true;
        return compare(rfcVersion <= unsigned(Version(1, 12, 0)) ? 1 : 0, false);
    case NLDM_RT_SFD28:
        if (rfcVersion < unsigned(Version(1, 2, 0))) return true;
        // SFD28 from 1.3.0 on requires cpu info with a flash size. From 1.2.0 up to below 1.3.0
        // the adjustment of 1 applies.
        if (rfcVersion >= unsigned(Version(1, 3, 0)) && !(cpuInfo && item->verifyFlashSize))
            return noCpuInfo("VX ARL.SFD28.xx ");
        if (!cpuInfo) return true;
        return compare(rfcVersion < unsigned(Version(1, 3, 0)) ? 1 : 0, false);
    case NLDM_RT_SFD35:
    case NLDM_RT_GWS35: {
        if (!(cpuInfo && item->verifyFlashSize)) return noCpuInfo("VX ARL.SFD35.xx or VX ARL.GWS35.xx ");
        // Without an RFC CPU section, the flash size comes from hardware byte 9: 512 kB when the
        // bit is set, else 256 kB.
        if (const unsigned char* cpu = Section(NLDM_RDINFO_RFC_CPU)) return CompareCpu(cpu, *item, 0, true);
        const unsigned char* hardware = Require(NLDM_RDINFO_HARDWARE);
        if (!hardware) return false;
        const int readerFlash = (hardware[9] & kHardwareFlash512) ? 512 : 256;
        if (static_cast<int>(item->flashSize) != readerFlash) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("CPU Flashsize (%d kB) from Reader meets not required Flashsize (%d kB)",
                                   readerFlash, static_cast<int>(item->flashSize)));
        }
        return true;
    }
    case NLDM_RT_ARL_W510:
    case NLDM_RT_GWS_X61:
    case NLDM_RT_W350N_K3:
    case NLDM_RT_W350N_POE:
    case NLDM_RT_GWS_X52:
        // These types refuse a file without cpu info, naming the reported type in the message.
        if (!cpuInfo) return noCpuInfo(GetReaderTypeName(reportedType));
        return compare(0, false);
    // Any other type compares only when the file gives cpu info.
    default: return cpuInfo ? compare(0, false) : true;
    }
}

bool Checks::FirmwareIdentifier() {
    // A file with a firmware identifier is accepted only by the reader object types listed below;
    // every other type is refused as customised firmware.
    if (!file.hasFirmwareIdentifier) return true;
    switch (objectType) {
    case NLDM_RT_SFD35:
    case NLDM_RT_SFD17:
    case NLDM_RT_GWS35:
    case NLDM_RT_SFD31: {
        const unsigned char* functions = Require(NLDM_RDINFO_FIRMWARE_FUNCTIONS);
        if (!functions) return false;
        unsigned char bytes[kMaxIdentifierBytes] = {};
        // Fewer than two bytes from HexStrToBytes is a refusal. Otherwise the last two bytes must
        // equal bytes 9 and 10 of the firmware functions section.
        const int count = HexStrToBytes(file.firmwareIdentifier, bytes, kMaxIdentifierBytes);
        if (count < 2) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("Firmware Identifier (%02X%02X) meets not required Firmware Identifier for "
                                   "Customized Firmware",
                                   functions[9], functions[10]));
        }
        if (bytes[count - 2] != functions[9] || bytes[count - 1] != functions[10]) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        FormatText("Firmware Identifier (%02X%02X) meets not required Firmware Identifier "
                                   "(%02X%02X) for Customized Firmware",
                                   functions[9], functions[10], bytes[count - 2], bytes[count - 1]));
        }
        return true;
    }
    case NLDM_RT_ARL_W410: {
        const unsigned char* functions = Require(NLDM_RDINFO_FIRMWARE_FUNCTIONS);
        if (!functions) return false;
        // W410 refuses when the single-bank bit is set, before any identifier is compared.
        if (rfc[3] & kRfcSingleBank) return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, kCustomizedNotPermitted);
        std::string identifier;
        // Ten bytes from offset 1 become text that must equal the file's identifier exactly.
        BytesToHexStr(functions + 1, 10, identifier);
        if (identifier != file.firmwareIdentifier) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "Firmware Identifier (" + identifier +
                                                               ") meets not required Firmware Identifier (" +
                                                               file.firmwareIdentifier + ") for Customized Firmware");
        }
        return true;
    }
    // OEM1 needs only a valid firmware functions section.
    case NLDM_RT_OEM1: return Require(NLDM_RDINFO_FIRMWARE_FUNCTIONS) != nullptr;
    default: return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, kCustomizedNotPermitted);
    }
}

bool Checks::ModelVariants() {
    const std::vector<std::string>& optional = file.optionalTexts;
    auto wrongVariant = [this](const char* model) {
        return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                    std::string("An ") + model + " is detected.\n" +
                        "You have selected a firmware file which is not proper for this variant.\n" + kNotPossible);
    };
    auto optionalRequired = [this] {
        return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, m.ErrorText(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT));
    };
    // In each case, variantNamed from RevisionAndAssembly stands in for the optional texts.
    switch (objectType) {
    case NLDM_RT_SFD_P30:
        if (!file.hasOptional) return optionalRequired();
        // Bit 0x40 of RFC byte 3 marks model B. Any other reader must get a file for model C.
        if (rfc[3] & kRfcModelB) return Has(optional, "MODEL=B") || variantNamed ? true : wrongVariant("VX SFD.P30-B");
        return Has(optional, "MODEL=C") || variantNamed ? true : wrongVariant("VX SFD.P30-C");
    case NLDM_RT_SFD26_X:
    case NLDM_RT_SFD26: {
        // SAM support in the file and the reader's SAM bit must agree both ways.
        const bool withSam = Has(optional, "SAM") || variantNamed;
        const bool readerSam = rfc[3] & kRfcSam;
        if (withSam && !readerSam) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        std::string("A stonefield reader without SAM is detected.\n") +
                            "You have selected a firmware with SAM support.\n" + kNotPossible);
        }
        if (!withSam && readerSam) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, std::string("A stonefield reader with SAM is detected.\n") +
                                                               "You have selected a firmware without SAM support.\n" +
                                                               kNotPossible);
        }
        return true;
    }
    case NLDM_RT_DX26_19_X: {
        if (!file.hasOptional) return optionalRequired();
        const unsigned char* functions = Require(NLDM_RDINFO_FIRMWARE_FUNCTIONS);
        if (!functions) return false;
        // Byte 1 of the firmware functions: bit 0 marks the DXA variant; otherwise bit 1 chooses
        // DXU over DX.
        const unsigned char variant = functions[1];
        if (variant & 0x01) return Has(optional, "DXA") || variantNamed ? true : wrongVariant("VX DXA26.19-X");
        const bool fits =
            (Has(optional, "DX") && !(variant & 0x02)) || (Has(optional, "DXU") && (variant & 0x02)) || variantNamed;
        return fits ? true : wrongVariant("VX DX26.19-X");
    }
    default: return true;
    }
}

bool Checks::KeyboardAndBootloader() {
    const bool stonefield35 = objectType == NLDM_RT_SFD35 || objectType == NLDM_RT_GWS35;
    // Keyboard firmware on SFD35 or GWS35 needs a keyboard section with bit 0 set. A missing
    // section counts as no keyboard.
    if (stonefield35 && HasItem(NLDM_CTRL_KB)) {
        const unsigned char* keyboard = Section(NLDM_RDINFO_KEYBOARD);
        if (!keyboard || !(keyboard[0] & 0x01)) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        std::string("A stonefield reader without keyboard is detected.\n") +
                            "You have selected a firmware with keyboard support.\n" + kNotPossible);
        }
    }
    const bool bootloaderItem = HasItem(NLDM_CTRL_BL);
    // On these types the bootloader image and the port must match: the image only over TCP, and no
    // image over serial or USB.
    if (stonefield35) {
        if ((port == FwUpdPortClass::Serial || port == FwUpdPortClass::Usb) && bootloaderItem) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        "A firmware with TCP/IP bootloader is detected.\n"
                        "Please connect your reader via TCP/IP and try again.");
        }
        if (port == FwUpdPortClass::Tcp && !bootloaderItem) {
            return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                        "A firmware without TCP/IP bootloader is detected.\n"
                        "Please connect your reader via serial port or USB and try again.");
        }
    }
    // W620_2 over USB refuses a bootloader image while the RFC version is 1.4.0 or lower.
    if (objectType == NLDM_RT_ARL_W620_2 && port == FwUpdPortClass::Usb && bootloaderItem &&
        RfcVersion() <= Version(1, 4, 0)) {
        return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
                    FormatText("RFC-Firmware (%d.%d.%d) supports update of Bootloader-Firmware via serial port or "
                               "LAN only.\n Please connect your reader via serial port or LAN and try again.",
                               rfc[0], rfc[1], rfc[2]));
    }
    return true;
}

bool Checks::Banks() {
    // For any type other than W410 and OEM1, an item with a bank number is refused.
    const bool w410 = objectType == NLDM_RT_ARL_W410 || objectType == NLDM_RT_OEM1;
    for (const auto& [code, item] : m.items) {
        if (!w410) {
            if (item->bankNumberGiven) return Fail(NLDM_FWUPD_ERR_MULTIPLE_BANKS, kMultipleBanks);
            continue;
        }
        const bool singleBank = rfc[3] & kRfcSingleBank;
        // For W410 and OEM1, only an RFC item may give a bank number, and only when the
        // single-bank bit is clear; in that case it must give one.
        if (item->bankNumberGiven && (code != NLDM_CTRL_RFC || singleBank))
            return Fail(NLDM_FWUPD_ERR_MULTIPLE_BANKS, kMultipleBanks);
        if (code == NLDM_CTRL_RFC && !item->bankNumberGiven && !singleBank) {
            return Fail(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
                        std::string("A firmware without bank definition is detected\n") +
                            "but bank definition is nessesary for the norvale reader.\n" + kNotPossible);
        }
    }
    return true;
}

bool Checks::Peripherals() {
    // A file without a GPC item needs no check here.
    if (!HasItem(NLDM_CTRL_GPC)) return true;
    bool counter = false;
    if (const unsigned char* devices = Section(NLDM_RDINFO_PERIPHERAL_DEVICES)) {
        // The section holds at most its ten pairs, whatever count the reader gives.
        const int count = std::min<int>(devices[0], NLDM_RDINFO_MAX_PERIPHERALS);
        for (int i = 0; i < count; ++i) {
            // The pairs start at byte 1, and the first byte of each pair is the peripheral type.
            const unsigned char type = devices[1 + 2 * i];
            if (type == kPeripheralGpc1 || type == kPeripheralGpc2) counter = true;
        }
    }
    // Only W620_2 and W620_1 take a GPC image, and only with a counter connected; every other
    // reported type is refused.
    if (reportedType == NLDM_RT_ARL_W620_2 || reportedType == NLDM_RT_ARL_W620_1) {
        if (counter) return true;
        return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                    "A Reader without VX ANT.GPC is detected.\n"
                    "Please connect your VX ANT.GPC and try again.");
    }
    return Fail(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
                std::string("A Reader without support for VX ANT.GPC is detected.\n") + kNotPossible);
}

bool Checks::PortRefusals() {
    if (reportedType == NLDM_RT_SFD26_X && port == FwUpdPortClass::Usb &&
        static_cast<unsigned>(RfcVersion()) >= unsigned(Version(2, 1, 0))) {
        char name[kPcscNameSize] = {};
        // Only a name returned with status 0 is compared, and its last byte is forced to a
        // terminator first.
        if (NLUSB_GetDevicePara(m.reader->GetPortHnd(), "PCSC-Name", name) == 0) {
            name[kPcscNameSize - 1] = '\0';
            if (std::string(name) == kGatewiseBasicName) {
                return Fail(NLDM_ERR_UNSUPPORTED,
                            "A Reader of type 'VEXA gatewise basic' is detected.\n"
                            "Firmware update is not supported with this program version.");
            }
        }
    }
    // Palmo compact readers connected over TCP refuse a WLAN image.
    if (port == FwUpdPortClass::Tcp &&
        (reportedType == NLDM_RT_PALMO_COMPACT || reportedType == NLDM_RT_PALMO_COMPACT_VK) &&
        HasItem(NLDM_CTRL_WLAN)) {
        return Fail(NLDM_ERR_UNSUPPORTED,
                    "The update package contains a new Wifi firmware,\n"
                    "but the Wifi firmware update over Wifi is not supported.\n"
                    "Please connect the scanner at USB and repeat the update process again.");
    }
    return true;
}

}  // namespace

int NLDM_FwUpdModule::CheckUpdateRequirements() {
    // Without a reader there is nothing to check against, so the start fails with the null pointer
    // error.
    if (!reader) return SetLastError(NLDM_ERR_NULL_POINTER);
    return Checks(*this).Run();
}

bool NLDM_FwUpdModule::IsAccVersionChangeAllowed(const NLDM_FwUpdItem& accItem, const NLDM_ReaderInfoRecord& info) {
    unsigned major = 0, minor = 0, patch = 0;
    // A version text that does not parse as three numbers is refused.
    if (std::sscanf(accItem.firmwareVersion.c_str(), "%u.%u.%u", &major, &minor, &patch) != 3) return false;
    const unsigned char* acc = info.data + NLDM_FindReaderInfoSection(NLDM_RDINFO_ACC_FIRMWARE)->pos;
    // The new version counts as "at most 3.0.0" when its major is below 3 or it is exactly 3.0.0.
    // A reader ACC major below 3 allows only such versions, and 3 or more allows only later ones.
    // For example, a reader at 2.x with a file at 3.1.0 is refused.
    const bool newAtMost300 = major < 3 || (major == 3 && minor == 0 && patch == 0);
    if (acc[0] < 3) return newAtMost300;
    return !newAtMost300;
}
