// One data set of the reader's data buffer (table 1 of the reader object):
// the transponder's identification, its data blocks and what the reader
// recorded with them (time, date, antennas, input, MAC address ...).
//
// A plain record: the table creates it with its index and owner, resets it
// before each fill and decodes one data set of a 0x21, 0x22 or 0x74 reply
// (or of a read-buffer notification) into it.
#pragma once

#include <cstdint>
#include <vector>

#include "reader/records/nldm_epc.h"

class NLDM_ARLReader;

struct NLDM_BufferedReadAntenna {
    unsigned char number = 0;
    unsigned char signal = 0;
    std::uint16_t value = 0;
};

// The values of a buffered-read record, with their defaults after a reset.
// Flags are bytes of 0 or 1.
struct NLDM_BufferedReadFields {
    static constexpr int kSnrSize = 96;
    static constexpr int kMaxAntennas = 32;
    static constexpr int kExtensionSize = 32;

    unsigned char transponderType = 0xFF;
    unsigned char epcType = 0;
    // The byte that follows the type in a 0x22 identification part (the IDD
    // type of UHF records).
    unsigned char typeInfo = 0;
    // ISO 15693 extra identification bytes: [0] AFI, [1] DSFID.
    unsigned char extraIdd[4] = {};
    unsigned char snrLength = 8;
    unsigned char snr[kSnrSize] = {};
    unsigned char pc[2] = {};   // protocol-control word
    unsigned char xpc[2] = {};  // extended protocol-control word
    unsigned char firstBlock = 0;
    std::uint32_t blockCount = 0;  // data blocks of the data set
    unsigned char time[4] = {};
    unsigned char date[5] = {};
    unsigned char antennaNumber = 0;
    std::uint16_t antennaExtValue = 0;
    unsigned char antennaExt[2] = {};
    unsigned char input = 0;
    unsigned char state = 0;
    unsigned char direction = 0;
    unsigned char mac[6] = {};
    unsigned char extensionByte = 0;
    unsigned char extensionLength = 0;
    unsigned char extension[kExtensionSize] = {};
    unsigned char blockSize = 4;  // of the data set's blocks
    unsigned char antennaCount = 0;
    NLDM_BufferedReadAntenna antennas[kMaxAntennas] = {};
    // Presence flags.
    unsigned char isSnr = 0;
    unsigned char isEpc = 0;
    unsigned char isExtraIdd = 0;
    unsigned char isDataBlocks = 0;
    unsigned char isTime = 0;
    unsigned char isDate = 0;
    unsigned char isAntennaNumber = 0;
    unsigned char isAntennaExt = 0;
    unsigned char isInputState = 0;
    unsigned char isAntennaList = 0;
    unsigned char isMac = 0;
    unsigned char isExtension = 0;
    unsigned char isDirection = 0;
    // The first four TID bytes of an EPC-plus-TID identification, stored as
    // second, first, fourth, third byte.
    unsigned char tidHead[4] = {};
};

class NLDM_BufferedReadRecord {
public:
    static constexpr unsigned kDefaultBlockCount = 256;
    static constexpr unsigned kDefaultBlockSize = 4;
    // Data blocks of a data set must end within this many bytes.
    static constexpr int kDataWindow = 1024;

    // Empty data memory, index, owner, geometry 256 x 4; once, before any
    // reset.
    void Init(int index, NLDM_ARLReader* owner);
    // Empties the data memory and frees its storage.
    void ReleaseData();
    // Geometry blockCount x blockSize, the data memory sized and zeroed,
    // every other value at its default.
    void Reset(unsigned blockCount, unsigned blockSize);
    void ResetDefault() { Reset(kDefaultBlockCount, kDefaultBlockSize); }

    // EPC views of the serial number (reader/records/nldm_epc.h).
    NLDM_EpcSource Epc() const { return {fields.isEpc != 0, fields.epcType, fields.snr}; }
    int GetEpc(char* out, int size) const { return NLDM_EpcText(Epc(), out, size); }
    int GetEpcHeader() const { return static_cast<int>(NLDM_EpcFieldValue(Epc(), NLDM_EpcField::Header)); }
    std::int64_t GetEpcManager() const { return NLDM_EpcFieldValue(Epc(), NLDM_EpcField::Manager); }
    std::int64_t GetEpcObjectClass() const { return NLDM_EpcFieldValue(Epc(), NLDM_EpcField::ObjectClass); }
    std::int64_t GetEpcSerialNumber() const { return NLDM_EpcFieldValue(Epc(), NLDM_EpcField::Serial); }
    // Serial bytes 0..7 as one big-endian number, whatever the length.
    std::uint64_t GetSnr64() const;
    // The serial-number length, never more than the serial bytes held.
    int SnrLength() const;

    // Decodes one data set of a reply of cmd (0x21, 0x22 or 0x74) from
    // reply[*pos], within length bytes; flags points to the two flag bytes
    // (the second is in force when the first has 0x80). 0 with *pos after
    // the data set; -104 for a data set that does not lie within the data
    // or breaks a bound, with the record and *pos unchanged; -117 another
    // command.
    int ParseDataSet(unsigned char cmd, const unsigned char* reply, int length, const unsigned char* flags, int* pos);
    // The identification parts of 0x21 and 0x22 alone, with the same rules.
    int ParseIdd_0x21(const unsigned char* reply, int length, int* pos);
    int ParseIdd_0x22(const unsigned char* flags, const unsigned char* reply, int length, int* pos);

    NLDM_BufferedReadFields fields;
    std::vector<unsigned char> data;  // block n at n x block size
    unsigned memoryBlockCount = kDefaultBlockCount;
    unsigned memoryBlockSize = kDefaultBlockSize;
    NLDM_ARLReader* owner = nullptr;
    int index = 0;
};
