// Runs every image converter (S2, S3, Intel HEX) over arbitrary item text:
// only success or -403, an image never longer than its text, and a refused
// conversion leaves the output alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fwupdate/file/nldm_fwupd_converters.h"
#include "fwupdate/file/nldm_fwupd_errors.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

using Converter = int (*)(std::string_view, std::size_t, std::vector<std::uint8_t>&);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (Converter convert : {ConvertS2Text, ConvertS3Text, ConvertIntelHexText}) {
        std::vector<std::uint8_t> image{0xAB};
        const int rc = convert(text, size, image);
        Require(rc == 0 || rc == NLDM_FWUPD_ERR_FILE_CORRUPTION);
        if (rc == 0) Require(!image.empty() && image.size() <= size);
        else Require(image.size() == 1 && image[0] == 0xAB);
    }
    return 0;
}
