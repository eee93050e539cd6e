// Commands 0xB4 (EPC UHF commands of manufacturers 0x04 and 0x16) and 0xB5
// (custom commands of manufacturer 0x04), as tables of request layouts and
// reply fields.
#include <algorithm>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/records/nldm_record_tables.h"
#include "reader/transponder/nldm_transponder_rules.h"

using namespace nldm::transponder;

namespace {

// ---- 0xB4 -------------------------------------------------------------------

constexpr char kSubCommandB4[] = "03 10 37 00 01 00 00";
// Picks between the 0x04 and 0x16 tables in both Build_0xB4_Request and Parse_0xB4_Reply.
constexpr char kManufacturerB4[] = "03 10 37 01 01 00 00";
constexpr char kModeB4[] = "03 10 37 02 01 00 00";
// The mode field, a second field, a 96-byte serial-number field with its length, and three more
// fields, passed to every 0xB4 Rules object.
const CommandFields kFieldsB4 = {kModeB4,
                                 "03 10 37 03 01 00 00",
                                 "03 10 116 00 96 00 00",
                                 96,
                                 "03 10 37 04 01 00 00",
                                 "03 10 39 00 01 00 00",
                                 "03 10 39 01 31 00 00"};

// Manufacturer 0x16: the parameter byte of 0x01 (bit 1: the reply starts
// with an identification), the count and bytes of 0x02 and its expected
// reply length, and the reply fields.
constexpr char kOption16[] = "03 10 46 00 01 00 00";
constexpr char kCount16[] = "03 10 46 01 01 00 00";
constexpr char kReplyLength16[] = "03 10 46 02 01 00 00";
constexpr char kBytes16[] = "03 10 46 05 08 00 00";
constexpr char kIdentification16[] = "03 10 40 19 12 00 00";
constexpr char kValueA16[] = "03 10 40 04 04 00 00";
constexpr char kValueB16[] = "03 10 40 08 04 00 00";
constexpr char kData16[] = "03 10 40 12 07 00 00";
// With this bit set in kOption16, the two 4-byte values of a 0x01 reply start after an
// identification whose length IdentificationLength gives.
constexpr unsigned char kOptionIdentification = 0x02;
constexpr int kBytes16Max = 8;
// The largest length IdentificationLength can return, so every identification fits.
constexpr int kIdentificationMax = 12;
constexpr int kData16Size = 7;
// Replies to 0x00 and 0x01 shorter than 8 bytes are refused.
constexpr int kReply16Needs = 8;
constexpr int kValue16Size = 4;

// Manufacturer 0x04 (E4): the extended-address part when mode bit 5 is set.
const Item kExt04 = If(kModeB4, NLDM_MODE_EXT_ADDR, true, Just(Put::Bank));

// Every row except 0x04 starts with the serial number; 0x04 sends only the head. 0x00 sends a
// 2-byte field in extended mode and a 1-byte field otherwise.
const std::vector<RequestRow>& Requests0x04() {
    static const std::vector<RequestRow> rows = {
        {{0x00},
         {Just(Put::Serial), kExt04, If(kModeB4, NLDM_MODE_EXT_ADDR, true, F("03 10 37 05 02 00 00", 2)),
          If(kModeB4, NLDM_MODE_EXT_ADDR, false, F("03 10 37 06 01 00 00")), F("03 10 37 07 01 00 00")}},
        {{0x01}, {Just(Put::Serial), kExt04, F("03 10 37 09 01 00 00")}},
        {{0x03}, {Just(Put::Serial), kExt04, F("03 10 37 08 01 00 00")}},
        {{0x05, 0x07, 0x08}, {Just(Put::Serial), kExt04}},
        {{0x06}, {Just(Put::Serial), kExt04, F("03 10 37 10 02 00 00", 2)}},
        {{0x12}, {Just(Put::Serial), kExt04, F("03 10 37 12 01 00 00"), F("03 10 35 02 16 00 00", 16)}},
        {{0x04}, {}},
    };
    return rows;
}

// 0x02's count and bytes are appended by Build_0xB4_Mfr0x16_Request after this row.
const std::vector<RequestRow>& Requests0x16() {
    static const std::vector<RequestRow> rows = {
        {{0x00, 0x04}, {Just(Put::Serial)}},
        {{0x01}, {Just(Put::Serial), F(kOption16)}},
        {{0x02}, {Just(Put::Serial)}},  // and its bytes, in code
        {{0xD1}, {Just(Put::Serial), F("03 10 46 13 04 00 00", 4)}},
    };
    return rows;
}

const std::vector<ReplyRow>& Replies0x04() {
    static const std::vector<ReplyRow> rows = {
        {{0x06}, "03 10 40 02 02 00 00", 0, 2, 2},
        {{0x00, 0x01, 0x03, 0x04, 0x05, 0x07, 0x08, 0x12}},
    };
    return rows;
}

// The sub-command, the mode byte and the row; the mode byte or an error.
int BuildB4(const std::vector<RequestRow>& rows, unsigned char sub, unsigned char* request, RequestWriter& out,
            Rules& rules) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    const RequestRow* row = FindRow(rows, sub);
    if (!row) return NLDM_ERR_PARAMETER;
    // Byte 0 comes from the sub-command field, while the row is chosen by the sub argument.
    const unsigned char subByte = rules.In().Byte(kSubCommandB4);
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    out.Byte(subByte);
    out.Byte(static_cast<unsigned char>(mode));
    const int rc = rules.PutItems(row->items, mode, out);
    return rc ? rc : mode;
}

