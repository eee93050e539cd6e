// The getters of the record tables. Each runs the common prologue (null
// pointer, negative index, size, table, data id), then reads the value of
// the row, and records its result.
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "reader/nldm_arl_reader.h"
#include "reader/records/nldm_record_tables.h"
#include "reader/tables/nldm_table_access.h"

using namespace nldm::tables;

namespace {

// The byte-array getter hands out at most this many bytes of a buffered-read
// record's data memory, and wants a buffer of this size.
constexpr int kDataReadWindow = NLDM_BufferedReadRecord::kDataWindow;
constexpr int kListSize = NLDM_ChannelAnalysisTable::kListSize;
constexpr int kValueCount = NLDM_ChannelAnalysisTable::kValueCount;

// Fails without copying when out is smaller than count. A count of zero or less copies nothing and
// succeeds.
int CopyOut(const unsigned char* from, int count, unsigned char* out, int size) {
    if (size < count) return NLDM_ERR_BUFFER_LENGTH;
    if (count > 0) std::memcpy(out, from, static_cast<std::size_t>(count));
    return 0;
}

// The entry is bounded by the array's capacity, kMaxAntennas. A buffered-read antenna has no value
// byte, so every part other than Number yields its signal.
int AntennaByte(const NLDM_BufferedReadRecord& record, int n, Entry part, unsigned char& out) {
    if (n < 0 || n >= NLDM_BufferedReadFields::kMaxAntennas) return NLDM_ERR_ARRAY_BOUNDARY;
    const NLDM_BufferedReadAntenna& a = record.fields.antennas[n];
    out = part == Entry::Number ? a.number : a.signal;
    return 0;
}

// Number, Value and Signal map to the antenna number, the value byte and the signal byte.
int AntennaByte(const NLDM_TransponderRecord& record, int n, Entry part, unsigned char& out) {
    if (n < 0 || n >= NLDM_TransponderFields::kMaxAntennas) return NLDM_ERR_ARRAY_BOUNDARY;
    const NLDM_TransponderAntenna& a = record.fields.antennas[n];
    out = part == Entry::Number ? a.number : part == Entry::Value ? a.valueByte : a.signal;
    return 0;
}

// The antenna list: its count, then per entry of a buffered-read record the
// antenna number, signal byte and 16-bit value, of a transponder record the
// antenna number, value byte, signal byte and 16-bit value.
std::array<unsigned char, 4> EntryBytes(const NLDM_BufferedReadAntenna& a) {
    // The 16-bit value goes high byte first, so 0x1234 becomes 0x12, 0x34.
    return {a.number, a.signal, static_cast<unsigned char>(a.value >> 8), static_cast<unsigned char>(a.value)};
}

std::array<unsigned char, 5> EntryBytes(const NLDM_TransponderAntenna& a) {
    return {a.number, a.valueByte, a.signal, static_cast<unsigned char>(a.value >> 8),
            static_cast<unsigned char>(a.value)};
}

template <class Record>
int AntennaList(const Record& record, unsigned char* out, int size) {
    const auto& f = record.fields;
    // entrySize comes from the entry type alone: 4 bytes for a buffered-read antenna, 5 for a
    // transponder antenna.
    const int entrySize = static_cast<int>(EntryBytes(f.antennas[0]).size());
    if (f.antennaCount > std::size(f.antennas)) return NLDM_ERR_ARRAY_BOUNDARY;
    // A transponder record with 3 antennas needs 1 + 5 * 3 = 16 bytes. The count is checked
    // against the array first, so the entries read below exist.
    if (size < 1 + entrySize * f.antennaCount) return NLDM_ERR_BUFFER_LENGTH;
    *out++ = f.antennaCount;
    for (int i = 0; i < f.antennaCount; ++i) {
        const auto entry = EntryBytes(f.antennas[i]);
        out = std::copy(entry.begin(), entry.end(), out);
    }
    return 0;
}

int EpcBytes(const NLDM_BufferedReadRecord& record, unsigned char* out, int size) {
    return CopyOut(record.fields.snr, record.SnrLength(), out, size);
}

int EpcBytes(const NLDM_TransponderRecord& record, unsigned char* out, int size) {
    // GetEpcBytes returns a byte count or a negative error. Only the error passes through, and any
    // count becomes 0.
    const int count = record.GetEpcBytes(out, size);
    return count < 0 ? count : 0;
}

// Copies the row's value into out by kind. Kinds without an array form are unsupported, and the
// antenna list is handled by the caller before this is reached.
int ArrayValue(const NLDM_TableRecord& r, unsigned char* out, int size) {
    const Field& f = *r.field;
    const unsigned char* at = ValuesAt(r, f.offset);
    switch (f.kind) {
    case Kind::Byte:
    case Kind::Flag: return CopyOut(at, 1, out, size);
    case Kind::Bytes:
    case Kind::MacAddress:
    case Kind::ConfigBlocks: return CopyOut(at, f.size, out, size);
    case Kind::Word32: {
        std::uint32_t value = 0;
        // The Word32 value is written big-endian and only its last f.size bytes are copied. A
        // 2-byte row holding 0x0102 yields 01 02.
        ReadU32(r, &value);
        unsigned char bytes[4];
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
        return CopyOut(bytes + 4 - f.size, f.size, out, size);
    }
    case Kind::Serial: return CopyOut(at, r.Visit([](const auto& record) { return record.SnrLength(); }), out, size);
    case Kind::Epc: return r.Visit([&](const auto& record) { return EpcBytes(record, out, size); });
    case Kind::MemSize:
        if (size < 2) return NLDM_ERR_BUFFER_LENGTH;
        // Only table-2 rows have this kind, so the transponder pointer is set. A buffer of exactly
        // 2 bytes, or a width of 2, gets 2 bytes, and otherwise 3.
        return CopyOut(at, size == 2 || r.transponder->fields.memSizeWidth == 2 ? 2 : 3, out, size);
    case Kind::Memory:
    case Kind::StatusList: {
        const std::vector<unsigned char>& memory = MemoryOf(r);
        // A transponder memory is copied whole. A buffered-read memory needs a buffer of at least
        // the window and gives at most that many bytes.
        if (!r.bufferedRead) return CopyOut(memory.data(), static_cast<int>(memory.size()), out, size);
        if (size < kDataReadWindow) return NLDM_ERR_BUFFER_LENGTH;
        return CopyOut(memory.data(), std::min(kDataReadWindow, static_cast<int>(memory.size())), out, size);
    }
    default: return NLDM_ERR_UNSUPPORTED;
    }
}

}  // namespace

