// The record tables of the reader object: creating the records, sizes and
// valid lengths, resets, the checks that every table operation makes
// before it touches a record, and the one setting of its owner that a
// transponder record reads.
#include <algorithm>
#include <cstring>
#include <new>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/records/nldm_record_tables.h"
#include "reader/tables/nldm_table_access.h"

using namespace nldm::tables;

namespace {

// Geometry of new records: buffered-read records 256 blocks of 4 bytes,
// transponder records 256 blocks of 32 bytes in both memories.
constexpr int kBufferedReadBlocks = 256;
constexpr int kBufferedReadBlockSize = 4;
constexpr int kTransponderBlocks = 256;
constexpr int kTransponderBlockSize = 32;

// Bit 4 of the 0xB0 request's mode byte: inventory records in the extended
// layout.
constexpr char kExtendedLayoutBit[] = "03 10 08 01 01 04 01";

// Every setter bit in one mask, so that FindTableRecord can turn away any write to table 1,
// together with kVerify, in a single test.
constexpr std::uint32_t kSetters =
    kSetHexBlock | kSetBlock | kSetHex | kSetU64 | kSetU32 | kSetByte | kSetBool | kSetArray;
// The members that table 3 serves.
constexpr std::uint32_t kChannelAnalysisMembers = kGetHexBlock | kGetU32 | kGetByte;

// Any table other than table 1 goes to the transponder rows. Callers must first narrow the table
// to 1 or 2, as FindTableRecord and CheckTableSearch do.
const Field* FindField(int table, unsigned int id) {
    return table == NLDM_TABLE_BUFFERED_READ ? FindBufferedReadField(id) : FindTransponderField(id);
}

// The transponder flags that every reset of table 2 clears.
void ClearTransponderFlags(NLDM_TransponderFields& f) {
    // Only these presence flags are cleared here. The values they guard stay unless the reset also
    // asks for zeroed records.
    f.isSelected = f.isBlockSizeSet = f.isSnr = f.isEpc = f.isAfi = f.isMemSize = f.isProtocolInfo = 0;
}

// What a reset with NLDM_RESET_TABLE_ZERO_RECORDS zeroes besides.
void ZeroTransponder(NLDM_TransponderRecord& record) {
    NLDM_TransponderFields& f = record.fields;
    // Each memory keeps its size and only its bytes become 0, so the block geometry that
    // ReplaceTable gave the record survives the reset.
    std::memset(f.snr, 0, sizeof(f.snr));
    f.transponderType = f.epcType = f.afi = f.typeInfo = f.icRef = f.blockSizeInUse = 0;
    f.memSize[0] = f.memSize[1] = 0;
    std::memset(f.cfgRead, 0, sizeof(f.cfgRead));
    std::memset(f.cfgWrite, 0, sizeof(f.cfgWrite));
    for (int m = 0; m < NLDM_TransponderRecord::kMemoryCount; ++m) {
        std::vector<unsigned char>& memory = record.Memory(static_cast<NLDM_TransponderMemory>(m));
        std::fill(memory.begin(), memory.end(), 0);
    }
}

}  // namespace

// False when the record has no owner or the owner's GetData fails. Otherwise any nonzero byte read
// from that request setting turns the extended layout on.
bool NLDM_TransponderRecord::InventoryLayoutExtended() const {
    unsigned char bit = 0;
    return owner && owner->GetData(kExtendedLayoutBit, &bit) >= 0 && bit != 0;
}

