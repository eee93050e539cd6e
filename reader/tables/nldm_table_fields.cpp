/*
 * Maps each data id of table 1 (buffered-read records) and table 2 (transponder records) to a
 * Field row. The row gives the byte offset of the value in the record's fields struct, its kind
 * and size, and the bit set of table operations that serve it. Both arrays must be strictly sorted
 * by id, which static_asserts enforce at compile time, so a lookup is a binary search that yields
 * the row or null. FindTableRecord and CheckTableSearch call these lookups and then test the row's
 * serves bits against the bit of the requested operation.
 */
#include "reader/tables/nldm_table_fields.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "reader/records/nldm_buffered_read_record.h"
#include "reader/records/nldm_record_tables.h"
#include "reader/records/nldm_transponder_record.h"

namespace nldm::tables {

namespace {

// Offsets are taken inside the fields structs and narrowed to the 16 bits of Field::offset.
#define BR_AT(member) static_cast<std::uint16_t>(offsetof(NLDM_BufferedReadFields, member))
#define TR_AT(member) static_cast<std::uint16_t>(offsetof(NLDM_TransponderFields, member))

// Table-1 memory rows all name memory index 0, as their records have a single memory.
constexpr int kData = 0;  // the one memory of a buffered-read record
// The memory enum becomes the plain index stored in Field::memory.
constexpr int kMem(NLDM_TransponderMemory m) { return static_cast<int>(m); }

// Byte values of a buffered-read record: text, number, array and byte.
constexpr std::uint32_t kBrByte = kGetText | kGetU32 | kGetArray | kGetByte;
// Byte values of a transponder record, and those of them that the byte
// setter writes.
constexpr std::uint32_t kTrByte = kGetText | kGetU32 | kGetArray | kGetByte;
// Same read bits as kTrByte, plus the one-byte setter.
constexpr std::uint32_t kTrSetByte = kTrByte | kSetByte;
// Byte values that the hex, number and byte setters all write.
constexpr std::uint32_t kTrWritable = kTrSetByte | kSetHex | kSetU32;
// Rows with these bits can be searched for by number or byte value.
constexpr std::uint32_t kTrFindable = kFindU32 | kFindByte;
// Memories of a transponder record.
constexpr std::uint32_t kTrMemory = kGetHexBlock | kGetBlock | kGetArray | kSetHexBlock | kSetBlock | kSetArray;
// Flags that every numeric member reads and writes.
constexpr std::uint32_t kTrFlag = kGetU32 | kGetArray | kGetByte | kGetBool | kSetU32 | kSetByte | kSetBool;
// EPC parts are read as text or a 64-bit number and searched the same way, but never written. In
// the rows below, SNR and EPC share the snr offset and differ only in kind. AFI and DSFID read
// consecutive bytes starting at extraIdd. Memory and antenna-list rows carry offset 0 and size 0,
// since they name a memory or the list instead.
constexpr std::uint32_t kEpcField = kGetText | kGetU64 | kFindText | kFindU64;

// Sorted by id.
constexpr Field kBufferedRead[] = {
    {NLDM_TDATA_TIME, Kind::Bytes, BR_AT(time), 4, kGetU32 | kGetArray},
    {NLDM_TDATA_DB_ADDRESS, Kind::Byte, BR_AT(firstBlock), 1, kBrByte},
    {NLDM_TDATA_DB_COUNT, Kind::Word32, BR_AT(blockCount), 2, kGetText | kGetU32 | kGetArray},
    {NLDM_TDATA_ANT_NO, Kind::Byte, BR_AT(antennaNumber), 1, kBrByte | kGetBlock | kFindU32 | kFindByte, Entry::Number},
    {NLDM_TDATA_DATE, Kind::Bytes, BR_AT(date), 5, kGetArray},
    {NLDM_TDATA_INPUT, Kind::Byte, BR_AT(input), 1, kBrByte},
    {NLDM_TDATA_STATE, Kind::Byte, BR_AT(state), 1, kBrByte},
    {NLDM_TDATA_MAC_ADDRESS, Kind::MacAddress, BR_AT(mac), 6, kGetText | kGetArray},
    {NLDM_TDATA_DATA_READ, Kind::Memory, 0, 0, kGetHexBlock | kGetBlock | kGetArray, Entry::None, kData},
    {NLDM_TDATA_BLOCK_SIZE, Kind::Byte, BR_AT(blockSize), 1, kBrByte},
    {NLDM_TDATA_ANT_COUNT, Kind::Byte, BR_AT(antennaCount), 1, kBrByte},
    {NLDM_TDATA_ANT_RSSI, Kind::AntennaList, 0, 0, kGetBlock | kGetArray, Entry::Signal},
    {NLDM_TDATA_TID_BANK_READ, Kind::Bytes, BR_AT(tidHead), 4, kGetArray},
    {NLDM_TDATA_TR_TYPE, Kind::Byte, BR_AT(transponderType), 1, kBrByte | kFindU32 | kFindByte},
    {NLDM_TDATA_SNR, Kind::Serial, BR_AT(snr), 0, kGetText | kGetU64 | kGetArray | kFindText | kFindU64},
    {NLDM_TDATA_SNR_LEN, Kind::Byte, BR_AT(snrLength), 1, kBrByte},
    {NLDM_TDATA_EPC, Kind::Epc, BR_AT(snr), 0, kGetText | kGetArray | kFindText},
    {NLDM_TDATA_EPC_TYPE, Kind::Byte, BR_AT(epcType), 1, kBrByte},
    {NLDM_TDATA_AFI, Kind::Byte, BR_AT(extraIdd), 1, kBrByte},
    {NLDM_TDATA_DSFID, Kind::Byte, static_cast<std::uint16_t>(BR_AT(extraIdd) + 1), 1, kBrByte},
    {NLDM_TDATA_TR_INFO, Kind::Byte, BR_AT(typeInfo), 1, kBrByte},
    {NLDM_TDATA_PC, Kind::Bytes, BR_AT(pc), 2, kGetText | kGetArray},
    {NLDM_TDATA_IS_SNR, Kind::Flag, BR_AT(isSnr), 1, kGetBool},
    {NLDM_TDATA_IS_EPC, Kind::Flag, BR_AT(isEpc), 1, kGetBool},
    {NLDM_TDATA_IS_AFI, Kind::Flag, BR_AT(isExtraIdd), 1, kGetBool},
    {NLDM_TDATA_IS_DB, Kind::Flag, BR_AT(isDataBlocks), 1, kGetBool},
    {NLDM_TDATA_IS_TIME, Kind::Flag, BR_AT(isTime), 1, kGetBool},
    {NLDM_TDATA_IS_ANT_NO, Kind::Flag, BR_AT(isAntennaNumber), 1, kGetBool},
    {NLDM_TDATA_IS_DATE, Kind::Flag, BR_AT(isDate), 1, kGetBool},
    {NLDM_TDATA_IS_INPUT, Kind::Flag, BR_AT(isInputState), 1, kGetBool},
    {NLDM_TDATA_IS_ANT_LIST, Kind::Flag, BR_AT(isAntennaList), 1, kGetBool},
    {NLDM_TDATA_IS_MAC_ADDRESS, Kind::Flag, BR_AT(isMac), 1, kGetBool},
};

// One row per byte of protocolInfo. PROTOCOL_INFO(2) gives id NLDM_TDATA_PROTOCOL_INFO_1 + 2 at
// protocolInfo + 2, one byte, with the byte getters and the byte setter. The six ids must fall
// between OPT_INFO and IDD_TYPE_17 to keep the array sorted. In kTransponder, DSFID, TR_INFO,
// IDD_TYPE_17 and IDD_TYPE all read typeInfo. The table-2 ANT_NO and ANT_VALUE rows have kind None
// and are reached only through their antenna entry.
#define PROTOCOL_INFO(n)                                                                                        \
    {                                                                                                           \
        NLDM_TDATA_PROTOCOL_INFO_1 + (n), Kind::Byte, static_cast<std::uint16_t>(TR_AT(protocolInfo) + (n)), 1, \
            kTrSetByte                                                                                          \
    }

// Sorted by id.
constexpr Field kTransponder[] = {
    {NLDM_TDATA_ANT_NO, Kind::None, 0, 0, kGetBlock, Entry::Number},
    {NLDM_TDATA_CFG_READ, Kind::ConfigBlocks, TR_AT(cfgRead), 16, kTrMemory},
    {NLDM_TDATA_CFG_WRITE, Kind::ConfigBlocks, TR_AT(cfgWrite), 16, kTrMemory},
    {NLDM_TDATA_DATA_READ, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Read)},
    {NLDM_TDATA_DATA_WRITE, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Write)},
    {NLDM_TDATA_BLOCK_SECURITY, Kind::StatusList, 0, 0, kTrMemory, Entry::None,
     kMem(NLDM_TransponderMemory::StatusList)},
    {NLDM_TDATA_BLOCK_SIZE, Kind::Byte, TR_AT(blockSizeInUse), 1, kTrWritable & ~kGetText},
    {NLDM_TDATA_CUSTOM_VALUE, Kind::Word32, TR_AT(customValue), 4, kGetText | kGetU64 | kGetU32},
    {NLDM_TDATA_DATA_READ_BYTES, Kind::ByteRange, 0, 0, kGetBlock | kSetBlock, Entry::None,
     kMem(NLDM_TransponderMemory::Read)},
    {NLDM_TDATA_DATA_WRITE_BYTES, Kind::ByteRange, 0, 0, kGetBlock | kSetBlock, Entry::None,
     kMem(NLDM_TransponderMemory::Write)},
    {NLDM_TDATA_ANT_COUNT, Kind::Byte, TR_AT(antennaCount), 1, kGetText | kGetU32 | kGetByte},
    {NLDM_TDATA_ANT_VALUE, Kind::None, 0, 0, kGetBlock, Entry::Value},
    {NLDM_TDATA_ANT_RSSI, Kind::AntennaList, 0, 0, kGetBlock | kGetArray, Entry::Signal},
    {NLDM_TDATA_EPC_BANK_READ, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Bank1Read)},
    {NLDM_TDATA_EPC_BANK_WRITE, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Bank1Write)},
    {NLDM_TDATA_TID_BANK_READ, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Bank2Read)},
    {NLDM_TDATA_TID_BANK_WRITE, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Bank2Write)},
    {NLDM_TDATA_RES_BANK_READ, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Bank0Read)},
    {NLDM_TDATA_RES_BANK_WRITE, Kind::Memory, 0, 0, kTrMemory, Entry::None, kMem(NLDM_TransponderMemory::Bank0Write)},
    {NLDM_TDATA_TR_TYPE, Kind::Byte, TR_AT(transponderType), 1, kTrSetByte | kTrFindable},
    {NLDM_TDATA_SNR, Kind::Serial, TR_AT(snr), 0,
     kGetText | kGetU64 | kGetArray | kSetHex | kSetU64 | kSetArray | kFindText | kFindU64},
    {NLDM_TDATA_SNR_LEN, Kind::Byte, TR_AT(snrLength), 1, kTrWritable},
    {NLDM_TDATA_EPC, Kind::Epc, TR_AT(snr), 0, kGetText | kGetArray | kFindText},
    {NLDM_TDATA_EPC_HEADER, Kind::EpcHeader, 0, 0, kGetText | kGetU32 | kFindU32},
    {NLDM_TDATA_EPC_MANAGER, Kind::EpcManager, 0, 0, kEpcField},
    {NLDM_TDATA_EPC_OBJECT_CLASS, Kind::EpcObjectClass, 0, 0, kEpcField},
    {NLDM_TDATA_EPC_SNR, Kind::EpcSerial, 0, 0, kEpcField},
    {NLDM_TDATA_EPC_TYPE, Kind::Byte, TR_AT(epcType), 1, kTrSetByte | kTrFindable},
    {NLDM_TDATA_AFI, Kind::Byte, TR_AT(afi), 1, kTrWritable | kTrFindable},
    {NLDM_TDATA_DSFID, Kind::Byte, TR_AT(typeInfo), 1, kTrWritable | kTrFindable},
    {NLDM_TDATA_MEM_SIZE, Kind::MemSize, TR_AT(memSize), 3, kGetText | kGetU32 | kGetArray | kSetU32 | kSetArray},
    {NLDM_TDATA_IC_REF, Kind::Byte, TR_AT(icRef), 1, kTrSetByte | kTrFindable},
    {NLDM_TDATA_TR_INFO, Kind::Byte, TR_AT(typeInfo), 1, kTrSetByte | kTrFindable},
    {NLDM_TDATA_OPT_INFO, Kind::Byte, TR_AT(optInfo), 1, kTrSetByte},
    PROTOCOL_INFO(0),
    PROTOCOL_INFO(1),
    PROTOCOL_INFO(2),
    PROTOCOL_INFO(3),
    PROTOCOL_INFO(4),
    PROTOCOL_INFO(5),
    {NLDM_TDATA_IDD_TYPE_17, Kind::Byte, TR_AT(typeInfo), 1, kTrSetByte},
    {NLDM_TDATA_PC, Kind::Bytes, TR_AT(pc), 2, kGetText | kGetArray},
    {NLDM_TDATA_MEM_SIZE_WIDTH, Kind::Byte, TR_AT(memSizeWidth), 1, kGetByte},
    // The bool getter reads the serial-number flag for this id.
    {NLDM_TDATA_IDD_TYPE, Kind::Byte, TR_AT(typeInfo), 1, kTrWritable | kTrFindable | kGetBool, Entry::None, 0,
     TR_AT(isSnr)},
    {NLDM_TDATA_IS_BLOCK_SIZE_SET, Kind::Flag, TR_AT(isBlockSizeSet), 1, kTrFlag | kFindBool},
    {NLDM_TDATA_IS_SELECTED, Kind::Flag, TR_AT(isSelected), 1, kTrFlag | kFindBool},
    {NLDM_TDATA_IS_SNR, Kind::Flag, TR_AT(isSnr), 1, kGetBool | kSetBool},
    {NLDM_TDATA_IS_EPC, Kind::Flag, TR_AT(isEpc), 1, kTrFlag | kFindBool},
    {NLDM_TDATA_IS_AFI, Kind::Flag, TR_AT(isAfi), 1, kGetBool | kSetBool},
    // Two ids without a name of their own that the bool getter reads as the
    // serial-number flag.
    {0x80000006u, Kind::Flag, TR_AT(isSnr), 1, kGetBool},
    {0x80000007u, Kind::Flag, TR_AT(isSnr), 1, kGetBool},
    {NLDM_TDATA_IS_MEM_SIZE, Kind::Flag, TR_AT(isMemSize), 1, kGetBool | kSetBool},
    {NLDM_TDATA_IS_PROTOCOL_INFO, Kind::Flag, TR_AT(isProtocolInfo), 1, kTrFlag},
    {NLDM_TDATA_IS_ANT_LIST, Kind::Flag, TR_AT(isAntennaList), 1, kGetBool},
};

