// Helpers of the firmware file fuzz targets: the input as a file, the key,
// and the invariants every read must keep.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <unistd.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "tests/fuzz/input_file.h"

namespace fwfuzz {

// Aborts (a finding) naming the broken invariant's line.
inline void Require(bool condition, const char* file, int line) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken at %s:%d\n", file, line);
    std::abort();
}
#define FUZZ_REQUIRE(condition) ::fwfuzz::Require((condition), __FILE__, __LINE__)

using fuzzfile::InputFile;

inline const FirmwareFileKeys& Keys() {
    static const FirmwareFileKeys keys = [] {
        FirmwareFileKeys loaded;
        FUZZ_REQUIRE(LoadFirmwareFileKeys(loaded) == 0);
        return loaded;
    }();
    return keys;
}

// The results a read may give.
inline constexpr int kReadResults[] = {
    0,
    NLDM_ERR_ARRAY_BOUNDARY,
    NLDM_ERR_STRING_LENGTH,
    NLDM_ERR_NO_DATA,
    NLDM_ERR_NO_MORE_MEM,
    NLDM_ERR_NULL_POINTER,
    NLDM_ERR_OPEN_FILE,
    NLDM_ERR_READ_FILE,
    NLDM_ERR_CHECKSUM,
    NLDM_ERR_XML_NOT_XML,
    NLDM_ERR_XML_NO_ROOT,
    NLDM_ERR_XML_ELEMENT_MISSING,
    NLDM_ERR_XML_NOT_WELL_FORMED,
    NLDM_ERR_XML_NO_CONTENT,
    NLDM_ERR_XML_NO_ATTRIBUTE,
    NLDM_ERR_XML_DOC_VERSION,
    NLDM_ERR_XML_FILE_TYPE,
    NLDM_FWUPD_ERR_PARTITION_MISSING,
    NLDM_FWUPD_ERR_PARTITION_TWICE,
    NLDM_FWUPD_ERR_TOOL_TOO_OLD,
};

inline bool IsReadResult(int rc) {
    return std::find(std::begin(kReadResults), std::end(kReadResults), rc) != std::end(kReadResults);
}

// After a read: only the listed codes; a failed read leaves no items; the
// items and the code list describe the same elements; no image is longer
// than the file.
inline void CheckRead(const NLDM_FwUpdBase& model, int rc, std::size_t fileSize, bool images) {
    FUZZ_REQUIRE(IsReadResult(rc));
    FUZZ_REQUIRE(model.parser->GetLastError() == rc);
    if (rc != 0) FUZZ_REQUIRE(model.items.empty() && model.controllerCodes.empty());
    FUZZ_REQUIRE(model.items.size() == model.controllerCodes.size());
    std::map<int, std::size_t> counts;
    for (int code : model.controllerCodes) ++counts[code];
    for (const auto& [code, count] : counts) FUZZ_REQUIRE(model.items.count(code) == count);
    for (const auto& [code, item] : model.items) {
        FUZZ_REQUIRE(item && item->controllerCode == static_cast<std::uint32_t>(code));
        FUZZ_REQUIRE(item->data.size() == item->dataSize && item->dataSize <= fileSize);
        FUZZ_REQUIRE(item->partitioned == (item->dataLength == 0));
        FUZZ_REQUIRE(item->partitionChecksum.size() == item->partitionDataLength.size());
        if (!images) FUZZ_REQUIRE(item->data.empty() && item->partitionData.empty());
        if (images && item->partitioned) FUZZ_REQUIRE(item->partitionData.size() == item->partitionChecksum.size());
    }
}

// Reads the file at path with a new parser of the version.
inline int Read(NLDM_FwUpdBase& model, const std::string& path, bool second, bool verify, bool images) {
    if (second) model.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&model);
    else model.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFile>(&model);
    model.parser->SetVerifyChecksum(verify);
    const auto& keys = Keys();
    return model.parser->SerializeIn(path.c_str(), "", "", reinterpret_cast<const unsigned char*>(keys.key.data()),
                                     static_cast<int>(keys.key.size()), images);
}

}  // namespace fwfuzz
