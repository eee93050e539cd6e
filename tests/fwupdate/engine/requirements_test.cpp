// The checks of a firmware file against the reader, one row per decision,
// with the reader's information set in the simulated reader.
#include <filesystem>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/fwupdate/support/engine_support.h"

namespace {

using enginetest::EngineOnSim;
using enginetest::Link;
using Config = nlsim::ReaderConfig;

// Last line shared by the refusals about ports, variants, SAM, keyboard and banks.
constexpr const char* kNotPossible = "The firmware update is not possible.";
// Texts logged for the codes where the module gives no details; each is expected both as
// LastMessage and as the single log line.
const std::string kRequirement =
    "Error -407 in Firmware Update Service: The reader firmware meets not the update requirements";
const std::string kMissing = "Error -406 in Firmware Update Service: Missing parts of reader info";

// Writes bytes into a reader-information mode of the simulated reader.
void Set(Config& c, std::uint8_t mode, std::size_t offset, const fwtest::Bytes& bytes) {
    // The mode's data is first sized to 30 bytes, zero-filling any new space, so writing at an
    // offset works on a mode the simulated reader did not yet have; e.g. Set(c, 0x80, 12, {0x00,
    // 0x01}) writes bytes 12 and 13 and keeps earlier writes to mode 0x80.
    fwtest::Bytes& data = c.info[mode];
    data.resize(30, 0);
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<long>(offset));
}

// A controller image of 16 pattern bytes; only the code and the version text vary between rows,
// with "01.02.03" as the default version.
NLDM_FwUpdItem Item(int code, const std::string& version = "01.02.03") {
    return fwtest::ImageItem(code, fwtest::PatternBytes(16), version);
}

// One decision: the reader type, an optional change to the simulated reader, an optional change to
// the file description, and the expected code and message; rows use TCP and format version 2
// unless they say otherwise.
struct Row {
    const char* name;
    unsigned type;
    std::function<void(Config&)> reader;
    std::function<void(fwtest::FileDesc&)> file;
    int code;
    std::string message;
    Link link = Link::Tcp;
    int version = 2;
};

class Requirements : public EngineOnSim {
protected:
    // The reader, its information read, the file loaded; then the checks.
    int Check(const Row& row) {
        // The reader starts with the row's configuration and its information is read before the
        // file is loaded, so the checks compare the loaded file against that information.
        Start(row.type, row.link, row.reader);
        ReadInfo();
        fwtest::FileDesc desc;
        desc.version = row.version;
        desc.info = fwtest::MinimalInfo(row.version, row.type);
        if (row.file) row.file(desc);
        Load(desc);
        // Format version 1 gets the first parser class and any other version the V2 class; the
        // parser is set only after Load.
        if (row.version == 1) {
            module->parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFile>(module.get());
        } else {
            module->parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(module.get());
        }
        // The log file is removed first, so Expect finds only the line written by this check.
        module->mainLogPath = dir.File("check.log");
        std::filesystem::remove(module->mainLogPath);
        return module->CheckUpdateRequirements();
    }
    // Each row is checked both through the returned code and through GetLastError; a passing row
    // must leave no files behind, and a failing one must log exactly its message.
    void Expect(const Row& row) {
        SCOPED_TRACE(row.name);
        const int result = Check(row);
        EXPECT_EQ(result, row.code);
        EXPECT_EQ(module->GetLastError(), row.code);
        if (row.code == 0) {
            EXPECT_EQ(Files(), std::vector<std::string>{});  // nothing logged
            return;
        }
        EXPECT_EQ(module->LastMessage(), row.message);
        // The single log line ends in "\r\n".
        EXPECT_EQ(Log(dir.File("check.log")), row.message + "\r\n");
    }
};

