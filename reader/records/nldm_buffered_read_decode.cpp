// Decoding one data set of a read-buffer reply (0x21, 0x22) or an input
// reply (0x74) into a buffered-read record.
//
// A data set is decoded into a copy of the record's values first; only a
// data set that lies wholly within the data and keeps every bound is stored,
// so a short or broken one leaves the record as it was.
#include <algorithm>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/records/nldm_buffered_read_record.h"
#include "reader/records/nldm_reply_cursor.h"
#include "reader/records/nldm_uhf_identification.h"

namespace {

constexpr unsigned char kCmd21 = 0x21;
constexpr unsigned char kCmd22 = 0x22;
constexpr unsigned char kCmd74 = 0x74;

// First flags byte.
constexpr unsigned char kIdentification = 0x01;
constexpr unsigned char kDataBlocks = 0x02;
constexpr unsigned char kAntennaNumber = 0x10;
constexpr unsigned char kTime = 0x20;
constexpr unsigned char kDate = 0x40;
constexpr unsigned char kSecondInForce = 0x80;
// Second flags byte.
constexpr unsigned char kInputState = 0x01;
constexpr unsigned char kMac = 0x02;
constexpr unsigned char kExtraIddOrExtension = 0x04;
constexpr unsigned char kAntennaExtension = 0x08;
constexpr unsigned char kAntennaList = 0x10;
constexpr unsigned char kDirection = 0x20;

constexpr int kIdd21SnrLength = 8;
constexpr int kIso15693SnrLength = 8;
constexpr int kAntennaExtensionSkipped = 5;
constexpr int kAntennaEntrySkipped = 3;

// Transponder types with an identification layout of their own.
constexpr unsigned char kTypeIso15693 = 0x03;
constexpr unsigned char kTypeIso18000_3M3 = 0x09;
constexpr unsigned char kTypeLengthOnly = 0x0E;
constexpr unsigned char kTypeEm4222 = 0x83;
constexpr unsigned char kTypeUhf = 0x84;
constexpr unsigned char kTypeBarcode = 0xC2;
constexpr unsigned char kFirstVendorType = 0x80;

using Fields = NLDM_BufferedReadFields;

constexpr int kBoundary = NLDM_ERR_ARRAY_BOUNDARY;

// Data blocks to copy into the data memory once the data set is accepted.
struct BlockCopy {
    int offset = 0;
    const unsigned char* from = nullptr;
    int count = 0;
};

bool TakeInto(NLDM_ReplyCursor& c, unsigned char* to, int count) {
    const unsigned char* from = c.Take(count);
    if (from && count > 0) std::memcpy(to, from, static_cast<std::size_t>(count));
    return from != nullptr;
}

int TakeSerial(NLDM_ReplyCursor& c, Fields& f, int length) {
    if (length > Fields::kSnrSize) return kBoundary;
    if (!TakeInto(c, f.snr, length)) return kBoundary;
    f.snrLength = static_cast<unsigned char>(length);
    if (length > 0) f.isSnr = 1;
    return 0;
}

int DecodeIdd21(NLDM_ReplyCursor& c, Fields& f) {
    std::memset(f.snr, 0, sizeof(f.snr));
    if (!c.Byte(f.transponderType)) return kBoundary;
    return TakeSerial(c, f, kIdd21SnrLength);
}

int DecodeIso15693(NLDM_ReplyCursor& c, Fields& f, unsigned char second, bool& tookExtra) {
    unsigned char length = 0;
    if (!c.Byte(f.typeInfo) || !c.Byte(length)) return kBoundary;
    if (!(second & kExtraIddOrExtension)) return TakeSerial(c, f, length);
    const int extra = length == 10 ? 2 : length == 12 ? 4 : 0;
    if (!TakeInto(c, f.extraIdd, extra)) return kBoundary;
    if (extra > 0) f.isExtraIdd = 1;
    tookExtra = extra > 0;
    return TakeSerial(c, f, kIso15693SnrLength);
}

int DecodeUhf(NLDM_ReplyCursor& c, Fields& f) {
    NLDM_UhfIdentification id;
    if (int rc = NLDM_DecodeUhfIdentification(c, false, id)) return rc;
    NLDM_StoreUhfIdentification(id, f);
    if (id.snrLength > 0) f.isSnr = 1;
    if (id.hasTidHead) std::memcpy(f.tidHead, id.tidHead, sizeof(f.tidHead));
    return 0;
}

// tookExtra tells whether the part carried ISO 15693 extra bytes.
int DecodeIdd22(NLDM_ReplyCursor& c, Fields& f, unsigned char second, bool& tookExtra) {
    std::memset(f.snr, 0, sizeof(f.snr));
    if (!c.Byte(f.transponderType)) return kBoundary;
    const unsigned char t = f.transponderType;
    unsigned char length = 0;
    switch (t) {
    case kTypeIso15693: return DecodeIso15693(c, f, second, tookExtra);
    case kTypeIso18000_3M3:
    case kTypeUhf: return DecodeUhf(c, f);
    case kTypeLengthOnly:
        if (!c.Byte(length)) return kBoundary;
        return TakeSerial(c, f, length);
    default:
        // The other vendor codes carry nothing more.
        if (t >= kFirstVendorType && t != kTypeEm4222 && t != kTypeBarcode) return 0;
        if (!c.Byte(f.typeInfo) || !c.Byte(length)) return kBoundary;
        return TakeSerial(c, f, length);
    }
}

// The data blocks of a data set: 0x21 first address and count, the record's
// block size; 0x22 count and block size; 0x74 nothing (the flag alone).
int DecodeDataBlocks(NLDM_ReplyCursor& c, unsigned char cmd, Fields& f, int memoryLength, BlockCopy& copy) {
    f.isDataBlocks = 1;
    if (cmd == kCmd74) return 0;
    unsigned int count = 0;
    if (cmd == kCmd21) {
        unsigned char count8 = 0;
        if (!c.Byte(f.firstBlock) || !c.Byte(count8)) return kBoundary;
        count = count8;
    } else if (!c.Word(count) || !c.Byte(f.blockSize)) {
        return kBoundary;
    }
    f.blockCount = count;
    const long long size = f.blockSize;
    const long long limit = std::min(NLDM_BufferedReadRecord::kDataWindow, memoryLength);
    if ((f.firstBlock + static_cast<long long>(count)) * size > limit) return kBoundary;
    copy.offset = static_cast<int>(f.firstBlock * size);
    copy.count = static_cast<int>(count * size);
    return (copy.from = c.Take(copy.count)) ? 0 : kBoundary;
}

int DecodeAntennaList(NLDM_ReplyCursor& c, Fields& f) {
    unsigned char count = 0;
    if (!c.Byte(count) || count > Fields::kMaxAntennas) return kBoundary;
    for (int i = 0; i < count; ++i) {
        NLDM_BufferedReadAntenna& a = f.antennas[i];
        unsigned int value = 0;
        if (!c.Byte(a.number) || !c.Byte(a.signal) || !c.Word(value) || !c.Skip(kAntennaEntrySkipped)) return kBoundary;
        a.value = static_cast<std::uint16_t>(value);
    }
    f.antennaCount = count;
    f.isAntennaList = 1;
    return 0;
}

// The parts behind the second flags byte that only 0x22 data sets carry.
int DecodeSecondParts(NLDM_ReplyCursor& c, Fields& f, unsigned char second, bool tookExtra) {
    if (second & kInputState) {
        if (!c.Byte(f.input) || !c.Byte(f.state)) return kBoundary;
        f.isInputState = 1;
    }
    if (second & kMac) {
        if (!TakeInto(c, f.mac, sizeof(f.mac))) return kBoundary;
        f.isMac = 1;
    }
    // The extension block shares its flag with the ISO 15693 extra bytes.
    if ((second & kExtraIddOrExtension) && !tookExtra) {
        unsigned char length = 0;
        const unsigned char* bytes = nullptr;
        if (!c.Byte(f.extensionByte) || !c.Byte(length) || !(bytes = c.Take(length))) return kBoundary;
        f.extensionLength = std::min<unsigned char>(length, Fields::kExtensionSize);
        std::memcpy(f.extension, bytes, f.extensionLength);
        f.isExtension = 1;
    }
    if (second & kAntennaList) {
        if (int rc = DecodeAntennaList(c, f)) return rc;
    }
    if (second & kDirection) {
        if (!c.Byte(f.direction)) return kBoundary;
        f.isDirection = 1;
    }
    return 0;
}

int DecodeDataSet(NLDM_ReplyCursor& c, unsigned char cmd, const unsigned char* flags, Fields& f, int memoryLength,
                  BlockCopy& copy) {
    const int start = c.Pos();
    const unsigned char first = flags[0];
    const unsigned char second = (cmd != kCmd21 && (first & kSecondInForce)) ? flags[1] : 0;
    unsigned int recordLength = 0;
    if (cmd == kCmd22 && !c.Word(recordLength)) return kBoundary;
    if (cmd == kCmd74 && (second & kInputState)) {
        // An input event: the input byte alone.
        if (!c.Byte(f.input)) return kBoundary;
        f.isInputState = 1;
        return 0;
    }
    bool tookExtra = false;
    if ((first & kIdentification) && cmd != kCmd74) {
        const int rc = cmd == kCmd21 ? DecodeIdd21(c, f) : DecodeIdd22(c, f, second, tookExtra);
        if (rc) return rc;
    }
    if (first & kDataBlocks) {
        if (int rc = DecodeDataBlocks(c, cmd, f, memoryLength, copy)) return rc;
    }
    if (first & kTime) {
        if (!TakeInto(c, f.time, sizeof(f.time))) return kBoundary;
        f.isTime = 1;
    }
    if (first & kDate) {
        if (!TakeInto(c, f.date, sizeof(f.date))) return kBoundary;
        f.isDate = 1;
    }
    if (first & kAntennaNumber) {
        if (!c.Byte(f.antennaNumber)) return kBoundary;
        f.isAntennaNumber = 1;
        if (cmd == kCmd22 && (second & kAntennaExtension)) {
            unsigned int value = 0;
            if (!c.Word(value) || !TakeInto(c, f.antennaExt, 2) || !c.Skip(kAntennaExtensionSkipped)) return kBoundary;
            f.antennaExtValue = static_cast<std::uint16_t>(value);
            f.isAntennaExt = 1;
        }
    }
    if (cmd != kCmd22) return 0;
    if (int rc = DecodeSecondParts(c, f, second, tookExtra)) return rc;
    // Parts this decoder does not know are skipped by the record length.
    return c.SkipTo(start + static_cast<int>(recordLength)) ? 0 : kBoundary;
}

// Decodes with decode into a copy of the record's values and stores the copy,
// the data blocks and the position only when decode succeeded.
template <class Decode>
int DecodeAndStore(NLDM_BufferedReadRecord& record, const unsigned char* reply, int length, int* pos, Decode decode) {
    if (!reply || !pos) return NLDM_ERR_NULL_POINTER;
    NLDM_ReplyCursor cursor(reply, length, *pos);
    Fields copy = record.fields;
    BlockCopy blocks;
    if (int rc = decode(cursor, copy, blocks)) return rc;
    record.fields = copy;
    if (blocks.count > 0)
        std::memcpy(record.data.data() + blocks.offset, blocks.from, static_cast<std::size_t>(blocks.count));
    *pos = cursor.Pos();
    return 0;
}

}  // namespace

