// Command 0xB3: EPC commands. A request is the sub-command, the mode byte,
// the serial-number part in addressed mode and the sub-command's layout; the
// 0x31 reply goes into the EPC command data or a read memory of the record.
#include <algorithm>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/transponder/nldm_transponder_rules.h"

using namespace nldm::transponder;

namespace {

constexpr char kSubCommand[] = "03 10 27 00 01 00 00";
constexpr char kMode[] = "03 10 27 01 01 00 00";
// The mode field, a second field, a 96-byte serial-number field with its length, and then the
// fields that PutSelection reads as kFields.accessLength and kFields.accessData.
const CommandFields kFields = {kMode,
                               "03 10 28 00 01 00 00",
                               "03 10 113 00 96 00 00",
                               96,
                               "03 10 28 01 01 00 00",
                               "03 10 32 00 01 00 00",
                               "03 10 32 01 31 00 00"};

// Read by 0x24 in extended mode as the bank whose blocks are sent; otherwise that request uses
// kUserBank.
constexpr char kBankNumber[] = "03 10 28 01 01 00 02";
// In extended mode the first block is a 2-byte word (kFirstBlockExt); otherwise it is one byte
// (kFirstBlock).
constexpr char kFirstBlockExt[] = "03 10 28 02 02 00 00";
constexpr char kFirstBlock[] = "03 10 28 03 01 00 00";
constexpr char kBlockCount[] = "03 10 28 04 01 00 00";
constexpr char kBlockSize[] = "03 10 28 05 01 00 00";
constexpr char kSelector[] = "03 10 28 06 01 00 00";
constexpr char kAddress[] = "03 10 28 07 02 00 00";
// Read both when 0x25 and 0x26 requests are built and when the 0x26 reply is parsed, to know how
// many words to copy.
constexpr char kWordCount[] = "03 10 28 09 01 00 00";
constexpr char kWords[] = "03 10 28 10 08 00 00";
// The words of a 0x26 reply, 2 × count bytes of them, are stored here.
constexpr char kReadWords[] = "03 10 28 18 08 00 00";
// Byte 0 of a 0x31 reply, which counts the bytes that follow, is stored here.
constexpr char kReplyCount[] = "03 10 28 27 01 00 00";
constexpr char kMaskLength[] = "03 10 31 00 01 00 00";
constexpr char kMask[] = "03 10 31 01 31 00 00";
// 0x31: the memory (D), the word address (W), the reply kind (F, K).
constexpr char kMemory31[] = "03 10 29 07 01 00 00";
constexpr char kWordAddress31[] = "03 10 29 08 02 00 00";
constexpr char kKindBit31[] = "03 10 29 06 01 07 01";
constexpr char kKind31[] = "03 10 29 05 01 00 00";

// Bit 3 of the mode adds one more byte to the 0x18 request.
constexpr unsigned char kModeOption = 0x08;
constexpr unsigned char kSelectorWithMask = 0x84;
// Both the mask and the access data are read into one 31-byte buffer, so both lengths are capped
// at 31 before reading.
constexpr int kMaskMax = 31;
constexpr int kAccessDataMax = 31;
// Up to 4 words of 2 bytes, so word buffers hold 8 bytes.
constexpr int kWordsMax = 4;
constexpr unsigned kUserBank = 3;
// 0x31 replies: the 10-byte and 32-byte parts of the EPC command data, and
// the reply sizes they need; block data start 8 bytes into the memory.
constexpr int kCommandDataSize = 10;
constexpr int kCommandReplySize = 32;
// The short reply needs 10 command-data bytes plus 16 reply bytes = 26; the long one needs 10 + 32
// = 42.
constexpr int kShortReplyNeeds = 26;
constexpr int kLongReplyNeeds = 42;
constexpr int kHalfReply = 16;
constexpr int kMemoryOffset31 = 8;

constexpr unsigned char kSubReadWords = 0x26;
constexpr unsigned char kSubCommandData = 0x31;

// 0x22 to 0x26 have empty rows only so that FindRow accepts them; their bytes are written by the
// switch in Build_0xB3_Request.
const std::vector<RequestRow>& Rows() {
    static const std::vector<RequestRow> rows = {
        {{0x18},
         {Counted("03 10 30 00 01 00 00", "03 10 30 01 31 00 00", 31),
          If(kMode, kModeOption, true, F("03 10 28 26 01 00 00"))}},
        {{0x22, 0x24, 0x25, 0x26}, {}},  // in code
        {{0x30},
         {If(kMode, NLDM_MODE_EXT_ADDR, true, Just(Put::Bank)), F("03 10 29 00 01 00 00"), F("03 10 29 01 02 00 00", 2),
          F("03 10 29 03 01 00 00")}},
        {{0x31},
         {If(kMode, NLDM_MODE_EXT_ADDR, true, Just(Put::Bank)), F("03 10 29 04 01 00 00"), Zeros(1),
          F("03 10 29 05 01 00 00"), F("03 10 29 06 01 00 00"), F(kMemory31), F(kWordAddress31, 2),
          F("03 10 29 10 01 00 00"), F("03 10 29 11 01 00 00")}},
    };
    return rows;
}

// 0x22: selector and mask length; with selector 0x84 the mask and the access
// data follow.
int PutSelection(Rules& rules, RequestWriter& out) {
    NLDM_RequestFields& in = rules.In();
    const unsigned char selector = in.Byte(kSelector);
    const unsigned char length = in.Byte(kMaskLength);
    if (in.Error()) return in.Error();
    out.Byte(selector);
    out.Byte(length);
    // Selectors other than 0x84 end after these two bytes; only writer errors are reported.
    if (selector != kSelectorWithMask) return out.Error();
    // Checked before the mask is read into the 31-byte buffer.
    if (length > kMaskMax) return NLDM_ERR_PARAMETER;
    unsigned char data[kMaskMax] = {};
    in.Bytes(kMask, data, length);
    out.Bytes(data, length);
    const unsigned char accessLength = in.Byte(kFields.accessLength);
    if (in.Error()) return in.Error();
    if (accessLength > kAccessDataMax) return NLDM_ERR_PARAMETER;
    // The mask buffer is reused; the mask has already been written out.
    in.Bytes(kFields.accessData, data, accessLength);
    out.Byte(accessLength);
    out.Bytes(data, accessLength);
    if (in.Error()) return in.Error();
    return out.Error();
}

// 0x25 and 0x26: bank and access data, the word address and the word count
// (at most 4); 0x25 also the words.
int BuildWords(NLDM_ARLReader& reader, unsigned char* request, int position, bool withWords) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(reader, kFields);
    // The writer resumes at position, after the head and serial that Build_0xB3_Request wrote.
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX, position);
    if (out.Error()) return out.Error();
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    // Both word requests need the extended-address bit in the mode.
    if (!(mode & NLDM_MODE_EXT_ADDR)) return NLDM_ERR_PARAMETER;
    if (int rc = rules.PutBank(out)) return rc;
    unsigned char address[2] = {};
    rules.In().Bytes(kAddress, address, 2);
    const unsigned char count = rules.In().Byte(kWordCount);
    if (rules.In().Error()) return rules.In().Error();
    out.Bytes(address, 2);
    out.Byte(count);
    // Checked after the count byte is written but before up to 2 × count bytes go through the
    // 8-byte buffer. Example: count 3 sends 6 word bytes.
    if (count > kWordsMax) return NLDM_ERR_BUFFER_LENGTH;
    if (withWords) {
        unsigned char words[2 * kWordsMax] = {};
        rules.In().Bytes(kWords, words, 2 * count);
        if (rules.In().Error()) return rules.In().Error();
        out.Bytes(words, 2 * count);
    }
    return out.Error() ? out.Error() : out.Length();
}