TEST_F(Requirements, ReaderTypeVersionsAndIdentity) {
    // In mode 0x00, bytes 0 to 2 hold the RFC version and byte 13 the reader revision. A version-1
    // file with revision 1 fails, and so does revision 2 on type 43 until the file lists it.
    const Row rows[] = {
        {"passes", 45, {}, {}, 0, ""},
        {"reader type",
         94,
         {},
         [](auto& f) { f.info.readerType = 44; },
         NLDM_ERR_WRONG_READER_TYPE,
         "The firmware file is not specified for the detected Reader (VX ARL.W930)"},
        {"version-1 file, reader revision",
         45,
         [](Config& c) { Set(c, 0x00, 13, {1}); },
         {},
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         kRequirement,
         Link::Tcp,
         1},
        {"revision not listed",
         43,
         [](Config& c) { Set(c, 0x00, 13, {2}); },
         {},
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         kRequirement},
        {"revision listed", 43, [](Config& c) { Set(c, 0x00, 13, {2}); },
         [](auto& f) {
             // Revision 2 from byte 13 is in this list, so the reader that failed in the previous
             // row now passes.
             f.info.readerRevisions = {0, 2};
         },
         0, ""},
        {"assembly not listed", 45, [](Config& c) { Set(c, 0x00, 14, {0}); },
         [](auto& f) { f.info.readerAssemblies = {3}; }, NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, kRequirement},
        {"RFC version below", 45,
         [](Config& c) {
             // The reader reports RFC 1.2.2, while the file packs 1.2.3 as 0x010203; the message
             // unpacks both, and the lower reader version fails.
             Set(c, 0x00, 0, {1, 2, 2});
         },
         [](auto& f) { f.info.controllerVersions[NLDM_CTRL_RFC] = 0x010203; }, NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         "RFC-Firmware (1.2.2) meets not required version (1.2.3)"},
        {"RFC version equal", 45,
         [](Config& c) {
             // An equal version passes: the file's value is a minimum.
             Set(c, 0x00, 0, {1, 2, 3});
         },
         [](auto& f) { f.info.controllerVersions[NLDM_CTRL_RFC] = 0x010203; }, 0, ""},
        {"ACC version below", 44,
         [](Config& c) {
             // The ACC version lives in mode 0x01; 2.0.9 is below 2.1.0 because the middle part is
             // compared before the last, so the 9 does not count.
             Set(c, 0x01, 0, {2, 0, 9});
         },
         [](auto& f) { f.info.controllerVersions[NLDM_CTRL_ACC] = 0x020100; }, NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         "ACC-Firmware (2.0.9) meets not required version (2.1.0)"},
        {"FPGA version without FPGA section",
         45,
         {},
         [](auto& f) { f.info.controllerVersions[NLDM_CTRL_FPGA] = 0x010000; },
         NLDM_FWUPD_ERR_READER_INFO_MISSING,
         kMissing},
        {"Device-ID", 45, [](Config& c) { c.deviceId = 0x00A1B2C3; },
         [](auto& f) {
             // The message gives each Device-ID in hex and decimal: 0x00A1B2C3 is 10597059 and
             // 0x00A1B2C4 is 10597060.
             f.info.hasDeviceId = true;
             f.info.deviceId = 0x00A1B2C4;
         },
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "Device-ID (00A1B2C3 / 10597059) of Reader meets not required Device-ID (00A1B2C4 / 10597060)"},
        {"Customer-ID", 45,
         [](Config& c) {
             // Bytes 4 to 7 of mode 0x80 are read high byte first: 00 00 12 34 gives 0x1234,
             // printed as 00001234, which differs from the file's 0x1235.
             Set(c, 0x80, 4, {0, 0, 0x12, 0x34});
         },
         [](auto& f) {
             f.info.hasCustomerId = true;
             f.info.customerId = 0x1235;
         },
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "Customer-ID (00001234) of Reader meets not required Customer-ID (00001235)"},
        {"reader functions", 45,
         [](Config& c) {
             // Bytes 12 and 13 of mode 0x80 give the reader functions 0x0001, and the file asks
             // for 0x2001, so type 45 refuses.
             Set(c, 0x80, 12, {0x00, 0x01});
         },
         [](auto& f) {
             f.info.hasReaderFunctions = true;
             f.info.readerFunctions = 0x2001;
         },
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "Reader-Function (0001) of Reader meets not required Reader-Function (2001)"},
        {"reader functions 0 pass", 45, {}, [](auto& f) { f.info.hasReaderFunctions = true; }, 0, ""},
        {"transponder drivers", 45,
         [](Config& c) {
             // Bytes 10 and 11 of mode 0x80 give the drivers 0x0007; the file asks for 0x000F and
             // the reader is refused.
             Set(c, 0x80, 10, {0x00, 0x07});
         },
         [](auto& f) {
             f.info.hasTransponderDriver = true;
             f.info.transponderDriver = 0x000F;
         },
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "Support of Transponder-Driver (0007) of Reader meets not required Transponder-Driver (000F)"},
        {"FPGA item without FPGA section",
         45,
         {},
         [](auto& f) { f.controllers = {Item(NLDM_CTRL_FPGA)}; },
         NLDM_FWUPD_ERR_READER_INFO_MISSING,
         kMissing},
        {"ACC past 3.0.0", 94,
         [](Config& c) {
             // From ACC 2.9.0 the file may go up to 3.0.0 but not past it: 3.0.1 ends in error
             // -426, while the next row with 3.0.0 passes.
             Set(c, 0x01, 0, {2, 9, 0});
         },
         [](auto& f) { f.controllers = {Item(NLDM_CTRL_ACC, "3.0.1")}; }, NLDM_FWUPD_ERR_VERSION_CHANGE,
         "Error -426 in Firmware Update Service: Illegal change of firmware version"},
        {"ACC up to 3.0.0", 94,
         [](Config& c) {
             Set(c, 0x01, 0, {2, 9, 0});
         },
         [](auto& f) { f.controllers = {Item(NLDM_CTRL_ACC, "3.0.0")}; }, 0, ""},
    };
    // Check starts the simulated reader again for each row with that row's configuration.
    for (const Row& row : rows) Expect(row);
}