// The first reply byte tells how long the identification is: 8 bytes for
// 0x44 to 0x47 and 0xE0, 12 for 0xE2, 10 for 0xE3; 0 for another byte.
int IdentificationLength(unsigned char first) {
    // Example: a first byte of 0xE0 gives 8, and 0xE3 gives 10.
    if ((first >= 0x44 && first <= 0x47) || first == 0xE0) return 8;
    if (first == 0xE2) return 12;
    if (first == 0xE3) return 10;
    return 0;
}

int ParseB4Mfr16(NLDM_ARLReader& reader, unsigned char sub, const ReplyView& reply) {
    NLDM_RequestFields in(reader);
    switch (sub) {
    case 0x00: {
        if (reply.Length() < kReply16Needs) return NLDM_ERR_NO_DATA;
        const int length = IdentificationLength(reply.Byte(0));
        if (length == 0) return NLDM_ERR_UNSUPPORTED;
        unsigned char id[kIdentificationMax] = {};
        reply.Copy(0, length, id);
        // The full 12-byte field is stored; bytes past the identification stay zero, so for 0xE0
        // the last 4 are zero.
        return StoreReplyField(reader, kIdentification16, id, kIdentificationMax);
    }
    case 0x01: {
        if (reply.Length() < kReply16Needs) return NLDM_ERR_NO_DATA;
        const unsigned char option = in.Byte(kOption16);
        if (in.Error()) return in.Error();
        int skip = 0;
        // Example: option 0x02 and a first byte of 0xE2 skip 12 bytes, so the values are read from
        // bytes 12 to 15 and 16 to 19.
        if (option & kOptionIdentification) {
            skip = IdentificationLength(reply.Byte(0));
            if (skip == 0) return NLDM_ERR_UNSUPPORTED;
        }
        unsigned char value[kValue16Size] = {};
        reply.Copy(skip, kValue16Size, value);
        if (int rc = StoreReplyField(reader, kValueA16, value, kValue16Size)) return rc;
        reply.Copy(skip + kValue16Size, kValue16Size, value);
        return StoreReplyField(reader, kValueB16, value, kValue16Size);
    }
    case 0x02: {
        // An empty reply is success with nothing stored.
        if (reply.Length() == 0) return 0;
        const unsigned char expected = in.Byte(kReplyLength16);
        if (in.Error()) return in.Error();
        if (reply.Length() != expected) return NLDM_ERR_BUFFER_LENGTH;
        unsigned char data[kData16Size] = {};
        // The reply length must equal the expected length read from the request fields; only its
        // first 7 bytes are kept, and shorter replies are zero-padded.
        reply.Copy(0, std::min(reply.Length(), kData16Size), data);
        return StoreReplyField(reader, kData16, data, kData16Size);
    }
    case 0x04:
    case 0xD1: return 0;
    default: return NLDM_ERR_UNSUPPORTED;
    }
}

// ---- 0xB5 -------------------------------------------------------------------

constexpr char kSubCommandB5[] = "03 10 86 00 01 00 00";
constexpr char kManufacturerB5[] = "03 10 86 01 01 00 00";
constexpr char kBlockCountB5[] = "03 10 87 08 01 00 00";
constexpr char kBlockSizeB5[] = "03 10 87 09 01 00 00";
constexpr unsigned char kSubReadBlocksB5 = 0x3A;
// Empty: the 0xB5 requests carry no mode byte, so PutItems is called with mode 0.
const CommandFields kFieldsB5 = {};

