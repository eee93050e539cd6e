// The records of a barcode engine's image:
//   bytes 0-7     header
//   8 ..          records: a length byte L (1 to 255), 3 further bytes, L data bytes
//   length - 3    0x00, the end of the records
//   the last two  trailing bytes
// A cursor over one image that hands out each record as its length byte
// followed by its data bytes. Every read stays inside the image.
#pragma once

#include <cstdint>
#include <vector>

class NLDM_FwUpdImageReader {
public:
    NLDM_FwUpdImageReader(const std::uint8_t* data, int length);

    // The number of records of a well-formed image (the records end with a
    // 0x00 exactly three bytes before the image's end), -1 otherwise.
    int CountRecords() const;
    // The first record; then each next one. Empty at the end of the records
    // (or before FirstRecord).
    std::vector<std::uint8_t> FirstRecord();
    std::vector<std::uint8_t> NextRecord();

private:
    const std::uint8_t* data_;
    int length_;
    int position_;
};