#undef PROTOCOL_INFO
#undef TR_AT
#undef BR_AT

// Strictly increasing ids are required, so a duplicate id fails as well as a misplaced one. For
// example, ids 5, 5 or 7, 5 return false.
template <std::size_t N>
constexpr bool SortedById(const Field (&rows)[N]) {
    for (std::size_t i = 1; i < N; ++i) {
        if (rows[i - 1].id >= rows[i].id) return false;
    }
    return true;
}
// Adding a row out of order, or reusing an id, stops compilation instead of silently breaking the
// binary search in Find.
static_assert(SortedById(kBufferedRead), "rows of table 1 must be sorted by id");
static_assert(SortedById(kTransponder), "rows of table 2 must be sorted by id");

template <std::size_t N>
const Field* Find(const Field (&rows)[N], unsigned int id) {
    // lower_bound returns the first row whose id is not below the requested one. With ids 3, 7 and
    // 9, a request for 8 lands on 9.
    const Field* found =
        std::lower_bound(std::begin(rows), std::end(rows), id, [](const Field& f, unsigned int v) { return f.id < v; });
    // The landing row must match exactly. The 8-on-9 case above, or running past the end, gives
    // null.
    return found != std::end(rows) && found->id == id ? found : nullptr;
}

}  // namespace

// Logarithmic lookups over the sorted rows. Null means the table has no such data id.
const Field* FindBufferedReadField(unsigned int id) { return Find(kBufferedRead, id); }
const Field* FindTransponderField(unsigned int id) { return Find(kTransponder, id); }

}  // namespace nldm::tables
