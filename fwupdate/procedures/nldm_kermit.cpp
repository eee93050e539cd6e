/*
 * Builds a whole Kermit file send in memory and reads the module's short replies. BuildPackets
 * calls the builders in sending order, and each one writes a packet into one reused 512-byte
 * buffer through a moving cursor. After each packet the sequence byte is incremented, and the
 * packet is copied into packets_ and may also be written to a hex dump. Data packets pull from the
 * image through a source pointer and a remaining count that KermitEncodeData advances, so the data
 * loop ends once the image is used up. Sequence numbers are masked to six bits only when written.
 */
#include "fwupdate/procedures/nldm_kermit.h"

namespace {

constexpr std::uint8_t kMark = 0x01;
constexpr std::uint8_t kEndOfLine = 0x0D;
constexpr std::uint8_t kControlPrefix = '#';
// Sequence numbers are written mod 64.
constexpr std::uint8_t kSequenceMask = 63;
// Extended lengths are written in two digits of base 95.
constexpr std::size_t kLengthBase = 95;
// Header of an extended-length packet: mark, LEN, SEQ, TYPE, LENX1, LENX2,
// HCHECK; behind the data: CHECK and the end of line.
constexpr std::size_t kExtendedHeader = 7;
// The room KermitEncodeData keeps, so a two-byte prefixed pair never runs past the space it is
// given.
constexpr std::size_t kTrailer = 2;
// Bytes of a normal packet that LEN counts besides the data: SEQ, TYPE, CHECK.
constexpr std::size_t kCountedOverhead = 3;

// Send-init values: the fixed part of the parameters after MAXLX2.
constexpr std::uint8_t kMaxLength = 94;
constexpr std::uint8_t kDefaultTimeout = 15;
// The offered extended length is 5 × 95 + 29 = 504, the n that a full data packet reaches in a
// 512-byte buffer.
constexpr std::uint8_t kMaxLengthHigh = 5;
constexpr std::uint8_t kMaxLengthLow = 29;
constexpr std::uint8_t kSendInitTail[] = {0x30, 0x5F, 0x5F, 0x5F, 0x46, 0x22, 0x55, 0x31, 0x40};

// Packets of a send, reserved up front.
constexpr std::size_t kReservedPackets = 5000;

// ToChar(0) is ' ' and ToChar(94) is '~'. Ctl flips bit 6, so 0x0D travels as 'M' behind the
// prefix. Seq(65) is written as '!' because only six bits are kept.
constexpr std::uint8_t ToChar(std::size_t x) { return static_cast<std::uint8_t>(x + 32); }
constexpr std::uint8_t Ctl(std::uint8_t x) { return x ^ 0x40; }
constexpr std::uint8_t Seq(std::uint8_t sequence) { return ToChar(sequence & kSequenceMask); }

// C0 and C1 control bytes, DEL and 0xFF are prefixed; the other bytes from 0xA0 to 0xFE go out
// unchanged.
bool NeedsPrefix(std::uint8_t b) { return b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F) || b == 0xFF; }

// A normal packet: mark, LEN, SEQ, TYPE, data, CHECK, end of line.
void PutPacket(std::uint8_t*& cursor, std::uint8_t sequence, char type, const std::uint8_t* data, std::size_t count) {
    std::uint8_t* start = cursor;
    *cursor++ = kMark;
    *cursor++ = ToChar(kCountedOverhead + count);
    *cursor++ = Seq(sequence);
    *cursor++ = static_cast<std::uint8_t>(type);
    for (std::size_t i = 0; i < count; ++i) *cursor++ = data[i];
    // The check covers LEN, SEQ, TYPE and the data, 3 + count bytes, but not the mark.
    const std::uint8_t check = KermitBlockCheck(start + 1, static_cast<std::size_t>(cursor - start - 1));
    *cursor++ = check;
    *cursor++ = kEndOfLine;
}

// The whole 512-byte array is pushed, but only the used length is dumped.
void Store(std::vector<NLDM_FwUpdKermitPacket>& packets, const NLDM_FwUpdKermitPacket& packet, std::FILE* dump) {
    packets.push_back(packet);
    WriteHexDump(packet.bytes.data(), static_cast<std::size_t>(packet.length), ">> ", dump);
}

}  // namespace

NLDM_FwUpdKermitSender::NLDM_FwUpdKermitSender()
    : timeout_(kDefaultTimeout), maxLengthHigh_(kMaxLengthHigh), maxLengthLow_(kMaxLengthLow) {}

NLDM_FwUpdKermitSender::~NLDM_FwUpdKermitSender() = default;

