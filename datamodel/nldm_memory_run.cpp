/*
 * Works out where a value's bytes lie in a memory image and moves numbers in and out of them.
 * PlaceRun checks a run against the image and lists its positions in run order. ReadNumber and
 * WriteMasked take that list least significant byte first, and LowMask builds the masks for bit
 * fields.
 */
#include "datamodel/nldm_memory_run.h"

namespace {

// Position within its block, also for positions before the image.
long long InBlock(long long pos, int blockSize) {
    // C++ % keeps the sign of pos, so -1 in blocks of 8 gives -1, which is lifted to 7.
    long long r = pos % blockSize;
    return r < 0 ? r + blockSize : r;
}

}  // namespace

bool PlaceRun(bool backward, long long address, int count, long long room, int stepBlockSize, std::size_t length,
              std::vector<long long>& positions) {
    positions.clear();
    const long long size = static_cast<long long>(length);
    // need is the largest of room, count and 1, so the bounds check covers both the room asked for
    // and the plain span of the run.
    long long need = room < 1 ? 1 : room;
    if (count > need) {
        need = count;
    }
    // Cheap bounds first, so that no absurd count is ever walked.
    if (address < 0 || need > size || address > size - need) {
        return false;
    }
    const bool steps = stepBlockSize > 3;
    long long pos = backward ? address + count - 1 : address;
    // In blocks of 8 (data in 0..5), upwards from 4 with count 4 gives 4, 5, 8, 9. Downwards with
    // address 5 and count 4 starts at 8 and gives 8, 5, 4, 3.
    for (int i = 0; i < count; ++i) {
        // Steps can carry a run past the span checked above, so each position is checked again; a
        // failure leaves positions empty.
        if (pos < 0 || pos >= size) {
            positions.clear();
            return false;
        }
        positions.push_back(pos);
        if (backward) {
            pos -= steps && InBlock(pos, stepBlockSize) == 0 ? 3 : 1;
        } else {
            pos += steps && InBlock(pos, stepBlockSize) == stepBlockSize - 3 ? 3 : 1;
        }
    }
    return true;
}

std::uint64_t LowMask(int bits) {
    if (bits <= 0) {
        return 0;
    }
    // A shift by 64 is undefined in C++, so 64 or more gives all ones directly.
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

std::uint64_t ReadNumber(const std::vector<unsigned char>& image, const std::vector<long long>& lsbFirst) {
    std::uint64_t number = 0;
    for (std::size_t k = 0; k < lsbFirst.size() && k < 8; ++k) {
        number |= std::uint64_t{image[static_cast<std::size_t>(lsbFirst[k])]} << (8 * k);
    }
    return number;
}

void WriteMasked(std::vector<unsigned char>& image, const std::vector<long long>& lsbFirst, std::uint64_t value,
                 std::uint64_t mask) {
    for (std::size_t k = 0; k < lsbFirst.size() && k < 8; ++k) {
        const auto m = static_cast<unsigned char>(mask >> (8 * k));
        const auto v = static_cast<unsigned char>(value >> (8 * k));
        unsigned char& byte = image[static_cast<std::size_t>(lsbFirst[k])];
        byte = static_cast<unsigned char>((byte & ~m) | (v & m));
    }
}