TEST_F(Requirements, RfcSectionMissingFailsFirst) {
    Row row{"no RFC section", 94, {}, [](auto& f) { f.info.readerType = 44; }, 0, ""};
    Start(row.type, row.link);
    ReadInfo();
    fwtest::FileDesc desc = enginetest::FileOf(44, {});
    Load(desc);
    // Clearing the valid flag of the RFC section after the information was read makes it count as
    // missing; -406 comes back even though the file names a type (44) other than the reader's
    // (94).
    module->readerInfo.data[NLDM_FindReaderInfoSection(NLDM_RDINFO_RFC_FIRMWARE)->validFlag] = 0;
    EXPECT_EQ(module->CheckUpdateRequirements(), NLDM_FWUPD_ERR_READER_INFO_MISSING);
    EXPECT_EQ(module->LastMessage(), kMissing);
}

TEST_F(Requirements, ChecksThatChangeState) {
    // Types 44 and 94 do not compare bit 0x2000 of the reader functions, and
    // the file model keeps it cleared.
    Row functions{"reader functions of a W620-1",
                  44,
                  [](Config& c) {
                      Set(c, 0x80, 12, {0x00, 0x01});
                  },
                  [](auto& f) {
                      f.info.hasReaderFunctions = true;
                      f.info.readerFunctions = 0x2001;
                  },
                  0,
                  ""};
    Expect(functions);
    // The passing check rewrote the loaded requirement from 0x2001 to 0x0001; the file model keeps
    // this value after the check.
    EXPECT_EQ(module->fileInfo.readerFunctions, 0x0001u);

    // An E72 with LAN does not count its serial port.
    Row ports{"E72 with LAN",
              77,
              [](Config& c) { Set(c, 0x10, 7, {0x05}); },
              [](auto& f) {
                  f.info.hasPortTypes = true;
                  f.info.portTypes = NLDM_FWUPD_PORT_SERIAL;
              },
              NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
              std::string("A reader with support for LAN is detected.\n") +
                  "The selected firmware has no support for one of these port types.\n" + kNotPossible};
    Expect(ports);
    // The check clears bit 0x01 in the module's copy of hardware byte 7, turning 0x05 into 0x04,
    // and the refusal then names LAN alone.
    EXPECT_EQ(module->readerInfo.data[NLDM_FindReaderInfoSection(NLDM_RDINFO_HARDWARE)->pos + 7], 0x04);
}

TEST_F(Requirements, IsAccVersionChangeAllowed) {
    struct Case {
        fwtest::Bytes reader;
        const char* item;
        bool allowed;
    };
    // Traced cases: from 2.9.0 the version may rise to 3.0.0 or stay below it, but 3.0.1 is
    // refused. From 3.0.0, 3.0.1 is allowed but 3.0.0 and 2.9.9 are refused. 4.0.0 to 4.1.0 is
    // allowed, while "03.00.00" from 3.1.0 and the two-part "3.0" are refused.
    const Case cases[] = {
        {{2, 9, 0}, "3.0.1", false}, {{2, 9, 0}, "3.0.0", true},     {{2, 9, 0}, "2.9.5", true},
        {{3, 0, 0}, "3.0.0", false}, {{3, 0, 0}, "3.0.1", true},     {{3, 0, 0}, "2.9.9", false},
        {{4, 0, 0}, "4.1.0", true},  {{3, 1, 0}, "03.00.00", false}, {{2, 0, 0}, "3.0", false},
    };
    for (const auto& c : cases) {
        // A cleared record with only the ACC bytes set, passed to the static check without a
        // running module.
        NLDM_ReaderInfoRecord info;
        info.Clear();
        std::copy(c.reader.begin(), c.reader.end(),
                  info.data + NLDM_FindReaderInfoSection(NLDM_RDINFO_ACC_FIRMWARE)->pos);
        EXPECT_EQ(NLDM_FwUpdModule::IsAccVersionChangeAllowed(Item(NLDM_CTRL_ACC, c.item), info), c.allowed)
            << int(c.reader[0]) << "." << int(c.reader[1]) << " -> " << c.item;
    }
}

