// Error codes of the firmware update service (-400 .. -449).
//
// Only the codes that the firmware file model, its readers, the image
// converters and the flash-loader procedures return stand here; the update
// module adds the rest of the range with its texts.
#pragma once

enum : int {
    NLDM_FWUPD_ERR_CHECKSUM = -400,            // an image differs from its CRC
    NLDM_FWUPD_ERR_WRONG_CONTROLLER = -401,    // no item for a procedure's controller
    NLDM_FWUPD_ERR_FILE_CORRUPTION = -403,     // image records cannot be converted
    NLDM_FWUPD_ERR_ACTIVATE_UPLOAD = -410,
    NLDM_FWUPD_ERR_UPLOAD = -411,
    NLDM_FWUPD_ERR_DELETE_FLASH = -412,
    NLDM_FWUPD_ERR_WAIT_FLASH = -415,
    NLDM_FWUPD_ERR_RESET = -416,
    NLDM_FWUPD_ERR_USER_CANCEL = -417,
    NLDM_FWUPD_ERR_RECONNECT = -419,
    NLDM_FWUPD_ERR_ENUMERATION = -420,
    NLDM_FWUPD_ERR_PARTITION_MISSING = -423,   // partition without its number
    NLDM_FWUPD_ERR_PARTITION_TWICE = -424,     // partition number repeated
    NLDM_FWUPD_ERR_MULTIPLE_BANKS = -425,
    NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED = -427,  // neither file version fits
    NLDM_FWUPD_ERR_TOOL_TOO_OLD = -428,        // file needs a newer update tool
};
