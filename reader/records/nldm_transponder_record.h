// One transponder (table 2 of the reader object): its identification as an
// inventory reported it, its memories as the transponder commands read and
// write them, and the flags of the table's selection.
//
// Memory banks follow the EPC Class-1 Generation-2 numbering: bank 0
// reserved, 1 EPC, 2 TID, 3 user; bank 3 is the read and write memory, the
// other three have 256-byte memories of their own. Blocks move between a
// memory and the request or reply data with their bytes reversed.
#pragma once

#include <cstdint>
#include <vector>

#include "reader/records/nldm_epc.h"

class NLDM_ARLReader;

struct NLDM_TransponderAntenna {
    unsigned char number = 0;
    unsigned char valueByte = 0;
    unsigned char signal = 0;
    std::uint16_t value = 0;
};

// The values of a transponder record, with their defaults after a reset.
// Flags are bytes of 0 or 1.
struct NLDM_TransponderFields {
    static constexpr int kSnrSize = 96;
    static constexpr int kMaxAntennas = 8;
    static constexpr int kExtensionSize = 33;
    static constexpr int kConfigBlocks = 4;
    static constexpr int kConfigBlockSize = 4;

    // Data-set flags of an inventory record in the extended layout (0x01
    // identification present, 0x10 antenna data present).
    unsigned char recordFlags = 0;
    unsigned char afi = 0;
    // The byte that follows the transponder type: DSFID (ISO 15693),
    // information byte (ISO 14443), IDD type (UHF, ISO 18000-3M3), high
    // length byte (barcode).
    unsigned char typeInfo = 0;
    // Data of the type 0x10 and 0x11 identification records.
    unsigned char extensionByte = 0;
    unsigned char extensionCount = 0;
    unsigned char extension[kExtensionSize] = {};
    unsigned char optInfo = 0;  // second information byte of ISO 14443-A
    unsigned char memSize[3] = {};
    unsigned char icRef = 0;
    unsigned char transponderType = 0xFF;
    unsigned char genericTagByte = 0;
    unsigned char epcType = 0;
    unsigned char snrLength = 8;
    unsigned char snr[kSnrSize] = {};
    unsigned char pc[2] = {};
    unsigned char xpc[2] = {};
    unsigned char cfgWrite[kConfigBlocks * kConfigBlockSize] = {};
    unsigned char cfgRead[kConfigBlocks * kConfigBlockSize] = {};
    unsigned char protocolInfo[6] = {};
    unsigned char antennaCount = 0;
    NLDM_TransponderAntenna antennas[kMaxAntennas] = {};
    std::uint32_t customValue = 0;
    unsigned char epcCommandData[10] = {};
    unsigned char epcCommandReply[32] = {};
    unsigned char blockSizeInUse = 4;
    // 2 or 3 once a system-information reply was stored; the resets leave it.
    unsigned char memSizeWidth = 0;
    unsigned char isBlockSizeSet = 0;
    unsigned char isSelected = 0;
    unsigned char isSnr = 0;
    unsigned char isEpc = 0;
    unsigned char isAfi = 0;
    unsigned char isMemSize = 0;
    unsigned char isProtocolInfo = 0;
    unsigned char isAntennaList = 0;
};

// The memories of a transponder record.
enum class NLDM_TransponderMemory {
    StatusList,  // one status byte per block of the read memory
    Write,       // bank 3, blocks to write
    Read,        // bank 3, blocks read (a barcode record's data)
    Bank1Write,
    Bank1Read,
    Bank2Write,
    Bank2Read,
    Bank0Write,
    Bank0Read,
};

class NLDM_TransponderRecord {
public:
    static constexpr unsigned kDefaultBlockCount = 256;
    static constexpr unsigned kDefaultBlockSize = 32;
    static constexpr int kBankSize = 256;
    static constexpr int kMemoryCount = 9;

    // All memories empty, index, owner, geometry 256 x 32 for both
    // memories, memory-size width 0.
    void Init(int index, NLDM_ARLReader* owner);
    // Empties every memory and frees its storage.
    void ReleaseMemories();
    // Geometry; status list readBlockCount bytes, read memory readBlockCount
    // x readBlockSize, write memory writeBlockCount x writeBlockSize, each
    // bank memory 256 bytes, all zero; the other values at their defaults,
    // the block size in use readBlockSize when below 4, else 4. The
    // memory-size width stays.
    void Reset(unsigned readBlockCount, unsigned readBlockSize, unsigned writeBlockCount, unsigned writeBlockSize);
    void ResetDefault() { Reset(kDefaultBlockCount, kDefaultBlockSize, kDefaultBlockCount, kDefaultBlockSize); }

