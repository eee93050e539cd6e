// Replies of command 0xB0: inventory records into table 2, the selection,
// block data, system information and block status into the addressed
// record, and the card data of a select into memory 10.
#include <algorithm>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/transponder/nldm_b0_fields.h"

using namespace nldm::transponder;
using namespace nldm::transponder::b0;

namespace {

// Fields that only this parser writes. They hold the inventory count, the block count and block
// size of a block reply, and the card-data format of a select.
constexpr char kInventoryCount[] = "03 10 10 01 01 00 00";
constexpr char kReplyBlockCount[] = "03 10 10 02 01 00 00";
constexpr char kReplyBlockSize[] = "03 10 10 03 01 00 00";
constexpr char kCardDataFormat[] = "03 10 10 06 01 00 00";
// Card data go to memory 10 from block 64 on.
constexpr char kCardData[] = "03 10 64 00 01 00 00";
// On an empty inventory reply, these two statuses are handed back unchanged. Any other status
// becomes NLDM_ERR_NO_DATA.
constexpr int kStatusNoData83 = 0x83;
constexpr int kStatusNoData84 = 0x84;
// Sub-command bytes passed to SetReplyData, which chooses from them how the record takes the reply
// bytes.
constexpr unsigned char kSubInventory = 0x01;
constexpr unsigned char kSubReadConfig = 0xA0;
// UID length in bytes, used by ReadUid8, FindUid and the serial copy of a 0x2B reply.
constexpr int kUid8 = 8;
// System information: DSFID, 8 serial bytes, AFI, memory size (2 or 3
// bytes), IC reference.
constexpr int kSystemInfoShort = 13;
// Only a reply of exactly 14 bytes takes the 3-byte memory size. Any other length of at least 13,
// including 15 or more, is read in the 2-byte layout.
constexpr int kSystemInfoLong = 14;
// The low 5 bits of the first memory-size byte give the block size minus 1. For example, 0x23 &
// 0x1F = 3, so the block size is 4.
constexpr unsigned char kBlockSizeBits = 0x1F;
// Transponder types whose selection also calls OnIso14443Selected on the record.
constexpr unsigned char kTypeIso14443A = 0x04;
constexpr unsigned char kTypeIso14443B = 0x05;

// Card-data formats of a select reply (the first reply byte) and the reply
// bytes each takes after it; format 1 also carries a count byte (its last)
// of further bytes.
int CardDataBytes(unsigned char format) {
    // An unknown format gives 0, so nothing is copied, but the format is still stored. For format
    // 1 with reply byte 4 = 6, the count is 4 + 6 = 10 bytes from reply byte 1 on.
    switch (format) {
    case 1:
    case 2: return 4;
    case 3: return 3;
    case 4: return 1;
    default: return 0;
    }
}

// Reply byte 0 is the record count. Each record is appended at ValidLength through SetReplyData,
// which moves pos past it. When the table fills, the parser returns NLDM_ERR_ARRAY_BOUNDARY, and
// records already appended stay counted.
int ParseInventory(Rules& rules, const ReplyView& reply, int status) {
    NLDM_ARLReader& reader = rules.Reader();
    // The count field is set to 0 even for an empty reply, so no count from an earlier inventory
    // stays behind.
    if (reply.Length() < 1) {
        if (int rc = StoreReplyField(reader, kInventoryCount, static_cast<unsigned char>(0))) return rc;
        return status == kStatusNoData83 || status == kStatusNoData84 ? status : NLDM_ERR_NO_DATA;
    }
    const int count = reply.Byte(0);
    if (int rc = StoreReplyField(reader, kInventoryCount, reply.Byte(0))) return rc;
    int pos = 1;
    for (int i = 0; i < count; ++i) {
        const int index = rules.ValidLength();
        if (index >= rules.RecordCount()) return NLDM_ERR_ARRAY_BOUNDARY;
        if (int rc = rules.Record(index).SetReplyData(kSubInventory, reply.At(0), reply.Length(), &pos, 0, 0))
            return rc;
        rules.CountValid();
    }
    // Every valid record, old or new, ends up unselected after an inventory.
    for (int i = 0; i < rules.ValidLength(); ++i) rules.Record(i).fields.isSelected = 0;
    return 0;
}

// The start of the 0x23 and 0x2C replies: the block count N (reply byte 0)
// into its field and, when N is not 0, the mode byte and the first block
// and bank of the request. 0 with count 0 when nothing more is stored.
struct BlockReply {
    // bank starts as kUserBank, which is the bank ReadFirstBlock gives when the extended address
    // bit is clear.
    int count = 0;
    int mode = 0;
    unsigned first = 0;
    unsigned bank = kUserBank;
};

// The count is stored even when it is 0. The mode and the first block are then not read, and
// callers must stop on count 0 because first and bank keep their defaults.
int StartBlockReply(Rules& rules, const ReplyView& reply, BlockReply& out) {
    if (reply.Length() < 1) return NLDM_ERR_NO_DATA;
    if (int rc = StoreReplyField(rules.Reader(), kReplyBlockCount, reply.Byte(0))) return rc;
    out.count = reply.Byte(0);
    if (out.count == 0) return 0;
    out.mode = rules.Mode();
    if (out.mode < 0) return out.mode;
    return ReadFirstBlock(rules, out.mode, &out.first, &out.bank);
}

}  // namespace

