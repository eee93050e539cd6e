// The transponder record: geometry, resets, EPC bytes and the transfer of
// single blocks between its memories and request or reply data.
#include "reader/records/nldm_transponder_record.h"

#include <algorithm>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/records/nldm_reply_cursor.h"

namespace {

constexpr unsigned char kSubInventory = 0x01;
constexpr unsigned char kSubReadBlocks = 0x23;
constexpr unsigned char kSubWriteBlocks = 0x24;
constexpr unsigned char kSubReadConfig = 0xA0;
constexpr unsigned char kSubWriteConfig = 0xA1;
constexpr unsigned kUserBank = 3;
constexpr unsigned char kRecordHasIdentification = 0x01;

using Mem = NLDM_TransponderMemory;
using Fields = NLDM_TransponderFields;

}  // namespace

// Memories stay empty until Reset or ResetDefault sizes them, and the other fields keep their
// values apart from the memory-size width.
void NLDM_TransponderRecord::Init(int recordIndex, NLDM_ARLReader* recordOwner) {
    ReleaseMemories();
    index = recordIndex;
    owner = recordOwner;
    readBlockCount = writeBlockCount = kDefaultBlockCount;
    readBlockSize = writeBlockSize = kDefaultBlockSize;
    fields.memSizeWidth = 0;
}

void NLDM_TransponderRecord::ReleaseMemories() {
    // Swapping with an empty temporary frees each vector's storage, which clear alone would keep
    // as capacity.
    for (auto& memory : m_memories) std::vector<unsigned char>().swap(memory);
}

void NLDM_TransponderRecord::Reset(unsigned readCount, unsigned readSize, unsigned writeCount, unsigned writeSize) {
    readBlockCount = readCount;
    readBlockSize = readSize;
    writeBlockCount = writeCount;
    writeBlockSize = writeSize;
    Memory(Mem::StatusList).assign(readCount, 0);
    // The size_t cast makes the count-times-size product in size_t, so large geometries do not
    // wrap in unsigned arithmetic.
    Memory(Mem::Read).assign(static_cast<std::size_t>(readCount) * readSize, 0);
    Memory(Mem::Write).assign(static_cast<std::size_t>(writeCount) * writeSize, 0);
    for (Mem bank : {Mem::Bank1Write, Mem::Bank1Read, Mem::Bank2Write, Mem::Bank2Read, Mem::Bank0Write, Mem::Bank0Read})
        Memory(bank).assign(kBankSize, 0);
    // The width is saved around the reassignment of fields, because Fields{} would reset it to 0.
    const unsigned char width = fields.memSizeWidth;
    fields = Fields{};
    fields.memSizeWidth = width;
    // A block size of 32 gives 4 and a block size of 2 gives 2.
    fields.blockSizeInUse = static_cast<unsigned char>(std::min(readSize, 4u));
}

// snrLength can hold up to 255, so it is capped at the 96 bytes of snr.
int NLDM_TransponderRecord::SnrLength() const { return std::min<int>(fields.snrLength, Fields::kSnrSize); }

int NLDM_TransponderRecord::GetEpcBytes(unsigned char* out, int size) const {
    // The EPC check runs before the null check, so an invalid EPC reports its own code even when
    // out is null.
    if (int rc = NLDM_EpcCheck(Epc())) return rc;
    if (!out) return NLDM_ERR_NULL_POINTER;
    const int count = NLDM_EpcByteCount(fields.epcType);
    if (size < count) return NLDM_ERR_BUFFER_LENGTH;
    std::memcpy(out, fields.snr, static_cast<std::size_t>(count));
    return count;
}

std::vector<unsigned char>* NLDM_TransponderRecord::BankMemory(unsigned bank, bool write) {
    // There is one row per bank, with the read memory in column 0 and the write memory in column
    // 1. Bank 3 uses the main Read and Write memories.
    static constexpr Mem kBanks[][2] = {{Mem::Bank0Read, Mem::Bank0Write},
                                        {Mem::Bank1Read, Mem::Bank1Write},
                                        {Mem::Bank2Read, Mem::Bank2Write},
                                        {Mem::Read, Mem::Write}};
    if (bank > kUserBank) return nullptr;
    return &Memory(kBanks[bank][write ? 1 : 0]);
}

