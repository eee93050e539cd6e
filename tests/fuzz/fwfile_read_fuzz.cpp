// The full read of a firmware update file from arbitrary bytes, by both
// file versions, with the checksum check on and off.
#include "fwfile_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fwfuzz::InputFile(data, size);
    for (bool second : {false, true}) {
        for (bool verify : {true, false}) {
            NLDM_FwUpdBase model;
            const int rc = fwfuzz::Read(model, path, second, verify, true);
            fwfuzz::CheckRead(model, rc, size, true);
            if (rc == 0) FUZZ_REQUIRE(CheckImageChecksums(model.items) <= 0);
        }
    }
    NLDM_FwUpdBase model;
    const int rc = model.CreateFileParser(path.c_str());
    FUZZ_REQUIRE(rc == 0 || rc == NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED);
    return 0;
}
