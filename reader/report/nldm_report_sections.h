// The texts of the reader-information report, one section per
// reader-information mode, as pure functions of the section's data bytes and
// a few facts about the reader.
//
// Lines inside a section end in "\r\n". A section whose conditions select
// nothing for the reader type writes nothing at all.
#pragma once

#include <string>

#include "reader/records/nldm_reader_info.h"

// The data bytes of one section as the reader sent them: the mode's reply,
// from the information record or from temporary protocol memory. For the LAN
// and WLAN modes (0x50 to 0x57) byte 0 is the group's status byte and the
// mode's values follow it. A byte past the data reads as 0, like a byte the
// reader never sent.
class NldmSectionData {
public:
    static constexpr int kMaxBytes = 32;

    NldmSectionData() = default;
    // Takes the first count bytes (at most kMaxBytes).
    NldmSectionData(const unsigned char* bytes, int count);

    unsigned char operator[](int index) const { return index >= 0 && index < m_count ? m_bytes[index] : 0; }
    int Count() const { return m_count; }

private:
    unsigned char m_bytes[kMaxBytes] = {};
    int m_count = 0;
};

// What sections read besides their own data bytes. They always come from the
// record and the reader object, whichever source the data bytes come from.
struct NldmReportFacts {
    const NLDM_ReaderInfoRecord* record = nullptr;  // never null
    unsigned int recordType = 0;                    // the record's reader type (0 while mode 0x00 is not valid)
    unsigned int readerType = 0;                    // the data container's reader type
    unsigned int baseType = 0;                      // the base type of readerType
    const char* readerName = "";                    // the reader object's model name
};

// Appends the section of mode to out; nothing for a mode without a section.
// fromTemporaryMemory adds the group heading that the LAN and WLAN sections
// write when they are reported one by one.
void NldmAppendReaderInfoSection(unsigned char mode, const NldmSectionData& data, const NldmReportFacts& facts,
                                 bool fromTemporaryMemory, std::string& out);

// The channel test of a LAN or WLAN status byte: false when an existing
// channel is disabled (bit 0x01 with 0x04, or 0x02 with 0x08).
constexpr bool NldmNetworkChannelsEnabled(unsigned char status) { return (status & ((status & 0x03) << 2)) == 0; }
