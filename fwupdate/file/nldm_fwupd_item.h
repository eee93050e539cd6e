// One controller of a firmware update file: its image and how it is to be
// brought into the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Longest texts an item keeps (longer ones are refused when a file is read
// or written).
inline constexpr std::size_t kMaxFirmwareVersionLength = 63;
inline constexpr std::size_t kMaxFirmwareFileNameLength = 511;

struct NLDM_FwUpdItem {
    using Bytes = std::vector<std::uint8_t>;

    bool partitioned = false;  // the image comes as numbered partitions
    bool bankNumberGiven = false;
    bool accReset = false;           // reset the ACC after its upload
    bool rfcReset = false;           // reset the RFC after an FPGA upload
    bool optionalInfoGiven = false;  // CPU info follows
    bool verifyRevisionCode = false;
    bool verifyFlashSize = false;

    // The decoded image (after conversion the binary image); its first
    // dataSize bytes are valid.
    Bytes data;
    std::uint32_t dataSize = 0;
    std::uint32_t dataLength = 0;  // characters of the image's base64 text; 0 when partitioned
    std::uint32_t controllerCode = 0;
    std::uint32_t controllerSubType = 0;
    std::uint32_t bankNumber = 0;
    std::uint32_t manufacturerId = 0;
    std::uint32_t chipTypeId = 0;
    std::uint32_t revisionCode = 0;
    std::uint32_t flashSize = 0;
    std::uint32_t checksum = 0;  // CRC-16 of the decoded image (preset 0xFFFF)

    std::string firmwareVersion;   // at most kMaxFirmwareVersionLength characters
    std::string firmwareFileName;  // at most kMaxFirmwareFileNameLength characters

    // Per partition number, in ascending order. A read without images fills
    // only the lengths and checksums.
    std::map<unsigned, Bytes> partitionData;
    std::map<unsigned, std::uint32_t> partitionDataSize;
    std::map<unsigned, std::uint32_t> partitionDataLength;
    std::map<unsigned, std::uint32_t> partitionChecksum;

    void Clear() { *this = NLDM_FwUpdItem(); }

    bool operator==(const NLDM_FwUpdItem&) const = default;
};

// Items of a file by controller code; items of one code keep file order.
using NLDM_FwUpdItemMap = std::multimap<int, std::unique_ptr<NLDM_FwUpdItem>>;
