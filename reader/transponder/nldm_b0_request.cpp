// Requests of command 0xB0: the sub-command and the mode byte, then the
// layout of the sub-command; 0x01, 0x24, 0x27, 0x29 and 0xA1 in code of
// their own.
#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/transponder/nldm_b0_fields.h"

using namespace nldm::transponder;

namespace {

// Inventory: the option bytes that mode bits 6 and 4 announce, and with bit
// 3 a count and, when it is 1 or 2, that many bytes.
constexpr unsigned char kInventoryOption6 = 0x40;
// Mode bits that announce option bytes in an inventory request.
constexpr unsigned char kInventoryOption4 = 0x10;
constexpr unsigned char kInventoryExtra = 0x08;
constexpr char kInventoryOptionByte6[] = "03 10 08 16 01 00 00";
constexpr char kInventoryOptionByte4[] = "03 10 09 07 01 00 00";
constexpr char kInventoryExtraCount[] = "03 10 10 11 01 00 00";
constexpr char kInventoryExtraBytes[] = "03 10 10 12 01 00 00";
// Only counts of 1 or 2 bring extra bytes. Any other count is sent alone.
constexpr int kInventoryExtraMax = 2;
// Select: an option byte with mode bit 6.
constexpr unsigned char kSelectOption = 0x40;
constexpr char kSelectOptionByte[] = "03 10 09 08 01 00 00";
// Sub-command passed to GetRequestData so that it appends the configuration block data.
constexpr unsigned char kConfigWrite = 0xA1;
constexpr int kUid8 = 8;

using namespace nldm::transponder::b0;

// Items that PutItems writes after the head for each sub-command. withExt and withoutExt make an
// item depend on the extended address bit being set or clear. The table is built once, on the
// first call. The inventory row is empty because PutInventoryOptions writes that layout, and the
// 0xC0 row leaves a request of only the two head bytes.
const std::vector<RequestRow>& Rows() {
    auto withExt = [&](Item item) { return If(kMode, NLDM_MODE_EXT_ADDR, true, item); };
    auto withoutExt = [&](Item item) { return If(kMode, NLDM_MODE_EXT_ADDR, false, item); };
    static const std::vector<RequestRow> rows = {
        {{NLDM_B0_INVENTORY}, {}},  // in code
        {{NLDM_B0_STAY_QUIET}, {F(kUid, kUid8)}},
        {{NLDM_B0_LOCK_MULTIPLE_BLOCKS, NLDM_B0_GET_MULTIPLE_BLOCK_SECURITY},
         {Just(Put::Uid), withExt(F(kBank)), withExt(F(kFirstBlockExt, 2)), withoutExt(F(kFirstBlock)),
          F(kBlockCount)}},
        {{NLDM_B0_READ_MULTIPLE_BLOCKS},
         {Just(Put::Serial), withExt(Just(Put::Bank)), withExt(F(kFirstBlockExt, 2)), withoutExt(F(kFirstBlock)),
          F(kBlockCount)}},
        {{NLDM_B0_SELECT}, {If(kMode, kSelectOption, true, F(kSelectOptionByte)), Just(Put::UidInForce)}},
        {{NLDM_B0_RESET_TO_READY, NLDM_B0_LOCK_AFI, NLDM_B0_LOCK_DSFID, NLDM_B0_GET_SYSTEM_INFO}, {Just(Put::Uid)}},
        {{NLDM_B0_READ_CONFIG_BLOCK}, {Just(Put::Uid), F(kConfigBlock)}},
        {{0xC0}, {}},
    };
    return rows;
}

// Bytes 0 and 1: the sub-command and the mode byte from memory 10. The mode
// byte, or a read error.
int PutHead(Rules& rules, RequestWriter& out) {
    // The mode is returned, so callers need not read it again. A negative value is an error, and
    // the caller stops on it.
    const unsigned char sub = rules.In().Byte(kSubCommand);
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    out.Byte(sub);
    out.Byte(static_cast<unsigned char>(mode));
    return out.Error() ? out.Error() : mode;
}

// extraAt: the byte position of the extra bytes in memory 10.
int PutInventoryOptions(Rules& rules, NLDM_ARLReader& reader, int mode, int extraAt, RequestWriter& out) {
    // The order is fixed: the bit 6 option byte, the bit 4 option byte, then the count and the
    // extra bytes. For example, mode 0x48 with a count of 2 writes option byte 6, 2, and the two
    // bytes from extraAt. extraAt is checked only when extra bytes are needed.
    NLDM_RequestFields& in = rules.In();
    if (mode & kInventoryOption6) out.Byte(in.Byte(kInventoryOptionByte6));
    if (mode & kInventoryOption4) out.Byte(in.Byte(kInventoryOptionByte4));
    if (mode & kInventoryExtra) {
        const unsigned char count = in.Byte(kInventoryExtraCount);
        if (in.Error()) return in.Error();
        out.Byte(count);
        if (count >= 1 && count <= kInventoryExtraMax) {
            unsigned char extra[kInventoryExtraMax] = {};
            if (extraAt < 0) return extraAt;
            if (int rc = reader.GetData(extraAt, extra, count, NLDM_MEM_TMP_PROTOCOL_DATA); rc < 0) return rc;
            out.Bytes(extra, count);
        }
    }
    if (in.Error()) return in.Error();
    return out.Error();
}

// 0x27 and 0x29: the record's AFI or DSFID behind the address part.
int BuildAfiOrDsfid(NLDM_ARLReader& reader, unsigned char* request, bool afi) {
    // In addressed mode the UID follows the head even when no record holds it, and the function
    // then returns the lookup error. The last byte is the record's afi, or its typeInfo, which a
    // 0x2B reply fills from its byte 0.
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(reader, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const int mode = PutHead(rules, out);
    if (mode < 0) return mode;
    int record = 0;
    switch (Rules::AddressMode(mode)) {
    case NLDM_ADDR_NONADDRESSED: record = rules.BuilderRecord(); break;
    case NLDM_ADDR_ADDRESSED: {
        unsigned char uid[kUid8] = {};
        if (int rc = rules.ReadUid8(uid); rc < 0) return rc;
        record = rules.FindUid(uid, kUid8);
        out.Bytes(uid, kUid8);
        break;
    }
    case NLDM_ADDR_SELECTED: record = rules.FindSelected(true); break;
    default: return NLDM_ERR_UNKNOWN_ADDRESS_MODE;
    }
    if (record < 0) return record;
    const NLDM_TransponderFields& f = rules.Record(record).fields;
    out.Byte(afi ? f.afi : f.typeInfo);
    return out.Error() ? out.Error() : out.Length();
}

}  // namespace

// A single error check at the end covers both reads of either branch.
int nldm::transponder::b0::ReadFirstBlock(Rules& rules, int mode, unsigned* first, unsigned* bank) {
    NLDM_RequestFields& in = rules.In();
    if (mode & NLDM_MODE_EXT_ADDR) {
        *first = in.Word(kFirstBlockExt);
        *bank = in.Byte(kBankNumber);
    } else {
        *first = in.Byte(kFirstBlock);
        *bank = kUserBank;
    }
    return in.Error();
}

// Four sub-commands have their own builders, and the rest use the row table. A sub-command without
// a row writes nothing and returns 0.
int NLDM_ARLReader::Build_0xB0_Request(unsigned char subCommand, unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    switch (subCommand) {
    case NLDM_B0_WRITE_MULTIPLE_BLOCKS: return Build_0xB0_0x24_Request(request);
    case NLDM_B0_WRITE_AFI: return Build_0xB0_0x27_Request(request);
    case NLDM_B0_WRITE_DSFID: return Build_0xB0_0x29_Request(request);
    case NLDM_B0_WRITE_CONFIG_BLOCK: return Build_0xB0_0xA1_Request(request);
    default: break;
    }
    const RequestRow* row = FindRow(Rows(), subCommand);
    if (!row) return 0;
    // Readers with the option want bit 5 in the select request's mode byte.
    if (subCommand == NLDM_B0_SELECT && m_transponderOption) {
        // The flag is written into memory 10 before PutHead reads the mode, so the mode byte sent
        // carries bit 5, and the field stays set afterwards.
        if (int rc = SetData(kModeExtAddr, static_cast<unsigned char>(1)); rc < 0) return rc;
    }
    Rules rules(*this, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const int mode = PutHead(rules, out);
    if (mode < 0) return mode;
    // extraAt is worked out for every sub-command but is used only by the inventory layout.
    const int extraAt = AccessConstantToAddress(kInventoryExtraBytes, GetBlockSize(NLDM_MEM_TMP_PROTOCOL_DATA));
    const int rc = subCommand == NLDM_B0_INVENTORY ? PutInventoryOptions(rules, *this, mode, extraAt, out)
                                                   : rules.PutItems(row->items, mode, out);
    return rc ? rc : out.Length();
}

// The order is: head, address part, the bank when the extended bit is set, the first block, then
// PutBlocks with the record's data. For example, the extended first block 0x0123 goes out as 0x01
// then 0x23, and without the extended bit only the low byte is sent.
int NLDM_ARLReader::Build_0xB0_0x24_Request(unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(*this, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const int mode = PutHead(rules, out);
    if (mode < 0) return mode;
    int record = 0;
    switch (Rules::AddressMode(mode)) {
    case NLDM_ADDR_NONADDRESSED: record = rules.BuilderRecord(); break;
    case NLDM_ADDR_ADDRESSED: record = rules.PutSerial(mode, out); break;
    case NLDM_ADDR_SELECTED: record = rules.FindSelected(true); break;
    default: return NLDM_ERR_UNKNOWN_ADDRESS_MODE;
    }
    if (record < 0) return record;
    unsigned first = 0;
    unsigned bank = kUserBank;
    if (mode & NLDM_MODE_EXT_ADDR) {
        if (int rc = rules.PutBank(out)) return rc;
    }
    if (int rc = ReadFirstBlock(rules, mode, &first, &bank)) return rc;
    if (mode & NLDM_MODE_EXT_ADDR) out.Byte(static_cast<unsigned char>(first >> 8));
    out.Byte(static_cast<unsigned char>(first));
    const unsigned char count = rules.In().Byte(kBlockCount);
    if (rules.In().Error()) return rules.In().Error();
    if (int rc = rules.PutBlocks(record, bank, first, count, kBlockSize, out)) return rc;
    return out.Error() ? out.Error() : out.Length();
}

// AFI variant of BuildAfiOrDsfid.
int NLDM_ARLReader::Build_0xB0_0x27_Request(unsigned char* request) { return BuildAfiOrDsfid(*this, request, true); }

// DSFID variant of BuildAfiOrDsfid, which sends the record's typeInfo byte.
int NLDM_ARLReader::Build_0xB0_0x29_Request(unsigned char* request) { return BuildAfiOrDsfid(*this, request, false); }

// Only in addressed mode: the UID, the configuration block address and the
// 4 bytes of that block of the record's copy to write.
int NLDM_ARLReader::Build_0xB0_0xA1_Request(unsigned char* request) {
    // The UID and the block number are written before the record lookup. GetRequestData then
    // appends the record's copy of that block at the writer's current position.
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(*this, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const int mode = PutHead(rules, out);
    if (mode < 0) return mode;
    if (Rules::AddressMode(mode) != NLDM_ADDR_ADDRESSED) return SetLastError(NLDM_ERR_UNSUPPORTED);
    unsigned char uid[kUid8] = {};
    if (int rc = rules.ReadUid8(uid); rc < 0) return rc;
    const unsigned char block = rules.In().Byte(kConfigBlock);
    if (rules.In().Error()) return rules.In().Error();
    out.Bytes(uid, kUid8);
    out.Byte(block);
    const int record = rules.FindUid(uid, kUid8);
    if (record < 0) return record;
    if (out.Error()) return out.Error();
    if (int rc = rules.Record(record).GetRequestData(kConfigWrite, out.Buffer(), out.Capacity(), out.Pos(), 0, block))
        return rc;
    return out.Length();
}