// 0x31: the EPC command data of the record or, for K = 1 with F clear, n
// bytes into the read memory that D names, from byte 8 + 8 x W on.
int ParseCommandData(Rules& rules, const ReplyView& reply) {
    NLDM_RequestFields& in = rules.In();
    const unsigned char memoryId = in.Byte(kMemory31);
    const unsigned int wordAddress = in.Word(kWordAddress31);
    const unsigned char kindBit = in.Byte(kKindBit31);
    const unsigned char kind = in.Byte(kKind31);
    if (in.Error()) return in.Error();
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    int record = 0;
    // Non-addressed replies go to the builder's record and addressed ones to the record matched
    // from the reply; selected mode is not supported.
    switch (Rules::AddressMode(mode)) {
    case NLDM_ADDR_NONADDRESSED: record = rules.BuilderRecord(); break;
    case NLDM_ADDR_ADDRESSED: record = rules.ReplyRecord(mode, true, true, false); break;
    case NLDM_ADDR_SELECTED: return NLDM_ERR_UNSUPPORTED;
    default: return NLDM_ERR_UNKNOWN_ADDRESS_MODE;
    }
    if (record < 0) return record;
    // Kind 0 with an empty reply is accepted with nothing stored.
    if (kind == 0 && reply.Length() == 0) return 0;
    if (reply.Length() < 1) return NLDM_ERR_NO_DATA;
    const int count = reply.Byte(0);
    // The count is stored before its bytes are checked, so it is kept even when the reply turns
    // out short.
    if (int rc = StoreReplyField(rules.Reader(), kReplyCount, reply.Byte(0))) return rc;
    if (reply.Length() < count + 1) return NLDM_ERR_NO_DATA;
    NLDM_TransponderRecord& r = rules.Record(record);
    // Kinds above 1, and kind 0 with the kind bit clear, store nothing beyond the count.
    if (kind > 1 || (kind == 0 && !kindBit)) return 0;
    if (kindBit) {
        // Kind 0 needs 26 bytes and kind 1 needs 42 (see kShortReplyNeeds). Ten bytes go to
        // epcCommandData and the next 16 or 32 to epcCommandReply, which is cleared first so a
        // 16-byte part leaves its tail zero.
        if (count < (kind == 0 ? kShortReplyNeeds : kLongReplyNeeds)) return NLDM_ERR_NO_DATA;
        reply.Copy(1, kCommandDataSize, r.fields.epcCommandData);
        const int taken = kind == 0 ? kHalfReply : kCommandReplySize;
        std::memset(r.fields.epcCommandReply, 0, sizeof(r.fields.epcCommandReply));
        reply.Copy(1 + kCommandDataSize, taken, r.fields.epcCommandReply);
        return 0;
    }
    std::vector<unsigned char>* memory = nullptr;
    switch (memoryId) {
    case 0: memory = &r.Memory(NLDM_TransponderMemory::Bank1Read); break;
    case 1: memory = &r.Memory(NLDM_TransponderMemory::Bank2Read); break;
    case 2: memory = &r.Memory(NLDM_TransponderMemory::Read); break;
    default: return NLDM_ERR_UNSUPPORTED;
    }
    // Example: word address 2 gives byte 8 + 16 = 24, so 8 reply bytes need read memory of at
    // least 32 bytes.
    const std::size_t at = kMemoryOffset31 + 8 * static_cast<std::size_t>(wordAddress);
    if (at + count > memory->size()) return NLDM_ERR_ARRAY_BOUNDARY;
    std::copy(reply.At(1), reply.At(1 + count), memory->begin() + static_cast<long>(at));
    return 0;
}

}  // namespace

