/*
 * Builds the parser that a firmware file's version needs, and checks the CRC-16 of every image in
 * an item map. CreateFileParser probes the file for the version-1.3 form, then the version-2.0
 * form, and keeps or replaces the owner's parser to match. The CRC helpers wrap the shared CRC-16
 * routines.
 */
#include "fwupdate/file/nldm_fwupd_base.h"

#include <new>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "platform/proto/crc16.h"

namespace {

constexpr int kXModemBlockSize = 128;

template <typename Parser>
int MakeParser(NLDM_FwUpdBase& owner) {
    // An existing parser of exactly this class, or of one derived from it, is kept with its
    // settings and counts as success.
    if (dynamic_cast<Parser*>(owner.parser.get())) return 0;
    // The old parser is destroyed before the new one is built, so when the allocation fails,
    // parser stays empty and the out-of-memory code is returned.
    owner.parser.reset();
    owner.parser.reset(new (std::nothrow) Parser(&owner));
    return owner.parser ? 0 : NLDM_ERR_NO_MORE_MEM;
}

}  // namespace

NLDM_FwUpdBase::NLDM_FwUpdBase() = default;

NLDM_FwUpdBase::~NLDM_FwUpdBase() = default;

void NLDM_FwUpdBase::ClearItems() {
    items.clear();
    controllerCodes.clear();
}

int NLDM_FwUpdBase::CreateFileParser(const char* path) {
    if (ProbeXmlFile(path, "VEXA", kFirmwareFileDocumentType, NLDM_XML_DOC_VERSION_1_3) == 0)
        return MakeParser<NLDM_XmlParser_ReaderFirmwareUpdateFile>(*this);
    if (ProbeXmlFile(path, "NOLT", kFirmwareFileDocumentType, NLDM_XML_DOC_VERSION_2_0) == 0)
        return MakeParser<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(*this);
    return NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED;
}

int NLDM_FwUpdBase::CalcCrc16(const unsigned char* data, int length, int start) {
    if (!data || length <= 0) return start;
    return nlproto::Crc16(static_cast<std::uint16_t>(start), data, static_cast<std::size_t>(length));
}

int NLDM_FwUpdBase::CalcCrc16XModem(const unsigned char* block) {
    return nlproto::Crc16XModem(block, kXModemBlockSize);
}

int CheckImageChecksums(const NLDM_FwUpdItemMap& items) {
    auto matches = [](const NLDM_FwUpdItem::Bytes& bytes, std::uint32_t size, std::uint32_t checksum) {
        // Only as many bytes as both the declared size and the stored data hold enter the CRC: a
        // size of 300 with 256 stored bytes checks 256 bytes.
        const std::size_t length = std::min<std::size_t>(size, bytes.size());
        return nlproto::Crc16(nlproto::kCrc16Preset, bytes.data(), length) == checksum;
    };
    for (const auto& [code, item] : items) {
        if (!item) continue;
        if (!item->partitioned) {
            if (!matches(item->data, item->dataSize, item->checksum)) return NLDM_FWUPD_ERR_CHECKSUM;
            continue;
        }
        // Partitions are walked by their data. A partition without a size or checksum entry counts
        // as a mismatch, while size or checksum entries with no data are never checked.
        for (const auto& [number, bytes] : item->partitionData) {
            const auto size = item->partitionDataSize.find(number);
            const auto checksum = item->partitionChecksum.find(number);
            if (size == item->partitionDataSize.end() || checksum == item->partitionChecksum.end() ||
                !matches(bytes, size->second, checksum->second))
                return NLDM_FWUPD_ERR_CHECKSUM;
        }
    }
    return 0;
}