bool NLDM_FwUpdKermitSender::BuildPackets(const std::string& fileName, const std::uint8_t* image, std::size_t length,
                                          const char* dumpFileName) {
    packets_.clear();
    packets_.reserve(kReservedPackets);
    // "w+" empties an existing dump; if the file cannot be opened, dump stays null and every
    // WriteHexDump call does nothing.
    std::FILE* dump = dumpFileName != nullptr ? std::fopen(dumpFileName, "w+") : nullptr;
    const auto finish = [&](bool result) {
        if (dump != nullptr) std::fclose(dump);
        return result;
    };

    std::uint8_t sequence = 0;
    NLDM_FwUpdKermitPacket packet;
    // Each packet is written from the start of the same buffer; its length is then taken from the
    // cursor and the sequence moves on.
    const auto build = [&](auto&& writer) {
        std::uint8_t* cursor = packet.bytes.data();
        writer(cursor);
        packet.length = static_cast<int>(cursor - packet.bytes.data());
        Store(packets_, packet, dump);
        ++sequence;
    };

    build([&](std::uint8_t*& cursor) { KermitBuildSendInitPacket(cursor, sequence, *this); });
    {
        std::uint8_t* cursor = packet.bytes.data();
        if (!KermitBuildFilePacket(cursor, sequence, fileName)) return finish(false);
        packet.length = static_cast<int>(cursor - packet.bytes.data());
        Store(packets_, packet, dump);
        ++sequence;
    }
    const std::uint8_t* source = image;
    // A null image is sent as an empty one: S, F, Z and B, with no D packets.
    std::size_t remaining = image != nullptr ? length : 0;
    while (remaining > 0) {
        build([&](std::uint8_t*& cursor) {
            // With room 504, each call takes at least one source byte, so the loop ends; each
            // packet but the last takes between 251 and 502 image bytes.
            KermitBuildDataPacket(source, remaining, sequence, 'D', cursor, kKermitPacketSize);
        });
    }
    build([&](std::uint8_t*& cursor) { KermitBuildEofPacket(cursor, sequence); });
    build([&](std::uint8_t*& cursor) { KermitBuildBreakPacket(cursor, sequence); });
    return finish(true);
}

// The top two bits of the 8-bit sum are folded into the low six, so the result is always a
// printable byte from ' ' to '_'.
std::uint8_t KermitBlockCheck(const std::uint8_t* bytes, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum = (sum + bytes[i]) & 0xFF;
    return ToChar((sum + (sum >> 6)) & 63);
}

void KermitBuildSendInitPacket(std::uint8_t*& cursor, std::uint8_t sequence, const NLDM_FwUpdKermitSender& sender) {
    // The 13 fixed fields and the 9 tail bytes make 22 data bytes, so LEN is tochar(25). TIME is
    // read here, so SetTimeout must come before BuildPackets.
    std::vector<std::uint8_t> data = {
        ToChar(kMaxLength),              // MAXL
        ToChar(sender.Timeout()),        // TIME
        ToChar(0),                       // NPAD: no padding
        Ctl(0),                          // PADC
        ToChar(kEndOfLine),              // EOL
        kControlPrefix,                  // QCTL
        'Y',                             // QBIN: 8-bit prefixing if the receiver asks
        '1',                             // CHKT: block check type 1
        ' ',                             // REPT: no repeat counts
        '^',                             // CAPAS
        '>',                             // WINDO
        ToChar(sender.MaxLengthHigh()),  // MAXLX1
        ToChar(sender.MaxLengthLow()),   // MAXLX2
    };
    data.insert(data.end(), std::begin(kSendInitTail), std::end(kSendInitTail));
    PutPacket(cursor, sequence, 'S', data.data(), data.size());
}

