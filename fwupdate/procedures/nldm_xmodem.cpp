/*
 * Cuts an image into XModem-CRC blocks on demand. BlockCount gives how many 128-byte blocks there
 * are, and BuildBlock fills block n from offset (n - 1) × 128, so numbering 1 to BlockCount covers
 * the whole image while the package byte wraps at 256. ContainsErrorWord scans terminal text
 * without regard to case.
 */
#include "fwupdate/procedures/nldm_xmodem.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "fwupdate/file/nldm_fwupd_base.h"

namespace nlxm {

int BlockCount(std::size_t imageLength) { return static_cast<int>((imageLength + kDataSize - 1) / kDataSize); }

void BuildBlock(std::span<const std::uint8_t> image, int packageNumber, std::uint8_t (&block)[kBlockSize]) {
    const std::uint8_t number = static_cast<std::uint8_t>(packageNumber);
    block[0] = kSoh;
    block[1] = number;
    block[2] = static_cast<std::uint8_t>(0xFF - number);
    std::uint8_t* data = block + 3;
    // Example: a 300-byte image gives 3 blocks; block 3 copies bytes 256-299 and fills the last 84
    // with 0x1A. Package 0 reads the same data as package 1.
    const std::size_t offset = static_cast<std::size_t>(packageNumber > 0 ? packageNumber - 1 : 0) * kDataSize;
    const std::size_t available = offset < image.size() ? std::min(kDataSize, image.size() - offset) : 0;
    if (available > 0) std::memcpy(data, image.data() + offset, available);
    std::fill(data + available, data + kDataSize, kFillByte);
    const int crc = NLDM_FwUpdBase::CalcCrc16XModem(data);
    block[kBlockSize - 2] = static_cast<std::uint8_t>(crc >> 8);
    block[kBlockSize - 1] = static_cast<std::uint8_t>(crc);
}

bool ContainsErrorWord(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(kErrorWord) != std::string::npos;
}

}  // namespace nlxm
