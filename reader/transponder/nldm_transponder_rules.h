// What the transponder commands share: writing a request, reading a reply
// within its length, the choice of a record of table 2 by address mode, the
// serial-number part, the extended-address part, block write, block read,
// record append, and request layouts written as lists of items.
#pragma once

#include <cstdint>
#include <vector>

#include "reader/protocol/nldm_request_fields.h"
#include "reader/records/nldm_transponder_record.h"
#include "reader/transponder/nldm_transponder.h"

class NLDM_ARLReader;

namespace nldm::transponder {

// The request of one command, written into the reader's buffer from a
// start position. A write beyond capacity bytes is refused: the writer
// keeps -127 as its error and writes nothing more.
class RequestWriter {
public:
    RequestWriter(unsigned char* buffer, int capacity, int pos = 0);

    void Byte(unsigned char value);
    void Bytes(const unsigned char* data, int count);
    // A number of width bytes (1 to 4), least significant byte first.
    void Low(std::uint32_t value, int width);

    int Length() const { return m_pos; }
    int Error() const { return m_error; }
    // For the record's block transfer, which writes at *Pos() itself.
    unsigned char* Buffer() { return m_buffer; }
    int Capacity() const { return m_capacity; }
    int* Pos() { return &m_pos; }

private:
    bool Room(int count);

    unsigned char* m_buffer;
    int m_capacity;
    int m_pos;
    int m_error = 0;
};

// Reply data of a known length. Fields read beyond the reply are 0, so a
// parser never reads outside the data; data that go into a record's memory
// must lie wholly within the reply (Holds).
class ReplyView {
public:
    ReplyView(const unsigned char* data, int length) : m_data(data), m_length(data && length > 0 ? length : 0) {}

    int Length() const { return m_length; }
    unsigned char Byte(int i) const { return i >= 0 && i < m_length ? m_data[i] : 0; }
    // count bytes from from on into out, zeros where the reply has none.
    void Copy(int from, int count, unsigned char* out) const;
    bool Holds(int from, long long count) const { return from >= 0 && count >= 0 && from + count <= m_length; }
    const unsigned char* At(int i) const { return m_data + i; }

private:
    const unsigned char* m_data;
    int m_length;
};

// The fields of memory 10 that a command's address modes read.
struct CommandFields {
    const char* mode = nullptr;          // mode byte
    const char* uidLength = nullptr;     // UID length byte; null: the UID is 8 bytes
    const char* uid = nullptr;           // serial number
    int uidSize = 8;                     // bytes of the serial-number field
    const char* bank = nullptr;          // bank byte of the extended address
    const char* accessLength = nullptr;  // access-data length
    const char* accessData = nullptr;    // access data (up to 31 bytes)
};

// One part of a request layout.
enum class Put : unsigned char {
    Field,       // width bytes of the field, in memory order
    Low,         // the field as a number of width bytes, low byte first
    LowByte,     // the low byte of the field as a number
    Zeros,       // width zero bytes
    Uid,         // addressed mode only: the first 8 UID bytes, not looked up
    MatchedUid,  // addressed mode only: the first 8 UID bytes of a record that holds them
    Serial,      // addressed mode only: the serial-number part
    UidInForce,  // addressed mode only: the UID length and that many UID bytes with
                 // NLDM_MODE_UID_LEN, else the first 8 UID bytes; not looked up
    Bank,        // the bank byte, then the access data when its bit 7 is set
    Counted,     // the count byte of the count field, then that many bytes of the field (at most width)
};

// A part is sent only when the bits mask of the byte field are set (or, with
// set false, clear); no field: always.
struct When {
    const char* field = nullptr;
    unsigned char mask = 0;
    bool set = true;
};

struct Item {
    Put put = Put::Field;
    const char* field = nullptr;
    int width = 1;
    const char* count = nullptr;
    When when = {};
};

constexpr Item F(const char* field, int width = 1) { return {Put::Field, field, width}; }
constexpr Item Low(const char* field, int width) { return {Put::Low, field, width}; }
constexpr Item LowByte(const char* field) { return {Put::LowByte, field, 1}; }
constexpr Item Zeros(int width) { return {Put::Zeros, nullptr, width}; }
constexpr Item Counted(const char* count, const char* field, int max) { return {Put::Counted, field, max, count}; }
constexpr Item Just(Put put) { return {put}; }
constexpr Item If(const char* field, unsigned char mask, bool set, Item item) {
    item.when = {field, mask, set};
    return item;
}

// A request or reply row: the sub-commands it serves.
using Subs = std::vector<unsigned char>;
// The sub-commands first to last.
Subs Range(unsigned char first, unsigned char last);
Subs Join(std::initializer_list<Subs> parts);

struct RequestRow {
    Subs subs;
    std::vector<Item> items;
};

// A reply row: field := count reply bytes from from on (zeros beyond the
// reply); a row without a field stores nothing. A reply shorter than least
// bytes gives -109.
struct ReplyRow {
    Subs subs;
    const char* field = nullptr;
    int from = 0;
    int count = 0;
    int least = 0;
};

template <class Row>
const Row* FindRow(const std::vector<Row>& rows, unsigned char sub) {
    for (const Row& row : rows) {
        for (unsigned char s : row.subs) {
            if (s == sub) return &row;
        }
    }
    return nullptr;
}

// The shared rules over one reader and the fields of one command. A friend
// of the reader object: it reaches table 2 and its valid length.
class Rules {
public:
    Rules(NLDM_ARLReader& reader, const CommandFields& command);

