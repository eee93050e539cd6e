// Writes the demo firmware update files of samples/, each a version-2.0 file
// whose images and every value are fixed, so a file can be made again at
// any time:
//
//   nldm_make_demo_fwfile samples/demo_acc_vx_arl_w620_2.vexa.fw.xml
//       the ACC of a "VX ARL.W620-2" (reader type 43), a binary image
//   nldm_make_demo_fwfile rfc samples/demo_rfc_vx_sfd29.vexa.fw.xml
//       the RFC of a "VX SFD29.xx" (reader type 89), S3 records
//   nldm_make_demo_fwfile bank samples/demo_bank_vx_qds_c2.vexa.fw.xml
//       firmware bank 0x0103 of the module reader "VX QDS.C2" (reader type
//       121) under bank code 0x60031, S3 records
//   nldm_make_demo_fwfile modules samples/demo_modules_vx_palmo_compact_vk.vexa.fw.xml
//       the RFC (S3 records), the WLAN module (a binary image) and the
//       barcode engine (its image of records) of a "VX Palmo compact vK"
//       (reader type 396)
//   nldm_make_demo_fwfile peripherals samples/demo_peripherals_vx_arl_w620_2.vexa.fw.xml
//       the GPC and LED controllers on the bus of a "VX ARL.W620-2" (reader
//       type 43), S3 records
//   nldm_make_demo_fwfile bl samples/demo_bl_vx_sfd29.vexa.fw.xml
//       the bootloader of a "VX SFD29.xx" (reader type 89), S3 records
//   nldm_make_demo_fwfile rfc-terminal samples/demo_rfc_vx_arl_h21_x.vexa.fw.xml
//       the RFC of a "VX ARL.H21-X" (reader type 61), updated through its
//       bootloader terminal, a binary image; for serial ports and USB
//   nldm_make_demo_fwfile rfc:TYPE FILE
//       the RFC image of "rfc" for another reader type (the end-to-end tests
//       make theirs so), named as the reader types are named, as the S2 or
//       S3 records that the update of that type converts, with what the
//       program's checks want of a file for that type (port types, model
//       variants, a bank, the RFC CPU, or the version-1.3 form); a type no
//       file can pass is refused with the reason
//
// The checksum key and start value come from the settings file beside the
// program, as for every reader of the file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/nldm_reader_types.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "platform/proto/crc16.h"