TEST_F(Requirements, Ports) {
    // Builds a file change that names the given port types and sets hasPortTypes, so even 0 counts
    // as named.
    auto ports = [](std::uint32_t bits) {
        return [bits](fwtest::FileDesc& f) {
            f.info.hasPortTypes = true;
            f.info.portTypes = bits;
        };
    };
    auto refused = [](const std::string& port) {
        return "A reader with support for " + port + " is detected.\nThe selected firmware has no support for " + port +
               ".\n" + kNotPossible;
    };
    // Type 50 skips the port check. Types 61 and 62 refuse a file that names no port types, type
    // 61 needs USB and type 76 needs serial. Type 45 reads the reader's ports from hardware byte
    // 7: 0x15 lists serial, LAN and USB, a Bluetooth-only file shares none of them and is refused,
    // and a USB file shares one and passes. Type 20 has no hardware section, so the same check
    // gives -406.
    const Row rows[] = {
        {"no port check for E30", 50, {}, ports(0), 0, ""},
        {"H21-X needs port types",
         61,
         {},
         {},
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         "Firmware file names no port types, which are required for VX ARL.H21-X"},
        {"H21-X needs USB", 61, {}, ports(NLDM_FWUPD_PORT_SERIAL), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, refused("USB")},
        {"E71 needs serial",
         76,
         {},
         ports(NLDM_FWUPD_PORT_USB),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         refused("serial port (RS232)")},
        {"H23 needs port types",
         62,
         {},
         {},
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         "Firmware file names no port types, which are required for VX ARL.H23"},
        {"common test", 45, [](Config& c) { Set(c, 0x10, 7, {0x15}); }, ports(NLDM_FWUPD_PORT_BLUETOOTH),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         std::string("A reader with support for serial port (RS232), LAN, USB is detected.\n") +
             "The selected firmware has no support for one of these port types.\n" + kNotPossible},
        {"common test shares a port", 45, [](Config& c) { Set(c, 0x10, 7, {0x15}); }, ports(NLDM_FWUPD_PORT_USB), 0,
         ""},
        {"common test needs the hardware section",
         20,
         {},
         ports(NLDM_FWUPD_PORT_USB),
         NLDM_FWUPD_ERR_READER_INFO_MISSING,
         kMissing},
    };
    for (const Row& row : rows) Expect(row);
}

TEST_F(Requirements, VariantOfType60IsAskedOfTheReader) {
    auto ports = [](std::uint32_t bits) {
        return [bits](fwtest::FileDesc& f) {
            f.info.hasPortTypes = true;
            f.info.portTypes = bits;
        };
    };
    // Status 0x11 for configuration block 0x30 makes a type-60 reader the serial variant; without
    // it the reader is the Bluetooth variant.
    auto serialVariant = [](Config& c) { c.confBlockStatus[0x30] = 0x11; };
    const std::string serialRefused = std::string("A reader with support for serial port (RS232) is detected.\n") +
                                      "The selected firmware has no support for serial port (RS232).\n" + kNotPossible;
    const std::string bluetoothRefused = std::string("A reader with support for Bluetooth is detected.\n") +
                                         "The selected firmware has no support for Bluetooth.\n" + kNotPossible;
    const Row rows[] = {
        {"serial variant", 60, serialVariant, ports(NLDM_FWUPD_PORT_SERIAL), 0, ""},
        {"serial variant, Bluetooth firmware", 60, serialVariant, ports(NLDM_FWUPD_PORT_BLUETOOTH),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, serialRefused},
        {"Bluetooth variant", 60, {}, ports(NLDM_FWUPD_PORT_BLUETOOTH), 0, ""},
        {"Bluetooth variant, serial firmware",
         60,
         {},
         ports(NLDM_FWUPD_PORT_SERIAL),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         bluetoothRefused},
    };
    for (const Row& row : rows) Expect(row);
    // Block 48 was read and, on the Bluetooth variant, written back.
    bool read = false, written = false;
    // The trace covers every row above; block 0x30 must have been read and some configuration
    // block written.
    for (const auto& entry : sim->GetTrace().Entries()) {
        read = read || (entry.command == NLDM_CMD_READ_CONF_BLOCK && entry.mode == 0x30);
        written = written || entry.command == NLDM_CMD_WRITE_CONF_BLOCK;
    }
    EXPECT_TRUE(read);
    EXPECT_TRUE(written);

    // A reader that does not answer is no variant: the check fails.
    Start(60, Link::Tcp);
    ReadInfo();
    // Every read of a configuration block is dropped, so the variant cannot be learned.
    nlsim::FaultRule lost;
    lost.match.command = NLDM_CMD_READ_CONF_BLOCK;
    lost.action = nlsim::FaultAction::Drop;
    sim->AddFault(lost);
    fwtest::FileDesc desc = enginetest::FileOf(60, {});
    ports(NLDM_FWUPD_PORT_BLUETOOTH)(desc);
    Load(desc);
    const int result = module->CheckUpdateRequirements();
    // The check fails with a negative code, and its message is the module's standard text for that
    // code.
    EXPECT_LT(result, 0);
    EXPECT_EQ(module->LastMessage(), module->ErrorText(result));
}