int NLDM_TransponderRecord::GetRequestData(unsigned char subCmd, unsigned char* out, int size, int* pos, unsigned bank,
                                           unsigned block) {
    if (!out || !pos) return NLDM_ERR_NULL_POINTER;
    const unsigned char* from = nullptr;
    int count = 0;
    bool reversed = false;
    if (subCmd == kSubWriteBlocks) {
        const std::vector<unsigned char>* memory = BankMemory(bank, true);
        if (!memory) return NLDM_ERR_PARAMETER;
        count = fields.blockSizeInUse;
        // Block 63 with 4-byte blocks needs (63+1)*4 = 256 bytes, which fits the 256-byte bank
        // memories.
        if ((static_cast<std::size_t>(block) + 1) * count > memory->size()) return NLDM_ERR_ARRAY_BOUNDARY;
        from = memory->data() + static_cast<std::size_t>(block) * count;
        reversed = true;
    } else if (subCmd == kSubWriteConfig) {
        if (block >= Fields::kConfigBlocks) return NLDM_ERR_ARRAY_BOUNDARY;
        count = Fields::kConfigBlockSize;
        from = fields.cfgWrite + block * Fields::kConfigBlockSize;
    } else {
        return NLDM_ERR_UNKNOWN_COMMAND;
    }
    // Comparing count with size - *pos avoids the overflow that *pos + count could cause.
    if (*pos < 0 || *pos > size || count > size - *pos) return NLDM_ERR_SENDBUFFER_OVERFLOW;
    unsigned char* to = out + *pos;
    // Memory bytes 11 22 33 44 go out as 44 33 22 11. Configuration blocks are copied in order.
    if (reversed) std::reverse_copy(from, from + count, to);
    else std::copy(from, from + count, to);
    *pos += count;
    return 0;
}

int NLDM_TransponderRecord::SetReplyData(unsigned char subCmd, const unsigned char* data, int length, int* pos,
                                         unsigned bank, unsigned block) {
    if (!data || !pos) return NLDM_ERR_NULL_POINTER;
    NLDM_ReplyCursor cursor(data, length, *pos);
    if (subCmd == kSubReadBlocks) {
        std::vector<unsigned char>* memory = BankMemory(bank, false);
        if (!memory) return NLDM_ERR_PARAMETER;
        const int count = fields.blockSizeInUse;
        unsigned char status = 0;
        const unsigned char* bytes = nullptr;
        // On short data the function returns before *pos is written, so nothing is stored and the
        // caller's position is unchanged.
        if (!cursor.Byte(status) || !(bytes = cursor.Take(count))) return NLDM_ERR_ARRAY_BOUNDARY;
        std::vector<unsigned char>& statusList = Memory(Mem::StatusList);
        // A block beyond the status list still gets its data stored if the memory holds it, but
        // its status byte is dropped.
        if (block < statusList.size()) statusList[block] = status;
        if ((static_cast<std::size_t>(block) + 1) * count > memory->size()) return NLDM_ERR_ARRAY_BOUNDARY;
        std::reverse_copy(bytes, bytes + count, memory->data() + static_cast<std::size_t>(block) * count);
    } else if (subCmd == kSubReadConfig) {
        if (block >= Fields::kConfigBlocks) return NLDM_ERR_ARRAY_BOUNDARY;
        const unsigned char* bytes = cursor.Take(Fields::kConfigBlockSize);
        if (!bytes) return NLDM_ERR_ARRAY_BOUNDARY;
        std::memcpy(fields.cfgRead + block * Fields::kConfigBlockSize, bytes, Fields::kConfigBlockSize);
    } else if (subCmd == kSubInventory) {
        // A local copy of the position leaves *pos unchanged when parsing fails.
        int at = *pos;
        if (int rc = ParseInventoryRecord(data, length, &at)) return rc;
        const bool extended = InventoryLayoutExtended();
        // The standard layout always marks the serial number as present. The extended layout marks
        // it only when record flag 0x01 is set.
        if (!extended || (fields.recordFlags & kRecordHasIdentification)) fields.isSnr = 1;
        *pos = at;
        return 0;
    } else {
        return NLDM_ERR_UNKNOWN_COMMAND;
    }
    *pos = cursor.Pos();
    return 0;
}