// The sub-command is read from the request fields in memory 10, not from the reply. Write and lock
// sub-commands and 0xC0 store nothing and return 0, while an unknown sub-command gives
// NLDM_ERR_UNSUPPORTED.
int NLDM_ARLReader::Parse_0xB0_Reply(const unsigned char* reply, int length, int status) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    if (m_transponderTable.empty()) return NLDM_ERR_NO_TABLE_SIZE;
    Rules rules(*this, kFields);
    const unsigned char sub = rules.In().Byte(kSubCommand);
    if (rules.In().Error()) return rules.In().Error();
    switch (sub) {
    case NLDM_B0_INVENTORY: return ParseInventory(rules, ReplyView(reply, length), status);
    // The UID comes from the request fields. When no record holds it, nothing changes and 0 is
    // still returned.
    case NLDM_B0_STAY_QUIET: {
        unsigned char uid[kUid8] = {};
        if (int rc = rules.ReadUid8(uid); rc < 0) return rc;
        if (const int index = rules.FindUid(uid, kUid8); index >= 0) rules.Record(index).fields.isSelected = 0;
        return 0;
    }
    case NLDM_B0_READ_MULTIPLE_BLOCKS: return Parse_0xB0_0x23_Reply(reply, length);
    case NLDM_B0_SELECT: return Parse_0xB0_0x25_Reply(reply, length);
    case NLDM_B0_RESET_TO_READY: return Parse_0xB0_0x26_Reply(reply, length);
    case NLDM_B0_READ_CONFIG_BLOCK: return Parse_0xB0_0xA0_Reply(reply, length);
    case NLDM_B0_GET_SYSTEM_INFO: return Parse_0xB0_0x2B_Reply(reply, length, status);
    // An empty 0x2C reply returns the status as it came.
    case NLDM_B0_GET_MULTIPLE_BLOCK_SECURITY: return length == 0 ? status : Parse_0xB0_0x2C_Reply(reply, length);
    case NLDM_B0_LOCK_MULTIPLE_BLOCKS:
    case NLDM_B0_WRITE_MULTIPLE_BLOCKS:
    case NLDM_B0_WRITE_AFI:
    case NLDM_B0_LOCK_AFI:
    case NLDM_B0_WRITE_DSFID:
    case NLDM_B0_LOCK_DSFID:
    case NLDM_B0_WRITE_CONFIG_BLOCK:
    case 0xC0: return 0;
    default: return NLDM_ERR_UNSUPPORTED;
    }
}

// The blocks go to the addressed record (a new one for a UID that no record
// holds), from reply byte 2 on.
int NLDM_ARLReader::Parse_0xB0_0x23_Reply(const unsigned char* reply, int length) {
    // After the count, reply byte 1 is the block size. It goes both to memory 10 and to the record
    // before TakeBlocks reads the block data.
    if (!reply) return NLDM_ERR_NULL_POINTER;
    const ReplyView view(reply, length);
    Rules rules(*this, kFields);
    BlockReply blocks;
    if (int rc = StartBlockReply(rules, view, blocks); rc || blocks.count == 0) return rc;
    if (view.Length() < 2) return NLDM_ERR_NO_DATA;
    const int record = rules.ReplyRecord(blocks.mode, true, true, true);
    if (record < 0) return record;
    const unsigned char size = view.Byte(1);
    if (int rc = StoreReplyField(*this, kReplyBlockSize, size)) return rc;
    NLDM_TransponderFields& f = rules.Record(record).fields;
    f.blockSizeInUse = size;
    f.isBlockSizeSet = 1;
    return rules.TakeBlocks(record, blocks.bank, blocks.first, blocks.count, view, 2);
}