// Returns 0 with out pointing at the record (and at its row unless member is kVerify),
// kChannelAnalysisTable for a table-3 member that table serves, or a negative error. That value is
// positive, so callers must test for it before treating a nonzero result as an error.
int NLDM_ARLReader::FindTableRecord(std::uint32_t member, int index, int table, unsigned int id,
                                    NLDM_TableRecord& out) {
    if (table == NLDM_TABLE_CHANNEL_ANALYSIS)
        return (member & kChannelAnalysisMembers) ? kChannelAnalysisTable : NLDM_ERR_UNSUPPORTED;
    if (table != NLDM_TABLE_BUFFERED_READ && table != NLDM_TABLE_TRANSPONDER) return NLDM_ERR_UNKNOWN_TABLE_ID;
    const bool bufferedRead = table == NLDM_TABLE_BUFFERED_READ;
    // Table 1 is read-only: every setter and the verify call are refused before the index is
    // looked at.
    if (bufferedRead && (member & (kSetters | kVerify))) return NLDM_ERR_UNSUPPORTED;
    const std::size_t count = bufferedRead ? m_bufferedReadTable.size() : m_transponderTable.size();
    if (count == 0) return NLDM_ERR_NO_TABLE_SIZE;
    // A negative index converts to a huge size_t and fails this bound as well.
    if (static_cast<std::size_t>(index) >= count) return NLDM_ERR_ARRAY_BOUNDARY;
    // Clearing out first keeps the other table's pointer null, which Visit relies on to pick the
    // record type.
    out = NLDM_TableRecord{};
    if (bufferedRead) out.bufferedRead = m_bufferedReadTable[static_cast<std::size_t>(index)].get();
    else out.transponder = m_transponderTable[static_cast<std::size_t>(index)].get();
    // Verification works on the record alone, so no data id is looked up.
    if (member == kVerify) return 0;
    out.field = FindField(table, id);
    if (!out.field) return NLDM_ERR_PARAMETER;
    return (out.field->serves & member) ? 0 : NLDM_ERR_UNSUPPORTED;
}

// Checks a search before it runs. Unlike FindTableRecord it also needs a nonzero valid length and
// addresses no record, so out ends up holding only the field row.
int NLDM_ARLReader::CheckTableSearch(std::uint32_t member, int start, int table, unsigned int id,
                                     NLDM_TableRecord& out) {
    if (table == NLDM_TABLE_CHANNEL_ANALYSIS) return NLDM_ERR_UNSUPPORTED;
    if (table != NLDM_TABLE_BUFFERED_READ && table != NLDM_TABLE_TRANSPONDER) return NLDM_ERR_UNKNOWN_TABLE_ID;
    // No row of table 1 serves the bool search, and it is refused here before the id is looked up.
    if (table == NLDM_TABLE_BUFFERED_READ && member == kFindBool) return NLDM_ERR_UNSUPPORTED;
    const int count = table == NLDM_TABLE_BUFFERED_READ ? static_cast<int>(m_bufferedReadTable.size())
                                                        : static_cast<int>(m_transponderTable.size());
    const int valid = table == NLDM_TABLE_BUFFERED_READ ? m_bufferedReadLength : m_transponderLength;
    if (count == 0) return NLDM_ERR_NO_TABLE_SIZE;
    if (valid == 0) return NLDM_ERR_NO_TABLE_DATA;
    if (start < 0) return NLDM_ERR_PARAMETER;
    // A start equal to count passes and leaves nothing to search. Only a start beyond the end is a
    // boundary error.
    if (start > count) return NLDM_ERR_ARRAY_BOUNDARY;
    out = NLDM_TableRecord{};
    out.field = FindField(table, id);
    if (!out.field) return NLDM_ERR_PARAMETER;
    return (out.field->serves & member) ? 0 : NLDM_ERR_UNSUPPORTED;
}

// The table id is not checked here but in ReplaceTable. Any id other than table 1 takes the
// transponder geometry and is then judged there.
int NLDM_ARLReader::SetTableSize(int table, int count) {
    if (table == NLDM_TABLE_BUFFERED_READ)
        return ReplaceTable(table, count, kBufferedReadBlocks, kBufferedReadBlockSize, 0, 0);
    return ReplaceTable(table, count, kTransponderBlocks, kTransponderBlockSize, kTransponderBlocks,
                        kTransponderBlockSize);
}

int NLDM_ARLReader::SetTableSize(int table, int count, int blockCount1, int blockSize1, int blockCount2,
                                 int blockSize2) {
    return ReplaceTable(table, count, blockCount1, blockSize1, blockCount2, blockSize2);
}

