/*
 * Walks a barcode engine image given by pointer and length. CountRecords checks the whole layout
 * from byte 8 without moving the cursor. FirstRecord sets the cursor to byte 8, and each
 * NextRecord call hands out the record there and steps past it.
 */
#include "fwupdate/procedures/nldm_image_reader.h"

namespace {

// The records start behind the header.
constexpr int kFirstRecord = 8;
// Bytes of a record between its length byte and its data.
constexpr int kRecordGap = 3;
// Bytes behind the terminating 0x00.
constexpr int kTrailer = 2;

}  // namespace

// position_ starts at the end, so NextRecord yields nothing until FirstRecord is called; a null
// pointer or a length of 0 or less gives an empty image.
NLDM_FwUpdImageReader::NLDM_FwUpdImageReader(const std::uint8_t* data, int length)
    : data_(data), length_(data != nullptr && length > 0 ? length : 0), position_(length_) {}

int NLDM_FwUpdImageReader::CountRecords() const {
    int position = kFirstRecord;
    int count = 0;
    for (;;) {
        if (position >= length_) return -1;
        const int recordLength = data_[position];
        // Example: one record of 2 data bytes at 8 puts the 0x00 at 14, which is well-formed only
        // for a 17-byte image.
        if (recordLength == 0) return position == length_ - kTrailer - 1 ? count : -1;
        position += recordLength + 1 + kRecordGap;
        ++count;
        if (position >= length_ - kTrailer) return -1;
    }
}

std::vector<std::uint8_t> NLDM_FwUpdImageReader::FirstRecord() {
    position_ = kFirstRecord;
    return NextRecord();
}

std::vector<std::uint8_t> NLDM_FwUpdImageReader::NextRecord() {
    if (position_ >= length_ - kTrailer || data_[position_] == 0) return {};
    const int recordLength = data_[position_];
    const int dataAt = position_ + 1 + kRecordGap;
    // A record whose data would run past the image's end is not handed out.
    if (dataAt + recordLength > length_) return {};
    std::vector<std::uint8_t> record;
    record.reserve(static_cast<std::size_t>(recordLength) + 1);
    record.push_back(static_cast<std::uint8_t>(recordLength));
    record.insert(record.end(), data_ + dataAt, data_ + dataAt + recordLength);
    position_ = dataAt + recordLength;
    return record;
}
