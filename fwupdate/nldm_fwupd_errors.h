// Error codes of the firmware update service (-400 .. -449).
//
// Only the codes that the firmware file model, its readers and the image
// converters return stand here; the update module adds the rest of the range
// with its texts.
#pragma once

enum : int {
    NLDM_FWUPD_ERR_CHECKSUM = -400,            // an image differs from its CRC
    NLDM_FWUPD_ERR_FILE_CORRUPTION = -403,     // image records cannot be converted
    NLDM_FWUPD_ERR_PARTITION_MISSING = -423,   // partition without its number
    NLDM_FWUPD_ERR_PARTITION_TWICE = -424,     // partition number repeated
    NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED = -427,  // neither file version fits
    NLDM_FWUPD_ERR_TOOL_TOO_OLD = -428,        // file needs a newer update tool
};