const std::vector<RequestRow>& Requests0x04B5() {
    static const std::vector<RequestRow> rows = {
        {{0x1B}, {F("03 10 86 02 04 00 00", 4)}},
        {{0x39}, {F("03 10 86 06 01 00 00")}},
        {{0x3A}, {F("03 10 86 07 01 00 00"), F("03 10 86 08 01 00 00")}},
        {{0x3C, 0x60}, {}},
        {{0x3E}, {F("03 10 86 09 01 00 00")}},
        {{0x4B}, {F("03 10 86 10 16 00 00", 16), F("03 10 86 26 04 00 00", 4)}},
        {{0xA5}, {F("03 10 89 00 01 00 00"), F("03 10 89 01 03 00 00", 3)}},
    };
    return rows;
}

// 0xA5 is accepted with no field; 0x3A is missing because Parse_0xB5_Mfr0x04_Reply sends it to
// ParseReadBlocksB5 first.
const std::vector<ReplyRow>& Replies0x04B5() {
    static const std::vector<ReplyRow> rows = {
        {{0x1B}, "03 10 87 02 02 00 00", 0, 2},
        {{0x39}, "03 10 87 04 03 00 00", 0, 3},
        {{0x3C}, "03 10 88 00 32 00 00", 0, 32},
        {{0x3E}, "03 10 87 10 01 00 00", 0, 1},
        {{0x4B}, "03 10 87 11 01 00 00", 0, 1},
        {{0x60}, "03 10 87 12 08 00 00", 0, 8},
        {{0xA5}},
    };
    return rows;
}

// 0x3A: N blocks of S bytes into the selected record's read memory.
int ParseReadBlocksB5(NLDM_ARLReader& reader, const ReplyView& reply) {
    const int count = reply.Byte(0);
    const unsigned char size = reply.Byte(1);
    // Count and size are stored before the record lookup, so they are kept even when no record is
    // found.
    if (int rc = StoreReplyField(reader, kBlockCountB5, reply.Byte(0))) return rc;
    if (int rc = StoreReplyField(reader, kBlockSizeB5, size)) return rc;
    Rules rules(reader, kFieldsB5);
    const int record = rules.FindSelected(false);
    // Any lookup failure is reported as unsupported.
    if (record < 0) return NLDM_ERR_UNSUPPORTED;
    // The data are S bytes per block after the 2-byte header, with no status byte. Example: 4
    // blocks of 4 bytes need 16 bytes from offset 2, so a reply of 18 bytes.
    if (!reply.Holds(2, static_cast<long long>(count) * size)) return NLDM_ERR_NO_DATA;
    // The block size is set in the table before any block data, which are then stored block by
    // block from offset 2 + i × size.
    if (int rc = reader.SetTableData(record, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_BLOCK_SIZE, size); rc < 0) return rc;
    for (int i = 0; i < count; ++i) {
        const int rc =
            reader.SetTableData(record, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_DATA_READ, i, reply.At(2 + i * size), size);
        if (rc < 0) return rc;
    }
    return 0;
}

}  // namespace

int NLDM_ARLReader::Build_0xB4_Request(unsigned char subCommand, unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    NLDM_RequestFields in(*this);
    const unsigned char manufacturer = in.Byte(kManufacturerB4);
    if (in.Error()) return in.Error();
    if (manufacturer == 0x04) return Build_0xB4_Mfr0x04_Request(subCommand, request);
    if (manufacturer == 0x16) return Build_0xB4_Mfr0x16_Request(subCommand, request);
    // Unlike 0xB5, an unsupported manufacturer does not set the last error.
    return NLDM_ERR_UNSUPPORTED;
}

int NLDM_ARLReader::Build_0xB4_Mfr0x04_Request(unsigned char sub, unsigned char* request) {
    Rules rules(*this, kFieldsB4);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const int rc = BuildB4(Requests0x04(), sub, request, out, rules);
    return rc < 0 ? rc : out.Length();
}

