// Error codes of the firmware update service (-400 .. -449) and their texts.
//
// Every code has one fixed English text that starts with "Error %d in
// Firmware Update Service: ". -449 .. -429 are reserved for the service:
// they have no constant and share one text.
#pragma once

enum : int {
    NLDM_FWUPD_ERR_CHECKSUM = -400,                // an image differs from its CRC
    NLDM_FWUPD_ERR_WRONG_CONTROLLER = -401,        // no item for a procedure's controller
    NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER = -402,  // no procedure for a controller
    NLDM_FWUPD_ERR_FILE_CORRUPTION = -403,         // image records cannot be converted
    NLDM_FWUPD_ERR_PACKAGE_TOO_LARGE = -404,
    NLDM_FWUPD_ERR_THREAD_START = -405,         // the worker thread did not start
    NLDM_FWUPD_ERR_READER_INFO_MISSING = -406,  // a needed part of the reader information is missing
    NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT = -407,
    NLDM_FWUPD_ERR_DEVICE_REQUIREMENT = -408,
    NLDM_FWUPD_ERR_SILICON_REVISION = -409,
    NLDM_FWUPD_ERR_ACTIVATE_UPLOAD = -410,
    NLDM_FWUPD_ERR_UPLOAD = -411,
    NLDM_FWUPD_ERR_DELETE_FLASH = -412,
    NLDM_FWUPD_ERR_FLASH = -413,
    NLDM_FWUPD_ERR_WAIT_DELETE = -414,
    NLDM_FWUPD_ERR_WAIT_FLASH = -415,
    NLDM_FWUPD_ERR_RESET = -416,
    NLDM_FWUPD_ERR_USER_CANCEL = -417,
    NLDM_FWUPD_ERR_PORT_TYPE = -418,
    NLDM_FWUPD_ERR_RECONNECT = -419,
    NLDM_FWUPD_ERR_ENUMERATION = -420,
    NLDM_FWUPD_ERR_FILE_NOT_FOUND = -421,
    NLDM_FWUPD_ERR_FILE_INCOMPLETE = -422,
    NLDM_FWUPD_ERR_PARTITION_MISSING = -423,  // partition without its number
    NLDM_FWUPD_ERR_PARTITION_TWICE = -424,    // partition number repeated
    NLDM_FWUPD_ERR_MULTIPLE_BANKS = -425,
    NLDM_FWUPD_ERR_VERSION_CHANGE = -426,
    NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED = -427,  // neither file version fits
    NLDM_FWUPD_ERR_TOOL_TOO_OLD = -428,        // file needs a newer update tool
};

// The range the service owns.
constexpr int NLDM_FWUPD_ERR_FIRST = -449;
constexpr int NLDM_FWUPD_ERR_LAST = -400;

// Room every caller gives an error text (the longest text stays below 128).
constexpr int NLDM_FWUPD_ERROR_TEXT_SIZE = 256;
// The texts are given by NLDM_FwUpdBase::GetErrorText.
