// Commands 0xC1 and 0xC3 (DESFire) and 0xC2 (MIFARE Plus): card commands
// whose parameters come from memory 10, numbers sent low byte first, and
// whose data move between the card and the selected record (never the
// fallback). Record byte ranges stay within 8192 bytes and within the
// record's memory.
#include <algorithm>

#include "datamodel/base/nldm_errors.h"
#include "platform/proto/secret.h"
#include "reader/nldm_arl_reader.h"
#include "reader/transponder/nldm_transponder_rules.h"

using namespace nldm::transponder;

namespace {

// The command has no fields of its own. Every PutItems call in this file passes mode 0.
const CommandFields kFields = {};

// Parameters of 0xC1 and 0xC3.
constexpr char kA[] = "03 10 41 06 01 00 00";
constexpr char kB[] = "03 10 41 07 01 00 00";
constexpr char kC[] = "03 10 41 08 01 00 00";
// Offset and length are read as 32-bit values and sent as 3 bytes low first.
constexpr char kOffset[] = "03 10 41 09 03 00 00";
constexpr char kLength[] = "03 10 41 12 03 00 00";
// Record count times record size gives the byte count of a records read.
constexpr char kRecordCount[] = "03 10 41 18 03 00 00";
constexpr char kRecordSize[] = "03 10 41 21 03 00 00";
constexpr char kKeyNumber[] = "03 10 42 03 01 00 00";
constexpr char kKeyLength[] = "03 10 42 05 01 00 00";
// Both key fields are always sent whole as 24 bytes, whatever the key length.
constexpr char kKey1[] = "03 10 42 06 24 00 00";
constexpr char kKey2[] = "03 10 43 00 24 00 00";
constexpr char kKeyVersion[] = "03 10 42 04 01 00 00";
// 0xC3 only.
constexpr char kX[] = "03 10 76 00 01 00 00";
constexpr char kY[] = "03 10 76 01 01 00 00";
constexpr char kZ[] = "03 10 76 02 01 00 00";
constexpr char kPrefix1[] = "03 10 75 02 01 00 00";
constexpr char kPrefix2[] = "03 10 75 03 01 00 00";
constexpr char kSelector[] = "03 10 76 24 01 00 00";
// Parse_0xC3_Reply stores the reply's length here and its bytes from kReplyBytes on.
constexpr char kReplyLength[] = "03 10 129 00 02 00 00";
constexpr char kReplyBytes[] = "03 10 129 02 01 00 00";
// 0xC2.
constexpr char kBlockNumber[] = "03 10 45 12 02 00 00";
constexpr char kBlockCount[] = "03 10 45 14 01 00 00";
constexpr char kBlockOther[] = "03 10 45 15 02 00 00";

// WithinRecord's cap on every byte range moved between a card and a record.
constexpr long long kRecordBytesMax = 8192;
constexpr int kKeyMax = 24;
constexpr int kMifareBlock = 16;
// 512 blocks of 16 bytes equal the 8192-byte record cap.
constexpr long long kMifareBlocksMax = 512;
// Selector 2 reads this many bytes, and the first of them is the count to send.
constexpr int kSelectorBytesMax = 20;
constexpr unsigned char kFlagPrefix = 0x01;

// Sub-commands that get their own handling, apart from the row tables.
constexpr unsigned char kSubReadValue = 0x6C;
constexpr unsigned char kSubReadRecords = 0xBB;
constexpr unsigned char kSubReadData = 0xBD;
constexpr unsigned char kSubChangeKey = 0xC4;
constexpr unsigned char kSubSetConfiguration = 0x5C;
constexpr unsigned char kSubFormat = 0xFA;

// Builds the items first, B, C and then the extra items. first defaults to A, and the 0xC3 rows
// pass Z.
std::vector<Item> Abc(std::initializer_list<Item> more, const char* first = kA) {
    std::vector<Item> items = {F(first), F(kB), F(kC)};
    items.insert(items.end(), more);
    return items;
}

// The rows of 0xC1 and 0xC3 that differ only in their first byte (A for
// 0xC1, Z for 0xC3).
std::vector<RequestRow> DesfireRows(const char* first) {
    // Each row pairs sub-commands with the items they send. The 0x54 row sends one field and
    // doesn't use first.
    return {
        {{0x0C, 0x1C}, Abc({Low("03 10 41 24 04 00 00", 4)}, first)},
        {{0xDC}, Abc({Low("03 10 41 28 04 00 00", 4)}, first)},
        {{0xBD}, Abc({Low(kOffset, 3), Low(kLength, 3)}, first)},
        {{0xBB}, Abc({Low("03 10 41 15 03 00 00", 3), Low(kRecordCount, 3), Low(kRecordSize, 3)}, first)},
        {{0x6C, 0xEB}, Abc({}, first)},
        {{0x54}, {F("03 10 42 02 01 00 00")}},
    };
}

// Built once on first call, then shared by every later call.
const std::vector<RequestRow>& RowsC1() {
    static const std::vector<RequestRow> rows = [] {
        std::vector<RequestRow> r = DesfireRows(kA);
        // The 0xC1 rows for 0x5F and format, added after the shared ones.
        r.push_back({{0x5F}, Abc({F("03 10 42 00 02 00 00", 2)})});
        r.push_back({{kSubFormat}, {F(kA)}});
        return r;
    }();
    return rows;
}

// The shared rows with Z first, followed by the 0xC3-only rows. None of these sub-commands appears
// in both parts.
const std::vector<RequestRow>& RowsC3() {
    static const std::vector<RequestRow> rows = [] {
        // Written only when bit 0 of Y is set.
        const Item yBit0Value = If(kY, 0x01, true, F("03 10 76 05 02 00 00", 2));
        std::vector<RequestRow> r = DesfireRows(kZ);
        const std::vector<RequestRow> more = {
            {{0xA7, 0xC7}, {F(kZ)}},
            {{0x51, 0x60, 0x6A, 0x6D, 0x6E, 0xFC}, {F(kX)}},
            {{0x5A, 0xDA}, {F(kX), F("03 10 41 02 03 00 00", 3)}},
            {{0x64}, {F(kA)}},
            {{0x61, 0x6F}, {F(kY)}},
            {{0xDF, 0xF5}, {F(kY), F(kB)}},
            {{0x5F}, {F(kY), F(kB), F(kC), F("03 10 42 00 02 00 00", 2)}},
            {{0xC0, 0xC1},
             {F(kY), F(kB), yBit0Value, F(kC), F("03 10 42 00 02 00 00", 2), F(kRecordSize, 3), F(kRecordCount, 3)}},
            {{0xCB, 0xCD},
             {F(kY), F(kB), yBit0Value, F(kC), F("03 10 42 00 02 00 00", 2), F("03 10 77 00 03 00 00", 3)}},
            {{0xCC},
             {F(kY), F(kB), F(kC), F("03 10 42 00 02 00 00", 2), F("03 10 78 20 04 00 00", 4),
              F("03 10 78 24 04 00 00", 4), F("03 10 78 28 04 00 00", 4), F("03 10 76 27 01 00 00")}},
            {{0xCA},
             {F(kX), F("03 10 41 02 03 00 00", 3), F("03 10 76 03 01 00 00"), F("03 10 76 04 01 00 00"),
              If(kX, 0x01, true, F("03 10 76 05 02 00 00", 2)),
              If(kX, 0x02, true, Counted("03 10 76 07 01 00 00", "03 10 76 08 16 00 00", 16))}},
            {{kSubFormat}, {F("03 10 41 05 01 00 00"), F(kA)}},
        };
        r.insert(r.end(), more.begin(), more.end());
        return r;
    }();
    return rows;
}

// 0xC3 requests with the prefix of flags bit 0 that differ from those
// without it.
const std::vector<RequestRow>& RowsC3Prefixed() {
    // Used only with flags bit 0. There change key and format send these items instead of PutKeys
    // or the format row of RowsC3.
    static const std::vector<RequestRow> rows = {
        {{kSubChangeKey},
         {F("03 10 75 25 01 00 00"), F("03 10 75 26 01 00 00"), F("03 10 75 27 01 00 00"), F("03 10 75 28 01 00 00"),
          F("03 10 75 29 01 00 00"), F("03 10 75 30 01 00 00"),
          Counted("03 10 75 08 01 00 00", "03 10 75 09 16 00 00", 16)}},
        {{kSubFormat},
         {F("03 10 75 04 01 00 00"), F(kA), F("03 10 75 05 01 00 00"), F("03 10 75 06 01 00 00"),
          F("03 10 75 07 01 00 00"), Counted("03 10 75 08 01 00 00", "03 10 75 09 16 00 00", 16)}},
    };
    return rows;
}

// 0x30 to 0x37 send the 2-byte block number, and 0x38 sends only the low byte of the other block
// field. Parse_0xC2_Reply reads both kinds as block reads.
const std::vector<RequestRow>& RowsC2() {
    static const std::vector<RequestRow> rows = {
        {Range(0x30, 0x37), {Low(kBlockNumber, 2), F(kBlockCount)}},
        {{0x38}, {LowByte(kBlockOther), F(kBlockCount)}},
        {{0x70},
         {Low("03 10 45 03 02 00 00", 2), Counted("03 10 45 05 01 00 00", "03 10 45 06 06 00 00", 6),
          F("03 10 45 02 01 00 00")}},
        {{0x75},
         {F("03 10 45 19 01 00 00"), F("03 10 45 20 01 00 00"), F("03 10 45 21 01 00 00"), F("03 10 45 02 01 00 00")}},
        {{0x76}, {Low("03 10 45 03 02 00 00", 2), F("03 10 45 02 01 00 00")}},
        {{0x77}, {F("03 10 45 02 01 00 00")}},
        {{0x78}, {}},
        {Range(0xB0, 0xB3), {Low(kBlockOther, 2), F("03 10 45 22 04 00 00", 4)}},
        {{0xB4, 0xB5}, {Low("03 10 45 17 02 00 00", 2)}},
        {Range(0xB6, 0xB9), {Low(kBlockOther, 2), Low("03 10 45 17 02 00 00", 2), F("03 10 45 22 04 00 00", 4)}},
        {{0xC2, 0xC3}, {Low(kBlockOther, 2)}},
    };
    return rows;
}

// Whether count bytes from at on lie within 8192 bytes and the memory.
bool WithinRecord(long long at, long long count, const std::vector<unsigned char>& memory) {
    const long long end = at + count;
    return at >= 0 && count >= 0 && end <= kRecordBytesMax && end <= static_cast<long long>(memory.size());
}

// 0x3B and 0x3D: the first byte, B, C, offset O and length N, then N bytes
// of the selected record's write memory from O on.
int PutRecordData(Rules& rules, const char* first, RequestWriter& out) {
    // No fallback here: without a selected record its error code is returned and nothing is
    // written.
    const int record = rules.FindSelected(false);
    if (record < 0) return record;
    NLDM_RequestFields& in = rules.In();
    out.Byte(in.Byte(first));
    out.Byte(in.Byte(kB));
    out.Byte(in.Byte(kC));
    const std::uint32_t offset = in.Long(kOffset);
    const std::uint32_t length = in.Long(kLength);
    // One check covers both reads, because the field reader keeps its first error.
    if (in.Error()) return in.Error();
    // Offset and length go into the request before the range check, and a failed check returns an
    // error anyway.
    out.Low(offset, 3);
    out.Low(length, 3);
    const std::vector<unsigned char>& memory = rules.Record(record).Memory(NLDM_TransponderMemory::Write);
    // For example, offset 100 with length 50 needs at least 150 bytes of write memory.
    if (!WithinRecord(offset, length, memory)) return NLDM_ERR_ARRAY_BOUNDARY;
    // The length is at most 8192 here, so the int cast keeps its value.
    out.Bytes(memory.data() + offset, static_cast<int>(length));
    return out.Error();
}

// 0xC4 (change key): key number, key length (at most 24), both 24-byte key
// fields whole, key version.
int PutKeys(Rules& rules, RequestWriter& out) {
    NLDM_RequestFields& in = rules.In();
    const unsigned char number = in.Byte(kKeyNumber);
    const unsigned char length = in.Byte(kKeyLength);
    if (in.Error()) return in.Error();
    // The length byte may be at most 24, because the key fields that follow are 24 bytes each.
    if (length > kKeyMax) return NLDM_ERR_ARRAY_BOUNDARY;
    out.Byte(number);
    out.Byte(length);
    return rules.PutItems({F(kKey1, kKeyMax), F(kKey2, kKeyMax), F(kKeyVersion)}, 0, out);
}

// 0xC3 0x5C: X and the selector K; K 0 and 1 send fields, K 2 the first m of
// 20 bytes, where m is the first of them.
int PutConfiguration(Rules& rules, RequestWriter& out) {
    NLDM_RequestFields& in = rules.In();
    // X is written before the error check, and an error returns before its bytes are used.
    out.Byte(in.Byte(kX));
    const unsigned char selector = in.Byte(kSelector);
    if (in.Error()) return in.Error();
    out.Byte(selector);
    // Selector 0 or 1 sends fields, selector 2 a counted run, and any other selector gives
    // NLDM_ERR_PARAMETER after the selector byte.
    switch (selector) {
    case 0: return rules.PutItems({F("03 10 76 25 01 00 00")}, 0, out);
    case 1: return rules.PutItems({F("03 10 76 26 01 00 00"), F("03 10 77 03 24 00 00", 24)}, 0, out);
    case 2: {
        unsigned char bytes[kSelectorBytesMax] = {};
        in.Bytes("03 10 78 00 20 00 00", bytes, kSelectorBytesMax);
        if (in.Error()) return in.Error();
        // The count byte is itself one of the bytes sent. For example, bytes[0] = 5 sends bytes 0
        // to 4.
        const int count = bytes[0];
        if (count > kSelectorBytesMax) return NLDM_ERR_PARAMETER;
        out.Bytes(bytes, count);
        // The 20-byte copy is wiped before returning.
        nlproto::WipeSecret({bytes, sizeof(bytes)});
        return out.Error();
    }
    default: return NLDM_ERR_PARAMETER;
    }
}

// 0x3B and 0x3D copy record data instead of using a row. A sub-command found in no row writes
// nothing and returns 0.
int BuildDesfire(NLDM_ARLReader& reader, const std::vector<RequestRow>& rows, const char* first, unsigned char sub,
                 RequestWriter& out) {
    Rules rules(reader, kFields);
    if (sub == 0x3B || sub == 0x3D) return PutRecordData(rules, first, out);
    const RequestRow* row = FindRow(rows, sub);
    return row ? rules.PutItems(row->items, 0, out) : 0;
}

// Replies of 0xC1 that 0xC3 shares: a 32-bit value (low byte first) or
// data of the selected record's read memory.
int ParseDesfireData(NLDM_ARLReader& reader, unsigned char sub, const ReplyView& reply) {
    // The selected record must exist before any reply data is used.
    Rules rules(reader, kFields);
    const int record = rules.FindSelected(false);
    if (record < 0) return record;
    NLDM_TransponderRecord& r = rules.Record(record);
    if (sub == kSubReadValue) {
        // Assembles the value low byte first, so 78 56 34 12 gives 0x12345678. Byte 3 is widened
        // before the 24-bit shift.
        r.fields.customValue = static_cast<std::uint32_t>(reply.Byte(0)) | reply.Byte(1) << 8 | reply.Byte(2) << 16 |
                               static_cast<std::uint32_t>(reply.Byte(3)) << 24;
        return 0;
    }
    NLDM_RequestFields& in = rules.In();
    long long at = 0;
    long long count = 0;
    if (sub == kSubReadRecords) {
        // For example, 4 records of 16 bytes fill 64 bytes from byte 0.
        count = static_cast<long long>(in.Long(kRecordCount)) * in.Long(kRecordSize);
    } else {
        at = in.Long(kOffset);
        count = in.Long(kLength);
    }
    if (in.Error()) return in.Error();
    std::vector<unsigned char>& memory = r.Memory(NLDM_TransponderMemory::Read);
    if (!WithinRecord(at, count, memory)) return NLDM_ERR_ARRAY_BOUNDARY;
    // The reply must hold all count bytes, or nothing is copied.
    if (!reply.Holds(0, count)) return NLDM_ERR_NO_DATA;
    // The reply overwrites the read memory from at on.
    std::copy(reply.At(0), reply.At(0) + count, memory.begin() + at);
    return 0;
}

// A linear search through the list.
bool IsOneOfSubs(unsigned char sub, const Subs& subs) { return std::find(subs.begin(), subs.end(), sub) != subs.end(); }

}  // namespace

