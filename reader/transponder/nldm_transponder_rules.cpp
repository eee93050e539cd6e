/*
 * Builds transponder request bytes from request fields and reads replies back into the reader's
 * transponder table. RequestWriter appends into a fixed buffer and keeps its first error, so later
 * writes do nothing and callers can check once at the end. Rules joins the reader's request fields
 * (m_in), its transponder table and one command's field layout. Record lookups go by UID hex text,
 * by the selected flag or by the builder index, and appended records extend the valid length.
 * PutItems walks a row's items in order and writes each one, while StoreRow and TakeBlocks move
 * reply bytes into fields and records.
 */
#include "reader/transponder/nldm_transponder_rules.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "platform/proto/secret.h"
#include "reader/nldm_arl_reader.h"
#include "reader/records/nldm_record_tables.h"

namespace nldm::transponder {

namespace {

// UID length used when the mode lacks the UID-length bit or the command has no UID-length field.
constexpr int kUid8 = 8;
constexpr int kUidMax = NLDM_TransponderFields::kSnrSize;
// PutBank refuses a longer access-data length with NLDM_ERR_PARAMETER.
constexpr int kAccessDataMax = 31;
// The widest field that a request layout copies (a serial number).
constexpr int kFieldMax = 96;
// Bank bit 7 means an access-data length byte and that many access bytes follow the bank byte.
constexpr unsigned char kBankAccessData = 0x80;
// Block write: the request with its blocks and this much room must fit.
constexpr long long kBlockWriteSpare = 5;
constexpr unsigned char kSubReadBlocks = 0x23;
constexpr unsigned char kSubWriteBlocks = 0x24;

// EPC followed by TID: the transponder types and the IDD type.
constexpr unsigned char kTypeIso18000_3M3 = 0x09;
// Together with kTypeIso18000_3M3 and IDD type 2, this type makes PutSerial skip the EPC part and
// send only the TID.
constexpr unsigned char kTypeUhf = 0x84;
constexpr unsigned char kIddEpcAndTid = 2;
constexpr unsigned char kExtendedPcBit = 0x02;
// Transponder types that the selected-mode fallback takes.
constexpr unsigned char kTypeIso14443A = 0x04;
// FindSelected's fallback returns record 0 only for these two types.
constexpr unsigned char kTypeIso14443B = 0x05;

}  // namespace

// ---- RequestWriter ----------------------------------------------------------

RequestWriter::RequestWriter(unsigned char* buffer, int capacity, int pos)
    : m_buffer(buffer), m_capacity(capacity), m_pos(pos) {
    // A null buffer or a start position outside 0..capacity sets the error at once, so every later
    // write does nothing.
    if (!buffer || pos < 0 || pos > capacity) m_error = NLDM_ERR_SENDBUFFER_OVERFLOW;
}

bool RequestWriter::Room(int count) {
    // Only the first error is kept. For example, with capacity 10 and pos 8, Room(3) fails because
    // 3 > 2, and the buffer stays unchanged.
    if (m_error == 0 && (count < 0 || count > m_capacity - m_pos)) m_error = NLDM_ERR_SENDBUFFER_OVERFLOW;
    return m_error == 0;
}

void RequestWriter::Byte(unsigned char value) {
    if (Room(1)) m_buffer[m_pos++] = value;
}

void RequestWriter::Bytes(const unsigned char* data, int count) {
    // A zero count returns before Room, so it never sets an error. memmove copes with data that
    // lies inside the buffer itself.
    if (count == 0 || !Room(count)) return;
    std::memmove(m_buffer + m_pos, data, static_cast<std::size_t>(count));
    m_pos += count;
}

void RequestWriter::Low(std::uint32_t value, int width) {
    // Writes the low byte first, so value 0x012345 with width 3 gives 45 23 01. Each byte checks
    // room on its own, so bytes written before an overflow stay in the buffer.
    for (int i = 0; i < width; ++i) Byte(static_cast<unsigned char>(value >> (8 * i)));
}

// ---- ReplyView and rows -----------------------------------------------------

void ReplyView::Copy(int from, int count, unsigned char* out) const {
    for (int i = 0; i < count; ++i) out[i] = Byte(from + i);
}

// Both ends are included. The int counter lets last be 0xFF without wrapping.
Subs Range(unsigned char first, unsigned char last) {
    Subs subs;
    for (int s = first; s <= last; ++s) subs.push_back(static_cast<unsigned char>(s));
    return subs;
}

// Concatenates the parts in order and keeps any duplicates.
Subs Join(std::initializer_list<Subs> parts) {
    Subs subs;
    for (const Subs& part : parts) subs.insert(subs.end(), part.begin(), part.end());
    return subs;
}

// ---- Rules ------------------------------------------------------------------

Rules::Rules(NLDM_ARLReader& reader, const CommandFields& command)
    : m_reader(reader), m_command(command), m_in(reader) {}

// Returns the mode byte (0 to 255) or the field reader's error code.
int Rules::Mode() {
    const unsigned char mode = m_in.Byte(m_command.mode);
    return m_in.Error() ? m_in.Error() : mode;
}

bool Rules::HasRecords() const { return !m_reader.m_transponderTable.empty(); }

int Rules::RecordCount() const { return static_cast<int>(m_reader.m_transponderTable.size()); }

int Rules::ValidLength() const { return m_reader.m_transponderLength; }

void Rules::CountValid() {
    // Raises the valid-record count by one but never past the table size.
    if (m_reader.m_transponderLength < RecordCount()) ++m_reader.m_transponderLength;
}

NLDM_TransponderRecord& Rules::Record(int index) {
    // The index must already lie in the table, because it isn't checked here; callers pass indices
    // from the lookups below.
    return *m_reader.m_transponderTable[static_cast<std::size_t>(index)];
}

// The builder value picks the record. An empty table gives NO_TABLE_SIZE, and an index outside it
// gives ARRAY_BOUNDARY.
int Rules::BuilderRecord() {
    const int index = m_reader.m_transponderBuilderValue;
    if (!HasRecords()) return NLDM_ERR_NO_TABLE_SIZE;
    if (index < 0 || index >= RecordCount()) return NLDM_ERR_ARRAY_BOUNDARY;
    return index;
}

// The UID bytes become hex text, and the search runs over the serial-number column of the
// transponder table from row 0.
int Rules::FindUid(const unsigned char* uid, int count) {
    std::string text;
    if (int rc = BytesToHexStr(uid, count, text); rc < 0) return rc;
    return m_reader.FindTableIndex(0, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_SNR, text);
}

// Without fallback this is the plain search for the selected flag. With fallback, a failed search
// still yields record 0 when exactly one record is valid and it is of type 14443 A or B.
int Rules::FindSelected(bool fallback) {
    const int index = m_reader.FindTableIndex(0, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, true);
    if (index >= 0 || !fallback) return index;
    if (ValidLength() == 1) {
        const unsigned char type = Record(0).fields.transponderType;
        if (type == kTypeIso14443A || type == kTypeIso14443B) return 0;
    }
    return index;
}

// The new record also takes the number of serial bytes as its serial-number
// length, so that the next search for the same UID finds it.
int Rules::Append(const unsigned char* uid, int count) {
    // Writes into the first slot after the valid records, so the table must already have room. A
    // full table gives ARRAY_BOUNDARY.
    if (!HasRecords()) return NLDM_ERR_NO_TABLE_SIZE;
    const int index = m_reader.m_transponderLength;
    if (index >= RecordCount()) return NLDM_ERR_ARRAY_BOUNDARY;
    NLDM_TransponderFields& f = Record(index).fields;
    // A count below 0 or above the serial-number size is clamped into 0..kUidMax before copying.
    const int n = std::clamp(count, 0, kUidMax);
    std::memcpy(f.snr, uid, static_cast<std::size_t>(n));
    f.snrLength = static_cast<unsigned char>(n);
    ++m_reader.m_transponderLength;
    return index;
}

// Only NLDM_ERR_NO_TABLE_DATA, meaning the UID wasn't found, leads to an append. Any other error
// or a found index is returned as it is.
int Rules::FindOrAppend(const unsigned char* uid, int count, bool* appended) {
    if (appended) *appended = false;
    const int index = FindUid(uid, count);
    if (index != NLDM_ERR_NO_TABLE_DATA) return index;
    const int added = Append(uid, count);
    if (appended) *appended = added >= 0;
    return added;
}

// The length is 8 unless the mode has the UID-length bit and the command has a UID-length field.
// It must not exceed the command's UID size, since callers' buffers hold kUidMax bytes.
int Rules::ReadUid(int mode, unsigned char* uid) {
    int length = kUid8;
    if ((mode & NLDM_MODE_UID_LEN) && m_command.uidLength) length = m_in.Byte(m_command.uidLength);
    if (m_in.Error()) return m_in.Error();
    if (length > m_command.uidSize) return NLDM_ERR_PARAMETER;
    m_in.Bytes(m_command.uid, uid, length);
    return m_in.Error() ? m_in.Error() : length;
}

int Rules::ReadUid8(unsigned char* uid) { return ReadUid(0, uid); }

// Picks the record a reply belongs to by address mode: builder record, UID lookup (optionally
// appending a new record) or the selected record.
int Rules::ReplyRecord(int mode, bool byUidLength, bool append, bool fallback) {
    switch (AddressMode(mode)) {
    case NLDM_ADDR_NONADDRESSED: return BuilderRecord();
    case NLDM_ADDR_ADDRESSED: {
        unsigned char uid[kUidMax] = {};
        const int length = byUidLength ? ReadUid(mode, uid) : ReadUid8(uid);
        if (length < 0) return length;
        return append ? FindOrAppend(uid, length) : FindUid(uid, length);
    }
    case NLDM_ADDR_SELECTED: return FindSelected(fallback);
    default: return NLDM_ERR_UNKNOWN_ADDRESS_MODE;
    }
}

// An EPC followed by its TID: E = 2 x (P >> 3) bytes of EPC, 2 fewer with the
// extended protocol-control word; the TID is what follows them.
int Rules::PutSerial(int mode, RequestWriter& out) {
    unsigned char uid[kUidMax] = {};
    const int length = ReadUid(mode, uid);
    if (length < 0) return length;
    const int index = FindUid(uid, length);
    if (index < 0) return index;
    const NLDM_TransponderFields& f = Record(index).fields;
    int epcBytes = 0;
    if ((f.transponderType == kTypeUhf || f.transponderType == kTypeIso18000_3M3) && f.typeInfo == kIddEpcAndTid) {
        const unsigned char pc = f.pc[0];
        epcBytes = std::max(0, 2 * (pc >> 3) - ((pc & kExtendedPcBit) ? 2 : 0));
        if (epcBytes >= length) return NLDM_ERR_TID_MISSING;
    }
    const int count = length - epcBytes;
    // The length byte is written when the mode asks for it, or when the count isn't the default 8.
    if ((mode & NLDM_MODE_UID_LEN) || count != kUid8) out.Byte(static_cast<unsigned char>(count));
    out.Bytes(uid + epcBytes, count);
    return out.Error() ? out.Error() : index;
}

// Writes the bank byte, then for bank bit 7 the access-data length and bytes. The local copy is
// wiped afterwards.
int Rules::PutBank(RequestWriter& out) {
    const unsigned char bank = m_in.Byte(m_command.bank);
    if (m_in.Error()) return m_in.Error();
    out.Byte(bank);
    if (bank & kBankAccessData) {
        const unsigned char length = m_in.Byte(m_command.accessLength);
        if (m_in.Error()) return m_in.Error();
        if (length > kAccessDataMax) return NLDM_ERR_PARAMETER;
        unsigned char data[kAccessDataMax] = {};
        m_in.Bytes(m_command.accessData, data, length);
        out.Byte(length);
        out.Bytes(data, length);
        nlproto::WipeSecret({data, sizeof(data)});
        if (m_in.Error()) return m_in.Error();
    }
    return out.Error();
}

// Writes the block count, stores the record's block size into the reply field, then writes the
// size. After that the record appends each block's data from the first block on.
int Rules::PutBlocks(int index, unsigned bank, unsigned first, int count, const char* blockSizeField,
                     RequestWriter& out) {
    NLDM_TransponderRecord& record = Record(index);
    const unsigned char size = record.fields.blockSizeInUse;
    out.Byte(static_cast<unsigned char>(count));
    if (int rc = StoreReplyField(m_reader, blockSizeField, size)) return rc;
    out.Byte(size);
    if (out.Error()) return out.Error();
    // For example, 100 blocks of 32 bytes need 3200 bytes plus those already written plus 5 spare
    // to stay within 65536.
    if (static_cast<long long>(size) * count + out.Length() + kBlockWriteSpare > NLDM_TRANSPONDER_REQUEST_MAX)
        return NLDM_ERR_SENDBUFFER_OVERFLOW;
    for (int i = 0; i < count; ++i) {
        const int rc = record.GetRequestData(kSubWriteBlocks, out.Buffer(), out.Capacity(), out.Pos(), bank,
                                             first + static_cast<unsigned>(i));
        if (rc) return rc;
    }
    return 0;
}

// SetReplyData moves pos forward through the reply, so each block starts where the previous one
// ended.
int Rules::TakeBlocks(int index, unsigned bank, unsigned first, int count, const ReplyView& reply, int pos) {
    NLDM_TransponderRecord& record = Record(index);
    for (int i = 0; i < count; ++i) {
        const int rc = record.SetReplyData(kSubReadBlocks, reply.At(0), reply.Length(), &pos, bank,
                                           first + static_cast<unsigned>(i));
        if (rc) return rc;
    }
    return 0;
}

// Items run in order. A guarded item is skipped unless the guard byte's masked bits match its set
// flag. Each item's copy buffer is wiped, and an error from either side stops the walk.
int Rules::PutItems(const std::vector<Item>& items, int mode, RequestWriter& out) {
    const bool addressed = AddressMode(mode) == NLDM_ADDR_ADDRESSED;
    for (const Item& item : items) {
        if (item.when.field) {
            const unsigned char value = m_in.Byte(item.when.field);
            if (m_in.Error()) return m_in.Error();
            // For example, with mask 0x01 and set true, a guard value of 0x02 skips the item.
            if (((value & item.when.mask) != 0) != item.when.set) continue;
        }
        unsigned char data[kFieldMax] = {};
        switch (item.put) {
        case Put::Field:
            m_in.Bytes(item.field, data, item.width);
            out.Bytes(data, item.width);
            break;
        case Put::Low: out.Low(m_in.Long(item.field), item.width); break;
        case Put::LowByte: out.Byte(static_cast<unsigned char>(m_in.Long(item.field))); break;
        case Put::Zeros: out.Bytes(data, item.width); break;
        case Put::Uid:
        case Put::MatchedUid:
            // UID items are written only in addressed mode, always as 8 bytes. MatchedUid also
            // requires that UID to be in the table.
            if (!addressed) break;
            m_in.Bytes(m_command.uid, data, kUid8);
            if (item.put == Put::MatchedUid && !m_in.Error()) {
                if (const int index = FindUid(data, kUid8); index < 0) return index;
            }
            out.Bytes(data, kUid8);
            break;
        case Put::UidInForce: {
            // Uses the UID length in force and adds the length byte only when the mode has the
            // UID-length bit.
            if (!addressed) break;
            const int length = ReadUid(mode, data);
            if (length < 0) return length;
            if (mode & NLDM_MODE_UID_LEN) out.Byte(static_cast<unsigned char>(length));
            out.Bytes(data, length);
            break;
        }
        case Put::Serial:
            if (!addressed) break;
            if (const int index = PutSerial(mode, out); index < 0) return index;
            break;
        case Put::Bank:
            if (int rc = PutBank(out)) return rc;
            break;
        // The count comes from its own field, must not exceed the item width, and is written
        // before the bytes.
        case Put::Counted: {
            const unsigned char count = m_in.Byte(item.count);
            if (m_in.Error()) return m_in.Error();
            if (count > item.width) return NLDM_ERR_PARAMETER;
            m_in.Bytes(item.field, data, count);
            out.Byte(count);
            out.Bytes(data, count);
            break;
        }
        }
        // Field copies may be key material.
        nlproto::WipeSecret({data, sizeof(data)});
        if (m_in.Error()) return m_in.Error();
        if (out.Error()) return out.Error();
    }
    return 0;
}

// A reply shorter than row.least gives NO_DATA. A row without a field only checks the length.
// Otherwise count bytes from row.from are stored into the field.
int Rules::StoreRow(const ReplyRow& row, const ReplyView& reply) {
    if (reply.Length() < row.least) return NLDM_ERR_NO_DATA;
    if (!row.field) return 0;
    std::vector<unsigned char> data(static_cast<std::size_t>(row.count));
    reply.Copy(row.from, row.count, data.data());
    return StoreReplyField(m_reader, row.field, data.data(), row.count);
}

}  // namespace nldm::transponder