// Selection of the addressed record; with mode bit 5 the reply starts with
// card data, which go to memory 10 only when the reply holds all of them.
int NLDM_ARLReader::Parse_0xB0_0x25_Reply(const unsigned char* reply, int length) {
    // Only addressed mode is taken, and other modes set the last error. The format field is reset
    // to 0 first, so a select without bit 5 leaves format 0.
    if (!reply) return NLDM_ERR_NULL_POINTER;
    const ReplyView view(reply, length);
    Rules rules(*this, kFields);
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    if (Rules::AddressMode(mode) != NLDM_ADDR_ADDRESSED) return SetLastError(NLDM_ERR_UNSUPPORTED);
    if (int rc = StoreReplyField(*this, kCardDataFormat, static_cast<unsigned char>(0))) return rc;
    if (mode & NLDM_MODE_EXT_ADDR) {
        if (view.Length() < 1) return NLDM_ERR_NO_DATA;
        const unsigned char format = view.Byte(0);
        int count = CardDataBytes(format);
        // For format 1, reply byte 4 (the last of its 4 bytes) adds its value to the count, but
        // only when the reply reaches that byte.
        if (format == 1 && view.Length() >= 5) count += view.Byte(4);
        if (!view.Holds(1, count)) return NLDM_ERR_ARRAY_BOUNDARY;
        if (int rc = StoreReplyField(*this, kCardDataFormat, format)) return rc;
        // Card data go to the address of kCardData, worked out with the block size of the protocol
        // data memory.
        const int at = AccessConstantToAddress(kCardData, GetBlockSize(NLDM_MEM_TMP_PROTOCOL_DATA));
        if (at < 0) return at;
        if (count > 0) {
            if (int rc = SetData(at, view.At(1), count, NLDM_MEM_TMP_PROTOCOL_DATA); rc < 0) return rc;
        }
    }
    // All records are deselected before the lookup. If ReplyRecord then fails, no record is left
    // selected.
    for (int i = 0; i < m_transponderLength; ++i)
        m_transponderTable[static_cast<std::size_t>(i)]->fields.isSelected = 0;
    const int record = rules.ReplyRecord(mode, true, false, false);
    if (record < 0) return record;
    NLDM_TransponderRecord& selected = rules.Record(record);
    selected.fields.isSelected = 1;
    const unsigned char type = selected.fields.transponderType;
    if (type == kTypeIso14443A || type == kTypeIso14443B) selected.OnIso14443Selected();
    return 0;
}

// The reply bytes are ignored. The selected record, if there is one, is deselected, and 0 is
// returned even when none was selected.
int NLDM_ARLReader::Parse_0xB0_0x26_Reply(const unsigned char* reply, int) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    Rules rules(*this, kFields);
    if (const int index = rules.FindSelected(false); index >= 0) rules.Record(index).fields.isSelected = 0;
    return 0;
}

