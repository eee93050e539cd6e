/*
 * Checks how error codes become text. NLDM_FwUpdBase::GetErrorText writes "OK" for 0 and a fixed
 * text for known service codes (shown for -400 to -428), returning 0; for -429 to -449 it writes
 * an unknown-code text and returns -116; for any other tested code it returns -116 and leaves the
 * buffer as it was. The module's GetErrorText keeps that service range, hands other codes to its
 * reader's error text, rejects a null buffer with NLDM_ERR_NULL_POINTER and leaves the last error
 * as set.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "reader/connection/nldm_arl_reader_module.h"

namespace {

TEST(FwUpdErrorText, ServiceRangeAndOthers) {
    struct Case {
        int code;
        const char* text;  // null: the buffer keeps its content
        int result;
    };
    // The hex in an unknown-code text is the code's 32-bit two's complement: -429 is 0x1AD below
    // zero, 0x200 - 0x1AD = 0x53, giving 0xFFFFFE53.
    const Case cases[] = {
        {0, "OK", 0},
        {-400, "Error -400 in Firmware Update Service: Checksum error", 0},
        {-417, "Error -417 in Firmware Update Service: User canceled update process", 0},
        {-427,
         "Error -427 in Firmware Update Service: firmware file is not supported. One or more required criteria "
         "checks failed",
         0},
        {-428, "Error -428 in Firmware Update Service: Selected update file requires a newer Update Tool version", 0},
        {-429, "Error -429 in Firmware Update Service: Unknown error code (-429 | 0xFFFFFE53)", -116},
        {-449, "Error -449 in Firmware Update Service: Unknown error code (-449 | 0xFFFFFE3F)", -116},
        {-450, nullptr, -116},
        {-399, nullptr, -116},
        {-121, nullptr, -116},
        {5, nullptr, -116},
    };
    for (const auto& c : cases) {
        char text[NLDM_FWUPD_ERROR_TEXT_SIZE];
        // The buffer is filled first so that a call writing nothing is visible as "untouched".
        std::strcpy(text, "untouched");
        EXPECT_EQ(NLDM_FwUpdBase::GetErrorText(text, c.code), c.result) << c.code;
        EXPECT_STREQ(text, c.text ? c.text : "untouched") << c.code;
    }
}

TEST(FwUpdErrorText, EveryServiceTextFitsWithRoomForLineEnds) {
    // Each code of the service range is tried whatever its return value; every resulting text must
    // stay below 128 characters.
    for (int code = NLDM_FWUPD_ERR_FIRST; code <= NLDM_FWUPD_ERR_LAST; ++code) {
        char text[NLDM_FWUPD_ERROR_TEXT_SIZE];
        NLDM_FwUpdBase::GetErrorText(text, code);
        EXPECT_LT(std::strlen(text), 128u) << code;
    }
}

TEST(FwUpdErrorText, ModuleHandsOtherCodesToTheReader) {
    NLDM_ARLReaderModule reader;
    NLDM_FwUpdModule module(&reader, FwUpdDispatchTable());
    module.SetLastError(NLDM_FWUPD_ERR_UPLOAD);
    struct Case {
        int code;
        const char* text;
        int result;
    };
    // Codes outside the service range now get the reader's text and its result: 0 even for the
    // unknown -450 and -399, but -116 for 5, while -449 stays in the service range with -116.
    const Case cases[] = {
        {0, "OK", 0},
        {-428, "Error -428 in Firmware Update Service: Selected update file requires a newer Update Tool version", 0},
        {-449, "Error -449 in Firmware Update Service: Unknown error code (-449 | 0xFFFFFE3F)", -116},
        {-121, "Error in Module NLDM: The transferred pointer is NULL", 0},
        {-450, "Error in Module NLDM: unknown error code (-450 | 0xFFFFFE3E)", 0},
        {-399, "Error in Module NLDM: unknown error code (-399 | 0xFFFFFE71)", 0},
        {5, "Error in Module NLDM: unknown error code (5 | 0x00000005)", -116},
    };
    for (const auto& c : cases) {
        // Zeroed, since every case here writes a text.
        char text[NLDM_FWUPD_ERROR_TEXT_SIZE] = {};
        EXPECT_EQ(module.GetErrorText(text, c.code), c.result) << c.code;
        EXPECT_STREQ(text, c.text) << c.code;
    }
    // The null buffer is rejected before the code is looked at, for 0 and for a service code
    // alike.
    EXPECT_EQ(module.GetErrorText(nullptr, 0), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(module.GetErrorText(nullptr, -400), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(module.GetLastError(), NLDM_FWUPD_ERR_UPLOAD);
}

}  // namespace
