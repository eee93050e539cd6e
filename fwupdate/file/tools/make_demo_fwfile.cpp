// Writes the demo firmware update file of samples/: a version-2.0 file for
// the ACC of a "VX ARL.W620-2" (reader type 43), whose ACC takes its update
// through the plain ACC procedure, with a small binary image. The image and
// every value are fixed, so the file can be made again at any time:
//
//   nldm_make_demo_fwfile samples/demo_acc_vx_arl_w620_2.vexa.fw.xml
//
// The checksum key and start value come from the settings file beside the
// program, as for every reader of the file.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "platform/proto/crc16.h"

namespace {

constexpr std::uint32_t kReaderType = 43;  // VX ARL.W620-2
constexpr std::size_t kImageSize = 4096;
constexpr const char* kImageVersion = "02.01.00";

// A recognisable header, then a fixed pseudo-random fill.
NLDM_FwUpdItem::Bytes DemoImage() {
    const std::string head = std::string("VEXA DEMO ACC FIRMWARE ") + kImageVersion;
    NLDM_FwUpdItem::Bytes image(head.begin(), head.end());
    std::uint32_t state = 0x2B1F;
    while (image.size() < kImageSize) {
        state = state * 1103515245u + 12345u;
        image.push_back(static_cast<std::uint8_t>(state >> 16));
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // An option is never taken for the name of the file to write.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    FirmwareFileKeys keys;
    std::string error;
    if (LoadFirmwareFileKeys(keys, &error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    NLDM_FwUpdBase model;
    NLDM_FwUpdFileInfo& info = model.fileInfo;
    info.readerName = "VX ARL.W620-2";
    info.readerType = kReaderType;
    info.readerRevisions = {0};
    info.readerAssemblies = {0};
    info.hasReaderRevision = info.hasReaderAssembly = true;

    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = NLDM_CTRL_ACC;
    item->accReset = true;
    item->firmwareFileName = "acc_demo_020100.bin";
    item->firmwareVersion = kImageVersion;
    item->data = DemoImage();
    item->dataSize = static_cast<std::uint32_t>(item->data.size());
    item->checksum = nlproto::Crc16(nlproto::kCrc16Preset, item->data.data(), item->data.size());
    model.items.emplace(NLDM_CTRL_ACC, std::move(item));
    model.controllerCodes.push_back(NLDM_CTRL_ACC);

    auto parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&model);
    parser->SetToolVersion(kUpdateToolVersion);
    parser->InitPrologComment(L"Demo firmware for the ACC of a VX ARL.W620-2 (reader type 43)");
    const int rc = parser->SerializeOut(argv[1], "", "", reinterpret_cast<const unsigned char*>(keys.key.data()),
                                        static_cast<int>(keys.key.size()));
    if (rc != 0) {
        std::fprintf(stderr, "cannot write %s: error %d %s\n", argv[1], rc, parser->ErrorDetail().c_str());
        return 1;
    }
    return 0;
}
