/*
 * Clears the reader-information byte image and reads single values from it. Each getter first
 * checks the section's valid flag through the section table, so a section that was never filled
 * yields 0 or an empty string.
 */
#include "reader/records/nldm_reader_info.h"

#include <cstring>

void NLDM_ReaderInfoRecord::Clear() {
    std::memset(data, 0, sizeof(data));
    const NLDM_RecordSection* types = NLDM_FindReaderInfoSection(NLDM_RDINFO_TRANSPONDER_TYPES);
    // The 0xFF fill must follow the zero fill, or the zero fill would overwrite it. Since Clear
    // also zeroes every valid flag, each getter returns 0 or "" afterwards.
    std::memset(data + types->pos, 0xFF, static_cast<std::size_t>(types->length));
}

bool NLDM_ReaderInfoRecord::IsValid(unsigned char mode) const {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(mode);
    // A mode without a section gives null and so false.
    return section && data[section->validFlag] != 0;
}

unsigned int NLDM_ReaderInfoRecord::GetReaderType() const {
    if (!IsValid(NLDM_RDINFO_RFC_FIRMWARE)) return 0;
    // Section 0x00 starts at position 0, so section bytes are record positions: byte 14 = 0x01 and
    // byte 4 = 0x5E give 0x015E = 350.
    return data[14] * 256u + data[4];
}

unsigned int NLDM_ReaderInfoRecord::GetDeviceID() const {
    if (!IsValid(NLDM_RDINFO_DEVICE_ID)) return 0;
    const unsigned char* id = data + NLDM_FindReaderInfoSection(NLDM_RDINFO_DEVICE_ID)->pos;
    // Bytes 00 12 34 56 give 0x00123456.
    return static_cast<unsigned int>(id[0]) << 24 | static_cast<unsigned int>(id[1]) << 16 |
           static_cast<unsigned int>(id[2]) << 8 | id[3];
}

std::string NLDM_ReaderInfoRecord::GetReaderID() const {
    if (!IsValid(NLDM_RDINFO_READER_ID)) return {};
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(NLDM_RDINFO_READER_ID);
    const char* text = reinterpret_cast<const char*>(data + section->pos);
    // strnlen stops at the section length, so text with no zero byte yields all 30 bytes and never
    // reads past the section.
    return std::string(text, strnlen(text, static_cast<std::size_t>(section->length)));
}