TEST_F(Requirements, RfcCpu) {
    // An RFC item with CPU info plus a bootloader item; flash size is compared only when withFlash
    // is set.
    auto cpu = [](std::uint32_t manufacturer, std::uint32_t chip, bool withFlash, std::uint32_t flash) {
        return [=](fwtest::FileDesc& f) {
            NLDM_FwUpdItem rfc = Item(NLDM_CTRL_RFC);
            rfc.optionalInfoGiven = true;
            rfc.manufacturerId = manufacturer;
            rfc.chipTypeId = chip;
            rfc.verifyFlashSize = withFlash;
            rfc.flashSize = flash;
            f.controllers = {rfc, Item(NLDM_CTRL_BL)};
        };
    };
    // An RFC item whose revision check uses a 32-bit mask: reader revision n needs bit n-1, so
    // mask 0x4 admits revision 3 but not 2.
    auto withRevisions = [](std::uint32_t mask) {
        return [mask](fwtest::FileDesc& f) {
            NLDM_FwUpdItem rfc = Item(NLDM_CTRL_RFC);
            rfc.optionalInfoGiven = true;
            rfc.manufacturerId = 1;
            rfc.verifyRevisionCode = true;
            rfc.revisionCode = mask;
            f.controllers = {rfc};
        };
    };
    // Mode 0x00 gets the RFC version and mode 0x12 the CPU bytes: byte 0 is the manufacturer, byte
    // 2 the chip type and byte 3 the revision; bytes 6 and 7 give the flash size, where 2 prints
    // as 512 kB.
    auto readerCpu = [](fwtest::Bytes rfcVersion, fwtest::Bytes cpuBytes) {
        return [=](Config& c) {
            Set(c, 0x00, 0, rfcVersion);
            Set(c, 0x12, 0, cpuBytes);
        };
    };
    // Revision 0 and revision 40 fail even with all 32 mask bits set, since neither maps to a bit.
    // Types 91 and 84 refuse an RFC item without CPU info.
    const Row rows[] = {
        // SFD28 firmware 1.2.5: the reader's manufacturer and chip count one higher.
        {"SFD28 adjusted", 85, readerCpu({1, 2, 5}, {3, 0, 7, 0, 0, 0, 1, 0}), cpu(4, 8, false, 0), 0, ""},
        {"SFD28 not adjusted", 85, readerCpu({1, 3, 0}, {3, 0, 7, 0, 0, 0, 1, 0}), cpu(4, 8, true, 256),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "CPU Manufacturer (3) from Reader meets not required Manufacturer (4)"},
        {"SFD28 1.3.0 needs flash size", 85, readerCpu({1, 3, 0}, {}), cpu(4, 8, false, 0),
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, "Firmware file has no cpu info, which is required for VX ARL.SFD28.xx "},
        // The chip type counts for manufacturers 3 and 4.
        {"chip type of manufacturer 3", 43, readerCpu({1, 0, 0}, {3, 0, 7}), cpu(3, 8, false, 0),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "CPU Chip-Type (7) from Reader meets not required Chip-Type (8)"},
        {"chip type of manufacturer 4", 43, readerCpu({1, 0, 0}, {4, 0, 7}), cpu(4, 8, false, 0),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "CPU Chip-Type (7) from Reader meets not required Chip-Type (8)"},
        {"flash size", 43, readerCpu({1, 0, 0}, {1, 0, 0, 0, 0, 0, 2, 0}), cpu(1, 0, true, 256),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "CPU Flashsize (512 kB) from Reader meets not required Flashsize (256 kB)"},
        {"revision listed", 43, readerCpu({1, 0, 0}, {1, 0, 0, 3}), withRevisions(0x4), 0, ""},
        {"revision not listed", 43, readerCpu({1, 0, 0}, {1, 0, 0, 2}), withRevisions(0x4),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "CPU Revision (2) from Reader meets not required Revisions"},
        {"revision 0", 43, readerCpu({1, 0, 0}, {1, 0, 0, 0}), withRevisions(0xFFFFFFFF),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "CPU Revision (0) from Reader meets not required Revisions"},
        {"revision beyond the mask", 43, readerCpu({1, 0, 0}, {1, 0, 0, 40}), withRevisions(0xFFFFFFFF),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "CPU Revision (40) from Reader meets not required Revisions"},
        {"W510 needs cpu info",
         91,
         {},
         [](auto& f) { f.controllers = {Item(NLDM_CTRL_RFC)}; },
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         "Firmware file has no cpu info, which is required for VX ARL.W510"},
        {"SFD35 needs cpu info",
         84,
         {},
         [](auto& f) { f.controllers = {Item(NLDM_CTRL_RFC)}; },
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         "Firmware file has no cpu info, which is required for VX ARL.SFD35.xx or VX ARL.GWS35.xx "},
        {"SFD35 without CPU section: 512 kB", 84,
         [](Config& c) {
             // Without the CPU section, type 84 takes its flash size from hardware byte 9: 0x01
             // reports 512 kB, which exceeds the file's 256 kB, while the next row without the
             // byte passes.
             c.info.erase(0x12);
             Set(c, 0x10, 9, {0x01});
         },
         cpu(1, 0, true, 256), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "CPU Flashsize (512 kB) from Reader meets not required Flashsize (256 kB)"},
        {"SFD35 without CPU section: 256 kB", 84, [](Config& c) { c.info.erase(0x12); }, cpu(1, 0, true, 256), 0, ""},
    };
    for (const Row& row : rows) Expect(row);
}

