// What the table operations of the reader object share: the record a call
// addresses with the row of its data id, and the readers of a row's value
// that the getters and the searches both use.
#pragma once

#include <cstdint>
#include <string>

#include "reader/records/nldm_buffered_read_record.h"
#include "reader/records/nldm_transponder_record.h"
#include "reader/tables/nldm_table_fields.h"

struct NLDM_TableRecord {
    NLDM_BufferedReadRecord* bufferedRead = nullptr;  // table 1
    NLDM_TransponderRecord* transponder = nullptr;    // table 2
    const nldm::tables::Field* field = nullptr;

    // op(record) with the record of its table.
    template <class Op>
    auto Visit(Op op) const {
        return bufferedRead ? op(*bufferedRead) : op(*transponder);
    }
};

namespace nldm::tables {

// Table operations that FindTableRecord answers with this for table 3.
constexpr int kChannelAnalysisTable = 1;

// The value of the record's row: 0 or a negative error of the EPC views.
int ReadU32(const NLDM_TableRecord& r, std::uint32_t* value);
int ReadU64(const NLDM_TableRecord& r, std::uint64_t* value);
unsigned char ReadByte(const NLDM_TableRecord& r);
bool ReadBool(const NLDM_TableRecord& r);
// The text form of the row's value.
int ReadText(const NLDM_TableRecord& r, std::string& text);

// Bytes of the record's values at a row's offset.
unsigned char* ValuesAt(const NLDM_TableRecord& r, int offset);
// The memory of a Memory, StatusList or ByteRange row.
std::vector<unsigned char>& MemoryOf(const NLDM_TableRecord& r);
// The block size of memories addressed by block: the record's block size
// (table 1) or its block size in use (table 2).
int BlockSizeOf(const NLDM_TableRecord& r);
// Byte position of block n of a Memory, StatusList or ConfigBlocks row
// and its size, or -104 when the block does not lie within the field.
int BlockOf(const NLDM_TableRecord& r, int block, unsigned char*& at, int& size);

}  // namespace nldm::tables