    // EPC views of the serial number (reader/records/nldm_epc.h).
    NLDM_EpcSource Epc() const { return {fields.isEpc != 0, fields.epcType, fields.snr}; }
    int GetEpc(char* out, int size) const { return NLDM_EpcText(Epc(), out, size); }
    int GetEpcHeader() const { return static_cast<int>(NLDM_EpcFieldValue(Epc(), NLDM_EpcField::Header)); }
    std::int64_t GetEpcManager() const { return NLDM_EpcFieldValue(Epc(), NLDM_EpcField::Manager); }
    std::int64_t GetEpcObjectClass() const { return NLDM_EpcFieldValue(Epc(), NLDM_EpcField::ObjectClass); }
    std::int64_t GetEpcSerialNumber() const { return NLDM_EpcFieldValue(Epc(), NLDM_EpcField::Serial); }
    std::uint64_t GetSnr64() const { return NLDM_Snr64(fields.snr); }
    // The EPC bytes: 12 for type 0, 8 for types 1..3. The count, or -143,
    // -134, -105 (size too small), -121.
    int GetEpcBytes(unsigned char* out, int size) const;
    // The serial-number length, never more than the serial bytes held.
    int SnrLength() const;

    // Appends to the request at out[*pos] (out holds size bytes) for
    // sub-command 0x24 one block of the bank's write memory (bank 0..3),
    // its bytes from the last to the first, and for 0xA1 the 4 bytes of
    // configuration block 0..3 to write; *pos advances. 0; -106 another bank;
    // -104 a block outside the memory; -127 no room in out; -117 another
    // sub-command.
    int GetRequestData(unsigned char subCmd, unsigned char* out, int size, int* pos, unsigned bank, unsigned block);
    // Takes from reply data (length bytes) at data[*pos] for sub-command 0x23
    // one status byte and one block of the bank's read memory (the first
    // byte received is the block's last), for 0xA0 the 4 bytes of
    // configuration block 0..3 read, for 0x01 one inventory record; *pos
    // advances. -104 for data that end too early (nothing stored) or a block
    // outside the memory (the status byte of a 0x23 block is stored first);
    // -106 another bank; -117 another sub-command.
    int SetReplyData(unsigned char subCmd, const unsigned char* data, int length, int* pos, unsigned bank,
                     unsigned block);

    // Decodes one inventory record at reply[*pos] within length bytes, in
    // the layout that bit 4 of the 0xB0 request's mode byte in the owner's
    // temporary memory chooses (set: extended, with a record-flags byte).
    // 0 with *pos after the record; -104 for a record that does not lie
    // within the data or breaks a bound, with the record and *pos unchanged.
    int ParseInventoryRecord(const unsigned char* reply, int length, int* pos);
    int ParseInventoryRecordStd(const unsigned char* reply, int length, int* pos);
    int ParseInventoryRecordExt(const unsigned char* reply, int length, int* pos);

    // Called for ISO 14443-A and -B transponders once they are selected;
    // does nothing.
    bool OnIso14443Selected() { return false; }

    // The memory of a kind, and the bank memories by bank number (0..3;
    // 3 is the read and write memory); null for another bank.
    std::vector<unsigned char>& Memory(NLDM_TransponderMemory which) { return m_memories[static_cast<int>(which)]; }
    const std::vector<unsigned char>& Memory(NLDM_TransponderMemory which) const {
        return m_memories[static_cast<int>(which)];
    }
    std::vector<unsigned char>* BankMemory(unsigned bank, bool write);

    NLDM_TransponderFields fields;
    unsigned readBlockCount = kDefaultBlockCount;
    unsigned readBlockSize = kDefaultBlockSize;
    unsigned writeBlockCount = kDefaultBlockCount;
    unsigned writeBlockSize = kDefaultBlockSize;
    NLDM_ARLReader* owner = nullptr;
    int index = 0;

private:
    // Bit 4 of the 0xB0 request's mode byte in the owner's temporary memory.
    bool InventoryLayoutExtended() const;

    std::vector<unsigned char> m_memories[kMemoryCount];
};
