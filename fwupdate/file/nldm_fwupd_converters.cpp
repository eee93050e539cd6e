/*
 * Turns S2, S3 and Intel-HEX record text into a flat byte image. Each converter reads the text
 * twice through ForEachLine. The first pass checks every line's record type and measures the
 * image. The second pass copies each data record's decoded bytes into a buffer of that length,
 * preset to 0xFF. The output vector is replaced only after both passes succeed. The item functions
 * pick an item from the multimap, convert its text with the text length as the image cap, and swap
 * in the result.
 */
#include "fwupdate/file/nldm_fwupd_converters.h"

#include <algorithm>
#include <cstring>

#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_records.h"

namespace {

constexpr std::uint8_t kUncoveredByte = 0xFF;  // erased flash
constexpr int kMaxRecordData = 255;

// What S2 and S3 text differ in.
struct SRecordFormat {
    // dataType is the record type of data lines, endType the type that ends the data,
    // addressDigits the width of the address field and maxLine the longest line still read as a
    // record.
    char dataType;
    char endType;
    int addressDigits;
    std::size_t maxLine;
    bool (*decode)(std::string_view, int, std::uint8_t*);
};

constexpr SRecordFormat kS2Format{'2', '8', 6, kMaxS2LineLength, DecodeS2Record};
constexpr SRecordFormat kS3Format{'3', '7', 8, kMaxS3LineLength, DecodeS3Record};

// Calls visit(line) for every non-empty line of text (lines end at CR or
// LF; the text ends at its first NUL) until visit returns non-zero; returns
// that value, or 0 at the end of the text.
template <typename Visit>
int ForEachLine(std::string_view text, Visit visit) {
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        if (end > pos)
            if (const int rc = visit(text.substr(pos, end - pos)); rc != 0) return rc;
        pos = end + 1;
    }
    return 0;
}

// It is positive, so callers that treat only negative results as errors take it as success.
constexpr int kStop = 1;  // a visitor's "end of data reached"

// Count and address of an S data record; false when the count leaves no
// data byte or the line is shorter than the count says.
bool ReadSRecordHeader(std::string_view line, const SRecordFormat& format, std::uint64_t& address, int& dataLength) {
    // The count covers address, data and checksum bytes. An S2 count of 0x14 (20) leaves 20 - (3 +
    // 1) = 16 data bytes and needs a line of at least 4 + 40 = 44 characters.
    const int count = static_cast<int>(HexDigitsToInt(line.substr(2), 2));
    dataLength = count - (format.addressDigits / 2 + 1);
    if (dataLength <= 0 || line.size() < 4 + 2 * static_cast<std::size_t>(count)) return false;
    address = HexDigitsToInt(line.substr(4), format.addressDigits);
    return true;
}

// The record type of an S line, or 0 for a line that is no S record.
char SRecordType(std::string_view line, const SRecordFormat& format) {
    // A type of 0 matches no data type, so the converter refuses such a line.
    if (line.size() > format.maxLine || line.size() < 4 || line[0] != 'S') return 0;
    return line[1];
}