TEST_F(Requirements, CustomizedFirmwareAndVariants) {
    // Names a firmware identifier and replaces the controllers with a single bootloader item.
    auto identifier = [](const char* text) {
        return [text](fwtest::FileDesc& f) {
            f.info.hasFirmwareIdentifier = true;
            f.info.firmwareIdentifier = text;
            f.controllers = {Item(NLDM_CTRL_BL)};
        };
    };
    // An empty list also clears hasOptional, so the file carries no optional entries at all.
    auto optional = [](std::vector<std::string> texts) {
        return [texts](fwtest::FileDesc& f) {
            f.info.hasOptional = !texts.empty();
            f.info.optionalTexts = texts;
        };
    };
    const std::string customized =
        "Customized Firmware is not permitted for this Reader.\nThe firmware update is not possible.";
    const std::string wrongFile =
        std::string("You have selected a firmware file which is not proper for this variant.\n") + kNotPossible;
    // Writes the given bytes into mode 0x04, from which the identifier and the type-20 variant are
    // read.
    auto functions = [](fwtest::Bytes bytes) { return [bytes](Config& c) { Set(c, 0x04, 0, bytes); }; };
    // Type 45 compares bytes 1 to 10 of mode 0x04 as hex text. Type 84 uses only the last two
    // bytes, 0x12 0x35 giving "1235", and takes the last two bytes of the file's text, so "AA 12
    // 34" gives 1234, "12-35" matches and "12" is too short to name. For type 20 the variant is
    // byte 1 of mode 0x04: 0x01 refuses a DX file, 0x02 takes a DXU file and 0x00 refuses one.
    const Row rows[] = {
        {"identifier not for this type", 43, {}, identifier("1234"), NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, customized},
        {"identifier of a W410 reader that refuses it", 45, [](Config& c) { Set(c, 0x00, 3, {0x02}); },
         identifier("1234"), NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT, customized},
        {"W410 identifier differs", 45, functions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xAB}), identifier("0102"),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "Firmware Identifier (010203040506070809AB) meets not required Firmware Identifier (0102) for Customized "
         "Firmware"},
        {"W410 identifier equal", 45, functions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xAB}),
         identifier("010203040506070809AB"), 0, ""},
        {"SFD35 identifier: last two bytes", 84, functions({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x35}),
         identifier("AA 12 34"), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "Firmware Identifier (1235) meets not required Firmware Identifier (1234) for Customized Firmware"},
        {"SFD35 identifier too short", 84, functions({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x35}), identifier("12"),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "Firmware Identifier (1235) meets not required Firmware Identifier for Customized Firmware"},
        {"SFD35 identifier equal", 84, functions({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x35}), identifier("12-35"), 0, ""},
        {"P30 without optional entries",
         80,
         {},
         optional({}),
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         kRequirement,
         Link::Tcp,
         1},
        {"P30-B with a C firmware", 80, [](Config& c) { Set(c, 0x00, 3, {0x40}); }, optional({"MODEL=C"}),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, "An VX SFD.P30-B is detected.\n" + wrongFile, Link::Tcp, 1},
        {"P30-C", 80, {}, optional({"MODEL=C"}), 0, "", Link::Tcp, 1},
        {"SFD26 without SAM, SAM firmware",
         82,
         {},
         optional({"SAM"}),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         std::string("A stonefield reader without SAM is detected.\nYou have selected a firmware with SAM support.\n") +
             kNotPossible,
         Link::Tcp,
         1},
        {"SFD26 with SAM, firmware without", 82, [](Config& c) { Set(c, 0x00, 3, {0x01}); }, optional({}),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         std::string("A stonefield reader with SAM is detected.\nYou have selected a firmware without SAM support.\n") +
             kNotPossible,
         Link::Tcp, 1},
        {"DXA26 with a DX firmware", 20, functions({0, 0x01}), optional({"DX"}), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "An VX DXA26.19-X is detected.\n" + wrongFile, Link::Tcp, 1},
        {"DX26 USB variant", 20, functions({0, 0x02}), optional({"DXU"}), 0, "", Link::Tcp, 1},
        {"DX26 with a DXU firmware", 20, functions({0, 0x00}), optional({"DXU"}), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "An VX DX26.19-X is detected.\n" + wrongFile, Link::Tcp, 1},
        // A listed reader revision names the variant: every firmware fits.
        {"named variant", 20, functions({0, 0x00}), optional({"DXU"}), 0, "", Link::Tcp, 2},
    };
    for (const Row& row : rows) Expect(row);
}

