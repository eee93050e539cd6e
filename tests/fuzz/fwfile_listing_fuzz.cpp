// The read without images (the text pass, then the parse of what it kept)
// of arbitrary bytes, by both file versions.
#include "fwfile_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fwfuzz::InputFile(data, size);
    for (bool second : {false, true}) {
        for (bool verify : {true, false}) {
            NLDM_FwUpdBase model;
            const int rc = fwfuzz::Read(model, path, second, verify, false);
            fwfuzz::CheckRead(model, rc, size, false);
        }
    }
    return 0;
}