// The first pass does not stop at the end record, so every line of the text must be a valid
// record. The second pass stops there.
int ConvertSRecords(std::string_view text, const SRecordFormat& format, std::size_t maxImage,
                    std::vector<std::uint8_t>& image) {
    // First pass: the address range, the largest record and the step.
    std::uint64_t lowest = UINT64_MAX, highestEnd = 0, firstAddress = 0;
    std::int64_t step = 0;
    int largest = 0, records = 0;
    int rc = ForEachLine(text, [&](std::string_view line) {
        const char type = SRecordType(line, format);
        if (type == '0' || type == '5' || type == format.endType) return 0;
        std::uint64_t address = 0;
        int length = 0;
        if (type != format.dataType || !ReadSRecordHeader(line, format, address, length))
            return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        lowest = std::min(lowest, address);
        highestEnd = std::max(highestEnd, address + static_cast<std::uint64_t>(length));
        largest = std::max(largest, length);
        // The step comes from the first two data records in file order, not from sorted addresses.
        if (records == 0) firstAddress = address;
        if (records == 1) step = static_cast<std::int64_t>(address) - static_cast<std::int64_t>(firstAddress);
        ++records;
        return 0;
    });
    if (rc != 0) return rc;
    if (records == 0) return NLDM_FWUPD_ERR_FILE_CORRUPTION;
    std::uint64_t scale = 1;
    if (records >= 2) {
        if (step <= 0) return NLDM_FWUPD_ERR_FILE_CORRUPTION;
        // Example: 16-byte records at 0x100 and 0x108 give step 8 and scale 2. A step larger than
        // the largest record gives scale 0, so length 0, which is refused below.
        scale = static_cast<std::uint64_t>(largest) / static_cast<std::uint64_t>(step);
    }
    // With those records highestEnd is 0x118, so the image is (0x118 - 0x100) * 2 = 48 bytes.
    const std::uint64_t length = (highestEnd - lowest) * scale;
    // ConvertItem passes the text length as maxImage, so an image never outgrows its text.
    if (length == 0 || length > maxImage) return NLDM_FWUPD_ERR_FILE_CORRUPTION;

    // Second pass: place the data bytes.
    std::vector<std::uint8_t> result(static_cast<std::size_t>(length), kUncoveredByte);
    rc = ForEachLine(text, [&](std::string_view line) {
        const char type = SRecordType(line, format);
        if (type == '0' || type == '5') return 0;
        if (type == format.endType) return kStop;
        std::uint64_t address = 0;
        int dataLength = 0;
        std::uint8_t data[kMaxRecordData];
        if (type != format.dataType || !ReadSRecordHeader(line, format, address, dataLength) ||
            !format.decode(line, dataLength, data))
            return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        // Only the start is scaled: the record at 0x108 lands at offset 16 and fills 16 bytes.
        const std::uint64_t position = (address - lowest) * scale;
        if (position + static_cast<std::uint64_t>(dataLength) > length)
            return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        std::memcpy(result.data() + position, data, static_cast<std::size_t>(dataLength));
        return 0;
    });
    // kStop is 1, so stopping at the end record is not an error.
    if (rc < 0) return rc;
    image = std::move(result);
    return 0;
}

// Fields of an Intel-HEX line; false when it is no record or shorter than
// its count says. Only the second digit of the type is looked at.
bool ReadIntelHexHeader(std::string_view line, int& count, std::uint32_t& address, char& type) {
    // The shortest record, with no data, is ':' plus count, address, type and checksum digits: 1 +
    // 2 + 4 + 2 + 2 = 11 characters.
    if (line.size() > kMaxIntelHexLineLength || line.size() < 11 || line[0] != ':') return false;
    count = static_cast<int>(HexDigitsToInt(line.substr(1), 2));
    if (line.size() < 11 + 2 * static_cast<std::size_t>(count)) return false;
    address = HexDigitsToInt(line.substr(3), 4);
    type = line[8];
    return true;
}

}  // namespace

int ConvertS2Text(std::string_view text, std::size_t maxImage, std::vector<std::uint8_t>& image) {
    return ConvertSRecords(text, kS2Format, maxImage, image);
}

int ConvertS3Text(std::string_view text, std::size_t maxImage, std::vector<std::uint8_t>& image) {
    return ConvertSRecords(text, kS3Format, maxImage, image);
}