// Change key sends A and then the keys. Other sub-commands go through the 0xC1 rows. The result is
// the request length or the first nonzero code.
int NLDM_ARLReader::Build_0xC1_Request(unsigned char subCommand, unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    int rc = 0;
    if (subCommand == kSubChangeKey) {
        Rules rules(*this, kFields);
        rc = rules.PutItems({F(kA)}, 0, out);
        if (rc == 0) rc = PutKeys(rules, out);
    } else {
        rc = BuildDesfire(*this, RowsC1(), kA, subCommand, out);
    }
    return rc ? rc : out.Length();
}

// A selected record must exist for every sub-command; with flags bit 0 two
// bytes go before every request.
int NLDM_ARLReader::Build_0xC3_Request(unsigned char subCommand, unsigned char flags, unsigned char* request) {
    // Every sub-command needs a selected record, even one whose items don't use it.
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(*this, kFields);
    if (const int record = rules.FindSelected(false); record < 0) return record;
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const bool prefixed = (flags & kFlagPrefix) != 0;
    int rc = 0;
    // The two prefix bytes go first, before any sub-command's items.
    if (prefixed) rc = rules.PutItems({F(kPrefix1), F(kPrefix2)}, 0, out);
    if (rc == 0) {
        // With the prefix, change key and format use RowsC3Prefixed. Everything else follows the
        // same path as without it.
        const RequestRow* special = prefixed ? FindRow(RowsC3Prefixed(), subCommand) : nullptr;
        if (special) rc = rules.PutItems(special->items, 0, out);
        else if (subCommand == kSubChangeKey) rc = PutKeys(rules, out);
        else if (subCommand == kSubSetConfiguration) rc = PutConfiguration(rules, out);
        else rc = BuildDesfire(*this, RowsC3(), kZ, subCommand, out);
    }
    return rc ? rc : out.Length();
}