    NLDM_ARLReader& Reader() { return m_reader; }
    // Reads of memory 10; the first failing read is kept as In().Error().
    NLDM_RequestFields& In() { return m_in; }
    // The command's mode byte, or a read error.
    int Mode();
    static int AddressMode(int mode) { return mode & NLDM_MODE_ADDRESS; }

    // Table 2.
    bool HasRecords() const;
    int RecordCount() const;
    int ValidLength() const;
    NLDM_TransponderRecord& Record(int index);
    // The record at the valid length joins the valid ones.
    void CountValid();

    // The record at the builder value (record 0); -126 for a table without
    // records.
    int BuilderRecord();
    // The record whose serial number is these bytes; the finder's error
    // (-126, -115) when none.
    int FindUid(const unsigned char* uid, int count);
    // The selected record; with fallback, when none is selected, the only
    // valid record if it is an ISO 14443-A or -B transponder.
    int FindSelected(bool fallback);
    // Appends a record with this serial number after the valid records and
    // returns its index; -104 when every record is valid, -126 for a table
    // without records.
    int Append(const unsigned char* uid, int count);
    int FindOrAppend(const unsigned char* uid, int count, bool* appended = nullptr);

    // Reads the UID bytes in force (the UID length with NLDM_MODE_UID_LEN,
    // else 8) into uid, which holds the whole field; their count, or -106
    // for a length beyond the field, or a read error.
    int ReadUid(int mode, unsigned char* uid);
    int ReadUid8(unsigned char* uid);
    // The record that a reply parser addresses: non-addressed the builder
    // value, addressed the record of the UID bytes in force (appended when
    // none holds them and append is set; byUidLength false: the first 8
    // bytes), selected the selected record (with or without fallback); -136
    // for another mode.
    int ReplyRecord(int mode, bool byUidLength, bool append, bool fallback);

    // The serial-number part: the UID bytes in force of a record that holds
    // them (only the TID of an EPC followed by TID), preceded by their count
    // with NLDM_MODE_UID_LEN or when they are not 8. The record's index, or
    // -158 when no TID bytes are left, or the finder's error.
    int PutSerial(int mode, RequestWriter& out);
    // The bank byte; then, when its bit 7 is set, the access-data length
    // (at most 31, else -106) and the access data.
    int PutBank(RequestWriter& out);
    // Block write: the count byte, the record's block size in use (also
    // written into blockSizeField), then count blocks of the bank's write
    // memory from block first on, each reversed. -127 when the request
    // would pass the buffer's end.
    int PutBlocks(int record, unsigned bank, unsigned first, int count, const char* blockSizeField, RequestWriter& out);
    // Block read: count entries (a status byte and the record's block size
    // in use of data bytes) from reply byte pos on into the bank's read
    // memory from block first on.
    int TakeBlocks(int record, unsigned bank, unsigned first, int count, const ReplyView& reply, int pos);

    // Writes the items of a request layout; 0 or the first error.
    int PutItems(const std::vector<Item>& items, int mode, RequestWriter& out);
    // Stores a reply row; 0 or the setter's error.
    int StoreRow(const ReplyRow& row, const ReplyView& reply);

private:
    NLDM_ARLReader& m_reader;
    const CommandFields& m_command;
    NLDM_RequestFields m_in;
};

}  // namespace nldm::transponder