int NLDM_BufferedReadRecord::ParseDataSet(unsigned char cmd, const unsigned char* reply, int length,
                                          const unsigned char* flags, int* pos) {
    if (cmd != kCmd21 && cmd != kCmd22 && cmd != kCmd74) return NLDM_ERR_UNKNOWN_COMMAND;
    if (!flags) return NLDM_ERR_NULL_POINTER;
    const int memoryLength = static_cast<int>(std::min<std::size_t>(data.size(), kDataWindow));
    return DecodeAndStore(*this, reply, length, pos, [&](NLDM_ReplyCursor& c, Fields& f, BlockCopy& blocks) {
        return DecodeDataSet(c, cmd, flags, f, memoryLength, blocks);
    });
}

int NLDM_BufferedReadRecord::ParseIdd_0x21(const unsigned char* reply, int length, int* pos) {
    return DecodeAndStore(*this, reply, length, pos,
                          [](NLDM_ReplyCursor& c, Fields& f, BlockCopy&) { return DecodeIdd21(c, f); });
}

int NLDM_BufferedReadRecord::ParseIdd_0x22(const unsigned char* flags, const unsigned char* reply, int length,
                                           int* pos) {
    if (!flags) return NLDM_ERR_NULL_POINTER;
    const unsigned char second = (flags[0] & kSecondInForce) ? flags[1] : 0;
    return DecodeAndStore(*this, reply, length, pos, [&](NLDM_ReplyCursor& c, Fields& f, BlockCopy&) {
        bool tookExtra = false;
        return DecodeIdd22(c, f, second, tookExtra);
    });
}
