// Filling table 1 from the data sets of a read-buffer or input reply.
#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_request_fields.h"

namespace {

// The three commands whose data sets can fill table 1. 0x22 and 0x74 share one request layout,
// with two flag bytes and a word count.
constexpr unsigned char kCmd21 = 0x21;
constexpr unsigned char kCmd22 = 0x22;
constexpr unsigned char kCmd74 = 0x74;

}  // namespace

int NLDM_ARLReader::SetBufferedReadData(unsigned char cmd, const unsigned char* dataSets, int length) {
    if (!dataSets) return NLDM_ERR_NULL_POINTER;
    if (m_bufferedReadTable.empty()) return NLDM_ERR_NO_TABLE_SIZE;
    if (cmd != kCmd21 && cmd != kCmd22 && cmd != kCmd74) return NLDM_ERR_UNKNOWN_COMMAND;

    // The flags and the record count come from the request fields held by this reader, not from
    // the reply bytes.
    NLDM_RequestFields fields(*this);
    unsigned char flags[2] = {};
    int count = 0;
    if (cmd == kCmd21) {
        flags[0] = fields.Byte(NLDM_FIELD_BUFFER21_FLAGS);
        count = fields.Byte(NLDM_FIELD_BUFFER21_COUNT);
    } else {
        flags[0] = fields.Byte(NLDM_FIELD_BUFFER22_FLAGS);
        flags[1] = fields.Byte(NLDM_FIELD_BUFFER22_FLAGS2);
        count = fields.Word(NLDM_FIELD_BUFFER22_COUNT);
    }
    // One error check after all reads, so any failed read aborts the fill before a record is
    // touched.
    if (fields.Error()) return fields.Error();

    // The length restarts at 0 and grows one record at a time. If parsing fails or the count
    // exceeds the table (say 5 data sets into 3 records), the length still covers the records
    // already filled.
    m_bufferedReadLength = 0;
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(m_bufferedReadTable.size())) return NLDM_ERR_ARRAY_BOUNDARY;
        NLDM_BufferedReadRecord& record = *m_bufferedReadTable[static_cast<std::size_t>(i)];
        record.ResetDefault();
        // pos is shared across all records, so each ParseDataSet continues where the previous data
        // set ended.
        if (int rc = record.ParseDataSet(cmd, dataSets, length, flags, &pos)) return rc;
        ++m_bufferedReadLength;
    }
    return 0;
}
