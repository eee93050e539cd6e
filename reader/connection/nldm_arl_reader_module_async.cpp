// The reader module's notification handlers.
#include <cstdio>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_request_fields.h"
#include "reader/records/nldm_record_tables.h"

namespace {

// Handles the reader's asynchronous notifications. Each handler drops a notification whose reader
// handle is not this module's and records the status as the last error. When the status is one it
// accepts, it stores the reply bytes into protocol fields or the buffered read data. It then
// reports the status through NotifyCallback, which calls the registered callback in the form its
// kind selects; for the remote forms it first writes the sender's address and port into fields, so
// a plain callback can read them back. The diagnostic handler treats a notification either as one
// mode's data or as a list of records, and the list goes through StoreDiagnosticList into
// temporary protocol memory.
constexpr unsigned char kCmdInventory = 0xB0;
constexpr unsigned char kCmdReadBuffer = 0x22;
constexpr unsigned char kCmdDiagnostic = 0x6E;
constexpr unsigned char kCmdCounter = 0x77;
constexpr unsigned char kCmdInput = 0x74;

// Field descriptors for the sender's address and port, written by NotifyCallback before a remote
// callback runs.
constexpr char kRemoteAddress[] = "03 10 36 00 04 00 00";
constexpr char kRemotePort[] = "03 10 36 04 02 00 00";
// One descriptor per 32-bit counter value, in the order the values arrive; each entry holds 20
// characters plus the terminator.
constexpr char kCounterValues[][21] = {"03 10 38 00 04 00 00", "03 10 38 04 04 00 00", "03 10 38 08 04 00 00",
                                       "03 10 38 12 04 00 00"};
constexpr char kCounterLastByte[] = "03 10 38 16 01 00 00";
constexpr char kDiagListHead[] = "03 10 160 00 04 00 00";
constexpr char kDiagListCount[] = "03 10 160 04 01 00 00";
constexpr char kDiagListRecords[] = "03 10 160 05 01 00 00";
constexpr char kInventorySubCommand[] = "03 10 08 00 01 00 00";
constexpr char kInventoryAddressMode[] = "03 10 08 01 01 00 03";
constexpr char kInventoryError[] = "03 10 11 25 01 00 00";

// This bit of the first flags byte of a read-buffer notification says that a second flags byte
// follows it.
constexpr unsigned char kSecondFlagsFollow = 0x80;
// Flags stored for an input event so that it is stored in the same fields as a read-buffer reply
// with one data set.
constexpr unsigned char kInputEventFlags = 0x80;
constexpr unsigned char kInputEventSecondFlags = 0x01;
constexpr unsigned char kSubInventory = 0x01;
// This value is compared with both the inventory mode argument and the stored address-mode field.
constexpr int kAddressSelected = 2;

// A counter notification: four 32-bit values and one byte.
constexpr int kCounterLength = 17;
// A diagnostic notification of one mode holds up to 31 bytes; a list holds
// a 4-byte head, a count and records of a mode byte and 30 data bytes, of
// which at most 32 fit temporary memory below the end address.
constexpr int kDiagModeMaxLength = 31;
// A notification longer than one mode's 31 bytes but shorter than this is ignored; 36 is the
// 4-byte head, the count byte and one 31-byte record.
constexpr int kDiagListMinLength = 36;
constexpr int kDiagListHeadSize = 4;
constexpr int kDiagRecordSize = 31;
// The record loop in StoreDiagnosticList stops at the first record whose address is at or beyond
// this end.
constexpr int kDiagListEnd = 6113;
constexpr unsigned char kDiagTwoBytes = 0x01;  // the mode of a 2-byte notification
constexpr unsigned char kDiagSixBytes = 0x06;  // the mode of a 6-byte notification
constexpr unsigned char kAllModes = 0xFF;

// Builds one value from four bytes, most significant first: bytes 12 34 56 78 give 0x12345678. The
// first byte is cast before its shift, so a byte of 0x80 or more is shifted as an unsigned value.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

}  // namespace