// 0x02 sends a count n and of the 8 bytes the first n (all 8 for n = 0).
int NLDM_ARLReader::Build_0xB4_Mfr0x16_Request(unsigned char sub, unsigned char* request) {
    Rules rules(*this, kFieldsB4);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    // The head and row are written first; only 0x02 then gets more bytes.
    if (const int rc = BuildB4(Requests0x16(), sub, request, out, rules); rc < 0) return rc;
    if (sub == 0x02) {
        NLDM_RequestFields& in = rules.In();
        const unsigned char count = in.Byte(kCount16);
        out.Byte(count);
        out.Byte(in.Byte("03 10 46 02 01 00 00"));
        out.Byte(in.Byte("03 10 46 03 01 00 00"));
        out.Byte(in.Byte("03 10 46 04 01 00 00"));
        if (in.Error()) return in.Error();
        // A count above 8 is refused after it and the three bytes after it have already been
        // written.
        if (count > kBytes16Max) return NLDM_ERR_PARAMETER;
        // Example: count 0 sends all 8 bytes, and count 3 sends the first 3.
        const int n = count == 0 ? kBytes16Max : count;
        unsigned char bytes[kBytes16Max] = {};
        in.Bytes(kBytes16, bytes, n);
        if (in.Error()) return in.Error();
        out.Bytes(bytes, n);
    }
    return out.Error() ? out.Error() : out.Length();
}

int NLDM_ARLReader::Parse_0xB4_Reply(unsigned char subCommand, const unsigned char* reply, int length) {
    NLDM_RequestFields in(*this);
    const unsigned char manufacturer = in.Byte(kManufacturerB4);
    if (in.Error()) return in.Error();
    if (manufacturer == 0x04) return Parse_0xB4_Mfr0x04_Reply(subCommand, reply, length);
    if (manufacturer == 0x16) return Parse_0xB4_Mfr0x16_Reply(subCommand, reply, length);
    return NLDM_ERR_UNSUPPORTED;
}

// No record check here; the reply goes straight to StoreRow.
int NLDM_ARLReader::Parse_0xB4_Mfr0x04_Reply(unsigned char sub, const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    const ReplyRow* row = FindRow(Replies0x04(), sub);
    if (!row) return NLDM_ERR_UNSUPPORTED;
    Rules rules(*this, kFieldsB4);
    return rules.StoreRow(*row, ReplyView(reply, length));
}

int NLDM_ARLReader::Parse_0xB4_Mfr0x16_Reply(unsigned char sub, const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    return ParseB4Mfr16(*this, sub, ReplyView(reply, length));
}

int NLDM_ARLReader::Build_0xB5_Request(unsigned char subCommand, unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    NLDM_RequestFields in(*this);
    const unsigned char manufacturer = in.Byte(kManufacturerB5);
    if (in.Error()) return in.Error();
    if (manufacturer == 0x04) return Build_0xB5_Mfr0x04_Request(subCommand, request);
    return SetLastError(NLDM_ERR_UNSUPPORTED);
}

// Byte 0 is the sub-command; no mode byte and no UID.
int NLDM_ARLReader::Build_0xB5_Mfr0x04_Request(unsigned char sub, unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    const RequestRow* row = FindRow(Requests0x04B5(), sub);
    if (!row) return SetLastError(NLDM_ERR_UNSUPPORTED);
    Rules rules(*this, kFieldsB5);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    // The sub-command byte comes from the field, while the row is chosen by sub.
    out.Byte(rules.In().Byte(kSubCommandB5));
    const int rc = rules.PutItems(row->items, 0, out);
    return rc ? rc : out.Length();
}

int NLDM_ARLReader::Parse_0xB5_Reply(unsigned char subCommand, const unsigned char* reply, int length) {
    NLDM_RequestFields in(*this);
    const unsigned char manufacturer = in.Byte(kManufacturerB5);
    if (in.Error()) return in.Error();
    if (manufacturer == 0x04) return Parse_0xB5_Mfr0x04_Reply(subCommand, reply, length);
    return NLDM_ERR_UNSUPPORTED;
}

int NLDM_ARLReader::Parse_0xB5_Mfr0x04_Reply(unsigned char sub, const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    // Records are required before any sub-command, including 0x3A.
    if (m_transponderTable.empty()) return NLDM_ERR_NO_TABLE_SIZE;
    const ReplyView view(reply, length);
    // Handled before the table lookup, since Replies0x04B5 has no 0x3A row.
    if (sub == kSubReadBlocksB5) return ParseReadBlocksB5(*this, view);
    const ReplyRow* row = FindRow(Replies0x04B5(), sub);
    if (!row) return NLDM_ERR_UNSUPPORTED;
    Rules rules(*this, kFieldsB5);
    return rules.StoreRow(*row, view);
}