int NLDM_ARLReader::Build_0xB3_Request(unsigned char subCommand, unsigned char* request) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(*this, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX);
    const unsigned char sub = rules.In().Byte(kSubCommand);
    const int mode = rules.Mode();
    // The head is written before the sub-command is checked, so an unknown one is refused after
    // two bytes are already in the buffer.
    if (mode < 0) return mode;
    out.Byte(sub);
    out.Byte(static_cast<unsigned char>(mode));
    const RequestRow* row = FindRow(Rows(), subCommand);
    if (!row) return NLDM_ERR_PARAMETER;
    int record = 0;
    switch (Rules::AddressMode(mode)) {
    // Non-addressed requests carry no serial number and use the builder's record; selected mode is
    // refused as unknown.
    case NLDM_ADDR_NONADDRESSED: record = m_transponderBuilderValue; break;
    case NLDM_ADDR_ADDRESSED: record = rules.PutSerial(mode, out); break;
    default: return NLDM_ERR_UNKNOWN_ADDRESS_MODE;
    }
    if (record < 0) return record;
    switch (subCommand) {
    case 0x22: {
        const int rc = PutSelection(rules, out);
        return rc ? rc : out.Length();
    }
    // The 0x24, 0x25 and 0x26 builders continue at the current length, so they append after the
    // head and serial.
    case 0x24: return Build_0xB3_0x24_Request(request, out.Length(), record);
    case 0x25: return Build_0xB3_0x25_Request(request, out.Length());
    case 0x26: return Build_0xB3_0x26_Request(request, out.Length());
    default: {
        // 0x18, 0x30 and 0x31 are built from their table rows.
        const int rc = rules.PutItems(row->items, mode, out);
        return rc ? rc : out.Length();
    }
    }
}