// With no callback, or a kind outside the three listed, this returns without a call. The user form
// gets only user data, status and command, and the address fields are never written for it.
void NLDM_ARLReaderModule::NotifyCallback(int status, unsigned char cmd, const char* remoteAddress, int remotePort,
                                          bool remote) {
    if (!m_asyncCallback) return;
    const int kind = m_asyncCallbackKind;
    if (kind != NLDM_ASYNC_CB_USER && kind != NLDM_ASYNC_CB_USER_REMOTE && kind != NLDM_ASYNC_CB_PLAIN) return;
    if (kind == NLDM_ASYNC_CB_USER) {
        reinterpret_cast<NLDM_AsyncCallbackUser>(m_asyncCallback)(m_asyncUserData, status, cmd);
        return;
    }
    // On the non-remote path only the plain form is called; a user-remote callback gets no call.
    if (!remote) {
        // The inventory handler calls back only in the plain form, and
        // stores no remote address.
        if (kind == NLDM_ASYNC_CB_PLAIN) reinterpret_cast<NLDM_AsyncCallbackPlain>(m_asyncCallback)(status, cmd);
        return;
    }
    // Parts that sscanf leaves unread stay zero, so a null or malformed address is stored as
    // zeros; each part is cut to its low byte, so 300 is stored as 44.
    unsigned int parts[4] = {};
    if (remoteAddress) std::sscanf(remoteAddress, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
    const unsigned char address[4] = {static_cast<unsigned char>(parts[0]), static_cast<unsigned char>(parts[1]),
                                      static_cast<unsigned char>(parts[2]), static_cast<unsigned char>(parts[3])};
    SetData(kRemoteAddress, address, 4);
    // Only the low 16 bits of the port are stored: 70000 is stored as 4464.
    SetData(kRemotePort, static_cast<std::uint32_t>(remotePort & 0xFFFF));
    if (kind == NLDM_ASYNC_CB_USER_REMOTE) {
        reinterpret_cast<NLDM_AsyncCallbackUserRemote>(m_asyncCallback)(m_asyncUserData, status, cmd, remoteAddress,
                                                                        remotePort);
    } else {
        reinterpret_cast<NLDM_AsyncCallbackPlain>(m_asyncCallback)(status, cmd);
    }
}

// Status 0x01 only clears the selected flag, and only when the stored address mode is the selected
// mode. Status 0x95 stores the first data byte as the error. Other accepted statuses clear the
// transponder table when mode is the selected mode and then parse the reply. Any failure to store
// returns without a callback.
void NLDM_ARLReaderModule::OnAsyncInventory(int readerHandle, int mode, int status, const unsigned char* data,
                                            int length) {
    if (readerHandle != GetReaderHnd()) return;
    SetLastError(status);
    if (IsOneOf(status, {0x00, 0x01, 0x02, 0x03, 0x83, 0x84, 0x90, 0x93, 0x94, 0x95}) && data && length > 0) {
        // The sub-command field is written first on every accepted path, before the branch on the
        // status.
        if (StoreReplyField(*this, kInventorySubCommand, kSubInventory) < 0) return;
        if (status == 0x01) {
            unsigned char addressMode = 0;
            if (GetData(kInventoryAddressMode, &addressMode) < 0) return;
            if (addressMode == kAddressSelected) {
                const int selected = FindTableIndex(0, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, true);
                // Only the first transponder record found with the selected flag set is cleared.
                if (selected >= 0) m_transponderTable[static_cast<std::size_t>(selected)]->fields.isSelected = 0;
            }
        } else if (status == 0x95) {
            SetLastError(0x95);
            if (StoreReplyField(*this, kInventoryError, data[0]) < 0) return;
        } else {
            if (mode == kAddressSelected && ResetTable(NLDM_TABLE_TRANSPONDER, 0) < 0) return;
            if (Parse_0xB0_Reply(data, length, status) < 0) return;
        }
    }
    NotifyCallback(status, kCmdInventory, nullptr, 0, false);
}

// The flags, the second flags (zero when absent) and the count go to fields, and the data sets
// after them go to the buffered read data under command 0x22. A count of zero clears the buffered
// length and returns with no callback. An unaccepted status or empty data also clears it, but
// still calls back.
void NLDM_ARLReaderModule::OnAsyncReadBuffer(int readerHandle, int, int status, const unsigned char* data, int length,
                                             const char* remoteAddress, int remotePort) {
    if (readerHandle != GetReaderHnd()) return;
    SetLastError(status);
    if (IsOneOf(status, {0x00, 0x83, 0x84, 0x85, 0x90, 0x93, 0x94}) && data && length > 0) {
        // Flags, the second flags byte when the first has 0x80, a 2-byte
        // count, then the data sets.
        const bool second = (data[0] & kSecondFlagsFollow) != 0;
        // Flags 0x81 put the second flags in data[1] and the count in data[2..3], so the sets
        // start at 4; flags 0x01 put the count in data[1..2] and the sets at 3.
        const int start = second ? 4 : 3;
        if (length < start) return;
        if (StoreReplyField(*this, NLDM_FIELD_BUFFER22_FLAGS, data[0]) < 0) return;
        if (StoreReplyField(*this, NLDM_FIELD_BUFFER22_FLAGS2, second ? data[1] : static_cast<unsigned char>(0)) < 0)
            return;
        // The count is the two bytes just before start, high byte first: 0x01 0x2C gives 300.
        const unsigned int count = static_cast<unsigned int>(data[start - 2] << 8 | data[start - 1]);
        if (StoreReplyField(*this, NLDM_FIELD_BUFFER22_COUNT, count) < 0) return;
        if (count == 0) {
            m_bufferedReadLength = 0;
            return;
        }
        if (SetBufferedReadData(kCmdReadBuffer, data + start, length - start) < 0) return;
    } else {
        m_bufferedReadLength = 0;
    }
    NotifyCallback(status, kCmdReadBuffer, remoteAddress, remotePort, true);
}

// Stores the input bytes under command 0x74 as a single data set, but reports them with the
// read-buffer command 0x22.
void NLDM_ARLReaderModule::OnAsyncInputEvent(int readerHandle, int, int status, const unsigned char* data, int length,
                                             const char* remoteAddress, int remotePort) {
    if (readerHandle != GetReaderHnd()) return;
    SetLastError(status);
    if (status == 0x00 && data && length > 0) {
        // The input byte alone, as a data set of command 0x74.
        if (StoreReplyField(*this, NLDM_FIELD_BUFFER22_FLAGS, kInputEventFlags) < 0) return;
        if (StoreReplyField(*this, NLDM_FIELD_BUFFER22_FLAGS2, kInputEventSecondFlags) < 0) return;
        if (StoreReplyField(*this, NLDM_FIELD_BUFFER22_COUNT, 1u) < 0) return;
        if (SetBufferedReadData(kCmdInput, data, length) < 0) return;
    } else {
        m_bufferedReadLength = 0;
    }
    NotifyCallback(status, kCmdReadBuffer, remoteAddress, remotePort, true);
}

// When the status is 0x00, writes the four big-endian values from bytes 0 to 15 and the byte at
// 16. Data shorter than 17 bytes returns after the last error is set but before any callback,
// whatever the status.
void NLDM_ARLReaderModule::OnAsyncCounter(int readerHandle, int, int status, const unsigned char* data, int length,
                                          const char* remoteAddress, int remotePort) {
    if (readerHandle != GetReaderHnd()) return;
    SetLastError(status);
    if (!data || length < kCounterLength) return;
    if (status == 0x00) {
        // A value that cannot be written does not stop the others.
        for (int i = 0; i < 4; ++i) SetData(kCounterValues[i], BigEndian32(data + 4 * i));
        SetData(kCounterLastByte, data[16]);
    }
    NotifyCallback(status, kCmdCounter, remoteAddress, remotePort, true);
}

// Lengths 1 to 31 hold one mode. Lengths 2 and 6 carry no mode byte and get modes 0x01 and 0x06;
// any other length takes its mode from the first byte and the rest as data. For example, length 10
// with data[0] 0x03 stores mode 3 and 9 data bytes padded to 31. Lengths from 36 up hold a list;
// lengths 32 to 35 store only the zeroed count and mode.
void NLDM_ARLReaderModule::OnAsyncDiagnostic(int readerHandle, int, int status, const unsigned char* data, int length,
                                             const char* remoteAddress, int remotePort) {
    if (readerHandle != GetReaderHnd()) return;
    SetLastError(status);
    // A null pointer is treated as empty, so no branch below reads it.
    if (!data) length = 0;
    const bool oneMode = length >= 1 && length <= kDiagModeMaxLength;
    if (IsOneOf(status, {0x00, 0x84})) {
        // One mode cannot carry the list of all modes: refused before
        // anything is stored.
        if (oneMode && length != 2 && length != 6 && data[0] == kAllModes) return;
        // The record, count and mode are zeroed first, so a notification that stores nothing
        // leaves them zero instead of the previous notification's values.
        std::memset(m_diagRecord.data, 0, sizeof(m_diagRecord.data));
        if (StoreReplyField(*this, kDiagListCount, static_cast<unsigned char>(0)) < 0) return;
        if (StoreReplyField(*this, NLDM_FIELD_DIAG_MODE, static_cast<unsigned char>(0)) < 0) return;
        if (oneMode) {
            unsigned char buffer[kDiagModeMaxLength] = {};
            unsigned char mode = 0;
            if (length == 2 || length == 6) {
                mode = length == 2 ? kDiagTwoBytes : kDiagSixBytes;
                std::memcpy(buffer, data, static_cast<std::size_t>(length));
            } else {
                mode = data[0];
                std::memcpy(buffer, data + 1, static_cast<std::size_t>(length - 1));
            }
            if (StoreReplyField(*this, NLDM_FIELD_DIAG_MODE, mode) < 0) return;
            // The parser gets the mode as it reads back from the field, not the local value just
            // computed.
            if (GetData(NLDM_FIELD_DIAG_MODE, &mode) < 0) return;
            // All 31 bytes are stored, the zero padding included.
            if (StoreReplyField(*this, NLDM_FIELD_DIAG_DATA, buffer, kDiagModeMaxLength) < 0) return;
            Parse_0x6E_Reply(mode, buffer, &m_diagRecord);
        } else if (length >= kDiagListMinLength) {
            if (StoreDiagnosticList(data, length) < 0) return;
        }
    }
    NotifyCallback(status, kCmdDiagnostic, remoteAddress, remotePort, true);
}

// Copies the head, sets the mode field to all modes, and writes each record into consecutive
// 31-byte slots of temporary protocol memory, parsing it into the diagnostic record. It stops at
// the first record that would run past the data or start at or past the end address, then stores
// the number written as the count. For example, length 98 with count 5 fits three records (5 + 3 ×
// 31 = 98), so 3 is stored.
int NLDM_ARLReaderModule::StoreDiagnosticList(const unsigned char* data, int length) {
    // Any nonzero result is returned here, while inside the loop only negative results stop it.
    if (int rc = StoreReplyField(*this, kDiagListHead, data, kDiagListHeadSize)) return rc;
    if (int rc = StoreReplyField(*this, NLDM_FIELD_DIAG_MODE, kAllModes)) return rc;
    const int count = data[kDiagListHeadSize];
    // This is the memory address of the first record slot; a negative value is an error and is
    // returned.
    const int first = AccessConstantToAddress(kDiagListRecords, GetBlockSize(NLDM_MEM_TMP_PROTOCOL_DATA));
    if (first < 0) return first;
    int stored = 0;
    for (int i = 0; i < count; ++i) {
        const int offset = kDiagListHeadSize + 1 + kDiagRecordSize * i;
        const int address = first + kDiagRecordSize * i;
        if (offset + kDiagRecordSize > length || address >= kDiagListEnd) break;
        const unsigned char* record = data + offset;
        if (int rc = SetData(address, record, kDiagRecordSize, NLDM_MEM_TMP_PROTOCOL_DATA); rc < 0) return rc;
        // A record of the all-modes mode would be read as a list of its own.
        if (record[0] != kAllModes) Parse_0x6E_Reply(record[0], record + 1, &m_diagRecord);
        ++stored;
    }
    return StoreReplyField(*this, kDiagListCount, static_cast<unsigned char>(stored));
}
