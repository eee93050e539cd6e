// Command 0xB2: a second ISO host command; its 0x2B reply carries the ISO
// 14443 protocol information of the selected transponder.
#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/transponder/nldm_transponder_rules.h"

using namespace nldm::transponder;

namespace {

// Byte 0 of the request is taken from this field, and Parse_0xB2_Reply dispatches on it.
// Build_0xB2_Request looks its row up by its subCommand argument.
constexpr char kSubCommand[] = "03 10 14 00 01 00 00";
constexpr char kMode[] = "03 10 14 01 01 00 00";
// The mode field, no second field, and an 8-byte UID field.
const CommandFields kFields = {kMode, nullptr, "03 10 15 02 08 00 00", 8};

constexpr unsigned char kSubProtocolInfo = 0x2B;
// Number of reply bytes copied into the record's protocolInfo.
constexpr int kProtocolInfoSize = 6;
// With mode bit 3 the 0xB0 request carries a 6-byte key instead of a byte.
constexpr unsigned char kKeyBit = 0x08;

// The 0xB0 row sends either the 6-byte key or one byte, chosen by bit 3 of the mode field. The
// 0xB1 row ends in six zero bytes.
const std::vector<RequestRow>& Rows() {
    static const std::vector<RequestRow> rows = {
        {{kSubProtocolInfo}, {}},
        {{0x30},
         {F("03 10 15 14 01 00 00"), F("03 10 15 10 01 00 00"), F("03 10 15 15 04 00 00", 4),
          F("03 10 15 13 01 00 00")}},
        {{0xB0},
         {F("03 10 15 10 01 00 00"), F("03 10 15 12 01 00 00"), If(kMode, kKeyBit, true, F("03 10 06 02 06 00 00", 6)),
          If(kMode, kKeyBit, false, F("03 10 15 11 01 00 00"))}},
        {{0xB1},
         {Just(Put::Uid), F("03 10 16 00 01 00 00"), F("03 10 16 02 01 00 00"), F("03 10 16 03 01 00 00"),
          F("03 10 16 01 01 00 00"), Zeros(6)}},
        {{0xB2}, {F("03 10 15 19 01 00 00")}},
    };
    return rows;
}

}  // namespace

// Byte 0 is the sub-command, byte 1 the mode byte (0x2B sends byte 0 only).
int NLDM_ARLReader::Build_0xB2_Request(unsigned char subCommand, unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    const RequestRow* row = FindRow(Rows(), subCommand);
    if (!row) return SetLastError(NLDM_ERR_UNSUPPORTED);
    Rules rules(*this, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const unsigned char sub = rules.In().Byte(kSubCommand);
    if (rules.In().Error()) return rules.In().Error();
    out.Byte(sub);
    // 0x2B stops after byte 0, so the mode is never read and an unreadable mode cannot fail it.
    if (subCommand == kSubProtocolInfo) return out.Length();
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    out.Byte(static_cast<unsigned char>(mode));
    // A key that cannot be read is recorded as well.
    if (int rc = rules.PutItems(row->items, mode, out)) return SetLastError(rc);
    return out.Length();
}

int NLDM_ARLReader::Parse_0xB2_Reply(const unsigned char* reply, int length, int) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    // Records are required before the sub-command is even read.
    if (m_transponderTable.empty()) return NLDM_ERR_NO_TABLE_SIZE;
    NLDM_RequestFields in(*this);
    const unsigned char sub = in.Byte(kSubCommand);
    if (in.Error()) return in.Error();
    switch (sub) {
    case kSubProtocolInfo: return Parse_0xB2_0x2B_Reply(reply, length);
    // These sub-commands are accepted with nothing stored.
    case 0x30:
    case 0xB0:
    case 0xB2: return 0;
    default: return SetLastError(NLDM_ERR_UNSUPPORTED);
    }
}

int NLDM_ARLReader::Parse_0xB2_0x2B_Reply(const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    // A zero or negative length is refused before the selected record is looked up.
    if (length <= 0) return NLDM_ERR_NO_DATA;
    Rules rules(*this, kFields);
    const int record = rules.FindSelected(true);
    if (record < 0) return record;
    NLDM_TransponderFields& f = rules.Record(record).fields;
    ReplyView(reply, length).Copy(0, kProtocolInfoSize, f.protocolInfo);
    // Set after the copy, marking protocolInfo as filled.
    f.isProtocolInfo = 1;
    return 0;
}
