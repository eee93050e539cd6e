/*
 * Answers the ISO host commands against the simulated transponders of a TransponderField.
 * IsoCommand reads a sub-command and a mode byte through a Cursor and lists the tags for an
 * inventory. For any other command it picks one tag by the mode's address mode, then quiets,
 * selects, resets or describes it, or reads and writes its blocks. The quiet and selected flags
 * stay on the tags between calls, so a tag told to stay quiet is left out of later inventories
 * until a reset to ready. Every answer is a status byte with its data; IsoCommandB2 answers the
 * protocol-information request of ISO 14443 cards.
 */
#include "sim/transponders.h"

#include <algorithm>

namespace nlsim {

namespace {

constexpr std::uint8_t kStatusOk = 0x00;
constexpr std::uint8_t kStatusNoTransponder = 0x01;
constexpr std::uint8_t kStatusLengthError = 0x81;
constexpr std::uint8_t kStatusIsoError = 0x95;
// ISO 15693 error codes after status 0x95.
constexpr std::uint8_t kIsoNotSupported = 0x01;
constexpr std::uint8_t kIsoBadFormat = 0x02;
constexpr std::uint8_t kIsoBlockNotAvailable = 0x10;

constexpr std::uint8_t kSubInventory = 0x01;
constexpr std::uint8_t kSubStayQuiet = 0x02;
constexpr std::uint8_t kSubReadBlocks = 0x23;
constexpr std::uint8_t kSubWriteBlocks = 0x24;
constexpr std::uint8_t kSubSelect = 0x25;
constexpr std::uint8_t kSubResetToReady = 0x26;
constexpr std::uint8_t kSubSystemInfo = 0x2B;
// Same value as kSubSystemInfo; only IsoCommandB2 compares against it, so the two commands do not
// meet.
constexpr std::uint8_t kSubProtocolInfo = 0x2B;

// Mode byte: address mode, and the bits of the inventory options, the UID
// length byte and the extended address.
constexpr std::uint8_t kAddressMode = 0x07;
constexpr std::uint8_t kNonAddressed = 0;
constexpr std::uint8_t kAddressed = 1;
constexpr std::uint8_t kSelected = 2;
constexpr std::uint8_t kInventoryExtraCount = 0x08;
constexpr std::uint8_t kUidLength = 0x10;        // also: inventory records with a flags byte
constexpr std::uint8_t kExtendedAddress = 0x20;  // also: a select reply with card data
constexpr std::uint8_t kInventoryOption = 0x40;
constexpr std::uint8_t kBankAccessData = 0x80;
constexpr std::uint8_t kBankNumber = 0x03;
constexpr std::uint8_t kUserBank = 3;
constexpr std::size_t kUid8 = 8;

constexpr std::uint8_t kTypeIso15693 = 0x03;
constexpr std::uint8_t kTypeIso14443A = 0x04;
constexpr std::uint8_t kTypeIso14443B = 0x05;
constexpr std::uint8_t kTypeIso18000_3M3 = 0x09;
constexpr std::uint8_t kTypeUhf = 0x84;
constexpr std::uint8_t kIddEpcAndTid = 2;
constexpr std::uint8_t kLongUid14443A = 0x04;  // in the information byte
constexpr std::uint8_t kExtendedPc = 0x02;
constexpr std::uint8_t kRecordHasIdentification = 0x01;
// A select reply with card data: format 4, one byte.
constexpr std::uint8_t kCardDataFormat = 0x04;

// Takes a request apart; a read past its end leaves the cursor failed.
class Cursor {
public:
    // Holds a reference to the request, which must outlive it. A failed read gives 0 or no bytes
    // and the cursor stays failed, so callers read several fields and check Ok once.
    explicit Cursor(const Bytes& data) : data_(data) {}
    std::uint8_t Byte() {
        if (pos_ >= data_.size()) {
            ok_ = false;
            return 0;
        }
        return data_[pos_++];
    }
    Bytes Take(std::size_t n) {
        // Compares n with the bytes left without underflow: 5 bytes at position 3 leave 2, so
        // Take(4) fails and moves the cursor to the end.
        if (n > data_.size() - std::min(pos_, data_.size())) {
            ok_ = false;
            pos_ = data_.size();
            return {};
        }
        Bytes out(data_.begin() + static_cast<long>(pos_), data_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return out;
    }
    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    const Bytes& data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Status 0x95 carries one ISO 15693 error code as its data.
BufferReply IsoError(std::uint8_t code) { return {kStatusIsoError, {code}}; }

bool IsUhf(const SimTransponder& t) { return t.type == kTypeUhf || t.type == kTypeIso18000_3M3; }

// Bytes of EPC in a UHF serial number that carries EPC then TID.
std::size_t EpcBytes(const SimTransponder& t) {
    if (!IsUhf(t) || t.typeInfo != kIddEpcAndTid || t.pc.empty()) return 0;
    // The top five bits of the first PC byte, doubled, give the EPC bytes, two fewer with the
    // extended-PC bit: pc 30 00 gives 6*2 = 12, a first byte of 32 gives 10. The result is kept
    // between 0 and the serial number's size.
    const int bytes = 2 * (t.pc[0] >> 3) - ((t.pc[0] & kExtendedPc) ? 2 : 0);
    return std::min<std::size_t>(std::max(bytes, 0), t.snr.size());
}

// A tag answers to its whole serial number and, for EPC then TID, to the
// TID alone; a 7-byte ISO 14443-A UID also with a 0 in front (as 8 bytes).
bool Answers(const SimTransponder& t, const Bytes& uid) {
    if (uid == t.snr) return true;
    if (t.type == kTypeIso14443A && t.snr.size() == 7 && uid.size() == kUid8 && uid[0] == 0 &&
        std::equal(uid.begin() + 1, uid.end(), t.snr.begin()))
        return true;
    // The TID is whatever follows the EPC bytes; with no EPC part there is no TID match.
    const std::size_t epc = EpcBytes(t);
    return epc > 0 && Bytes(t.snr.begin() + static_cast<long>(epc), t.snr.end()) == uid;
}

// The memory of a bank: 0 reserved, 1 the EPC, 2 the TID, 3 the user memory.
Bytes* BankOf(SimTransponder& t, std::uint8_t bank, Bytes& epc, Bytes& tid) {
    // Banks 1 and 2 point to the caller's copies of the EPC and the TID, so a write to them must
    // be folded back into the serial number. Blocks masks the bank to two bits first, so the
    // default case only ever means 3.
    switch (bank) {
        case 0: return &t.reserved;
        case 1: return &epc;
        case 2: return &tid;
        default: return &t.memory;
    }
}

void Append(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// ISO 14443-A gets both information bytes and a UID padded or cut to 10 or 7 bytes as its long-UID
// bit says. UHF gets its IDD type, a length, the PC word (4 bytes only when 4 are set and the
// extended bit is on) and the serial number. ISO 15693 and 14443-B get an 8-byte UID unless
// extended. Any other type is length-prefixed.
void Identification(Bytes& out, const SimTransponder& t, bool extended) {
    out.push_back(t.type);
    if (t.type == kTypeIso14443A) {
        out.push_back(t.typeInfo);
        out.push_back(t.optInfo);
        Bytes uid = t.snr;
        uid.resize((t.typeInfo & kLongUid14443A) ? 10 : 7, 0);
        Append(out, uid);
    } else if (IsUhf(t)) {
        const bool xpc = t.pc.size() >= 4 && (t.pc[0] & kExtendedPc);
        out.push_back(t.typeInfo);
        out.push_back(std::uint8_t(t.snr.size() + (xpc ? 4 : 2)));
        Append(out, Bytes(t.pc.begin(), t.pc.begin() + (xpc ? 4 : 2)));
        Append(out, t.snr);
    } else if (t.type == kTypeIso15693 && extended) {
        out.push_back(t.typeInfo);
        out.push_back(std::uint8_t(t.snr.size()));
        Append(out, t.snr);
    } else if (t.type == kTypeIso15693 || t.type == kTypeIso14443B) {
        out.push_back(t.typeInfo);
        Bytes uid = t.snr;
        uid.resize(kUid8, 0);
        Append(out, uid);
    } else {
        out.push_back(t.typeInfo);
        out.push_back(std::uint8_t(t.snr.size()));
        Append(out, t.snr);
    }
}

BufferReply Inventory(TransponderField& field, std::uint8_t mode, Cursor& in) {
    // These bytes are read only to check the request's length and their values change nothing; an
    // extra count other than 1 or 2 is followed by no bytes.
    if (mode & kInventoryOption) in.Byte();
    if (mode & kUidLength) in.Byte();
    if (mode & kInventoryExtraCount) {
        const std::uint8_t n = in.Byte();
        if (n == 1 || n == 2) in.Take(n);
    }
    if (!in.Ok() || !in.AtEnd()) return {kStatusLengthError, {}};
    const bool extended = (mode & kUidLength) != 0;
    Bytes records;
    std::uint8_t count = 0;
    for (const SimTransponder& t : field.tags) {
        if (t.quiet) continue;
        // With the UID-length bit each record starts with a flags byte saying it carries an
        // identification.
        if (extended) records.push_back(kRecordHasIdentification);
        Identification(records, t, extended);
        ++count;
    }
    // Quiet tags are skipped, so a field of only quiet tags answers as an empty one.
    if (count == 0) return {kStatusNoTransponder, {}};
    Bytes out = {count};
    Append(out, records);
    return {kStatusOk, out};
}

// The UID of an addressed request: 8 bytes, or a length byte and that many
// where the command carries one.
Bytes AddressedUid(std::uint8_t sub, std::uint8_t mode, Cursor& in) {
    const bool counted = (mode & kUidLength) && (sub == kSubReadBlocks || sub == kSubWriteBlocks || sub == kSubSelect);
    return in.Take(counted ? in.Byte() : kUid8);
}

SimTransponder* Target(TransponderField& field, std::uint8_t sub, std::uint8_t mode, Cursor& in) {
    // Stay quiet is always addressed, whatever the mode. Address modes other than 0, 1 and 2 match
    // no tag and end as "no transponder".
    const std::uint8_t addressing = sub == kSubStayQuiet ? kAddressed : (mode & kAddressMode);
    if (addressing == kAddressed) {
        const Bytes uid = AddressedUid(sub, mode, in);
        for (SimTransponder& t : field.tags) {
            // The Ok check keeps a UID cut short, which comes back empty, from matching a tag with
            // an empty serial number.
            if (in.Ok() && Answers(t, uid)) return &t;
        }
        return nullptr;
    }
    for (SimTransponder& t : field.tags) {
        if (addressing == kSelected ? t.selected : (addressing == kNonAddressed && !t.quiet)) return &t;
    }
    return nullptr;
}

BufferReply Blocks(SimTransponder& t, std::uint8_t sub, std::uint8_t mode, Cursor& in) {
    std::uint8_t bank = kUserBank;
    std::size_t first = 0;
    // Extended address: a bank byte (the bank in its low two bits; with 0x80 a length byte and
    // that many access bytes, skipped), then a two-byte block number, high byte first.
    if (mode & kExtendedAddress) {
        const std::uint8_t bankByte = in.Byte();
        bank = bankByte & kBankNumber;
        if (bankByte & kBankAccessData) in.Take(in.Byte());
        first = std::size_t(in.Byte()) << 8;
        first |= in.Byte();
    } else {
        first = in.Byte();
    }
    const std::size_t count = in.Byte();
    if (!in.Ok()) return {kStatusLengthError, {}};
    const std::size_t epcBytes = EpcBytes(t);
    Bytes epc(t.snr.begin(), t.snr.begin() + static_cast<long>(epcBytes));
    Bytes tid(t.snr.begin() + static_cast<long>(epcBytes), t.snr.end());
    Bytes& memory = *BankOf(t, bank, epc, tid);
    const std::size_t size = t.blockSize;
    // Range is checked for both read and write before anything else: with 4-byte blocks and 256
    // bytes of memory, first 62 and count 3 need 260 bytes and give ISO error 0x10.
    if ((first + count) * size > memory.size()) return IsoError(kIsoBlockNotAvailable);
    if (sub == kSubReadBlocks) {
        if (!in.AtEnd()) return {kStatusLengthError, {}};
        // The reply is count and block size, then each block as security byte 0 and its data;
        // count 0 answers only those two bytes.
        Bytes out = {std::uint8_t(count), std::uint8_t(size)};
        for (std::size_t b = first; b < first + count; ++b) {
            out.push_back(0x00);  // block security status
            Append(out, Bytes(memory.begin() + static_cast<long>(b * size),
                              memory.begin() + static_cast<long>((b + 1) * size)));
        }
        return {kStatusOk, out};
    }
    // A write states the block size it carries; a size that differs from the tag's is a format
    // error, judged before the data length.
    if (in.Byte() != size) return IsoError(kIsoBadFormat);
    const Bytes data = in.Take(count * size);
    if (!in.Ok() || !in.AtEnd()) return {kStatusLengthError, {}};
    std::copy(data.begin(), data.end(), memory.begin() + static_cast<long>(first * size));
    if (bank == 1 || bank == 2) {  // the EPC and the TID are parts of the serial number
        t.snr = epc;
        Append(t.snr, tid);
    }
    return {kStatusOk, {}};
}

}  // namespace

BufferReply IsoCommand(TransponderField& field, const Bytes& request) {
    Cursor in(request);
    // A request shorter than sub-command and mode is a length error.
    const std::uint8_t sub = in.Byte();
    const std::uint8_t mode = in.Byte();
    if (!in.Ok()) return {kStatusLengthError, {}};
    if (sub == kSubInventory) return Inventory(field, mode, in);
    // Select with the inventory option has one more byte before the UID, read and ignored.
    if (sub == kSubSelect && (mode & kInventoryOption)) in.Byte();
    SimTransponder* target = Target(field, sub, mode, in);
    // A request cut short while finding the tag is a length error even when no tag would have
    // matched.
    if (!in.Ok()) return {kStatusLengthError, {}};
    if (!target) return {kStatusNoTransponder, {}};
    switch (sub) {
        case kSubStayQuiet:
            target->quiet = true;
            target->selected = false;
            return {kStatusOk, {}};
        case kSubReadBlocks:
        case kSubWriteBlocks: return Blocks(*target, sub, mode, in);
        case kSubSelect: {
            // Only one tag is selected at a time; selecting another drops the first.
            for (SimTransponder& t : field.tags) t.selected = false;
            target->selected = true;
            if (mode & kExtendedAddress) return {kStatusOk, {kCardDataFormat, target->typeInfo}};
            return {kStatusOk, {}};
        }
        case kSubResetToReady:
            target->selected = false;
            target->quiet = false;
            return {kStatusOk, {}};
        case kSubSystemInfo: {
            if (target->type != kTypeIso15693) return IsoError(kIsoNotSupported);
            Bytes out = {target->typeInfo};
            Bytes uid = target->snr;
            uid.resize(kUid8, 0);
            Append(out, uid);
            out.push_back(target->afi);
            // System information is the information byte, the UID padded to 8, AFI, block size
            // minus one in five bits, block count minus one clamped to fit a byte, and the IC
            // reference; 4-byte blocks in 256 bytes give 03 and 3F.
            const std::size_t blocks = target->blockSize ? target->memory.size() / target->blockSize : 0;
            out.push_back(std::uint8_t((target->blockSize - 1) & 0x1F));
            out.push_back(std::uint8_t(std::clamp<std::size_t>(blocks, 1, 256) - 1));
            out.push_back(target->icRef);
            return {kStatusOk, out};
        }
        default: return IsoError(kIsoNotSupported);
    }
}

// 0x2B: the protocol information of the selected ISO 14443 card, or of the
// first one in the field when none is selected.
BufferReply IsoCommandB2(TransponderField& field, const Bytes& request) {
    if (request.empty()) return {kStatusLengthError, {}};
    if (request[0] != kSubProtocolInfo) return IsoError(kIsoNotSupported);
    const SimTransponder* card = nullptr;
    for (const SimTransponder& t : field.tags) {
        const bool iso14443 = t.type == kTypeIso14443A || t.type == kTypeIso14443B;
        // The first ISO 14443 card is kept until a selected one turns up, which then wins; any
        // bytes after the sub-command are not looked at.
        if (iso14443 && (t.selected || !card)) card = &t;
    }
    if (!card) return {kStatusNoTransponder, {}};
    return {kStatusOk, card->protocolInfo};
}

}  // namespace nlsim
