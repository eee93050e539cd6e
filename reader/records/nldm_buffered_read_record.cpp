// The buffered-read record: geometry, resets and the serial number as a
// number.
#include "reader/records/nldm_buffered_read_record.h"

#include <algorithm>

void NLDM_BufferedReadRecord::Init(int recordIndex, NLDM_ARLReader* recordOwner) {
    // Frees the storage, so data stays empty until Reset sizes it; the 256 x 4 geometry below is
    // only recorded.
    ReleaseData();
    index = recordIndex;
    owner = recordOwner;
    memoryBlockCount = kDefaultBlockCount;
    memoryBlockSize = kDefaultBlockSize;
}

// Swapping with an empty temporary gives up the capacity, which clear() would keep.
void NLDM_BufferedReadRecord::ReleaseData() { std::vector<unsigned char>().swap(data); }

void NLDM_BufferedReadRecord::Reset(unsigned blockCount, unsigned blockSize) {
    memoryBlockCount = blockCount;
    memoryBlockSize = blockSize;
    // The size is computed in size_t, so the default 256 x 4 gives 1024 zero bytes.
    data.assign(static_cast<std::size_t>(blockCount) * blockSize, 0);
    fields = NLDM_BufferedReadFields{};
}

std::uint64_t NLDM_BufferedReadRecord::GetSnr64() const { return NLDM_Snr64(fields.snr); }

int NLDM_BufferedReadRecord::SnrLength() const {
    // snrLength is a byte of up to 255, while snr holds 96 bytes.
    return std::min<int>(fields.snrLength, NLDM_BufferedReadFields::kSnrSize);
}