// The new records are made first and take the place of the old ones only
// when all of them exist, so that the table never holds a missing record.
int NLDM_ARLReader::ReplaceTable(int table, int count, int blockCount1, int blockSize1, int blockCount2,
                                 int blockSize2) {
    // Each failure is recorded through SetLastError and leaves the existing table as it was.
    if (count <= 0) return SetLastError(NLDM_ERR_PARAMETER);
    if (table == NLDM_TABLE_CHANNEL_ANALYSIS) return SetLastError(NLDM_ERR_UNSUPPORTED);
    if (table != NLDM_TABLE_BUFFERED_READ && table != NLDM_TABLE_TRANSPONDER)
        return SetLastError(NLDM_ERR_UNKNOWN_TABLE_ID);
    const bool bufferedRead = table == NLDM_TABLE_BUFFERED_READ;
    // Negatives are rejected before the casts to unsigned below, where they would become huge
    // sizes. The second pair is checked only for table 2, since table-1 records take one pair.
    if (blockCount1 < 0 || blockSize1 < 0 || (!bufferedRead && (blockCount2 < 0 || blockSize2 < 0)))
        return SetLastError(NLDM_ERR_PARAMETER);
    try {
        if (bufferedRead) {
            // The new records are built in a local vector. If any allocation throws, the handler
            // below returns with the old table untouched.
            std::vector<std::unique_ptr<NLDM_BufferedReadRecord>> records(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                records[i] = std::make_unique<NLDM_BufferedReadRecord>();
                // Each record is given its position in the table and this reader.
                records[i]->Init(i, this);
                records[i]->Reset(static_cast<unsigned>(blockCount1), static_cast<unsigned>(blockSize1));
            }
            // After the swap the old records sit in the local vector and are freed when it goes
            // out of scope.
            m_bufferedReadTable.swap(records);
            // The valid length can only shrink. With 10 valid records, a new count of 4 gives 4,
            // while a count of 20 keeps 10.
            m_bufferedReadLength = std::min(m_bufferedReadLength, count);
        } else {
            std::vector<std::unique_ptr<NLDM_TransponderRecord>> records(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                records[i] = std::make_unique<NLDM_TransponderRecord>();
                records[i]->Init(i, this);
                records[i]->Reset(static_cast<unsigned>(blockCount1), static_cast<unsigned>(blockSize1),
                                  static_cast<unsigned>(blockCount2), static_cast<unsigned>(blockSize2));
            }
            m_transponderTable.swap(records);
            m_transponderLength = std::min(m_transponderLength, count);
        }
    } catch (const std::bad_alloc&) {
        return SetLastError(NLDM_ERR_NO_MORE_MEM);
    }
    return 0;
}

int NLDM_ARLReader::GetTableSize(int table) {
    if (table == NLDM_TABLE_BUFFERED_READ) return static_cast<int>(m_bufferedReadTable.size());
    if (table == NLDM_TABLE_TRANSPONDER) return static_cast<int>(m_transponderTable.size());
    if (table == NLDM_TABLE_CHANNEL_ANALYSIS) {
        // Table 3 has a size only while it holds a history. The size is then the number of
        // entries, and in any other mode the call is unsupported.
        if (m_channelAnalysis.mode == 4) return static_cast<int>(m_channelAnalysis.history.size());
        return SetLastError(NLDM_ERR_UNSUPPORTED);
    }
    return SetLastError(NLDM_ERR_UNKNOWN_TABLE_ID);
}

int NLDM_ARLReader::GetTableLength(int table) {
    if (table == NLDM_TABLE_BUFFERED_READ) return m_bufferedReadLength;
    // Table 3 has no valid length, so it falls through to the unknown-table error.
    if (table == NLDM_TABLE_TRANSPONDER) return m_transponderLength;
    return SetLastError(NLDM_ERR_UNKNOWN_TABLE_ID);
}

int NLDM_ARLReader::ResetTable(int table, unsigned int flags) {
    switch (table) {
    case NLDM_TABLE_BUFFERED_READ:
        // Table 1 is reset only by marking no record valid. The record bytes stay until the next
        // fill overwrites them.
        if (m_bufferedReadTable.empty()) return SetLastError(NLDM_ERR_NO_TABLE_SIZE);
        m_bufferedReadLength = 0;
        return 0;
    case NLDM_TABLE_TRANSPONDER:
        if (m_transponderTable.empty()) return SetLastError(NLDM_ERR_NO_TABLE_SIZE);
        // Only the records counted as valid are cleared, and the length drops to 0 afterwards.
        for (int i = 0; i < m_transponderLength; ++i) {
            NLDM_TransponderRecord& record = *m_transponderTable[static_cast<std::size_t>(i)];
            ClearTransponderFlags(record.fields);
            // Zeroing happens only when flags is exactly NLDM_RESET_TABLE_ZERO_RECORDS. Any other
            // value clears the flags alone.
            if (flags == NLDM_RESET_TABLE_ZERO_RECORDS) ZeroTransponder(record);
        }
        m_transponderLength = 0;
        return 0;
    // Table 3 is cleared without a size check and always succeeds.
    case NLDM_TABLE_CHANNEL_ANALYSIS: m_channelAnalysis.Clear(); return 0;
    default: return SetLastError(NLDM_ERR_UNKNOWN_TABLE_ID);
    }
}