TEST_F(Requirements, KeyboardBootloaderBanksPeripheralsAndRefusedPorts) {
    const std::string banks = std::string("A firmware for multiple banks is detected but\n") +
                              "the reader has no support for multiple banks.\n" + kNotPossible;
    // Replaces the file's controllers with exactly these items.
    auto items = [](std::vector<NLDM_FwUpdItem> list) { return [list](fwtest::FileDesc& f) { f.controllers = list; }; };
    // An item with an explicit bank number; bankNumberGiven is what the bank checks look at.
    auto banked = [](int code, unsigned number) {
        NLDM_FwUpdItem item = Item(code);
        item.bankNumberGiven = true;
        item.bankNumber = number;
        return item;
    };
    // The RFC item every SFD35 file needs (CPU info with its flash size).
    auto sfd35Rfc = [] {
        NLDM_FwUpdItem rfc = Item(NLDM_CTRL_RFC);
        rfc.optionalInfoGiven = true;
        rfc.verifyFlashSize = true;
        rfc.flashSize = 256;
        return rfc;
    };
    // Every type-84 file starts with the RFC item above; the items given are appended after it.
    auto sfd35 = [=](std::vector<NLDM_FwUpdItem> more) {
        return [=](fwtest::FileDesc& f) {
            f.controllers = {sfd35Rfc()};
            f.controllers.insert(f.controllers.end(), more.begin(), more.end());
        };
    };
    // Removing the CPU section makes the flash size come from the hardware section, which by the
    // earlier row reports 256 kB, so the file's CPU check passes and the later checks are reached.
    auto sfd35Reader = [](Config& c) { c.info.erase(0x12); };
    auto sfd35WithKeyboard = [](Config& c) {
        c.info.erase(0x12);
        // Byte 0 of mode 0x06 set to 1 marks a keyboard on the reader.
        Set(c, 0x06, 0, {1});
    };
    auto gpc = [](std::uint8_t type) {
        // One peripheral at address 0x20 of the given type; the peripheral list is refreshed so
        // the reader reports it.
        return [type](Config& c) {
            nlsim::PeripheralConfig device;
            device.type = type;
            device.address = 0x20;
            c.peripherals = {device};
            nlsim::RefreshPeripheralList(c);
        };
    };
    // Type 84 refuses a keyboard item without a keyboard, a file without a bootloader item over
    // TCP, and one with a bootloader item over serial. Type 64 refuses any bank, type 45 needs a
    // bank on each RFC item and refuses one on ACC, and type 140 refuses a WLAN item unless the
    // link is USB.
    Row rows[] = {
        {"SFD35 without keyboard", 84, sfd35Reader, sfd35({Item(NLDM_CTRL_KB), Item(NLDM_CTRL_BL)}),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         std::string("A stonefield reader without keyboard is detected.\n") +
             "You have selected a firmware with keyboard support.\n" + kNotPossible},
        {"SFD35 on TCP without bootloader", 84, sfd35WithKeyboard, sfd35({}), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "A firmware without TCP/IP bootloader is detected.\n"
         "Please connect your reader via serial port or USB and try again."},
        {"SFD35 on serial with bootloader", 84, sfd35WithKeyboard, sfd35({Item(NLDM_CTRL_BL)}),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "A firmware with TCP/IP bootloader is detected.\nPlease connect your reader via TCP/IP and try again.",
         Link::Serial},
        {"W620-2 bootloader over USB", 43,
         [](Config& c) {
             // On type 43 over USB, an RFC at 1.4.0 cannot take a bootloader item; the next row
             // shows 1.4.1 can.
             Set(c, 0x00, 0, {1, 4, 0});
         },
         items({Item(NLDM_CTRL_BL)}), NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         "RFC-Firmware (1.4.0) supports update of Bootloader-Firmware via serial port or LAN only.\n"
         " Please connect your reader via serial port or LAN and try again.",
         Link::Usb},
        {"W620-2 bootloader over USB, newer RFC", 43,
         [](Config& c) {
             Set(c, 0x00, 0, {1, 4, 1});
         },
         items({Item(NLDM_CTRL_BL)}), 0, "", Link::Usb},
        {"bank for a single-bank reader",
         64,
         {},
         items({banked(NLDM_CTRL_RFC, 1)}),
         NLDM_FWUPD_ERR_MULTIPLE_BANKS,
         banks},
        {"W410 needs a bank",
         45,
         {},
         items({Item(NLDM_CTRL_RFC)}),
         NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT,
         std::string("A firmware without bank definition is detected\n") +
             "but bank definition is nessesary for the norvale reader.\n" + kNotPossible},
        {"W410 with banks", 45, {}, items({banked(NLDM_CTRL_RFC, 1), banked(NLDM_CTRL_RFC, 2)}), 0, ""},
        {"single-bank W410 with a bank", 45, [](Config& c) { Set(c, 0x00, 3, {0x02}); },
         items({banked(NLDM_CTRL_RFC, 1)}), NLDM_FWUPD_ERR_MULTIPLE_BANKS, banks},
        {"W410 bank on another controller",
         45,
         {},
         items({banked(NLDM_CTRL_ACC, 1)}),
         NLDM_FWUPD_ERR_MULTIPLE_BANKS,
         banks},
        {"GPC missing",
         43,
         {},
         items({Item(NLDM_CTRL_GPC)}),
         NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "A Reader without VX ANT.GPC is detected.\nPlease connect your VX ANT.GPC and try again."},
        {"GPC present", 44, gpc(1), items({Item(NLDM_CTRL_GPC)}), 0, ""},
        // A people counter of peripheral type 2 counts as one of type 1; an
        // LED controller (type 3) is none.
        {"GPC of type 2 present", 43, gpc(2), items({Item(NLDM_CTRL_GPC)}), 0, ""},
        {"only an LED controller", 43, gpc(3), items({Item(NLDM_CTRL_GPC)}), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         "A Reader without VX ANT.GPC is detected.\nPlease connect your VX ANT.GPC and try again."},
        {"GPC on another reader", 45, gpc(1), items({Item(NLDM_CTRL_GPC)}), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT,
         std::string("A Reader without support for VX ANT.GPC is detected.\n") + kNotPossible},
        {"Wifi over Wifi",
         140,
         {},
         items({Item(NLDM_CTRL_WLAN)}),
         NLDM_ERR_UNSUPPORTED,
         "The update package contains a new Wifi firmware,\n"
         "but the Wifi firmware update over Wifi is not supported.\n"
         "Please connect the scanner at USB and repeat the update process again."},
        {"Wifi over USB", 140, {}, items({Item(NLDM_CTRL_WLAN)}), 0, "", Link::Usb},
    };
    for (const Row& row : rows) Expect(row);

    // A gatewise basic on USB.
    usbPcscName = "VEXA gatewise basic";
    const Row gatewise{"gatewise basic",
                       82,
                       [](Config& c) {
                           Set(c, 0x00, 0, {2, 1, 0});
                       },
                       {},
                       NLDM_ERR_UNSUPPORTED,
                       "A Reader of type 'VEXA gatewise basic' is detected.\n"
                       "Firmware update is not supported with this program version.",
                       Link::Usb,
                       1};
    Expect(gatewise);
    // A different name lets the same reader and file pass, so the refusal depends on the name
    // alone.
    usbPcscName = "VEXA gatewise";
    Row other = gatewise;
    other.code = 0;
    Expect(other);
}

}  // namespace