// The system-information bytes are: 0 typeInfo, 1 to 8 serial, 9 AFI, 10 and 11 (and 12 in the
// long form) memory size, and the last byte the IC reference.
int NLDM_ARLReader::Parse_0xB0_0x2B_Reply(const unsigned char* reply, int length, int status) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    const ReplyView view(reply, length);
    Rules rules(*this, kFields);
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    const int addressMode = Rules::AddressMode(mode);
    if (addressMode > NLDM_ADDR_SELECTED) return NLDM_ERR_UNKNOWN_ADDRESS_MODE;
    // In selected mode a selected record must exist. An empty reply then deselects it and returns
    // the status.
    if (addressMode == NLDM_ADDR_SELECTED) {
        const int selected = rules.FindSelected(false);
        if (selected < 0) return selected;
        if (view.Length() == 0) {
            rules.Record(selected).fields.isSelected = 0;
            return status;
        }
    } else if (view.Length() == 0) {
        return status;
    }
    if (view.Length() < kSystemInfoShort) return NLDM_ERR_NO_DATA;
    const int record = rules.ReplyRecord(mode, false, true, false);
    if (record < 0) return record;
    NLDM_TransponderFields& f = rules.Record(record).fields;
    // The serial is copied from the reply only in non-addressed mode. In other modes the record's
    // snr is kept as it is.
    if (addressMode == NLDM_ADDR_NONADDRESSED) view.Copy(1, kUid8, f.snr);
    f.typeInfo = view.Byte(0);
    f.afi = view.Byte(9);
    f.memSize[0] = view.Byte(10);
    f.memSize[1] = view.Byte(11);
    // For example, 14 bytes give memSize from bytes 10 to 12 and icRef from byte 13, while 13
    // bytes give icRef from byte 12.
    if (view.Length() == kSystemInfoLong) {
        f.memSize[2] = view.Byte(12);
        f.icRef = view.Byte(13);
        f.memSizeWidth = 3;
    } else {
        f.icRef = view.Byte(12);
        f.memSizeWidth = 2;
    }
    // A first memory-size byte of 0 leaves blockSizeInUse as it was.
    if (view.Byte(10) != 0) f.blockSizeInUse = static_cast<unsigned char>((view.Byte(10) & kBlockSizeBits) + 1);
    f.isSnr = f.isAfi = f.isMemSize = f.isBlockSizeSet = 1;
    return 0;
}

// Block status bytes of blocks F to F + N - 1; the run must end below the
// size of the record's block status list.
int NLDM_ARLReader::Parse_0xB0_0x2C_Reply(const unsigned char* reply, int length) {
    // In addressed mode the record is found by the request UID, or appended if no record holds it,
    // and an appended record is marked as having its serial. For a list of 64, first 60 with count
    // 4 gives 64 >= 64 and is rejected. The reply bytes from 1 on are copied to the list from
    // index first.
    if (!reply) return NLDM_ERR_NULL_POINTER;
    const ReplyView view(reply, length);
    Rules rules(*this, kFields);
    BlockReply blocks;
    if (int rc = StartBlockReply(rules, view, blocks); rc || blocks.count == 0) return rc;
    const int count = blocks.count;
    const unsigned first = blocks.first;
    bool appended = false;
    int record = 0;
    if (Rules::AddressMode(blocks.mode) == NLDM_ADDR_ADDRESSED) {
        unsigned char uid[kUid8] = {};
        if (int rc = rules.ReadUid8(uid); rc < 0) return rc;
        record = rules.FindOrAppend(uid, kUid8, &appended);
    } else {
        record = rules.ReplyRecord(blocks.mode, false, false, false);
    }
    if (record < 0) return record;
    if (appended) rules.Record(record).fields.isSnr = 1;
    std::vector<unsigned char>& list = rules.Record(record).Memory(NLDM_TransponderMemory::StatusList);
    if (static_cast<std::size_t>(first) + count >= list.size()) return NLDM_ERR_BUFFER_LENGTH;
    if (!view.Holds(1, count)) return NLDM_ERR_NO_DATA;
    std::copy(view.At(1), view.At(1) + count, list.begin() + first);
    return 0;
}

// Only addressed mode is taken. The configuration block number comes from the request, and
// SetReplyData reads the whole reply from byte 0 into that block of the record.
int NLDM_ARLReader::Parse_0xB0_0xA0_Reply(const unsigned char* reply, int length) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    if (length < 1) return NLDM_ERR_NO_DATA;
    Rules rules(*this, kFields);
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    if (Rules::AddressMode(mode) != NLDM_ADDR_ADDRESSED) return SetLastError(NLDM_ERR_UNSUPPORTED);
    const unsigned char block = rules.In().Byte(kConfigBlock);
    if (rules.In().Error()) return rules.In().Error();
    const int record = rules.ReplyRecord(mode, false, true, false);
    if (record < 0) return record;
    int pos = 0;
    return rules.Record(record).SetReplyData(kSubReadConfig, reply, length, &pos, 0, block);
}