// Reads one element of table 3 as a number. For lists and history entries the element is the
// caller's row index, already checked to be non-negative, because hex requests, the only ones
// passing blockAddr, are refused for them first.
int NLDM_ARLReader::GetChannelAnalysisValue(std::uint32_t member, int element, unsigned int id, std::uint32_t* value) {
    const NLDM_ChannelAnalysisTable& t = m_channelAnalysis;
    const int entries = static_cast<int>(t.history.size());
    switch (id) {
    case NLDM_CA_LIST_A:
    case NLDM_CA_LIST_B:
        if (member == kGetHexBlock) return NLDM_ERR_UNSUPPORTED;
        if (element >= kListSize) return NLDM_ERR_PARAMETER;
        *value = id == NLDM_CA_LIST_A ? t.listA[element] : t.listB[element];
        return 0;
    case NLDM_CA_ENTRY_VALUE:
    case NLDM_CA_ENTRY_BYTE_1:
    case NLDM_CA_ENTRY_BYTE_2:
        // The entry value is 16 bits wide, so the byte getter is refused for it while the two
        // entry bytes allow it.
        if (member == kGetHexBlock || (member == kGetByte && id == NLDM_CA_ENTRY_VALUE)) return NLDM_ERR_UNSUPPORTED;
        if (element >= entries) return NLDM_ERR_PARAMETER;
        *value = id == NLDM_CA_ENTRY_VALUE    ? t.history[element].value
                 : id == NLDM_CA_ENTRY_BYTE_1 ? t.history[element].byte1
                                              : t.history[element].byte2;
        return 0;
    case NLDM_CA_VALUES:
        // The values are served only as hex text, and the element here is the caller's block
        // address, so both bounds are checked.
        if (member != kGetHexBlock) return NLDM_ERR_UNSUPPORTED;
        if (element < 0 || element >= kValueCount) return NLDM_ERR_ARRAY_BOUNDARY;
        *value = t.values[element];
        return 0;
    default: return NLDM_ERR_PARAMETER;
    }
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, int blockAddr, std::string* hexText) {
    if (!hexText) return NLDM_ERR_NULL_POINTER;
    // A negative index is recorded and returned as the error code itself.
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    const int found = FindTableRecord(kGetHexBlock, index, table, id, r);
    // Table 3 comes back as a positive result and is tested before the check for negative errors.
    if (found == kChannelAnalysisTable) {
        std::uint32_t value = 0;
        if (int rc = GetChannelAnalysisValue(kGetHexBlock, blockAddr, id, &value)) return SetLastError(rc);
        UIntToHexStr(value, *hexText);
        return SetLastError(0);
    }
    if (found < 0) return SetLastError(found);
    unsigned char* at = nullptr;
    int size = 0;
    // BlockOf gives the byte position and size of the requested block, and the hex text covers
    // exactly that block.
    if (int rc = BlockOf(r, blockAddr, at, size)) return SetLastError(rc);
    return SetLastError(BytesToHexStr(at, size, *hexText));
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, int blockAddr, unsigned char* out, int size) {
    if (!out) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    // A zero size returns at once, without looking anything up or recording a result.
    if (size == 0) return 0;
    if (size < 0) return SetLastError(NLDM_ERR_BUFFER_LENGTH);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kGetBlock, index, table, id, r)) return SetLastError(rc);
    // Antenna rows read byte blockAddr of the antenna list into out[0]; size is at least 1 by this
    // point.
    if (r.field->entry != Entry::None) {
        const int rc =
            r.Visit([&](const auto& record) { return AntennaByte(record, blockAddr, r.field->entry, *out); });
        return SetLastError(rc);
    }
    if (r.field->kind == Kind::ByteRange) {
        // The range must end before the memory's last byte.
        const std::vector<unsigned char>& memory = MemoryOf(r);
        // The sum is formed in long long so a large blockAddr plus size cannot overflow. With a
        // 32-byte memory, blockAddr 28 allows size 3 but not 4.
        if (blockAddr < 0 || static_cast<long long>(blockAddr) + size >= static_cast<long long>(memory.size()))
            return SetLastError(NLDM_ERR_ARRAY_BOUNDARY);
        std::memcpy(out, memory.data() + blockAddr, static_cast<std::size_t>(size));
        return SetLastError(0);
    }
    unsigned char* at = nullptr;
    int blockSize = 0;
    if (int rc = BlockOf(r, blockAddr, at, blockSize)) return SetLastError(rc);
    // The buffer must hold a whole block, and only one block is copied.
    return SetLastError(CopyOut(at, blockSize, out, size));
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, std::string* text) {
    if (!text) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kGetText, index, table, id, r)) return SetLastError(rc);
    return SetLastError(ReadText(r, *text));
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, char* text, int size) {
    if (!text) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    if (size == 0) return 0;
    if (size < 0) return SetLastError(NLDM_ERR_BUFFER_LENGTH);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kGetText, index, table, id, r)) return SetLastError(rc);
    std::string value;
    if (int rc = ReadText(r, value)) return SetLastError(rc);
    // The terminating null is copied too, so the text "0A1B" needs a buffer of 5.
    return SetLastError(CopyOut(reinterpret_cast<const unsigned char*>(value.c_str()),
                                static_cast<int>(value.size()) + 1, reinterpret_cast<unsigned char*>(text), size));
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, std::uint64_t* value) {
    if (!value) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kGetU64, index, table, id, r)) return SetLastError(rc);
    return SetLastError(ReadU64(r, value));
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, std::uint32_t* value) {
    if (!value) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    const int found = FindTableRecord(kGetU32, index, table, id, r);
    // For table 3 the row index doubles as the element number.
    if (found == kChannelAnalysisTable) return SetLastError(GetChannelAnalysisValue(kGetU32, index, id, value));
    if (found < 0) return SetLastError(found);
    return SetLastError(ReadU32(r, value));
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, unsigned char* out, int size) {
    if (!out) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    if (size == 0) return 0;
    if (size < 0) return SetLastError(NLDM_ERR_BUFFER_LENGTH);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kGetArray, index, table, id, r)) return SetLastError(rc);
    if (r.field->kind == Kind::AntennaList) {
        // A list that does not fit is reported, not recorded.
        const int rc = r.Visit([&](const auto& record) { return AntennaList(record, out, size); });
        return rc < 0 ? rc : SetLastError(0);
    }
    return SetLastError(ArrayValue(r, out, size));
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, unsigned char* value) {
    if (!value) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    const int found = FindTableRecord(kGetByte, index, table, id, r);
    if (found == kChannelAnalysisTable) {
        std::uint32_t element = 0;
        if (int rc = GetChannelAnalysisValue(kGetByte, index, id, &element)) return SetLastError(rc);
        *value = static_cast<unsigned char>(element);
        return SetLastError(0);
    }
    if (found < 0) return SetLastError(found);
    *value = ReadByte(r);
    return SetLastError(0);
}

int NLDM_ARLReader::GetTableData(int index, int table, unsigned int id, bool* value) {
    if (!value) return NLDM_ERR_NULL_POINTER;
    if (index < 0) return SetLastError(index);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kGetBool, index, table, id, r)) return SetLastError(rc);
    *value = ReadBool(r);
    return SetLastError(0);
}
