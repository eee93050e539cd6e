// Searches of the record tables, and the comparison of a transponder's read
// and write memories.
#include <algorithm>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "reader/nldm_arl_reader.h"
#include "reader/records/nldm_record_tables.h"
#include "reader/tables/nldm_table_access.h"

using namespace nldm::tables;

namespace {

// Finds the first row of a record table, from a given index on, whose field equals a given text,
// number, byte or flag, and compares a range of blocks of a transponder's read and write memories.
// Every search goes through SearchTable, which checks the request, walks the buffered-read or
// transponder table and hands each record to a per-type matcher. A matcher returns kMatch,
// kNoMatch or a negative error, and reads the field through ReadText, ReadU64, ReadU32, ReadByte
// or ReadBool. Each public method records its result with SetLastError.
constexpr int kMatch = 1;
constexpr int kNoMatch = 0;
// Buffered-read records whose type-info byte is this (the IDD type of an
// EPC) take part in an EPC search.
constexpr unsigned char kIddEpc = 1;

bool IsEpcField(Kind kind) {
    return kind == Kind::EpcManager || kind == Kind::EpcObjectClass || kind == Kind::EpcSerial;
}

// The text a string search compares: the EPC fields as 16 hex digits, every
// other row as its text form. A record that has no such text is skipped,
// except that a transponder record without an EPC ends an EPC search.
int MatchText(const NLDM_TableRecord& r, const std::string& value) {
    std::string text;
    // EPC fields are compared as the hex text of their 64-bit value, so value must be written the
    // way UInt64ToHexStr writes it. A field that can't be read is simply no match.
    if (IsEpcField(r.field->kind)) {
        std::uint64_t field = 0;
        if (ReadU64(r, &field) < 0) return kNoMatch;
        UInt64ToHexStr(static_cast<long long>(field), text);
    } else if (r.field->kind == Kind::Epc && r.bufferedRead) {
        // Buffered-read records of any other IDD type are no match, not an error.
        if (r.bufferedRead->fields.typeInfo != kIddEpc || ReadText(r, text) < 0) return kNoMatch;
    } else if (int rc = ReadText(r, text)) {
        // A failed text read is returned as is, so a negative code stops SearchTable with that
        // error.
        return rc;
    }
    return text == value ? kMatch : kNoMatch;
}

}  // namespace

int NLDM_ARLReader::SearchTable(std::uint32_t member, int start, int table, unsigned int id,
                                const std::function<int(const NLDM_TableRecord&)>& match) {
    NLDM_TableRecord r;
    // CheckTableSearch validates the search and prepares r. The loop below only swaps the record
    // pointer inside r.
    if (int rc = CheckTableSearch(member, start, table, id, r)) return SetLastError(rc);
    const bool bufferedRead = table == NLDM_TABLE_BUFFERED_READ;
    // The walk stops at the valid length held in the member, not at the vector's size. A start at
    // or past that length finds nothing and yields NLDM_ERR_NO_TABLE_DATA.
    const int valid = bufferedRead ? m_bufferedReadLength : m_transponderLength;
    for (int i = start; i < valid; ++i) {
        if (bufferedRead) r.bufferedRead = m_bufferedReadTable[static_cast<std::size_t>(i)].get();
        else r.transponder = m_transponderTable[static_cast<std::size_t>(i)].get();
        const int result = match(r);
        // A negative matcher result aborts the whole search as an error. Only kMatch ends it with
        // a hit.
        if (result < 0) return SetLastError(result);
        // The hit is returned as the row index itself.
        if (result == kMatch) return i;
    }
    return SetLastError(NLDM_ERR_NO_TABLE_DATA);
}

int NLDM_ARLReader::FindTableIndex(int start, int table, unsigned int id, std::string value) {
    // The lambda borrows value only while SearchTable runs.
    return SearchTable(kFindText, start, table, id, [&](const NLDM_TableRecord& r) { return MatchText(r, value); });
}

int NLDM_ARLReader::FindTableIndex(int start, int table, unsigned int id, std::uint64_t value) {
    return SearchTable(kFindU64, start, table, id, [&](const NLDM_TableRecord& r) {
        std::uint64_t field = 0;
        // Unlike the text search, a field that ReadU64 can't read counts as no match, and the
        // search goes on.
        return ReadU64(r, &field) == 0 && field == value ? kMatch : kNoMatch;
    });
}

int NLDM_ARLReader::FindTableIndex(int start, int table, unsigned int id, std::uint32_t value) {
    return SearchTable(kFindU32, start, table, id, [&](const NLDM_TableRecord& r) {
        std::uint32_t field = 0;
        return ReadU32(r, &field) == 0 && field == value ? kMatch : kNoMatch;
    });
}

int NLDM_ARLReader::FindTableIndex(int start, int table, unsigned int id, unsigned char value) {
    return SearchTable(kFindByte, start, table, id,
                       [&](const NLDM_TableRecord& r) { return ReadByte(r) == value ? kMatch : kNoMatch; });
}

int NLDM_ARLReader::FindTableIndex(int start, int table, unsigned int id, bool value) {
    return SearchTable(kFindBool, start, table, id,
                       [&](const NLDM_TableRecord& r) { return ReadBool(r) == value ? kMatch : kNoMatch; });
}

int NLDM_ARLReader::VerifyTableData(int index, int table, int firstBlock, int blockCount) {
    // A negative index is recorded and returned as the error itself.
    if (index < 0) return SetLastError(index);
    if (blockCount <= 0) return SetLastError(NLDM_ERR_PARAMETER);
    NLDM_TableRecord r;
    if (int rc = FindTableRecord(kVerify, index, table, 0, r)) return SetLastError(rc);
    // An empty transponder table is reported only after the record lookup has passed.
    if (m_transponderLength == 0) return SetLastError(NLDM_ERR_NO_TABLE_DATA);
    const NLDM_TransponderRecord& record = *r.transponder;
    const std::vector<unsigned char>& read = record.Memory(NLDM_TransponderMemory::Read);
    const std::vector<unsigned char>& write = record.Memory(NLDM_TransponderMemory::Write);
    const long long size = record.fields.blockSizeInUse;
    // The range is computed in long long so it can't overflow int. With firstBlock 2, blockCount 3
    // and 4-byte blocks, bytes 8 to 19 are compared, so both memories need at least 20 bytes.
    const long long end = (static_cast<long long>(firstBlock) + blockCount) * size;
    if (firstBlock < 0 || end > static_cast<long long>(std::min(read.size(), write.size())))
        return SetLastError(NLDM_ERR_ARRAY_BOUNDARY);
    const long long begin = firstBlock * size;
    // Any differing byte gives NLDM_ERR_VALUE_DIFF, without saying which.
    if (!std::equal(read.begin() + begin, read.begin() + end, write.begin() + begin))
        return SetLastError(NLDM_ERR_VALUE_DIFF);
    return SetLastError(0);
}
