// Byte runs in a memory image: which positions a value occupies, whether they
// lie inside the image, and big-endian numbers and bit fields over them.
//
// In a configuration memory a block of S bytes holds data only in its
// positions 0 .. S-3, so a value that runs on past a block continues in the
// next one: going up, the run steps from position S-3 to position 0 of the
// next block; going down, from position 0 to position S-3 of the block before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Places a run of count bytes (none for count <= 0) in an image of length
// bytes and gives its positions in the order the run takes them: upwards from
// address, or (backward) downwards from address + count - 1. With a
// stepBlockSize above 3 the run steps over the last two bytes of each block of
// that size; with 0 it takes consecutive positions.
// False, with no positions, unless the image holds room bytes from address
// (at least one) and every position of the run.
bool PlaceRun(bool backward, long long address, int count, long long room, int stepBlockSize, std::size_t length,
              std::vector<long long>& positions);

// The low bits ones of a 64-bit number (0..64 bits).
std::uint64_t LowMask(int bits);

// Reads the bytes at the given positions as one number, the first position
// being the least significant byte.
std::uint64_t ReadNumber(const std::vector<unsigned char>& image, const std::vector<long long>& lsbFirst);

// Writes the bits of mask of value into the bytes at the given positions, the
// first position taking the lowest 8 bits; mask bits beyond the bytes given
// are dropped, so nothing outside the run is touched.
void WriteMasked(std::vector<unsigned char>& image, const std::vector<long long>& lsbFirst, std::uint64_t value,
                 std::uint64_t mask);
