// The values of the table rows as numbers, bytes, flags and texts, for the
// getters and the searches of the record tables.
#include <climits>
#include <cstdio>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "reader/records/nldm_epc.h"
#include "reader/tables/nldm_table_access.h"

namespace nldm::tables {

namespace {

// Reads and locates the values behind the record-table rows, for the setters as well. A
// NLDM_TableRecord points at either a buffered-read or a transponder record, together with a Field
// entry. ValuesAt turns the field's offset into an address inside the record's fields struct, and
// MemoryOf and BlockOf reach the record's memory vectors. ReadU32, ReadU64, ReadByte, ReadBool and
// ReadText interpret those bytes by the field's kind, taking EPC values from the record's EPC
// source. A failed read returns a negative code.
constexpr int kEpcTextSize = 96;  // what the string form hands the EPC text
constexpr int kFieldTextSize = 32;
constexpr int kConfigBlockSize = NLDM_TransponderFields::kConfigBlockSize;

std::uint32_t BigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    // Bytes are read most significant first, so 01 02 03 gives 0x010203. A count above 4 would
    // shift the first bytes out.
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// Bytes of the memory size that the text and number forms use.
int MemSizeBytes(const NLDM_TableRecord& r) { return r.transponder->fields.memSizeWidth == 3 ? 3 : 2; }

NLDM_EpcSource EpcOf(const NLDM_TableRecord& r) {
    // Visit calls the lambda with whichever record r holds, so both record types must supply Epc
    // and SnrLength.
    return r.Visit([](const auto& record) { return record.Epc(); });
}

int SnrLengthOf(const NLDM_TableRecord& r) {
    return r.Visit([](const auto& record) { return record.SnrLength(); });
}

std::uint32_t Word32At(const NLDM_TableRecord& r) {
    std::uint32_t value = 0;
    // The word is copied in the host's byte order, unlike the big-endian fields.
    std::memcpy(&value, ValuesAt(r, r.field->offset), sizeof(value));
    return value;
}

NLDM_EpcField EpcFieldOf(Kind kind) {
    switch (kind) {
    case Kind::EpcManager: return NLDM_EpcField::Manager;
    case Kind::EpcObjectClass: return NLDM_EpcField::ObjectClass;
    case Kind::EpcSerial: return NLDM_EpcField::Serial;
    // Any kind that is not an EPC part maps to the header.
    default: return NLDM_EpcField::Header;
    }
}

}  // namespace

unsigned char* ValuesAt(const NLDM_TableRecord& r, int offset) {
    // The buffered-read pointer wins when it is set. The offset is a byte offset into the fields
    // struct and is not checked here.
    unsigned char* base = r.bufferedRead ? reinterpret_cast<unsigned char*>(&r.bufferedRead->fields)
                                         : reinterpret_cast<unsigned char*>(&r.transponder->fields);
    return base + offset;
}

std::vector<unsigned char>& MemoryOf(const NLDM_TableRecord& r) {
    if (r.bufferedRead) return r.bufferedRead->data;
    // The field's memory number selects which transponder memory is used.
    return r.transponder->Memory(static_cast<NLDM_TransponderMemory>(r.field->memory));
}

int BlockSizeOf(const NLDM_TableRecord& r) {
    return r.bufferedRead ? r.bufferedRead->fields.blockSize : r.transponder->fields.blockSizeInUse;
}

int BlockOf(const NLDM_TableRecord& r, int block, unsigned char*& at, int& size) {
    if (block < 0) return NLDM_ERR_ARRAY_BOUNDARY;
    const Kind kind = r.field->kind;
    if (kind == Kind::ConfigBlocks) {
        // Config blocks live in the fields struct, kConfigBlockSize bytes each, with indexes from
        // 0 to kConfigBlocks - 1.
        if (block >= NLDM_TransponderFields::kConfigBlocks) return NLDM_ERR_ARRAY_BOUNDARY;
        at = ValuesAt(r, r.field->offset + block * kConfigBlockSize);
        size = kConfigBlockSize;
        return 0;
    }
    std::vector<unsigned char>& memory = MemoryOf(r);
    // Status-list entries are single bytes, so block n is byte n.
    size = kind == Kind::StatusList ? 1 : BlockSizeOf(r);
    const long long end = (static_cast<long long>(block) + 1) * size;
    const long long window = r.bufferedRead ? NLDM_BufferedReadRecord::kDataWindow : LLONG_MAX;
    // With 4-byte blocks, block 3 ends at byte 16 and needs a memory of at least 16 bytes.
    // Buffered reads are also held within kDataWindow bytes.
    if (end > static_cast<long long>(memory.size()) || end > window) return NLDM_ERR_ARRAY_BOUNDARY;
    at = memory.data() + static_cast<long long>(block) * size;
    return 0;
}

int ReadU32(const NLDM_TableRecord& r, std::uint32_t* value) {
    const Field& f = *r.field;
    switch (f.kind) {
    // Bytes fields are read big-endian over f.size bytes.
    case Kind::Bytes: *value = BigEndian(ValuesAt(r, f.offset), f.size); return 0;
    case Kind::Word32: *value = Word32At(r); return 0;
    case Kind::MemSize: *value = BigEndian(ValuesAt(r, f.offset), MemSizeBytes(r)); return 0;
    case Kind::EpcHeader: {
        const int header = r.transponder->GetEpcHeader();
        // A negative header is passed on as the error.
        if (header < 0) return header;
        *value = static_cast<std::uint32_t>(header);
        return 0;
    }
    case Kind::Flag: *value = ReadBool(r) ? 1 : 0; return 0;
    // Every other kind reads as its single byte.
    default: *value = ReadByte(r); return 0;
    }
}

int ReadU64(const NLDM_TableRecord& r, std::uint64_t* value) {
    switch (r.field->kind) {
    case Kind::Serial: *value = NLDM_Snr64(ValuesAt(r, r.field->offset)); return 0;
    case Kind::Word32: *value = Word32At(r); return 0;
    default: {
        const std::int64_t field = NLDM_EpcFieldValue(EpcOf(r), EpcFieldOf(r.field->kind));
        // A negative EPC field value is passed on as the error code.
        if (field < 0) return static_cast<int>(field);
        *value = static_cast<std::uint64_t>(field);
        return 0;
    }
    }
}

unsigned char ReadByte(const NLDM_TableRecord& r) { return *ValuesAt(r, r.field->offset); }

bool ReadBool(const NLDM_TableRecord& r) {
    // A field with a boolOffset keeps its flag at a byte apart from its value.
    const int offset = r.field->boolOffset >= 0 ? r.field->boolOffset : r.field->offset;
    return *ValuesAt(r, offset) != 0;
}

int ReadText(const NLDM_TableRecord& r, std::string& text) {
    const Field& f = *r.field;
    const unsigned char* at = ValuesAt(r, f.offset);
    switch (f.kind) {
    case Kind::Byte: return BytesToHexStr(at, 1, text);
    case Kind::Bytes: return BytesToHexStr(at, f.size, text);
    case Kind::Serial: return BytesToHexStr(at, SnrLengthOf(r), text);
    case Kind::MemSize: return BytesToHexStr(at, MemSizeBytes(r), text);
    case Kind::Word32: return UIntToHexStr(Word32At(r), text);
    case Kind::MacAddress: {
        // Six hex pairs and five colons make 17 characters, plus the terminator.
        char mac[18];
        std::snprintf(mac, sizeof(mac), "%02X:%02X:%02X:%02X:%02X:%02X", at[0], at[1], at[2], at[3], at[4], at[5]);
        text = mac;
        return 0;
    }
    case Kind::Epc: {
        char epc[kEpcTextSize] = {};
        if (int rc = NLDM_EpcText(EpcOf(r), epc, sizeof(epc))) return rc;
        text = epc;
        return 0;
    }
    case Kind::EpcHeader: {
        const int header = r.transponder->GetEpcHeader();
        if (header < 0) return header;
        const auto byte = static_cast<unsigned char>(header);
        // The header is given as two hex digits.
        return BytesToHexStr(&byte, 1, text);
    }
    default: {
        char field[kFieldTextSize] = {};
        // The remaining kinds are the EPC parts, as text from the EPC source.
        if (int rc = NLDM_EpcFieldText(EpcOf(r), EpcFieldOf(f.kind), field, sizeof(field))) return rc;
        text = field;
        return 0;
    }
    }
}

}  // namespace nldm::tables
