/*
 * Turns a firmware update service error code into its English text, written into a caller buffer
 * of NLDM_FWUPD_ERROR_TEXT_SIZE bytes. Zero gives "OK", and -400 .. -428 get their own entries of
 * kTexts. The reserved -429 .. -449 share one text that shows the code in decimal and hex. Those
 * reserved codes and any code outside the range return NLDM_ERR_UNKNOWN_ERROR_CODE.
 */
#include "fwupdate/file/nldm_fwupd_errors.h"

#include <cstdio>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_base.h"

namespace {

// Texts of -400 .. -428, in that order; "%d" takes the code.
constexpr const char* kTexts[] = {
    "Error %d in Firmware Update Service: Checksum error",
    "Error %d in Firmware Update Service: Wrong controller type",
    "Error %d in Firmware Update Service: Unsupported controller type",
    "Error %d in Firmware Update Service: File corruption",
    "Error %d in Firmware Update Service: Received package length is too large",
    "Error %d in Firmware Update Service: Start of background update thread failed",
    "Error %d in Firmware Update Service: Missing parts of reader info",
    "Error %d in Firmware Update Service: The reader firmware meets not the update requirements",
    "Error %d in Firmware Update Service: The readers device info meets not the update requirements",
    "Error %d in Firmware Update Service: The readers RFC Silicon revision meets not the update requirements",
    "Error %d in Firmware Update Service: Error in activation of update process",
    "Error %d in Firmware Update Service: Error while upload of firmware file",
    "Error %d in Firmware Update Service: Error while delete of flash",
    "Error %d in Firmware Update Service: Error while flash of target",
    "Error %d in Firmware Update Service: Error while waiting for end of delete flash process",
    "Error %d in Firmware Update Service: Error while waiting for end of flash process",
    "Error %d in Firmware Update Service: Reset of target failed",
    "Error %d in Firmware Update Service: User canceled update process",
    "Error %d in Firmware Update Service: Selected port type is not supported",
    "Error %d in Firmware Update Service: Reconnect of target failed",
    "Error %d in Firmware Update Service: New enumeration of target failed",
    "Error %d in Firmware Update Service: Firmware file not found",
    "Error %d in Firmware Update Service: Missing parts in firmware file",
    "Error %d in Firmware Update Service: Missing partition number",
    "Error %d in Firmware Update Service: Partition number is present twice",
    "Error %d in Firmware Update Service: Multiple firmware bank not supported",
    "Error %d in Firmware Update Service: Illegal change of firmware version",
    // clang-format off
    "Error %d in Firmware Update Service: firmware file is not supported. One or more required criteria checks failed",
    // clang-format on
    "Error %d in Firmware Update Service: Selected update file requires a newer Update Tool version",
};
// This is the last code with its own text; codes below it down to NLDM_FWUPD_ERR_FIRST share the
// unknown text.
constexpr int kLastNamedCode = NLDM_FWUPD_ERR_TOOL_TOO_OLD;
// Fails the build unless the table has one text per code from -400 to -428, that is 29 entries.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == NLDM_FWUPD_ERR_LAST - kLastNamedCode + 1);

}  // namespace

int NLDM_FwUpdBase::GetErrorText(char* text, int code) {
    if (code == 0) {
        // snprintf truncates at the given size, so text must point to at least
        // NLDM_FWUPD_ERROR_TEXT_SIZE bytes.
        std::snprintf(text, NLDM_FWUPD_ERROR_TEXT_SIZE, "OK");
        return 0;
    }
    if (code <= NLDM_FWUPD_ERR_LAST && code >= kLastNamedCode) {
        // The table runs from -400 downward: -403 gives index 3, "File corruption", with -403 put
        // in for %d.
        std::snprintf(text, NLDM_FWUPD_ERROR_TEXT_SIZE, kTexts[NLDM_FWUPD_ERR_LAST - code], code);
        return 0;
    }
    if (code < kLastNamedCode && code >= NLDM_FWUPD_ERR_FIRST) {
        std::snprintf(text, NLDM_FWUPD_ERROR_TEXT_SIZE,
                      "Error %d in Firmware Update Service: Unknown error code (%d | 0x%08X)", code, code,
                      static_cast<unsigned>(code));
        // The text is written, yet the result still reports the code as unknown.
        return NLDM_ERR_UNKNOWN_ERROR_CODE;
    }
    // Any other code leaves text unwritten.
    return NLDM_ERR_UNKNOWN_ERROR_CODE;
}