// Bank and access data with the 2-byte first block, or the 1-byte first
// block of bank 3; the count and the blocks of the record.
int NLDM_ARLReader::Build_0xB3_0x24_Request(unsigned char* request, int position, int recordIndex) {
    if (!request) return NLDM_ERR_NULL_POINTER;
    Rules rules(*this, kFields);
    RequestWriter out(request, NLDM_TRANSPONDER_REQUEST_MAX, position);
    if (out.Error()) return out.Error();
    if (!rules.HasRecords()) return NLDM_ERR_NO_TABLE_SIZE;
    // The record must exist, since 0x24 takes its block data from it.
    if (recordIndex < 0 || recordIndex >= rules.RecordCount()) return NLDM_ERR_ARRAY_BOUNDARY;
    const int mode = rules.Mode();
    if (mode < 0) return mode;
    NLDM_RequestFields& in = rules.In();
    unsigned first = 0;
    unsigned bank = kUserBank;
    // Extended mode sends the bank, then the 2-byte first block high byte first. Example: 0x0123
    // sends 0x01 here and 0x23 at the shared write below. Otherwise bank 3 and a 1-byte first
    // block are used.
    if (mode & NLDM_MODE_EXT_ADDR) {
        if (int rc = rules.PutBank(out)) return rc;
        first = in.Word(kFirstBlockExt);
        bank = in.Byte(kBankNumber);
        out.Byte(static_cast<unsigned char>(first >> 8));
    } else {
        first = in.Byte(kFirstBlock);
    }
    out.Byte(static_cast<unsigned char>(first));
    const unsigned char count = in.Byte(kBlockCount);
    if (in.Error()) return in.Error();
    // Appends the count and the blocks of the chosen bank from the record, using the block size
    // field.
    if (int rc = rules.PutBlocks(recordIndex, bank, first, count, kBlockSize, out)) return rc;
    return out.Error() ? out.Error() : out.Length();
}

int NLDM_ARLReader::Build_0xB3_0x25_Request(unsigned char* request, int position) {
    return BuildWords(*this, request, position, true);
}

int NLDM_ARLReader::Build_0xB3_0x26_Request(unsigned char* request, int position) {
    return BuildWords(*this, request, position, false);
}

int NLDM_ARLReader::Parse_0xB3_Reply(const unsigned char* reply, int length, int) {
    if (!reply) return NLDM_ERR_NULL_POINTER;
    const ReplyView view(reply, length);
    Rules rules(*this, kFields);
    const unsigned char sub = rules.In().Byte(kSubCommand);
    if (rules.In().Error()) return rules.In().Error();
    switch (sub) {
    case kSubReadWords: {
        if (view.Length() <= 0) return NLDM_ERR_NO_DATA;
        const int count = rules.In().Byte(kWordCount);
        if (rules.In().Error()) return rules.In().Error();
        // At most 4 words; count 4 copies 8 reply bytes into the zero-filled buffer.
        if (2 * count > 2 * kWordsMax) return NLDM_ERR_BUFFER_LENGTH;
        unsigned char words[2 * kWordsMax] = {};
        view.Copy(0, 2 * count, words);
        return StoreReplyField(*this, kReadWords, words, 2 * count);
    }
    case 0x18:
    case 0x22:
    case 0x24:
    case 0x25:
    // Accepted with nothing stored.
    case 0x30: return 0;
    case kSubCommandData: return ParseCommandData(rules, view);
    default: return NLDM_ERR_UNSUPPORTED;
    }
}
