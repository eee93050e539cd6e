// Command 0xB1: the custom and proprietary commands of ISO 15693
// transponders, one table of request layouts and one of reply fields per IC
// manufacturer. A request is the sub-command, the mode byte and the row's
// layout; "matched" UIDs must belong to a record of table 2.
#include <algorithm>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/transponder/nldm_transponder_rules.h"

using namespace nldm::transponder;

namespace {

// Read by Build_0xB1_Request and Parse_0xB1_Reply to pick one manufacturer's tables; a value with
// no case in their switches is refused as unsupported.
constexpr char kManufacturer[] = "03 10 11 02 01 00 00";
constexpr char kMode[] = "03 10 11 01 01 00 00";
constexpr char kUid[] = "03 10 11 06 08 00 00";
// Handed to every Rules object in this file: the mode field, no second field, then the UID field
// and its length of 8 bytes.
const CommandFields kFields = {kMode, nullptr, kUid, 8};

// Manufacturer 0x05: first block, block count and block size of the block
// commands; their read reply counts.
constexpr char kFirstBlock[] = "03 10 12 28 01 00 00";
// Sent by the 0x10 and 0x90 table row and read again by BuildWriteBlocks05, which multiplies it by
// the block size to get how many bytes of the write memory to copy.
constexpr char kBlockCount[] = "03 10 12 29 01 00 00";
// Read only by BuildWriteBlocks05; the block size scales both the first block and the block count
// into byte offsets.
constexpr char kBlockSize[] = "03 10 13 00 01 00 00";
// ParseReadBlocks05 stores reply bytes 0 and 1 in these two fields before it checks bounds, so
// they are kept even when the blocks themselves are refused.
constexpr char kReplyBlockCount[] = "03 10 17 28 01 00 00";
constexpr char kReplyBlockSize[] = "03 10 17 29 01 00 00";
// Manufacturer 0x07, 0xA5: a 4-byte value and the number of the block sent.
constexpr char kValue07[] = "03 10 12 00 04 00 00";
// Read by BuildWriteBlock07, sent after the value and then passed on as the block whose data
// GetRequestData appends.
constexpr char kBlock07[] = "03 10 11 04 01 00 00";
// Manufacturer 0x04, 0xB8: the reply byte.
constexpr char kReply04[] = "03 10 17 00 01 00 00";

// Handled by BuildWriteBlocks05 instead of a table row, so Mfr0x05 has no request row for 0x30.
constexpr unsigned char kSubWriteBlocks05 = 0x30;
// A 0x10 request goes through the table, but its reply goes to ParseReadBlocks05 when a reply
// buffer and records exist.
constexpr unsigned char kSubReadBlocks05 = 0x10;
// Handled by BuildWriteBlock07 only; the Mfr0x07 request table has no 0xA5 row.
constexpr unsigned char kSubWriteBlock07 = 0xA5;
// The 0xB8 request is built from the table; only its reply is special-cased.
constexpr unsigned char kSubLookup04 = 0xB8;
// Command byte handed to GetRequestData together with kUserBank when the 0xA5 request takes its
// block data from the record.
constexpr unsigned char kBlockWrite = 0x24;
constexpr unsigned kUserBank = 3;
// Size of the zero-filled UID buffer that PutHeadAndRecord reads, looks up and then writes.
constexpr int kUid8 = 8;

// Item for a UID that must match a record, as the file header describes; kUidItem below sends the
// UID with no such lookup.
const Item kMatched = Just(Put::MatchedUid);
const Item kUidItem = Just(Put::Uid);

// Pairs a manufacturer's request rows with its reply rows; BuildRow and ParseRow look the
// sub-command up in one of them with FindRow.
struct Manufacturer {
    std::vector<RequestRow> requests;
    std::vector<ReplyRow> replies;
};

// Function-local static, built on the first call and shared by every later call. Reply rows that
// list only sub-commands name no reply field.
const Manufacturer& Mfr0x02() {
    static const Manufacturer m = {
        {{{0xA0, 0xA3}, {kMatched}},
         {{0xA1, 0xA2, 0xA4}, {kMatched, F("03 10 13 28 01 00 00")}},
         {{0xA6}, {kMatched, F("03 10 12 15 04 00 00", 4)}},
         {{0xB1, 0xB3}, {kMatched, F("03 10 12 14 01 00 00"), F("03 10 12 15 04 00 00", 4)}},
         {{0xB2}, {kMatched, F("03 10 12 19 01 00 00"), F("03 10 12 20 01 00 00"), F("03 10 12 21 01 00 00")}}},
        {{{0xA0, 0xA3}, "03 10 13 29 01 00 00", 0, 1, 1}, {{0xA1, 0xA2, 0xA4, 0xA6, 0xB1, 0xB2, 0xB3}}},
    };
    return m;
}

// Unlike the other tables, rows here send the UID with kUidItem, and the 0xA0, 0xA1, 0xB0 and 0xB1
// row sends no UID at all. The last request row and the last reply row gather their sub-commands
// with Join and Range.
const Manufacturer& Mfr0x04() {
    static const Manufacturer m = {
        {{{0xA0, 0xA1, 0xB0, 0xB1}, {F("03 10 12 26 01 00 00"), F("03 10 12 27 01 00 00")}},
         {{0xA7}, {kUidItem, F("03 10 12 07 02 00 00", 2)}},
         {{0xB3, 0xB4}, {kUidItem, F("03 10 12 09 01 00 00"), F("03 10 12 10 04 00 00", 4)}},
         {{0xB5}, {kUidItem, F("03 10 12 09 01 00 00")}},
         {{0xB6}, {kUidItem, F("03 10 12 04 01 00 00"), F("03 10 12 05 01 00 00")}},
         {{0xB7}, {kUidItem, F("03 10 12 04 01 00 00")}},
         {{0xB8}, {kUidItem, F("03 10 11 04 01 00 00"), F("03 10 11 05 01 00 00")}},
         {{0xBB}, {kUidItem, F("03 10 12 06 01 00 00")}},
         {Join({Range(0xA2, 0xA6), {0xA8, 0xB2, 0xB9, 0xBA}}), {kUidItem}}},
        {{{0xA8}, "03 10 17 03 12 00 00", 0, 12},
         {{0xB2}, "03 10 17 01 02 00 00", 0, 2},
         {Join({Range(0xA0, 0xA7), {0xB0, 0xB1}, Range(0xB3, 0xB7), Range(0xB9, 0xBB)})}},
    };
    return m;
}

// The 0x30 request and the 0x10 reply are handled in code; the reply table still lists 0x30, 0x90
// and 0xAB with no field.
const Manufacturer& Mfr0x05() {
    static const Manufacturer m = {
        {{{0x10, 0x90}, {kMatched, F(kFirstBlock), F(kBlockCount)}}, {{0xAB}, {kMatched, F("03 10 13 01 01 00 00")}}},
        {{{0x30, 0x90, 0xAB}}},
    };
    return m;
}

// The 0xA2 request carries four fields after the matched UID, two of them 4 bytes long; 0xA4 sends
// a plain UID and the same 4-byte value that 0xA5 uses.
const Manufacturer& Mfr0x07() {
    static const Manufacturer m = {
        {{{0xA2},
          {kMatched, F("03 10 11 14 01 00 00"), F("03 10 13 02 01 00 00"), F("03 10 13 03 04 00 00", 4),
           F("03 10 13 07 04 00 00", 4)}},
         {{0xA3}, {kMatched, F("03 10 11 14 01 00 00")}},
         {{0xA4}, {kUidItem, F(kValue07, 4)}}},
        {{{0xA2, 0xA3}, "03 10 17 16 01 00 00", 0, 1}},
    };
    return m;
}

// 0xA0 has an empty layout, so its request is only the sub-command and the mode byte; the single
// reply row covers a range from 0x00 to 0xFF and names no field.
const Manufacturer& Mfr0x08() {
    static const Manufacturer m = {
        {{{0xA0}, {}}, {{0xA1}, {kMatched, F("03 10 13 11 01 00 00")}}, {{0xA2, 0xA6}, {kMatched}}},
        {{Range(0x00, 0xFF)}},
    };
    return m;
}

// 0xA0 sends only the 4-byte field, with no UID; 0xE4 sends the matched UID before the same field.
const Manufacturer& Mfr0x16() {
    static const Manufacturer m = {
        {{{0xA0}, {F("03 10 12 22 04 00 00", 4)}}, {{0xE4}, {kMatched, F("03 10 12 22 04 00 00", 4)}}},
        {{{0xA0}, "03 10 17 15 01 00 00", 0, 1}},
    };
    return m;
}

// The sub-command and the mode byte; the mode byte or a read error.
int PutHead(Rules& rules, unsigned char sub, RequestWriter& out) {
    // The mode is read before anything is written, so a read error leaves the request buffer
    // untouched.
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    out.Byte(sub);
    out.Byte(static_cast<unsigned char>(mode));
    return mode;
}

// Builds any table-driven request: head, then the row's items. Returns the request length or an
// error. Only an unknown sub-command sets the reader's last error.
int BuildRow(NLDM_ARLReader& reader, const Manufacturer& m, unsigned char sub, unsigned char* request) {
    // Checked before the row lookup, so a null buffer reports a null pointer even for an unknown
    // sub-command.
    if (!request) return NLDM_ERR_NULL_POINTER;
    const RequestRow* row = FindRow(m.requests, sub);
    if (!row) return reader.SetLastError(NLDM_ERR_UNSUPPORTED);
    Rules rules(reader, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const int mode = PutHead(rules, sub, out);
    if (mode < 0) return mode;
    // PutItems gets the mode because items can depend on it; any non-zero result is passed back
    // instead of the length.
    const int rc = rules.PutItems(row->items, mode, out);
    return rc ? rc : out.Length();
}

// The requests that carry data of a record: the matched one in addressed
// mode, record 0 in every other mode. The head with the UID; the record's
// index or an error.
int PutHeadAndRecord(Rules& rules, unsigned char sub, RequestWriter& out, int* mode) {
    *mode = PutHead(rules, sub, out);
    if (*mode < 0) return *mode;
    // Non-addressed modes send no UID and use record 0, but only when the table has records.
    if (Rules::AddressMode(*mode) != NLDM_ADDR_ADDRESSED) return rules.HasRecords() ? 0 : NLDM_ERR_NO_TABLE_SIZE;
    unsigned char uid[kUid8] = {};
    // The UID is read and matched to a record before it is written, so an unknown UID ends the
    // request without a UID in it.
    if (int rc = rules.ReadUid8(uid); rc < 0) return rc;
    const int record = rules.FindUid(uid, kUid8);
    if (record < 0) return record;
    out.Bytes(uid, kUid8);
    return record;
}

// Manufacturer 0x05, 0x30: N blocks of S bytes of the write memory from
// block F on, in memory order; they must lie within it.
int BuildWriteBlocks05(NLDM_ARLReader& reader, unsigned char sub, unsigned char* request) {
    Rules rules(reader, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    int mode = 0;
    const int record = PutHeadAndRecord(rules, sub, out, &mode);
    if (record < 0) return record;
    // All three fields are read before the one error check, so a failure in any of them stops the
    // request before its block bytes are written.
    const unsigned char first = rules.In().Byte(kFirstBlock);
    const unsigned char count = rules.In().Byte(kBlockCount);
    const unsigned char size = rules.In().Byte(kBlockSize);
    if (rules.In().Error()) return rules.In().Error();
    out.Byte(first);
    out.Byte(count);
    out.Byte(size);
    const std::vector<unsigned char>& memory = rules.Record(record).Memory(NLDM_TransponderMemory::Write);
    // Offsets are in bytes and computed in size_t. Example: first 2, count 3, size 4 give start 8
    // and 12 bytes, so the write memory needs at least 20 bytes.
    const std::size_t start = static_cast<std::size_t>(first) * size;
    const std::size_t bytes = static_cast<std::size_t>(count) * size;
    // The head and the three block bytes are already written, but no memory data is when the range
    // runs past the write memory.
    if (start + bytes > memory.size()) return NLDM_ERR_ARRAY_BOUNDARY;
    out.Bytes(memory.data() + start, static_cast<int>(bytes));
    // Errors of the writes above are checked only here, once all of them are done.
    return out.Error() ? out.Error() : out.Length();
}

// Manufacturer 0x07, 0xA5: a value, a block number b and block b of bank 3.
int BuildWriteBlock07(NLDM_ARLReader& reader, unsigned char sub, unsigned char* request) {
    Rules rules(reader, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    int mode = 0;
    const int record = PutHeadAndRecord(rules, sub, out, &mode);
    if (record < 0) return record;
    unsigned char value[4] = {};
    // The 4-byte value and the block number are both read before the single error check.
    rules.In().Bytes(kValue07, value, 4);
    const unsigned char block = rules.In().Byte(kBlock07);
    if (rules.In().Error()) return rules.In().Error();
    out.Bytes(value, 4);
    out.Byte(block);
    // Checked before the writer's buffer, capacity and position are handed to GetRequestData.
    if (out.Error()) return out.Error();
    // Appends the data of the chosen block of bank 3 at the writer's current position; any
    // non-zero result is returned as the error.
    if (int rc =
            rules.Record(record).GetRequestData(kBlockWrite, out.Buffer(), out.Capacity(), out.Pos(), kUserBank, block))
        return rc;
    return out.Length();
}

// Checks run in a fixed order: null reply, then no records, then unknown sub-command. None of them
// sets the reader's last error.
int ParseRow(NLDM_ARLReader& reader, const Manufacturer& m, unsigned char sub, const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    Rules rules(reader, kFields);
    if (!rules.HasRecords()) return NLDM_ERR_NO_TABLE_SIZE;
    const ReplyRow* row = FindRow(m.replies, sub);
    if (!row) return NLDM_ERR_UNSUPPORTED;
    return rules.StoreRow(*row, ReplyView(reply, length));
}

// Manufacturer 0x04, 0xB8: a non-zero reply byte names the addressed or
// selected transponder, which must then have a record.
int ParseLookup04(NLDM_ARLReader& reader, const ReplyView& reply) {
    // Reply byte 0 is stored even when it is zero; a zero ends the parse with no record check.
    if (int rc = StoreReplyField(reader, kReply04, reply.Byte(0))) return rc;
    if (reply.Byte(0) == 0) return 0;
    Rules rules(reader, kFields);
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    // Only addressed and selected replies have to be tied to a record.
    if (Rules::AddressMode(mode) == NLDM_ADDR_NONADDRESSED) return 0;
    // Only success or failure is used; the record index itself is not returned.
    const int record = rules.ReplyRecord(mode, false, true, false);
    return record < 0 ? record : 0;
}

// Manufacturer 0x05, 0x10: N entries of a status byte and S data bytes for
// blocks F on, into the block status list and the read memory in reply
// order. Entries that would not lie within the list, the memory or the reply
// are refused before anything is stored.
int ParseReadBlocks05(NLDM_ARLReader& reader, const ReplyView& reply) {
    Rules rules(reader, kFields);
    // The first block comes from the request fields, while the block count and size come from
    // reply bytes 0 and 1.
    const unsigned char first = rules.In().Byte(kFirstBlock);
    if (rules.In().Error()) return rules.In().Error();
    const int count = reply.Byte(0);
    const int size = reply.Byte(1);
    if (int rc = StoreReplyField(reader, kReplyBlockCount, reply.Byte(0))) return rc;
    if (int rc = StoreReplyField(reader, kReplyBlockSize, reply.Byte(1))) return rc;
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    const int record = rules.ReplyRecord(mode, false, true, false);
    if (record < 0) return record;
    NLDM_TransponderRecord& r = rules.Record(record);
    std::vector<unsigned char>& status = r.Memory(NLDM_TransponderMemory::StatusList);
    std::vector<unsigned char>& memory = r.Memory(NLDM_TransponderMemory::Read);
    // Example: first 4, count 3, size 8 need at least 7 status entries and 56 bytes of read
    // memory.
    if (static_cast<std::size_t>(first) + count > status.size() ||
        (static_cast<std::size_t>(first) + count) * size > memory.size())
        return NLDM_ERR_ARRAY_BOUNDARY;
    // Each entry takes 1 + size bytes after the 2-byte header, computed in long long. Example:
    // count 3 and size 8 need 27 bytes from offset 2, so a reply of 29 bytes.
    if (!reply.Holds(2, static_cast<long long>(count) * (1 + size))) return NLDM_ERR_NO_DATA;
    // Stored only after every check has passed, together with the data.
    r.fields.blockSizeInUse = static_cast<unsigned char>(size);
    int pos = 2;
    // Entry i starts at 2 + i × (1 + size): its status byte goes to status[first + i], and its
    // data go to read memory at (first + i) × size.
    for (int i = 0; i < count; ++i, pos += 1 + size) {
        const std::size_t block = static_cast<std::size_t>(first) + i;
        status[block] = reply.Byte(pos);
        std::copy(reply.At(pos + 1), reply.At(pos + 1 + size), memory.begin() + static_cast<long>(block * size));
    }
    return 0;
}

}  // namespace

int NLDM_ARLReader::Build_0xB1_Request(unsigned char subCommand, unsigned char* request) {
    // Checked before the manufacturer is read. An unsupported manufacturer sets the last error
    // here, while the parse path below only returns it.
    if (!request) return NLDM_ERR_NULL_POINTER;
    NLDM_RequestFields in(*this);
    const unsigned char manufacturer = in.Byte(kManufacturer);
    if (in.Error()) return in.Error();
    switch (manufacturer) {
    case 0x02: return Build_0xB1_Mfr0x02_Request(subCommand, request);
    case 0x04: return Build_0xB1_Mfr0x04_Request(subCommand, request);
    case 0x05: return Build_0xB1_Mfr0x05_Request(subCommand, request);
    case 0x07: return Build_0xB1_Mfr0x07_Request(subCommand, request);
    case 0x08: return Build_0xB1_Mfr0x08_Request(subCommand, request);
    case 0x16: return Build_0xB1_Mfr0x16_Request(subCommand, request);
    default: return SetLastError(NLDM_ERR_UNSUPPORTED);
    }
}

int NLDM_ARLReader::Parse_0xB1_Reply(unsigned char subCommand, const unsigned char* reply, int length) {
    // No null check here; each reply handler below checks the reply itself.
    NLDM_RequestFields in(*this);
    const unsigned char manufacturer = in.Byte(kManufacturer);
    if (in.Error()) return in.Error();
    switch (manufacturer) {
    case 0x02: return Parse_0xB1_Mfr0x02_Reply(subCommand, reply, length);
    case 0x04: return Parse_0xB1_Mfr0x04_Reply(subCommand, reply, length);
    case 0x05: return Parse_0xB1_Mfr0x05_Reply(subCommand, reply, length);
    case 0x07: return Parse_0xB1_Mfr0x07_Reply(subCommand, reply, length);
    case 0x08: return Parse_0xB1_Mfr0x08_Reply(subCommand, reply, length);
    case 0x16: return Parse_0xB1_Mfr0x16_Reply(subCommand, reply, length);
    default: return NLDM_ERR_UNSUPPORTED;
    }
}

int NLDM_ARLReader::Build_0xB1_Mfr0x02_Request(unsigned char sub, unsigned char* request) {
    return BuildRow(*this, Mfr0x02(), sub, request);
}

int NLDM_ARLReader::Build_0xB1_Mfr0x04_Request(unsigned char sub, unsigned char* request) {
    return BuildRow(*this, Mfr0x04(), sub, request);
}

int NLDM_ARLReader::Build_0xB1_Mfr0x05_Request(unsigned char sub, unsigned char* request) {
    // The special builder is used only with a buffer; a null one falls through to BuildRow, which
    // reports it.
    if (sub == kSubWriteBlocks05 && request) return BuildWriteBlocks05(*this, sub, request);
    return BuildRow(*this, Mfr0x05(), sub, request);
}

int NLDM_ARLReader::Build_0xB1_Mfr0x07_Request(unsigned char sub, unsigned char* request) {
    // As for 0x05: a null buffer goes to BuildRow and is reported there.
    if (sub == kSubWriteBlock07 && request) return BuildWriteBlock07(*this, sub, request);
    return BuildRow(*this, Mfr0x07(), sub, request);
}

int NLDM_ARLReader::Build_0xB1_Mfr0x08_Request(unsigned char sub, unsigned char* request) {
    return BuildRow(*this, Mfr0x08(), sub, request);
}

int NLDM_ARLReader::Build_0xB1_Mfr0x16_Request(unsigned char sub, unsigned char* request) {
    return BuildRow(*this, Mfr0x16(), sub, request);
}

int NLDM_ARLReader::Parse_0xB1_Mfr0x02_Reply(unsigned char sub, const unsigned char* reply, int length) {
    return ParseRow(*this, Mfr0x02(), sub, reply, length);
}

int NLDM_ARLReader::Parse_0xB1_Mfr0x04_Reply(unsigned char sub, const unsigned char* reply, int length) {
    // Lookup parsing needs a reply and a non-empty transponder table; in any other case ParseRow
    // does its own checks.
    if (sub == kSubLookup04 && reply && !m_transponderTable.empty()) return ParseLookup04(*this, {reply, length});
    return ParseRow(*this, Mfr0x04(), sub, reply, length);
}

int NLDM_ARLReader::Parse_0xB1_Mfr0x05_Reply(unsigned char sub, const unsigned char* reply, int length) {
    // Same guard as the 0x04 lookup: without a reply or records, ParseRow reports the error.
    if (sub == kSubReadBlocks05 && reply && !m_transponderTable.empty())
        return ParseReadBlocks05(*this, {reply, length});
    return ParseRow(*this, Mfr0x05(), sub, reply, length);
}

int NLDM_ARLReader::Parse_0xB1_Mfr0x07_Reply(unsigned char sub, const unsigned char* reply, int length) {
    return ParseRow(*this, Mfr0x07(), sub, reply, length);
}

int NLDM_ARLReader::Parse_0xB1_Mfr0x08_Reply(unsigned char sub, const unsigned char* reply, int length) {
    return ParseRow(*this, Mfr0x08(), sub, reply, length);
}

int NLDM_ARLReader::Parse_0xB1_Mfr0x16_Reply(unsigned char sub, const unsigned char* reply, int length) {
    return ParseRow(*this, Mfr0x16(), sub, reply, length);
}