// Block ranges of 16-byte blocks stay within 512 blocks: 0xA0 to 0xA3 take
// the low byte of the block number, 0xA8 all of it.
int NLDM_ARLReader::Build_0xC2_Request(unsigned char subCommand, unsigned char* request) {
    // 0xA0 to 0xA3 and 0xA8 write blocks from the selected record's write memory. Other
    // sub-commands use RowsC2.
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(*this, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const bool lowBlock = subCommand >= 0xA0 && subCommand <= 0xA3;
    if (lowBlock || subCommand == 0xA8) {
        const int record = rules.FindSelected(false);
        if (record < 0) return record;
        const unsigned int number = rules.In().Word(kBlockNumber);
        const unsigned char count = rules.In().Byte(kBlockCount);
        if (rules.In().Error()) return rules.In().Error();
        // For example, number 0x0105 gives block 5 for 0xA0 (memory from byte 80, sending 05 01)
        // and block 261 for 0xA8 (memory from byte 4176, sending 05).
        const long long block = lowBlock ? (number & 0xFF) : number;
        if (lowBlock) out.Low(number, 2);
        else out.Byte(static_cast<unsigned char>(number));
        out.Byte(count);
        const std::vector<unsigned char>& memory = rules.Record(record).Memory(NLDM_TransponderMemory::Write);
        // For example, block 510 with count 3 reaches 513, past 512, and is refused. The memory
        // must also hold the bytes.
        if (block + count > kMifareBlocksMax || !WithinRecord(block * kMifareBlock, count * kMifareBlock, memory))
            return NLDM_ERR_ARRAY_BOUNDARY;
        // count is at most 255, so at most 4080 bytes are copied.
        out.Bytes(memory.data() + block * kMifareBlock, count * kMifareBlock);
        return out.Error() ? out.Error() : out.Length();
    }
    const RequestRow* row = FindRow(RowsC2(), subCommand);
    // Unlike BuildDesfire, an unknown sub-command here gives NLDM_ERR_UNSUPPORTED.
    if (!row) return NLDM_ERR_UNSUPPORTED;
    const int rc = rules.PutItems(row->items, 0, out);
    return rc ? rc : out.Length();
}

int NLDM_ARLReader::Parse_0xC1_Reply(unsigned char subCommand, const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    // Only the three read sub-commands carry data to store.
    if (subCommand == kSubReadValue || subCommand == kSubReadRecords || subCommand == kSubReadData)
        return ParseDesfireData(*this, subCommand, ReplyView(reply, length));
    // Sub-commands with nothing to store succeed. Any other passes NLDM_ERR_UNSUPPORTED through
    // SetLastError.
    static const Subs nothing = {0x0C, 0x1C, 0x3B, 0x3D, 0x54, 0x5F, 0xC4, 0xDC, 0xEB, 0xFA};
    return IsOneOfSubs(subCommand, nothing) ? 0 : SetLastError(NLDM_ERR_UNSUPPORTED);
}

// Reads of 16-byte blocks into the selected record's read memory.
int NLDM_ARLReader::Parse_0xC2_Reply(unsigned char subCommand, const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    if (subCommand >= 0x30 && subCommand <= 0x38) {
        Rules rules(*this, kFields);
        // 0x38 takes its block number from the other block field, and 0x30 to 0x37 from the block
        // number.
        const long long block = rules.In().Word(subCommand == 0x38 ? kBlockOther : kBlockNumber);
        const unsigned char count = rules.In().Byte(kBlockCount);
        if (rules.In().Error()) return rules.In().Error();
        const int record = rules.FindSelected(false);
        if (record < 0) return record;
        NLDM_TransponderRecord& r = rules.Record(record);
        std::vector<unsigned char>& memory = r.Memory(NLDM_TransponderMemory::Read);
        if (block + count > kMifareBlocksMax || !WithinRecord(block * kMifareBlock, count * kMifareBlock, memory))
            return NLDM_ERR_ARRAY_BOUNDARY;
        const ReplyView view(reply, length);
        if (!view.Holds(0, count * kMifareBlock)) return NLDM_ERR_NO_DATA;
        // Block size 16 is recorded only after all checks pass, just before the copy.
        r.fields.blockSizeInUse = kMifareBlock;
        r.fields.isBlockSizeSet = 1;
        std::copy(reply, reply + count * kMifareBlock, memory.begin() + block * kMifareBlock);
        return 0;
    }
    // Built once: block writes and the other sub-commands whose replies are ignored.
    static const Subs nothing =
        Join({{0x70}, Range(0x75, 0x78), Range(0xA0, 0xA3), {0xA8}, Range(0xB0, 0xB9), {0xC2, 0xC3}});
    return IsOneOfSubs(subCommand, nothing) ? 0 : SetLastError(NLDM_ERR_UNSUPPORTED);
}

// Some replies go whole into memory 10 from byte 4130 on, with their length
// beside them; a reply longer than the room there is refused.
int NLDM_ARLReader::Parse_0xC3_Reply(unsigned char subCommand, const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    // Replies of these sub-commands are stored whole. The read sub-commands go to
    // ParseDesfireData, and the rest only succeed.
    static const Subs whole = {0x45, 0x51, 0x60, 0x61, 0x64, 0x6A, 0x6D, 0x6E, 0x6F, 0xF5};
    static const Subs nothing = Join({{0x0C, 0x1C, 0x3B, 0x3D, 0x54, 0x5A, 0x5C, 0x5F, 0xA7, 0xC0, 0xC1, 0xC4, 0xC7},
                                      Range(0xCA, 0xCD),
                                      {0xDA, 0xDC, 0xDF, 0xEB, 0xFA, 0xFC}});
    if (IsOneOfSubs(subCommand, whole)) {
        const ReplyView view(reply, length);
        // Turns the reply-bytes field into an address from memory 10's block size. A negative
        // result is returned as the error.
        const int at = AccessConstantToAddress(kReplyBytes, GetBlockSize(NLDM_MEM_TMP_PROTOCOL_DATA));
        if (at < 0) return at;
        const std::vector<unsigned char>* memory = Memory(NLDM_MEM_TMP_PROTOCOL_DATA);
        // For example, an address of 4130 with a 100-byte reply needs memory 10 to hold at least
        // 4230 bytes.
        if (!memory || static_cast<long long>(at) + view.Length() > static_cast<long long>(memory->size()))
            return NLDM_ERR_ARRAY_BOUNDARY;
        // An empty reply writes no bytes, but its length 0 is still stored.
        if (view.Length() > 0) {
            if (int rc = SetData(at, reply, view.Length(), NLDM_MEM_TMP_PROTOCOL_DATA); rc < 0) return rc;
        }
        return StoreReplyField(*this, kReplyLength, static_cast<unsigned int>(view.Length()));
    }
    // 0xC3 stores these three reads the same way 0xC1 does.
    if (subCommand == kSubReadValue || subCommand == kSubReadRecords || subCommand == kSubReadData)
        return ParseDesfireData(*this, subCommand, ReplyView(reply, length));
    return IsOneOfSubs(subCommand, nothing) ? 0 : SetLastError(NLDM_ERR_UNSUPPORTED);
}