// Segments are runs of records between type-04 records. Example with no 04: data at 0x100 and
// 0x110, 16 bytes each, give one 0x20-byte segment placed from 0x100.
int ConvertIntelHexText(std::string_view text, std::size_t maxImage, std::vector<std::uint8_t>& image) {
    // First pass: the span of each segment.
    std::uint64_t length = 0;
    std::uint32_t segmentLowest = 0, segmentEnd = 0, lastLowest = 0;
    bool segmentHasData = false;
    // Adds the span of the segment just ended and remembers its lowest address; a segment without
    // data adds nothing.
    auto closeSegment = [&] {
        if (segmentHasData) {
            length += segmentEnd - segmentLowest;
            lastLowest = segmentLowest;
        }
        segmentHasData = false;
    };
    int rc = ForEachLine(text, [&](std::string_view line) {
        int count = 0;
        std::uint32_t address = 0;
        char type = 0;
        if (!ReadIntelHexHeader(line, count, address, type)) return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        if (type == '0') {
            const std::uint32_t end = address + static_cast<std::uint32_t>(count);
            segmentLowest = segmentHasData ? std::min(segmentLowest, address) : address;
            segmentEnd = segmentHasData ? std::max(segmentEnd, end) : end;
            segmentHasData = true;
        } else if (type == '4') {
            closeSegment();
        } else if (type != '1') {
            return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        }
        return 0;
    });
    if (rc != 0) return rc;
    closeSegment();
    if (length == 0 || length > maxImage) return NLDM_FWUPD_ERR_FILE_CORRUPTION;

    // Second pass: place the data bytes.
    std::vector<std::uint8_t> result(static_cast<std::size_t>(length), kUncoveredByte);
    // Once the first type-04 record is seen, sequential stays set for the rest of the text.
    bool sequential = false, havePrevious = false;
    std::int64_t previousPosition = 0, previousCount = 0;
    rc = ForEachLine(text, [&](std::string_view line) {
        int count = 0;
        std::uint32_t address = 0;
        char type = 0;
        if (!ReadIntelHexHeader(line, count, address, type)) return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        if (type == '1') return kStop;
        if (type == '4') {
            sequential = true;
            return 0;
        }
        std::uint8_t data[kMaxRecordData];
        // A data record with no bytes passes the first pass but is refused here.
        if (type != '0' || count == 0 || !DecodeIntelHexRecord(line, count, data))
            return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        // Example: after a type-04 record, a 16-byte record at 0x0000 goes to 0, and the next goes
        // to 16, whatever its address field says.
        const std::int64_t position = sequential && havePrevious ? previousPosition + previousCount : address;
        // Offsets count from lastLowest, the lowest address of the last segment that held data,
        // not of the first.
        const std::int64_t offset = position - static_cast<std::int64_t>(lastLowest);
        if (offset < 0 || offset + count > static_cast<std::int64_t>(length))
            return static_cast<int>(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        std::memcpy(result.data() + offset, data, static_cast<std::size_t>(count));
        previousPosition = position;
        previousCount = count;
        havePrevious = true;
        return 0;
    });
    if (rc < 0) return rc;
    image = std::move(result);
    return 0;
}

namespace {

// Items of one code are visited in insertion order, and null entries are passed over.
NLDM_FwUpdItem* ChooseItem(NLDM_FwUpdItemMap& items, int controllerCode, bool bankFlag, int bankNumber) {
    auto [first, last] = items.equal_range(controllerCode);
    for (auto it = first; it != last; ++it)
        if (it->second && (!bankFlag || it->second->bankNumber == static_cast<std::uint32_t>(bankNumber)))
            return it->second.get();
    return nullptr;
}

using TextConverter = int (*)(std::string_view, std::size_t, std::vector<std::uint8_t>&);

int ConvertItem(NLDM_FwUpdItem* item, TextConverter convert) {
    if (!item) return NLDM_FWUPD_ERR_FILE_CORRUPTION;
    // The text stops at the shorter of dataSize and the vector, so it never reaches past the
    // stored bytes.
    const std::size_t size = std::min<std::size_t>(item->dataSize, item->data.size());
    const std::string_view text(reinterpret_cast<const char*>(item->data.data()), size);
    std::vector<std::uint8_t> image;
    if (const int rc = convert(text, size, image); rc != 0) return rc;
    item->data = std::move(image);
    item->dataSize = static_cast<std::uint32_t>(item->data.size());
    return 0;
}

}  // namespace

int ConvertItemS2Records(NLDM_FwUpdItemMap& items, int controllerCode, bool bankFlag, int bankNumber) {
    return ConvertItem(ChooseItem(items, controllerCode, bankFlag, bankNumber), ConvertS2Text);
}

int ConvertItemS3Records(NLDM_FwUpdItemMap& items, int controllerCode, bool bankFlag, int bankNumber) {
    return ConvertItem(ChooseItem(items, controllerCode, bankFlag, bankNumber), ConvertS3Text);
}

int ConvertItemIntelHex(NLDM_FwUpdItemMap& items, int controllerCode) {
    return ConvertItem(ChooseItem(items, controllerCode, false, 0), ConvertIntelHexText);
}
