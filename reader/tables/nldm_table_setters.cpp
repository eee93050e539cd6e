// The setters of the record tables (table 2 only). Each runs the common
// prologue, checks the whole value before it writes anything, and records
// its result; a failing setter changes nothing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "reader/nldm_arl_reader.h"
#include "reader/records/nldm_record_tables.h"
#include "reader/tables/nldm_table_access.h"

using namespace nldm::tables;

namespace {

// Writes values into the rows of the record tables, with one SetTableData overload per value type:
// hex text per block, raw bytes per block, hex text, 64-bit, 32-bit, byte, flag and byte array.
// Each overload rejects a negative index, finds the record and field through FindTableRecord with
// its own operation code, then hands the value to a helper that picks the storage by the field's
// kind. Field values live in the record's fields struct, reached by byte offset through ValuesAt.
// Memory contents live in vectors reached through MemoryOf or BlockOf. Hex texts are converted
// into temporaries before any copy.
constexpr int kSnrSize = NLDM_TransponderFields::kSnrSize;
constexpr int kSnrArrayMin = 8;
// These are the two widths of the memory-size field, chosen by the record's memSizeWidth.
constexpr int kMemSizeShort = 2;
constexpr int kMemSizeLong = 3;

// Converts a hex text into exactly count bytes; -107/-108 from the
// conversion, -105 a text of more bytes, -106 a text of fewer (characters
// that are not hex digits).
int HexToBytes(const std::string& text, unsigned char* out, int count) {
    const int converted = HexStrToBytes(text, out, count);
    if (converted < 0) return converted;
    return converted == count ? 0 : NLDM_ERR_PARAMETER;
}

// Writes a byte value; a serial-number length beyond the serial bytes would
// make every later read of the serial number run past them.
int StoreByte(const NLDM_TableRecord& r, unsigned int value) {
    // Flags store exactly 0 or 1, so 2 and 255 both become 1.
    if (r.field->kind == Kind::Flag) {
        *ValuesAt(r, r.field->offset) = value != 0 ? 1 : 0;
        return 0;
    }
    // Other kinds keep only the low byte, so 0x1FF is stored as 0xFF.
    const auto byte = static_cast<unsigned char>(value);
    if (r.field->id == NLDM_TDATA_SNR_LEN && byte > kSnrSize) return NLDM_ERR_ARRAY_BOUNDARY;
    *ValuesAt(r, r.field->offset) = byte;
    return 0;
}

// The memory size, count bytes of value big-endian.
void StoreMemSize(const NLDM_TableRecord& r, std::uint32_t value, int count) {
    unsigned char* at = ValuesAt(r, r.field->offset);
    // With count 3 and value 0x012345 the bytes are 01 23 45. With count 2 the top byte is dropped
    // and 23 45 is stored.
    for (int i = 0; i < count; ++i) at[i] = static_cast<unsigned char>(value >> (8 * (count - 1 - i)));
}

int MemSizeWidth(const NLDM_TableRecord& r) {
    // Any width other than 3 is taken as 2.
    return r.transponder->fields.memSizeWidth == kMemSizeLong ? kMemSizeLong : kMemSizeShort;
}

int StoreArray(const NLDM_TableRecord& r, const unsigned char* data, int size) {
    const Field& f = *r.field;
    switch (f.kind) {
    case Kind::ConfigBlocks:
        // Config blocks take exactly f.size bytes. A longer array is accepted and its tail
        // ignored.
        if (size < f.size) return NLDM_ERR_BUFFER_LENGTH;
        std::memcpy(ValuesAt(r, f.offset), data, f.size);
        return 0;
    case Kind::Serial:
        // Serial arrays are copied at their own length. Serial bytes past that length keep their
        // old values.
        if (size < kSnrArrayMin || size > kSnrSize) return NLDM_ERR_BUFFER_LENGTH;
        std::memcpy(ValuesAt(r, f.offset), data, static_cast<std::size_t>(size));
        return 0;
    case Kind::MemSize: {
        if (size < kMemSizeShort) return NLDM_ERR_BUFFER_LENGTH;
        // A 2-byte array always writes 2 bytes. A longer one writes the record's width, so a
        // 4-byte array into a 2-wide field writes only its first 2 bytes.
        const int count = size == kMemSizeShort ? kMemSizeShort : MemSizeWidth(r);
        std::memcpy(ValuesAt(r, f.offset), data, static_cast<std::size_t>(count));
        return 0;
    }
    default: {
        // Any other kind replaces the whole memory vector from its first byte. data must hold at
        // least memory.size() bytes, and extra bytes are ignored.
        std::vector<unsigned char>& memory = MemoryOf(r);
        if (size < static_cast<int>(memory.size())) return NLDM_ERR_BUFFER_LENGTH;
        std::copy(data, data + memory.size(), memory.begin());
        return 0;
    }
    }
}

}  // namespace

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, int blockAddr, std::string hexText) {
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetHexBlock, index, table, id, r)) return SetLastError(rc);
    unsigned char* at = nullptr;
    int size = 0;
    // BlockOf yields the block's address and byte size, and rejects a block outside the memory.
    if (int rc = BlockOf(r, blockAddr, at, size)) return SetLastError(rc);
    if (hexText.size() % 2 != 0) return SetLastError(NLDM_ERR_ODD_STRING_LENGTH);
    // A 4-byte block needs exactly 8 hex digits. An odd length is reported apart from a wrong one.
    if (hexText.size() != 2 * static_cast<std::size_t>(size)) return SetLastError(NLDM_ERR_STRING_LENGTH);
    // Converting into a temporary leaves the block unchanged when a digit is bad.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (int rc = HexToBytes(hexText, bytes.data(), size)) return SetLastError(rc);
    std::copy(bytes.begin(), bytes.end(), at);
    return SetLastError(0);
}

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, int blockAddr, const unsigned char* data,
                                 int size) {
    if (!data) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    // An empty write succeeds at once, before the record is looked up.
    if (size == 0) return 0;
    if (size < 0) return SetLastError(NLDM_ERR_BUFFER_LENGTH);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetBlock, index, table, id, r)) return SetLastError(rc);
    if (r.field->kind == Kind::ByteRange) {
        // The range must end before the memory's last byte.
        std::vector<unsigned char>& memory = MemoryOf(r);
        // Here blockAddr is a byte offset. With a 16-byte memory, blockAddr 10 allows at most 5
        // bytes, since 10 + 6 reaches 16.
        if (blockAddr < 0 || static_cast<long long>(blockAddr) + size >= static_cast<long long>(memory.size()))
            return SetLastError(NLDM_ERR_ARRAY_BOUNDARY);
        std::memcpy(memory.data() + blockAddr, data, static_cast<std::size_t>(size));
        return SetLastError(0);
    }
    unsigned char* at = nullptr;
    int blockSize = 0;
    if (int rc = BlockOf(r, blockAddr, at, blockSize)) return SetLastError(rc);
    // Only one block is written, and a longer buffer's extra bytes are ignored.
    if (size < blockSize) return SetLastError(NLDM_ERR_BUFFER_LENGTH);
    std::memcpy(at, data, static_cast<std::size_t>(blockSize));
    return SetLastError(0);
}

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, std::string hexText) {
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetHex, index, table, id, r)) return SetLastError(rc);
    if (r.field->kind == Kind::Serial) {
        // Into the serial bytes, at most as many as the serial number has.
        unsigned char bytes[kSnrSize];
        // The converted count, not the text length, decides how many serial bytes change. A text
        // that converts to nothing is a parameter error.
        const int converted = HexStrToBytes(hexText, bytes, r.transponder->SnrLength());
        if (converted < 0) return SetLastError(converted);
        if (converted == 0) return SetLastError(NLDM_ERR_PARAMETER);
        std::memcpy(ValuesAt(r, r.field->offset), bytes, static_cast<std::size_t>(converted));
        return SetLastError(0);
    }
    unsigned char byte = 0;
    // Other fields take exactly one byte, so the text must be two hex digits.
    if (int rc = HexToBytes(hexText, &byte, 1)) return SetLastError(rc);
    return SetLastError(StoreByte(r, byte));
}

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, std::uint64_t value) {
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetU64, index, table, id, r)) return SetLastError(rc);
    // UInt64ToBytes writes kSnrSize bytes at the field's offset, and its result is what gets
    // recorded.
    return SetLastError(UInt64ToBytes(static_cast<long long>(value), ValuesAt(r, r.field->offset), kSnrSize));
}

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, std::uint32_t value) {
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetU32, index, table, id, r)) return SetLastError(rc);
    // The memory-size field gets the value big-endian in the record's width. Other fields keep
    // only its low byte through StoreByte.
    if (r.field->kind == Kind::MemSize) {
        StoreMemSize(r, value, MemSizeWidth(r));
        return SetLastError(0);
    }
    return SetLastError(StoreByte(r, value));
}

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, unsigned char value) {
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetByte, index, table, id, r)) return SetLastError(rc);
    return SetLastError(StoreByte(r, value));
}

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, bool value) {
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetBool, index, table, id, r)) return SetLastError(rc);
    // Before this record is marked, the search finds the first transponder record already marked
    // and clears its flag directly. If that is this same record, it is marked again below.
    if (id == NLDM_TDATA_IS_SELECTED && value) {
        // At most one record is selected.
        const int selected = FindTableIndex(0, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, true);
        if (selected >= 0) m_transponderTable[static_cast<std::size_t>(selected)]->fields.isSelected = 0;
    }
    return SetLastError(StoreByte(r, value ? 1 : 0));
}

int NLDM_ARLReader::SetTableData(int index, int table, unsigned int id, const unsigned char* data, int size) {
    if (!data) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    if (size == 0) return 0;
    if (size < 0) return SetLastError(NLDM_ERR_BUFFER_LENGTH);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kSetArray, index, table, id, r)) return SetLastError(rc);
    // StoreArray decides by the field's kind how many of the size bytes are used.
    return SetLastError(StoreArray(r, data, size));
}
