/*
 * Builds the reader's replies to the buffered reads (0x21, 0x22) and to the channel analysis
 * (0x68) from a DataBufferConfig, without changing it. ReadBuffer21 and ReadBuffer22 write the
 * flags and a count, then encode each data set with DataSet21 or DataSet22, and StatusFor reports
 * whether sets were left out. DataSet22 gets its identification part from Identification22, whose
 * layout depends on the transponder type. Small helpers (Append, Word, Resized) put the bytes
 * together, with every multi-byte number big-endian.
 */
#include "sim/data_buffer.h"

#include <algorithm>

namespace nlsim {

namespace {

// kStatusMoreData goes out when the buffer holds more sets than the reply carries, kStatusOk
// otherwise.
constexpr std::uint8_t kStatusOk = 0x00;
constexpr std::uint8_t kStatusMoreData = 0x94;

// First flags byte.
constexpr std::uint8_t kIdentification = 0x01;
constexpr std::uint8_t kDataBlocks = 0x02;
constexpr std::uint8_t kAntenna = 0x10;
constexpr std::uint8_t kTime = 0x20;
constexpr std::uint8_t kDate = 0x40;
// Set in the first flags byte, this bit announces the second flags byte of a 0x22 reply; the 0x21
// reply never carries a second byte.
constexpr std::uint8_t kSecondFlags = 0x80;
// Second flags byte.
constexpr std::uint8_t kInputState = 0x01;
constexpr std::uint8_t kMac = 0x02;
constexpr std::uint8_t kExtraOrExtension = 0x04;
constexpr std::uint8_t kAntennaExtension = 0x08;
constexpr std::uint8_t kAntennaList = 0x10;
constexpr std::uint8_t kDirection = 0x20;

// Fixed serial lengths: 0x21 always sends 8 serial bytes, and ISO 15693 with extra bytes sends 8
// behind them; Resized pads shorter serials with zeros and cuts longer ones.
constexpr std::size_t kSerial21 = 8;
constexpr std::size_t kIso15693Serial = 8;
constexpr std::size_t kAntennaExtensionSize = 9;  // 16-bit value, two bytes, five reserved
constexpr std::uint8_t kTypeIso15693 = 0x03;
constexpr std::uint8_t kTypeIso18000_3M3 = 0x09;
constexpr std::uint8_t kTypeLengthOnly = 0x0E;
constexpr std::uint8_t kTypeEm4222 = 0x83;
constexpr std::uint8_t kTypeUhf = 0x84;
constexpr std::uint8_t kTypeBarcode = 0xC2;

// Two overloads, so that Bytes and the fixed arrays of a data set (time, date, mac) can be
// appended the same way.
void Append(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
template <std::size_t N>
void Append(Bytes& out, const std::array<std::uint8_t, N>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}
// Big-endian 16 bits, with higher bits dropped: 0x1234 gives 12 34, 0x10005 gives 00 05.
void Word(Bytes& out, std::size_t value) {
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

// Takes a copy, then pads it with zeros or cuts it to exactly size bytes.
Bytes Resized(Bytes bytes, std::size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

// The parts always come in this order (identification, blocks, time, date, antenna), which is not
// the order of their flag bits. The block count is one byte, blocks.size() / blockSize kept to its
// low eight bits: 12 bytes of 4-byte blocks give 3. A block size of 0 gives a count of 0 rather
// than dividing by zero.
Bytes DataSet21(const BufferedDataSet& s, std::uint8_t flags) {
    Bytes out;
    if (flags & kIdentification) {
        out.push_back(s.type);
        Append(out, Resized(s.snr, kSerial21));
    }
    if (flags & kDataBlocks) {
        out.push_back(s.firstBlock);
        out.push_back(std::uint8_t(s.blockSize ? s.blocks.size() / s.blockSize : 0));
        Append(out, s.blocks);
    }
    if (flags & kTime) Append(out, s.time);
    if (flags & kDate) Append(out, s.date);
    if (flags & kAntenna) out.push_back(s.antenna);
    return out;
}

// The identification part of a 0x22 data set; tookExtra: it carried ISO
// 15693 extra bytes, which take the place of the extension block.
Bytes Identification22(const BufferedDataSet& s, std::uint8_t second, bool& tookExtra) {
    Bytes out = {s.type};
    tookExtra = false;
    switch (s.type) {
        case kTypeIso15693:
            out.push_back(s.typeInfo);
            // With the extension flag and 2 or 4 extra bytes, the length byte counts the extra
            // bytes and an 8-byte serial: 2 extra bytes give 10. Otherwise the serial goes out as
            // it is, behind its own length.
            if ((second & kExtraOrExtension) && (s.extra.size() == 2 || s.extra.size() == 4)) {
                tookExtra = true;
                out.push_back(std::uint8_t(s.extra.size() + kIso15693Serial));
                Append(out, s.extra);
                Append(out, Resized(s.snr, kIso15693Serial));
            } else {
                out.push_back(std::uint8_t(s.snr.size()));
                Append(out, s.snr);
            }
            return out;
        case kTypeIso18000_3M3:
        case kTypeUhf: {
            // Without a configured PC word, one is made from the serial length, (snr.size() / 2)
            // << 3 followed by a zero byte: a 12-byte serial gives 30 00. The length byte then
            // counts both, 2 + 12 = 14.
            const Bytes pc = s.pc.empty() ? Bytes{std::uint8_t(s.snr.size() / 2 << 3), 0} : s.pc;
            out.push_back(s.typeInfo);
            out.push_back(std::uint8_t(pc.size() + s.snr.size()));
            Append(out, pc);
            Append(out, s.snr);
            return out;
        }
        case kTypeLengthOnly:
            out.push_back(std::uint8_t(s.snr.size()));
            Append(out, s.snr);
            return out;
        default:
            // Types from 0x80 up carry only the type byte, except EM4222 and barcode. Those two,
            // and types below 0x80 not named above, carry type info, a length and the serial.
            if (s.type >= 0x80 && s.type != kTypeEm4222 && s.type != kTypeBarcode) return out;
            out.push_back(s.typeInfo);
            out.push_back(std::uint8_t(s.snr.size()));
            Append(out, s.snr);
            return out;
    }
}

Bytes DataSet22(const BufferedDataSet& s, std::uint8_t flags, std::uint8_t second) {
    Bytes out;
    bool tookExtra = false;
    if (flags & kIdentification) Append(out, Identification22(s, second, tookExtra));
    if (flags & kDataBlocks) {
        // Unlike 0x21, the block count takes two bytes and the block size follows it.
        Word(out, s.blockSize ? s.blocks.size() / s.blockSize : 0);
        out.push_back(s.blockSize);
        Append(out, s.blocks);
    }
    if (flags & kTime) Append(out, s.time);
    if (flags & kDate) Append(out, s.date);
    if (flags & kAntenna) {
        out.push_back(s.antenna);
        // The nine zero bytes of the antenna extension go out only when the antenna byte itself is
        // present.
        if (second & kAntennaExtension) Append(out, Bytes(kAntennaExtensionSize, 0));
    }
    if (second & kInputState) {
        out.push_back(s.input);
        out.push_back(s.state);
    }
    if (second & kMac) Append(out, s.mac);
    // When Identification22 put extra bytes in, they stand in place of this block, so it is left
    // out.
    if ((second & kExtraOrExtension) && !tookExtra) Append(out, Bytes{0x00, 0x00});  // an empty extension block
    if (second & kAntennaList) out.push_back(0x00);                                  // no antenna entries
    if (second & kDirection) out.push_back(s.direction);
    // The record length counts the whole data set, itself included.
    Bytes set;
    // The length counts its own two bytes: a 10-byte body is preceded by 00 0C.
    Word(set, out.size() + 2);
    Append(set, out);
    return set;
}

// Never more sets than the buffer holds; asking for 0 gives 0.
std::size_t Taken(const DataBufferConfig& buffer, std::size_t asked) { return std::min(asked, buffer.sets.size()); }

// With 5 sets, asking for 3 gives kStatusMoreData and asking for 9 takes 5 and gives kStatusOk; an
// empty buffer always gives kStatusOk.
std::uint8_t StatusFor(const DataBufferConfig& buffer, std::size_t taken) {
    return taken < buffer.sets.size() ? kStatusMoreData : kStatusOk;
}

}  // namespace

BufferReply ReadBuffer21(const DataBufferConfig& buffer, std::size_t asked) {
    // The count is a single byte, so at most 255 sets are taken whatever was asked.
    const std::size_t taken = Taken(buffer, std::min<std::size_t>(asked, 255));
    BufferReply reply{StatusFor(buffer, taken), {buffer.trData, std::uint8_t(taken)}};
    for (std::size_t i = 0; i < taken; ++i) Append(reply.data, DataSet21(buffer.sets[i], buffer.trData));
    return reply;
}

BufferReply ReadBuffer22(const DataBufferConfig& buffer, std::size_t asked) {
    const std::size_t taken = Taken(buffer, asked);
    // Without bit 0x80 the second flags byte is neither sent nor used: DataSet22 gets 0, so none
    // of its parts appear.
    const bool second = (buffer.trData & kSecondFlags) != 0;
    BufferReply reply{StatusFor(buffer, taken), {buffer.trData}};
    if (second) reply.data.push_back(buffer.trData2);
    Word(reply.data, taken);
    for (std::size_t i = 0; i < taken; ++i)
        Append(reply.data, DataSet22(buffer.sets[i], buffer.trData, second ? buffer.trData2 : 0));
    return reply;
}

std::optional<BufferReply> ChannelAnalysis(const DataBufferConfig& buffer, std::uint8_t mode) {
    BufferReply reply;
    // Only the first set bit in the order 0x01, 0x04, 0x08 counts: mode 0x05 takes the 0x01
    // branch.
    if (mode & 0x01) {
        for (std::uint32_t v : buffer.channelValues) {
            // Each 32-bit value goes out as its high word, then its low word, four big-endian
            // bytes in all.
            Word(reply.data, v >> 16);
            Word(reply.data, v & 0xFFFF);
        }
    } else if (mode & 0x04) {
        // The entry count comes first; bytes of an incomplete last entry are dropped, so 10 bytes
        // give a count of 2 and 8 bytes.
        Word(reply.data, buffer.channelEntries.size() / 4);
        reply.data.insert(reply.data.end(), buffer.channelEntries.begin(),
                          buffer.channelEntries.begin() + std::ptrdiff_t(buffer.channelEntries.size() / 4 * 4));
    } else if (mode & 0x08) {
        // Always exactly 30 bytes, zero-padded or cut.
        reply.data = Resized(buffer.channelLists, 30);
    } else {
        // No branch matched, so there is no reply to give.
        return std::nullopt;
    }
    return reply;
}

}  // namespace nlsim
