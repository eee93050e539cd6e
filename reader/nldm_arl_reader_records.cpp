// Decoding the reader-information and diagnostic replies into their records,
// and the peripheral devices that the information lists.
#include <algorithm>
#include <cstring>
#include <set>

#include "datamodel/nldm_reader_types.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_protocol_fields.h"

namespace {

// Base types whose FPGA section (mode 0x03) holds bytes 0-3, and those whose
// section also holds bytes 4-5; every other base type has none.
constexpr unsigned int kFpgaVersionTypes[] = {43, 44, 47, 91, 94, 101, 130, 131, 140, 142, 396, 652};
constexpr unsigned int kFpgaVersionAndMoreTypes[] = {82, 83, 84, 85, 89, 100, 111, 113, 114, 115, 116, 120};
constexpr int kFpgaExtraPos = 35;  // record position of mode 0x03 bytes 4-5

// Types whose hardware section (mode 0x10) does not set the hardware flag.
constexpr unsigned int kNoHardwareFlagTypes[] = {43, 44, 45, 63, 64, 77, 303};

// Bytes of mode 0x00 written to temporary memory beside the record.
constexpr int kRfcFirmwareToMemory = 22;

// Diagnostic mode 0x05 stores this many bytes for the reader type 94.
constexpr int kDiagBootloaderW930Bytes = 12;

template <std::size_t N>
bool Contains(const unsigned int (&types)[N], unsigned int type) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Calls decode(mode, modeData) for each entry of a reply in reply order: the
// one 30-byte entry of a single mode, or the count entries of a mode byte and
// 30 bytes of mode 0xFF. A non-zero result of decode ends the walk and is
// returned.
template <class Decode>
int ForEachEntry(unsigned char mode, const unsigned char* reply, Decode decode) {
    if (mode != NLDM_RDINFO_ALL) return decode(mode, reply);
    const int count = reply[0];
    const unsigned char* entry = reply + 1;
    for (int i = 0; i < count; ++i, entry += 1 + NLDM_RDINFO_MODE_DATA_SIZE) {
        if (int rc = decode(entry[0], entry + 1)) return rc;
    }
    return 0;
}

// Stores one entry of mode data as its section says, without the section's
// special rules; sets the valid flag.
void StoreSection(unsigned char* record, const NLDM_RecordSection& section, const unsigned char* modeData) {
    std::memcpy(record + section.sharedPos, modeData, static_cast<std::size_t>(section.sharedLength));
    std::memcpy(record + section.pos, modeData + section.sharedLength, static_cast<std::size_t>(section.stored));
    record[section.validFlag] = 1;
}

}  // namespace

int NLDM_ARLReader::Parse_0x66_Reply(unsigned char mode, const unsigned char* reply) {
    if (mode == NLDM_RDINFO_ALL) m_infoRecord.Clear();
    unsigned char* record = m_infoRecord.data;
    unsigned int decodingType = m_readerType;

    return ForEachEntry(mode, reply, [&](unsigned char entryMode, const unsigned char* modeData) {
        const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(entryMode);
        if (!section) return 0;

        switch (entryMode) {
        case NLDM_RDINFO_RFC_FIRMWARE: {
            StoreSection(record, *section, modeData);
            SetData(AccessConstantToAddress(NLDM_FIELD_SOFT_VERSION, GetBlockSize(NLDM_MEM_TMP_PROTOCOL_DATA)),
                    modeData, kRfcFirmwareToMemory, NLDM_MEM_TMP_PROTOCOL_DATA);
            if (int rc = SetReaderType(m_infoRecord.GetReaderType()); rc != 0) return SetLastError(rc);
            record[NLDM_RDINFO_POS_INFO_READ] = 1;
            decodingType = m_readerType;
            break;
        }
        case NLDM_RDINFO_FPGA_FIRMWARE: {
            // From here on the entries are decoded for the base type.
            decodingType = GetBaseReaderType(decodingType);
            if (Contains(kFpgaVersionTypes, decodingType)) {
                StoreSection(record, *section, modeData);
            } else if (Contains(kFpgaVersionAndMoreTypes, decodingType)) {
                StoreSection(record, *section, modeData);
                std::memcpy(record + kFpgaExtraPos, modeData + section->stored, 2);
            }
            break;
        }
        case NLDM_RDINFO_HARDWARE:
            StoreSection(record, *section, modeData);
            if (!Contains(kNoHardwareFlagTypes, decodingType)) record[NLDM_RDINFO_POS_HARDWARE_FLAG] = 1;
            break;
        case NLDM_RDINFO_PERIPHERAL_DEVICES:
            // An empty list leaves the section and the devices as they are.
            if (modeData[0] != 0) StorePeripheralList(modeData);
            break;
        default: StoreSection(record, *section, modeData); break;
        }
        return 0;
    });
}

int NLDM_ARLReader::Parse_0x6E_Reply(unsigned char mode, const unsigned char* reply, NLDM_ReaderDiagRecord* record) {
    if (mode == NLDM_RDINFO_ALL) std::memset(record->data, 0, sizeof(record->data));
    return ForEachEntry(mode, reply, [&](unsigned char entryMode, const unsigned char* modeData) {
        const NLDM_RecordSection* section = NLDM_FindReaderDiagSection(entryMode);
        if (!section) return 0;
        NLDM_RecordSection stored = *section;
        if (entryMode == 0x05 && m_readerType == NLDM_RT_ARL_W930) stored.stored = kDiagBootloaderW930Bytes;
        StoreSection(record->data, stored, modeData);
        record->data[NLDM_RDDIAG_POS_ANY_DATA] = 1;
        return 0;
    });
}

void NLDM_ARLReader::StorePeripheralList(const unsigned char* modeData) {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(NLDM_RDINFO_PERIPHERAL_DEVICES);
    unsigned char* list = m_infoRecord.data + section->pos;
    // A reader may list more devices than the section holds (a 30-byte entry
    // has room for 14, its count byte may claim 255): the first ones are kept
    // and the count says how many.
    const int count = std::min<int>(modeData[0], NLDM_RDINFO_MAX_PERIPHERALS);
    list[0] = static_cast<unsigned char>(count);
    std::memcpy(list + 1, modeData + 1, static_cast<std::size_t>(2 * count));
    m_infoRecord.data[section->validFlag] = 1;
    UpdatePeripheralDevices();
}

void NLDM_ARLReader::UpdatePeripheralDevices() {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(NLDM_RDINFO_PERIPHERAL_DEVICES);
    const unsigned char* list = m_infoRecord.data + section->pos;
    // The section may have been filled by a copy that did not clamp.
    const int count = std::min<int>(list[0], NLDM_RDINFO_MAX_PERIPHERALS);

    std::set<unsigned char> listed;
    for (int i = 0; i < count; ++i) listed.insert(list[2 + 2 * i]);
    std::erase_if(m_peripherals, [&](const auto& entry) { return listed.count(entry.first) == 0; });

    for (int i = 0; i < count; ++i) {
        const int type = list[1 + 2 * i];
        const unsigned char address = list[2 + 2 * i];
        const auto found = m_peripherals.find(address);
        if (found != m_peripherals.end()) {
            if (found->second->GetPeripheralType() == type) continue;
            m_peripherals.erase(found);
        }
        if (auto device = NldmArlPeripheralDevice::Create(this, address, type)) {
            m_peripherals.emplace(address, std::move(device));
        }
    }
}