namespace {

// How an image is written into the file.
enum class Form {
    Binary,
    S3,             // S3 records, converted by the update run
    S2,             // S2 records (three address bytes), likewise
    EngineRecords,  // a barcode engine's image: a header, then its records
};

// One controller's image in a demo file.
struct DemoItem {
    const char* label;  // in the image's first bytes
    int controllerCode;
    std::uint32_t controllerSubType;
    const char* version;
    const char* fileName;
    std::size_t imageSize;
    Form form;
};

// What one demo file holds.
struct Demo {
    const char* kind;
    const char* readerName;
    std::uint32_t readerType;
    std::vector<DemoItem> items;
    const wchar_t* comment;
    std::uint32_t portTypes = 0;  // NLDM_FWUPD_PORT_* the file names (0: none)
};

const Demo kDemos[] = {
    {"acc",
     "VX ARL.W620-2",
     43,
     {{"ACC", NLDM_CTRL_ACC, 0, "02.01.00", "acc_demo_020100.bin", 4096, Form::Binary}},
     L"Demo firmware for the ACC of a VX ARL.W620-2 (reader type 43)"},
    {"rfc",
     "VX SFD29.xx",
     89,
     {{"RFC", NLDM_CTRL_RFC, 0, "02.01.00", "rfc_demo_020100.s3", 1000, Form::S3}},
     L"Demo firmware for the RFC of a VX SFD29.xx (reader type 89)"},
    {"bank",
     "VX QDS.C2",
     121,
     {{"BANK", 0x60031, 0x0103, "2.10.7", "bank_demo_0103.s3", 1000, Form::S3}},
     L"Demo firmware bank 0x0103 of a VX QDS.C2 (reader type 121)"},
    {"modules",
     "VX Palmo compact vK",
     396,
     {{"RFC", NLDM_CTRL_RFC, 0, "02.01.00", "rfc_demo_020100.s3", 1000, Form::S3},
      {"WLAN", NLDM_CTRL_WLAN, 0, "01.02.04", "wlan_demo_010204.bin", 3000, Form::Binary},
      {"BARCODE", NLDM_CTRL_BC, 0, "01.04.02", "barcode_demo_010402.img", 1000, Form::EngineRecords}},
     L"Demo firmware for the RFC, the WLAN module and the barcode engine of a VX Palmo compact vK (reader type 396)"},
    {"peripherals",
     "VX ARL.W620-2",
     43,
     {{"GPC", NLDM_CTRL_GPC, 0, "02.00.00", "gpc_demo_020000.s3", 600, Form::S3},
      {"LED CONTROLLER", NLDM_CTRL_LEDC, 0, "02.00.00", "ledc_demo_020000.s3", 600, Form::S3}},
     L"Demo firmware for the GPC and LED controllers on the bus of a VX ARL.W620-2 (reader type 43)"},
    {"bl",
     "VX SFD29.xx",
     89,
     {{"BL", NLDM_CTRL_BL, 0, "02.01.00", "bl_demo_020100.s3", 1000, Form::S3}},
     L"Demo bootloader for a VX SFD29.xx (reader type 89)"},
    {"rfc-terminal",
     "VX ARL.H21-X",
     61,
     {{"RFC", NLDM_CTRL_RFC, 0, "02.01.00", "rfc_demo_020100.bin", 1000, Form::Binary}},
     L"Demo firmware for the RFC of a VX ARL.H21-X (reader type 61)",
     NLDM_FWUPD_PORT_SERIAL | NLDM_FWUPD_PORT_USB},
};

// A barcode engine image: eight header bytes, records of this many data
// bytes (behind their length byte and three bytes of their own), the
// closing 0 and two trailing bytes.
constexpr std::size_t kEngineHeader = 8;
constexpr std::uint8_t kEngineRecordData = 60;

// The ports a file for another reader type names.
constexpr std::uint32_t kEveryPort = NLDM_FWUPD_PORT_SERIAL | NLDM_FWUPD_PORT_SERIAL_RS4XX | NLDM_FWUPD_PORT_TCP |
                                     NLDM_FWUPD_PORT_WLAN | NLDM_FWUPD_PORT_USB | NLDM_FWUPD_PORT_BLUETOOTH;

// The bank an RFC image of the readers that take their firmware bank by
// bank is marked with.
constexpr std::uint32_t kRfcBank = 1;

// The RFC CPU of the demo readers: as the simulated reader reports it
// (manufacturer 0, chip type 0, 0 kB of flash). The revision is not
// checked; the flash size is, as some reader types require.
constexpr std::uint32_t kDemoCpuManufacturer = 0;
constexpr std::uint32_t kDemoCpuChipType = 0;
constexpr std::uint32_t kDemoCpuFlashKb = 0;

// What an RFC file for another reader type carries besides its image, so
// that the program's checks take it for a reader of that type.
struct TypeNeeds {
    std::vector<unsigned> types;
    std::uint32_t portTypes = 0;        // NLDM_FWUPD_PORT_* the file names (0: none)
    std::vector<std::string> optional;  // the file's optional entries
    bool bank = false;                  // the image is bank kRfcBank
    bool cpuInfo = false;               // the item describes the demo reader's RFC CPU
    bool firstVersion = false;          // a version-1.3 file
    const char* refusal = nullptr;      // why no file of these types can pass
};

// Rows: the types; port types; optional entries; bank; CPU info; version
// 1.3; refusal.
const TypeNeeds kTypeNeeds[] = {
    // Readers that refuse a file without port types: the file names every
    // port. (A file that names ports is checked against the ports the
    // reader reports, so the other types get none.)
    {{NLDM_RT_ARL_H21, NLDM_RT_ARL_H21_X, NLDM_RT_ARL_H22, NLDM_RT_ARL_H23, NLDM_RT_ARL_E71, NLDM_RT_ARL_E71_X,
      NLDM_RT_ARL_E72},
     kEveryPort,
     {},
     false,
     false,
     false,
     nullptr},
    // Both models of the SFD.P30; the plain variant of the DX26.19-X.
    {{NLDM_RT_SFD_P30}, 0, {"MODEL=B", "MODEL=C"}, false, false, false, nullptr},
    {{NLDM_RT_DX26_19_X}, 0, {"DX"}, false, false, false, nullptr},
    // The W410 and the OEM1 take their RFC firmware bank by bank.
    {{NLDM_RT_ARL_W410, NLDM_RT_OEM1}, 0, {}, true, false, false, nullptr},
    // A version-2.0 file lists the reader revisions it is for, and a file
    // that lists the reader's revision counts as firmware with SAM on the
    // SFD26 readers; a version-1.3 file lists none and fits the variant
    // without SAM.
    {{NLDM_RT_SFD26_X, NLDM_RT_SFD26}, 0, {}, false, false, true, nullptr},
    // Readers whose checks want the file to describe the RFC CPU. The
    // SFD35 and the GWS35 take a file without a bootloader on serial ports
    // and USB only, which the file names.
    {{NLDM_RT_ARL_W510, NLDM_RT_GWS_X61, NLDM_RT_W350N_K3, NLDM_RT_W350N_POE, NLDM_RT_GWS_X52},
     0,
     {},
     false,
     true,
     false,
     nullptr},
    {{NLDM_RT_SFD35, NLDM_RT_GWS35}, NLDM_FWUPD_PORT_SERIAL | NLDM_FWUPD_PORT_USB, {}, false, true, false, nullptr},
    // 142 is the base type of the Runa Smart models 398 and 654, which have
    // demo files of their own.
    {{NLDM_RT_RUNA_SMART},
     0,
     {},
     false,
     false,
     false,
     "the program has no reader model for this type and refuses a reader that reports it "
     "(the Runa Smart models have types of their own)"},
};

const TypeNeeds kNoNeeds{};

const TypeNeeds& NeedsOf(unsigned type) {
    for (const TypeNeeds& needs : kTypeNeeds) {
        if (std::find(needs.types.begin(), needs.types.end(), type) != needs.types.end()) return needs;
    }
    return kNoNeeds;
}

// Bytes of an S3 data record and the address step between two records.
constexpr std::size_t kRecordBytes = 32;
constexpr std::uint32_t kRecordBase = 0x00010000;

// A recognisable header, then a fixed pseudo-random fill.
NLDM_FwUpdItem::Bytes DemoImage(const DemoItem& demo) {
    const std::string head = std::string("VEXA DEMO ") + demo.label + " FIRMWARE " + demo.version;
    NLDM_FwUpdItem::Bytes image(head.begin(), head.end());
    std::uint32_t state = 0x2B1F;
    while (image.size() < demo.imageSize) {
        state = state * 1103515245u + 12345u;
        image.push_back(static_cast<std::uint8_t>(state >> 16));
    }
    return image;
}

// One S-record line: type, the count of the bytes after it, the bytes, the
// one's complement of their sum.
std::string SRecord(char type, const NLDM_FwUpdItem::Bytes& bytes) {
    std::string line = std::string("S") + type;
    char hex[3];
    unsigned sum = static_cast<unsigned>(bytes.size() + 1);
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(bytes.size() + 1));
    line += hex;
    for (std::uint8_t b : bytes) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        line += hex;
        sum += b;
    }
    std::snprintf(hex, sizeof hex, "%02X", ~sum & 0xFFu);
    return line + hex + "\r\n";
}

