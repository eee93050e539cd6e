// Decoding one inventory record (command 0xB0, sub-command 0x01) into a
// transponder record, in the standard layout (the record starts with the
// transponder type) or the extended one (a record-flags byte first, then the
// identification and the antenna data it announces).
//
// A record is decoded into a copy of the record's values first; only a
// record that lies wholly within the data and keeps every bound is stored,
// together with the barcode data and the TID head it carries.
#include <algorithm>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/records/nldm_reply_cursor.h"
#include "reader/records/nldm_transponder_record.h"
#include "reader/records/nldm_uhf_identification.h"

namespace {

// Record-flags byte of the extended layout.
constexpr unsigned char kHasIdentification = 0x01;
constexpr unsigned char kHasAntennas = 0x10;

constexpr int kSerial8 = 8;
constexpr int kIso14443ALongSerial = 10;
constexpr int kIso14443AShortSerial = 7;
constexpr unsigned char kIso14443ALongUid = 0x04;  // in the information byte
constexpr int kJewelSkipped = 2;
constexpr int kJewelSerial = 6;
constexpr unsigned char kFeliCaMarker = 0x10;
constexpr int kFeliCaSerial = 16;
constexpr int kBarcodeMax = 8192;
constexpr int kAntennaEntrySkipped = 3;
constexpr int kTidHeadSize = 4;

constexpr int kBoundary = NLDM_ERR_ARRAY_BOUNDARY;

using Fields = NLDM_TransponderFields;

// How the identification of a transponder type is laid out.
enum class Layout {
    None,           // nothing behind the type
    InfoSerial8,    // type-info byte, 8 serial bytes
    InfoLength,     // type-info byte, length L, L serial bytes
    Length,         // length L, L serial bytes
    Iso14443A,      // information byte, optional-info byte, 10 or 7 serial bytes
    Jewel,          // 2 bytes skipped, 6 serial bytes into bytes 2..7
    Uhf,            // the UHF identification part
    FeliCa,         // 0x10 and 16 serial bytes, or nothing
    Innovatron,     // 8 serial bytes, type-info byte, extension
    InnovatronExt,  // type-info byte, extension
    AskCtx,         // type-info byte, extension byte, count, first extension byte, 8 serial bytes
    AskCtxExt,      // the same without the serial bytes
    Generic,        // generic-tag byte, length L, L serial bytes
    Barcode,        // 16-bit length, then that many bytes into the read memory
};

Layout StandardLayout(unsigned char type) {
    switch (type) {
    case 0x00:
    case 0x01:
    case 0x03:
    case 0x05:
    case 0x0A:
    case 0x0B: return Layout::InfoSerial8;
    case 0x04: return Layout::Iso14443A;
    case 0x08: return Layout::Jewel;
    case 0x09:
    case 0x84: return Layout::Uhf;
    case 0x0C:
    case 0x0E: return Layout::Length;
    case 0x0D: return Layout::FeliCa;
    case 0x10: return Layout::Innovatron;
    case 0x11: return Layout::AskCtx;
    case 0x7F: return Layout::Generic;
    default: break;
    }
    if (type >= 0x80 && type <= 0xBF) return Layout::InfoLength;
    if (type >= 0xC0 && (type & 0xC2) == 0xC2) return Layout::Barcode;
    return Layout::None;
}

Layout ExtendedLayout(unsigned char type) {
    switch (type) {
    case 0x00:
    case 0x01:
    case 0x03:
    case 0x0C: return Layout::InfoLength;
    case 0x04: return Layout::Iso14443A;
    case 0x05:
    case 0x0A:
    case 0x0B: return Layout::InfoSerial8;
    case 0x08: return Layout::Jewel;
    case 0x09:
    case 0x84: return Layout::Uhf;
    case 0x10: return Layout::InnovatronExt;
    case 0x11: return Layout::AskCtxExt;
    default: return type >= 0x80 ? Layout::InfoLength : Layout::None;
    }
}

// What a record carries besides its values: copied into the record's
// memories once the record is accepted.
struct MemoryCopies {
    const unsigned char* barcode = nullptr;
    int barcodeLength = 0;
    bool hasTidHead = false;
    unsigned char tidHead[kTidHeadSize] = {};
};

bool TakeInto(NLDM_ReplyCursor& c, unsigned char* to, int count) {
    const unsigned char* from = c.Take(count);
    if (from && count > 0) std::memcpy(to, from, static_cast<std::size_t>(count));
    return from != nullptr;
}

// count serial bytes into the serial number from byte at on; length becomes
// the serial-number length.
int TakeSerial(NLDM_ReplyCursor& c, Fields& f, int count, int at, int length) {
    if (at + count > Fields::kSnrSize || length > Fields::kSnrSize) return kBoundary;
    if (!TakeInto(c, f.snr + at, count)) return kBoundary;
    f.snrLength = static_cast<unsigned char>(length);
    return 0;
}

int TakeLengthAndSerial(NLDM_ReplyCursor& c, Fields& f) {
    unsigned char length = 0;
    if (!c.Byte(length)) return kBoundary;
    return TakeSerial(c, f, length, 0, length);
}

// The extension of types 0x10 and 0x11: extension byte, count, and count
// bytes of which the first 33 are kept.
int TakeExtension(NLDM_ReplyCursor& c, Fields& f) {
    unsigned char count = 0;
    const unsigned char* bytes = nullptr;
    if (!c.Byte(f.extensionByte) || !c.Byte(count) || !(bytes = c.Take(count))) return kBoundary;
    f.extensionCount = std::min<unsigned char>(count, Fields::kExtensionSize);
    std::memcpy(f.extension, bytes, f.extensionCount);
    return 0;
}

int TakeUhf(NLDM_ReplyCursor& c, Fields& f, MemoryCopies& copies) {
    NLDM_UhfIdentification id;
    if (int rc = NLDM_DecodeUhfIdentification(c, true, id)) return rc;
    NLDM_StoreUhfIdentification(id, f);
    copies.hasTidHead = id.hasTidHead;
    std::memcpy(copies.tidHead, id.tidHead, sizeof(copies.tidHead));
    return 0;
}

int TakeIdentification(NLDM_ReplyCursor& c, Layout layout, Fields& f, int readMemoryLength, MemoryCopies& copies) {
    switch (layout) {
    case Layout::None: return 0;
    case Layout::InfoSerial8:
        if (!c.Byte(f.typeInfo)) return kBoundary;
        return TakeSerial(c, f, kSerial8, 0, kSerial8);
    case Layout::InfoLength:
        if (!c.Byte(f.typeInfo)) return kBoundary;
        return TakeLengthAndSerial(c, f);
    case Layout::Length: return TakeLengthAndSerial(c, f);
    case Layout::Iso14443A:
        if (!c.Byte(f.typeInfo) || !c.Byte(f.optInfo)) return kBoundary;
        if (f.typeInfo & kIso14443ALongUid) return TakeSerial(c, f, kIso14443ALongSerial, 0, kIso14443ALongSerial);
        return TakeSerial(c, f, kIso14443AShortSerial, 1, kSerial8);  // byte 0 stays 0
    case Layout::Jewel:
        if (!c.Skip(kJewelSkipped)) return kBoundary;
        return TakeSerial(c, f, kJewelSerial, kSerial8 - kJewelSerial, kSerial8);
    case Layout::Uhf: return TakeUhf(c, f, copies);
    case Layout::FeliCa: {
        unsigned char marker = 0;
        if (!c.Peek(marker) || marker != kFeliCaMarker) return 0;
        c.Skip(1);
        return TakeSerial(c, f, kFeliCaSerial, 0, kSerial8);
    }
    case Layout::Innovatron:
        if (int rc = TakeSerial(c, f, kSerial8, 0, kSerial8)) return rc;
        [[fallthrough]];
    case Layout::InnovatronExt:
        if (!c.Byte(f.typeInfo)) return kBoundary;
        return TakeExtension(c, f);
    case Layout::AskCtx:
    case Layout::AskCtxExt: {
        unsigned char count = 0;
        if (!c.Byte(f.typeInfo) || !c.Byte(f.extensionByte) || !c.Byte(count) || !c.Byte(f.extension[0]))
            return kBoundary;
        f.extensionCount = std::min<unsigned char>(count, Fields::kExtensionSize);
        return layout == Layout::AskCtx ? TakeSerial(c, f, kSerial8, 0, kSerial8) : 0;
    }
    case Layout::Generic:
        if (!c.Byte(f.genericTagByte)) return kBoundary;
        return TakeLengthAndSerial(c, f);
    case Layout::Barcode: {
        unsigned char low = 0;
        if (!c.Byte(f.typeInfo) || !c.Byte(low)) return kBoundary;
        f.snrLength = low;
        const int length = f.typeInfo * 256 + low;
        if (length > kBarcodeMax || length > readMemoryLength) return kBoundary;
        copies.barcodeLength = length;
        return (copies.barcode = c.Take(length)) ? 0 : kBoundary;
    }
    }
    return 0;
}

// One antenna entry of 7 bytes: number, value byte, signal byte, a byte b
// that stands for the 16-bit value b x 0x101, three bytes skipped.
int TakeAntennaEntry(NLDM_ReplyCursor& c, NLDM_TransponderAntenna& a) {
    unsigned char b = 0;
    if (!c.Byte(a.number) || !c.Byte(a.valueByte) || !c.Byte(a.signal) || !c.Byte(b) || !c.Skip(kAntennaEntrySkipped))
        return kBoundary;
    a.value = static_cast<std::uint16_t>(b * 0x101);
    return 0;
}

int TakeAntennas(NLDM_ReplyCursor& c, Fields& f, bool counted) {
    unsigned char count = 1;
    if (counted && !c.Byte(count)) return kBoundary;
    if (count > Fields::kMaxAntennas) return kBoundary;
    for (int i = 0; i < count; ++i) {
        if (int rc = TakeAntennaEntry(c, f.antennas[i])) return rc;
    }
    f.antennaCount = count;
    f.isAntennaList = 1;
    return 0;
}

// What both layouts clear first.
void ClearIdentification(Fields& f) {
    std::memset(f.snr, 0, sizeof(f.snr));
    f.recordFlags = 0;
    f.antennaCount = 0;
    std::fill(std::begin(f.antennas), std::end(f.antennas), NLDM_TransponderAntenna{});
}

int DecodeStandard(NLDM_ReplyCursor& c, Fields& f, int readMemoryLength, MemoryCopies& copies) {
    ClearIdentification(f);
    if (!c.Byte(f.transponderType)) return kBoundary;
    return TakeIdentification(c, StandardLayout(f.transponderType), f, readMemoryLength, copies);
}

int DecodeExtended(NLDM_ReplyCursor& c, Fields& f, int readMemoryLength, MemoryCopies& copies) {
    ClearIdentification(f);
    if (!c.Byte(f.recordFlags)) return kBoundary;
    const bool identified = (f.recordFlags & kHasIdentification) != 0;
    if (identified) {
        if (!c.Byte(f.transponderType)) return kBoundary;
        if (int rc = TakeIdentification(c, ExtendedLayout(f.transponderType), f, readMemoryLength, copies)) return rc;
    }
    if (f.recordFlags & kHasAntennas) return TakeAntennas(c, f, identified);
    return 0;
}

using Decoder = int (*)(NLDM_ReplyCursor&, Fields&, int, MemoryCopies&);

int DecodeAndStore(NLDM_TransponderRecord& record, const unsigned char* reply, int length, int* pos, bool clearEpc,
                   Decoder decode) {
    if (!reply || !pos) return NLDM_ERR_NULL_POINTER;
    NLDM_ReplyCursor cursor(reply, length, *pos);
    Fields copy = record.fields;
    if (clearEpc) copy.isEpc = 0;
    MemoryCopies copies;
    std::vector<unsigned char>& read = record.Memory(NLDM_TransponderMemory::Read);
    if (int rc = decode(cursor, copy, static_cast<int>(read.size()), copies)) return rc;
    std::vector<unsigned char>& bank2 = record.Memory(NLDM_TransponderMemory::Bank2Read);
    if (copies.hasTidHead && bank2.size() >= kTidHeadSize) std::memcpy(bank2.data(), copies.tidHead, kTidHeadSize);
    record.fields = copy;
    if (copies.barcodeLength > 0)
        std::memcpy(read.data(), copies.barcode, static_cast<std::size_t>(copies.barcodeLength));
    *pos = cursor.Pos();
    return 0;
}

}  // namespace

int NLDM_TransponderRecord::ParseInventoryRecord(const unsigned char* reply, int length, int* pos) {
    return DecodeAndStore(*this, reply, length, pos, true, InventoryLayoutExtended() ? DecodeExtended : DecodeStandard);
}

int NLDM_TransponderRecord::ParseInventoryRecordStd(const unsigned char* reply, int length, int* pos) {
    return DecodeAndStore(*this, reply, length, pos, false, DecodeStandard);
}

int NLDM_TransponderRecord::ParseInventoryRecordExt(const unsigned char* reply, int length, int* pos) {
    return DecodeAndStore(*this, reply, length, pos, false, DecodeExtended);
}
