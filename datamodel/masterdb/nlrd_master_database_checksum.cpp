// The checksum of the reader master database.
#include <cstring>

#include "datamodel/masterdb/nlrd_master_database.h"

namespace {

int MixText(int crc, const char* text, std::size_t size) {
    return NLRD_XmlParser_Base::CalcCrc16(crc, text, static_cast<unsigned>(strnlen(text, size)));
}

template <std::size_t N>
int MixText(int crc, const char (&text)[N]) {
    return MixText(crc, text, N);
}

int MixControllers(int crc, const NLRD_ReaderRecord& record) {
    for (const auto& [type, controller] : record.controllers) {
        crc = NLRD_XmlParser_Base::CalcCrc16(crc, type);
        for (const auto& [bankType, bank] : controller->memoryBanks) {
            crc = NLRD_XmlParser_Base::CalcCrc16(crc, bankType);
            crc = NLRD_XmlParser_Base::CalcCrc16(crc, bank->firstCfgBlock);
            crc = NLRD_XmlParser_Base::CalcCrc16(crc, bank->lastCfgBlock);
            crc = NLRD_XmlParser_Base::CalcCrc16(crc, bank->cfgBlockSize);
        }
    }
    return crc;
}

int MixInterfaces(int crc, const NLRD_ReaderRecord& record) {
    crc = NLRD_XmlParser_Base::CalcCrc16(crc, record.hasUsb ? 1 : 0);
    crc = NLRD_XmlParser_Base::CalcCrc16(crc, record.hasTcp ? 1 : 0);
    crc = NLRD_XmlParser_Base::CalcCrc16(crc, record.hasSerial ? 1 : 0);
    return NLRD_XmlParser_Base::CalcCrc16(crc, record.frameSupport);
}

}  // namespace

// Covers the document type and version, and the entries in ascending order.
// With a vendor given, the class entries and the family, member and
// sub-member of the reader entries stay out. Never covered: the header's
// vendor, nldm-version and comment, the class numbers of reader entries,
// and the preferred interface, status and support-qsw of every entry.
int NLRD_XmlParser_ReaderMasterDatabase::CalcChecksum(const char* vendor) {
    const bool ownVendor = vendor == nullptr || *vendor == '\0';
    int crc = MixText(m_checksumStart, m_header.documentType);
    crc = CalcCrc16(crc, m_header.documentVersion);
    if (ownVendor) {
        for (const auto& [number, entry] : m_classEntries) {
            crc = MixText(crc, entry->name);
            crc = MixText(crc, entry->shortName);
            crc = CalcCrc16(crc, entry->classNumber);
            crc = MixText(crc, entry->family);
            crc = MixText(crc, entry->member);
            crc = MixText(crc, entry->subMember);
            crc = MixText(crc, entry->manual);
            crc = MixInterfaces(crc, *entry);
            crc = MixControllers(crc, *entry);
        }
    }
    for (const auto& [number, entry] : m_readerEntries) {
        crc = MixText(crc, entry->name);
        crc = MixText(crc, entry->shortName);
        crc = CalcCrc16(crc, entry->typeNumber);
        if (ownVendor) {
            crc = MixText(crc, entry->family);
            crc = MixText(crc, entry->member);
            crc = MixText(crc, entry->subMember);
        }
        crc = MixText(crc, entry->manual);
        crc = MixInterfaces(crc, *entry);
        crc = MixControllers(crc, *entry);
    }
    return crc;
}
