// The keyed metadata checksum of a firmware update file.
//
// A CRC-16 (reflected polynomial 0x8408, no final xor) from the file kind's
// start value over the header values, the reader requirements and the
// description of every controller, in a fixed order; the caller continues it
// over the key. It covers neither the images nor their CRCs (each image has
// its own), nor names, comments, dates or the firmware identifier.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fwupdate/file/nldm_fwupd_fileinfo.h"
#include "fwupdate/file/nldm_fwupd_item.h"

// Header values that enter the checksum.
struct FirmwareFileHeaderValues {
    std::string_view documentType;
    std::uint32_t documentVersion = 0;  // major * 256 + minor
    std::uint32_t minToolVersion = 0;   // version 2.0 files only
};

// The checksum without the key. secondVersion: a version-2.0 file (adds the
// tool version, the reader revisions and assemblies).
std::uint16_t CalcFirmwareFileChecksum(std::uint16_t start, const FirmwareFileHeaderValues& header, bool secondVersion,
                                       const NLDM_FwUpdFileInfo& info, const NLDM_FwUpdItemMap& items);

// The checksum continued over key bytes.
std::uint16_t ContinueChecksum(std::uint16_t crc, const unsigned char* key, int keyLength);

// The port code that files of document version 1.2 and older use in place of
// the port bits.
std::uint32_t LegacyPortCode(std::uint32_t portTypes);

// The key and start value of the checksum, read from the settings file. On
// failure returns the settings error and writes a text naming the file and
// the setting into error.
struct FirmwareFileKeys {
    std::string key;
    std::uint16_t start = 0;
};
int LoadFirmwareFileKeys(FirmwareFileKeys& keys, std::string* error = nullptr);