// The address in four bytes (S3) or three (S2).
NLDM_FwUpdItem::Bytes Address(std::uint32_t address, bool threeBytes) {
    NLDM_FwUpdItem::Bytes bytes = {static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
                                   static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
    if (threeBytes) bytes.erase(bytes.begin());
    return bytes;
}

// The image as S3 (or S2) text: a header record, data records, the end
// record.
NLDM_FwUpdItem::Bytes RecordText(const NLDM_FwUpdItem::Bytes& image, bool s2) {
    std::string text = SRecord('0', {0x00, 0x00, 'D', 'E', 'M', 'O'});
    for (std::size_t at = 0; at < image.size(); at += kRecordBytes) {
        NLDM_FwUpdItem::Bytes record = Address(kRecordBase + static_cast<std::uint32_t>(at), s2);
        const std::size_t n = std::min(kRecordBytes, image.size() - at);
        record.insert(record.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                      image.begin() + static_cast<std::ptrdiff_t>(at + n));
        text += SRecord(s2 ? '2' : '3', record);
    }
    text += SRecord(s2 ? '8' : '7', Address(kRecordBase, s2));
    return NLDM_FwUpdItem::Bytes(text.begin(), text.end());
}

// The image cut into engine records behind a header.
NLDM_FwUpdItem::Bytes EngineImage(const NLDM_FwUpdItem::Bytes& image) {
    NLDM_FwUpdItem::Bytes out(image.begin(), image.begin() + kEngineHeader);
    for (std::size_t at = kEngineHeader; at < image.size(); at += kEngineRecordData) {
        const std::size_t n = std::min<std::size_t>(kEngineRecordData, image.size() - at);
        out.insert(out.end(), {static_cast<std::uint8_t>(n), 0x00, 0x00, 0x00});
        out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                   image.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.insert(out.end(), {0x00, 0x00, 0x00});
    return out;
}

std::unique_ptr<NLDM_FwUpdItem> MakeItem(const DemoItem& demo) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = static_cast<std::uint32_t>(demo.controllerCode);
    item->controllerSubType = demo.controllerSubType;
    item->accReset = demo.controllerCode == NLDM_CTRL_ACC;
    item->firmwareFileName = demo.fileName;
    item->firmwareVersion = demo.version;
    const NLDM_FwUpdItem::Bytes image = DemoImage(demo);
    switch (demo.form) {
    case Form::Binary: item->data = image; break;
    case Form::S3:
    case Form::S2: item->data = RecordText(image, demo.form == Form::S2); break;
    case Form::EngineRecords: item->data = EngineImage(image); break;
    }
    item->dataSize = static_cast<std::uint32_t>(item->data.size());
    item->checksum = nlproto::Crc16(nlproto::kCrc16Preset, item->data.data(), item->data.size());
    return item;
}

constexpr const char* kKinds = "acc|rfc|rfc:TYPE|bank|modules|peripherals|bl|rfc-terminal";

int Usage(const char* program, const std::string& problem = "") {
    if (!problem.empty()) std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
    std::fprintf(stderr, "usage: %s [%s] <output file>\n", program, kKinds);
    return 2;
}

std::wstring Widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return Usage(argv[0], argc < 2 ? "no output file given" : "too many arguments");
    // An option is never taken for the name of the file to write.
    if (argv[argc - 1][0] == '-') return Usage(argv[0], std::string("not a file name: ") + argv[argc - 1]);
    const std::string argument = argc == 3 ? argv[1] : "acc";
    std::string kind = argument;
    // "rfc:TYPE": the RFC demo for a reader type of its own.
    unsigned otherType = 0;
    if (const std::size_t colon = kind.find(':'); colon != std::string::npos) {
        const std::string digits = kind.substr(colon + 1);
        kind.resize(colon);
        if (kind != "rfc") return Usage(argv[0], "only rfc takes a reader type: " + argument);
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return Usage(argv[0], "the reader type must be a decimal number: " + argument);
        otherType = static_cast<unsigned>(std::stoul(digits));
        if (*GetReaderTypeName(otherType) == '\0')
            return Usage(argv[0], "no reader type " + digits + " is known: " + argument);
    }
    const Demo* found = nullptr;
    for (const Demo& d : kDemos) {
        if (kind == d.kind) found = &d;
    }
    if (found == nullptr) return Usage(argv[0], "unknown kind of demo file: " + argument);
    const TypeNeeds& needs = NeedsOf(otherType);
    if (needs.refusal != nullptr) {
        std::fprintf(stderr, "%s: no demo file for %s (reader type %u): %s\n", argv[0], GetReaderTypeName(otherType),
                     otherType, needs.refusal);
        return 2;
    }
    Demo other = *found;
    std::wstring otherComment;
    if (otherType != 0) {
        other.readerName = GetReaderTypeName(otherType);
        other.readerType = otherType;
        other.portTypes = needs.portTypes;
        for (DemoItem& item : other.items) {
            const FwUpdDispatchRow* row = FindDispatchRow(FwUpdDispatchTable(), item.controllerCode, otherType, false);
            if (row != nullptr && row->converter == FwUpdConverter::S2) item.form = Form::S2;
        }
        otherComment = Widened(std::string("Demo firmware for the RFC of a ") + other.readerName + " (reader type " +
                               std::to_string(otherType) + ")");
        other.comment = otherComment.c_str();
    }
    const Demo* demo = &other;
    const char* output = argv[argc - 1];

    FirmwareFileKeys keys;
    std::string error;
    if (LoadFirmwareFileKeys(keys, &error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    NLDM_FwUpdBase model;
    NLDM_FwUpdFileInfo& info = model.fileInfo;
    info.readerName = demo->readerName;
    info.readerType = demo->readerType;
    info.readerRevisions = {0};
    // A reader type above 255 carries its high byte as the reader assembly.
    info.readerAssemblies = {static_cast<std::uint8_t>(demo->readerType >> 8)};
    info.hasReaderRevision = info.hasReaderAssembly = true;
    info.portTypes = demo->portTypes;
    info.hasPortTypes = demo->portTypes != 0;
    info.hasOptional = !needs.optional.empty();
    info.optionalTexts = needs.optional;

    for (const DemoItem& d : demo->items) {
        std::unique_ptr<NLDM_FwUpdItem> item = MakeItem(d);
        item->bankNumberGiven = needs.bank;
        item->bankNumber = needs.bank ? kRfcBank : 0;
        if (needs.cpuInfo) {
            item->optionalInfoGiven = true;
            item->manufacturerId = kDemoCpuManufacturer;
            item->chipTypeId = kDemoCpuChipType;
            item->flashSize = kDemoCpuFlashKb;
            item->verifyFlashSize = true;
        }
        model.items.emplace(d.controllerCode, std::move(item));
        model.controllerCodes.push_back(d.controllerCode);
    }

    std::unique_ptr<FirmwareFileParser> parser;
    if (needs.firstVersion) parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFile>(&model);
    else parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&model);
    parser->SetToolVersion(kUpdateToolVersion);
    parser->InitPrologComment(demo->comment);
    const int rc = parser->SerializeOut(output, "", "", reinterpret_cast<const unsigned char*>(keys.key.data()),
                                        static_cast<int>(keys.key.size()));
    if (rc != 0) {
        std::fprintf(stderr, "cannot write %s: error %d %s\n", output, rc, parser->ErrorDetail().c_str());
        return 1;
    }
    return 0;
}
