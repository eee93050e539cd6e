// Record tables. The records of tables 1 and 2 and the channel-analysis
// results are not built yet: the tables have no records, so the sizes and
// lengths are 0, a reset or a search of table 1 or 2 finds a table without
// records (-126), resetting table 3 has nothing to clear, and every access to
// a record's values is not supported.
#include "datamodel/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/nldm_record_tables.h"

namespace {

// Only the buffered-read and transponder tables count as record tables here. Every table method
// below tests for them first, before it checks for the channel-analysis table or rejects the id as
// unknown.
bool IsRecordTable(int table) { return table == NLDM_TABLE_BUFFERED_READ || table == NLDM_TABLE_TRANSPONDER; }

}  // namespace

// A record table reports size 0 and returns without calling SetLastError, so the last error is
// left as it was. The channel-analysis table returns NLDM_ERR_UNSUPPORTED and any other id returns
// NLDM_ERR_UNKNOWN_TABLE_ID, both recorded through SetLastError.
int NLDM_ARLReader::GetTableSize(int table) {
    if (IsRecordTable(table)) return 0;
    return SetLastError(table == NLDM_TABLE_CHANNEL_ANALYSIS ? NLDM_ERR_UNSUPPORTED : NLDM_ERR_UNKNOWN_TABLE_ID);
}

// Unlike GetTableSize, the channel-analysis table gets no special case here. It falls through to
// NLDM_ERR_UNKNOWN_TABLE_ID like any id that is not a record table.
int NLDM_ARLReader::GetTableLength(int table) {
    if (IsRecordTable(table)) return 0;
    return SetLastError(NLDM_ERR_UNKNOWN_TABLE_ID);
}

// The second argument is ignored. A record table has no size to reset to, so it gets
// NLDM_ERR_NO_TABLE_SIZE. The channel-analysis table returns 0 without calling SetLastError. Any
// other id is recorded as unknown.
int NLDM_ARLReader::ResetTable(int table, unsigned int) {
    if (IsRecordTable(table)) return SetLastError(NLDM_ERR_NO_TABLE_SIZE);
    if (table == NLDM_TABLE_CHANNEL_ANALYSIS) return 0;
    return SetLastError(NLDM_ERR_UNKNOWN_TABLE_ID);
}

namespace {

// A search of a table without records.
int SearchResult(int table) {
    // Only builds the error code and does not record it. Each FindTableIndex overload passes the
    // code through SetLastError, so all of them report the same way.
    if (IsRecordTable(table)) return NLDM_ERR_NO_TABLE_SIZE;
    return table == NLDM_TABLE_CHANNEL_ANALYSIS ? NLDM_ERR_UNSUPPORTED : NLDM_ERR_UNKNOWN_TABLE_ID;
}

}  // namespace

// The search value, its offset and the first argument are ignored. The result depends only on the
// table id.
int NLDM_ARLReader::FindTableIndex(int, int table, unsigned int, std::string) {
    return SetLastError(SearchResult(table));
}
int NLDM_ARLReader::FindTableIndex(int, int table, unsigned int, std::uint64_t) {
    return SetLastError(SearchResult(table));
}
int NLDM_ARLReader::FindTableIndex(int, int table, unsigned int, std::uint32_t) {
    return SetLastError(SearchResult(table));
}
int NLDM_ARLReader::FindTableIndex(int, int table, unsigned int, unsigned char) {
    return SetLastError(SearchResult(table));
}
// The bool search differs from the other overloads for the buffered-read table, which gets
// NLDM_ERR_UNSUPPORTED instead of NLDM_ERR_NO_TABLE_SIZE. The transponder table and other ids
// still go through SearchResult.
int NLDM_ARLReader::FindTableIndex(int, int table, unsigned int, bool) {
    return SetLastError(table == NLDM_TABLE_BUFFERED_READ ? NLDM_ERR_UNSUPPORTED : SearchResult(table));
}

// Every value accessor from here on ignores its arguments and returns NotSupported(0). No output
// pointer is written and no table is touched.
int NLDM_ARLReader::GetTableData(int, int, unsigned int, int, std::string*) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, int, unsigned char*, int) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, std::string*) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, char*, int) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, std::uint64_t*) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, std::uint32_t*) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, unsigned char*, int) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, unsigned char*) { return NotSupported(0); }
int NLDM_ARLReader::GetTableData(int, int, unsigned int, bool*) { return NotSupported(0); }
int NLDM_ARLReader::SetTableData(int, int, unsigned int, int, std::string) { return NotSupported(0); }
int NLDM_ARLReader::SetTableData(int, int, unsigned int, int, const unsigned char*, int) { return NotSupported(0); }
int NLDM_ARLReader::SetTableData(int, int, unsigned int, std::string) { return NotSupported(0); }
int NLDM_ARLReader::SetTableData(int, int, unsigned int, std::uint64_t) { return NotSupported(0); }
int NLDM_ARLReader::SetTableData(int, int, unsigned int, std::uint32_t) { return NotSupported(0); }
int NLDM_ARLReader::SetTableData(int, int, unsigned int, unsigned char) { return NotSupported(0); }
int NLDM_ARLReader::SetTableData(int, int, unsigned int, bool) { return NotSupported(0); }
int NLDM_ARLReader::VerifyTableData(int, int, int, int) { return NotSupported(0); }
int NLDM_ARLReader::SetTableSize(int, int) { return NotSupported(0); }