bool KermitBuildFilePacket(std::uint8_t*& cursor, std::uint8_t sequence, const std::string& fileName) {
    // The limit is checked before normalising, which keeps the length the same; 91 characters give
    // LEN = tochar(94), the MAXL offered.
    if (fileName.size() > kKermitMaxFileName) return false;
    std::string name = fileName;
    // After normalising, only letters, digits, '.' and '_' remain, and none of them needs the
    // control prefix.
    KermitNormalizeFileName(name);
    PutPacket(cursor, sequence, 'F', reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    return true;
}

void KermitBuildDataPacket(const std::uint8_t*& source, std::size_t& remaining, std::uint8_t sequence, char type,
                           std::uint8_t*& cursor, std::size_t bufferSize) {
    std::uint8_t* start = cursor;
    *cursor++ = kMark;
    *cursor++ = ToChar(0);  // extended length follows
    *cursor++ = Seq(sequence);
    *cursor++ = static_cast<std::uint8_t>(type);
    std::uint8_t* lengths = cursor;
    cursor += 3;  // LENX1, LENX2, HCHECK
    std::uint8_t* data = cursor;
    // The 7 header bytes and the CHECK byte come off the buffer, so 512 leaves room 504; a buffer
    // of 8 bytes or less gives room 0 and takes no source byte.
    const std::size_t room = bufferSize > kExtendedHeader + 1 ? bufferSize - kExtendedHeader - 1 : 0;
    KermitEncodeData(source, remaining, cursor, room);
    // n counts the encoded bytes plus CHECK. A full packet has 503 encoded bytes, so n = 504,
    // LENX1 = tochar(5), LENX2 = tochar(29), and the packet is 7 + 503 + 2 = 512 bytes.
    const std::size_t n = static_cast<std::size_t>(cursor - data) + 1;
    lengths[0] = ToChar(n / kLengthBase);
    lengths[1] = ToChar(n % kLengthBase);
    // HCHECK covers LEN (always ' '), SEQ, TYPE, LENX1 and LENX2; CHECK then covers those bytes,
    // HCHECK and the data.
    lengths[2] = KermitBlockCheck(start + 1, 5);
    const std::uint8_t check = KermitBlockCheck(start + 1, static_cast<std::size_t>(cursor - start - 1));
    *cursor++ = check;
    *cursor++ = kEndOfLine;
}

// Example: sequence 3 gives 01 23 23 5A. These bytes after the mark sum to 0xA0 = 160, so the
// check is tochar((160 + 2) & 63) = 'B', followed by 0D.
void KermitBuildEofPacket(std::uint8_t*& cursor, std::uint8_t sequence) {
    PutPacket(cursor, sequence, 'Z', nullptr, 0);
}

void KermitBuildBreakPacket(std::uint8_t*& cursor, std::uint8_t sequence) {
    PutPacket(cursor, sequence, 'B', nullptr, 0);
}

void KermitEncodeData(const std::uint8_t*& source, std::size_t& remaining, std::uint8_t*& cursor, std::size_t room) {
    std::size_t written = 0;
    // Stops once written reaches room - 2. The last step may add a pair, so at most room - 1 bytes
    // are written, and a byte is never split from its prefix.
    while (remaining > 0 && written + kTrailer < room) {
        const std::uint8_t b = *source++;
        --remaining;
        if (NeedsPrefix(b)) {
            *cursor++ = kControlPrefix;
            *cursor++ = Ctl(b);
            written += 2;
        } else if (b == kControlPrefix) {
            *cursor++ = kControlPrefix;
            *cursor++ = kControlPrefix;
            written += 2;
        } else {
            *cursor++ = b;
            ++written;
        }
    }
}

void KermitNormalizeFileName(std::string& name) {
    bool dotKept = false;
    // Walks right to left, so the first inner dot met is the right-most one. Example: "fw.v1.bin"
    // becomes "FW_V1.BIN"; a leading or trailing dot becomes '_'.
    for (std::size_t i = name.size(); i-- > 0;) {
        char& c = name[i];
        if (c == '.') {
            const bool inner = i != 0 && i + 1 != name.size();
            if (inner && !dotKept) {
                dotKept = true;
            } else {
                c = '_';
            }
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            c = '_';
        }
    }
}

bool KermitParsePacket(const std::uint8_t* packet, std::size_t length, int* sequence, char* type,
                       const std::uint8_t** data, int* dataLength) {
    constexpr std::size_t kShortest = 5;
    if (packet == nullptr || length < kShortest) return false;
    const int counted = packet[1] - 32;
    // LEN must count exactly the bytes after it, length - 2, which means at least 3. An
    // extended-length packet, whose LEN is ' ', gives 0 and is refused.
    if (counted < 0 || static_cast<std::size_t>(counted) + 2 != length) return false;
    const int count = counted - static_cast<int>(kCountedOverhead);
    // The check is the last byte, at length - 1, and covers LEN through the last data byte.
    // Example: an empty reply 01 23 22 59 has count 0 and its check at index 4.
    const std::size_t checkAt = 4 + static_cast<std::size_t>(count);
    if (packet[checkAt] != KermitBlockCheck(packet + 1, checkAt - 1)) return false;
    *sequence = packet[2] - 32;
    *type = static_cast<char>(packet[3]);
    *dataLength = count;
    *data = count > 0 ? packet + 4 : nullptr;
    return true;
}

void WriteHexDump(const std::uint8_t* bytes, std::size_t count, const char* prefix, std::FILE* file) {
    if (file == nullptr) return;
    std::fputs(prefix, file);
    for (std::size_t i = 0; i < count; ++i) std::fprintf(file, "%02X ", bytes[i]);
    std::fputc('\n', file);
    // Flushed after each line, so the dump holds every packet written so far.
    std::fflush(file);
}
