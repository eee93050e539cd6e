// Base64 decoding of arbitrary text into buffers of every small capacity,
// and encoding followed by decoding, which must give the input back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "datamodel/fileheader/nldm_base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto length = static_cast<unsigned>(size);
    const char* text = reinterpret_cast<const char*>(data);

    // Buffers of exactly the capacity, so a byte written beyond it is seen.
    for (unsigned capacity : {0u, 3u, 4u, 5u, 7u, length / 2, length + 1}) {
        std::vector<unsigned char> out(capacity);
        const unsigned n = Base64Decode(text, out.data(), length, capacity);
        if (n > capacity) std::abort();
    }

    const unsigned encodedLength = (length + 2) / 3 * 4;
    std::vector<char> encoded(encodedLength + 1);
    if (Base64Encode(data, encoded.data(), length, encodedLength + 1) != encodedLength) std::abort();
    if (std::strlen(encoded.data()) != encodedLength) std::abort();
    std::vector<unsigned char> decoded(length + 4);
    const unsigned n = Base64Decode(encoded.data(), decoded.data(), encodedLength, length + 4);
    if (n != length || (length > 0 && std::memcmp(decoded.data(), data, length) != 0)) std::abort();

    for (unsigned capacity : {0u, 1u, 2u, 5u, encodedLength / 2}) {
        std::vector<char> small(capacity);
        const unsigned stored = Base64Encode(data, small.data(), length, capacity);
        if (capacity > 0 && (stored >= capacity || small[stored] != '\0')) std::abort();
        if (capacity == 0 && stored != 0) std::abort();
    }
    return 0;
}
