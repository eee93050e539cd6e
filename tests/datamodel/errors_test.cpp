/*
 * Checks the two error-text calls against a table of codes. Known codes give their fixed text from
 * both calls. Unknown ones give a generic text with the code in decimal and as 32-bit hex, and
 * GetLanguageErrorText then returns -116 while still filling the buffer. Further tests bound the
 * text length and refuse null buffers.
 */
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"

namespace {

struct TextCase {
    int code;
    const char* text;
    int languageResult;
};

TEST(ErrorTexts, CodesGiveTheirTexts) {
    const TextCase cases[] = {
        {0, "OK", 0},
        {-101, "Error in Module NLDM: Block size in the access constant is incorrect", 0},
        {-108,
         "Error in Module NLDM: Transferred string contains an odd number of characters. Even number of "
         "characters expected",
         0},
        {-160, "Error in Module NLDM: Wrong protcol response length", 0},
        {-200, "Error in Module NLDM_XML: File is not a XML document", 0},
        {-207, "Error in Module NLDM_XML: Unvalid document version", 0},
        {-211, "Error in Module NLDM_XML: Wrong memory bank type", 0},
        {-161, "Error in Module NLDM: unknown error code (-161 | 0xFFFFFF5F)", -116},
        {-212, "Error in Module NLDM: unknown error code (-212 | 0xFFFFFF2C)", -116},
        {5, "Error in Module NLDM: unknown error code (5 | 0x00000005)", -116},
        {-100, "Error in Module NLDM: unknown error code (-100 | 0xFFFFFF9C)", -116},
    };
    // Fresh zeroed buffers for each case keep one case's text from leaking into the next
    // comparison.
    for (const auto& c : cases) {
        char module[256] = {};
        char language[256] = {};
        EXPECT_EQ(GetModuleErrorText(module, c.code), 0) << c.code;
        EXPECT_STREQ(module, c.text) << c.code;
        EXPECT_EQ(GetLanguageErrorText(0, language, c.code), c.languageResult) << c.code;
        EXPECT_STREQ(language, c.text) << c.code;
    }
}

TEST(ErrorTexts, LongestTextFitsTheDocumentedRoom) {
    char buffer[NLDM_ERROR_TEXT_MIN_SIZE];
    // size() below sizeof buffer leaves room for the terminator. Codes with no text of their own
    // are covered too, since they get the longer generic text.
    for (int code = -999; code <= 0; ++code) {
        GetModuleErrorText(buffer, code);
        EXPECT_LT(std::string(buffer).size(), sizeof buffer) << code;
    }
    GetModuleErrorText(buffer, -108);
    EXPECT_EQ(std::string(buffer).size(), 113u);
}

TEST(ErrorTexts, NullBufferIsRefused) {
    EXPECT_EQ(GetModuleErrorText(nullptr, -101), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(GetLanguageErrorText(0, nullptr, -101), NLDM_ERR_NULL_POINTER);
}

}  // namespace
