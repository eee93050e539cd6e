// Versions and error texts of the three port libraries.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/nlcom.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"

namespace {

// One row per port library. Its error codes run from firstCode down to firstCode minus 99, and
// minimum is the lowest version the start-up check accepts.
struct Library {
    const char* module;
    int (*version)(char*);
    int (*text)(int, char*);
    int firstCode;
    const char* minimum;
};

const Library kLibraries[] = {
    {"NLCOM", NLCOM_GetDLLVersion, NLCOM_GetErrorText, -1000, "03.04.01"},
    {"NLUSB", NLUSB_GetDLLVersion, NLUSB_GetErrorText, -1100, "06.00.03"},
    {"NLTCP", NLTCP_GetDLLVersion, NLTCP_GetErrorText, -1200, "03.01.00"},
};

// The start-up check: "%d.%d.%d" packed as ((major * 256) + minor) * 256 + patch.
unsigned Packed(const char* text) {
    int major = 0, minor = 0, patch = 0;
    EXPECT_EQ(std::sscanf(text, "%d.%d.%d", &major, &minor, &patch), 3) << text;
    // For example, "03.04.01" packs to (3 * 256 + 4) * 256 + 1 = 197633.
    return static_cast<unsigned>((major * 256 + minor) * 256 + patch);
}

TEST(LibraryTexts, VersionsMeetTheMinimumsOfTheStartUpCheck) {
    for (const Library& lib : kLibraries) {
        char version[256] = {};
        ASSERT_EQ(lib.version(version), 0);
        EXPECT_GE(Packed(version), Packed(lib.minimum)) << lib.module;
        // A null buffer is refused with a negative result.
        EXPECT_LT(lib.version(nullptr), 0);
    }
}

TEST(LibraryTexts, EveryCodeOfARangeHasAnEnglishTextThatFits) {
    for (const Library& lib : kLibraries) {
        const std::string prefix = std::string("Error in Module ") + lib.module + ": ";
        int named = 0;
        for (int code = lib.firstCode; code > lib.firstCode - 100; --code) {
            char text[256];
            // The buffer is filled with 0x7F first, so a text left without its terminator is
            // caught by memchr.
            std::memset(text, 0x7F, sizeof text);
            ASSERT_EQ(lib.text(code, text), 0);
            ASSERT_NE(std::memchr(text, '\0', sizeof text), nullptr);
            EXPECT_EQ(std::string(text).rfind(prefix, 0), 0u) << text;
            if (std::string(text).find("Unknown error code") == std::string::npos) ++named;
        }
        // More than 20 codes of each range must have their own text rather than "Unknown error
        // code".
        EXPECT_GT(named, 20) << lib.module;
        EXPECT_LT(lib.text(lib.firstCode - 1, nullptr), 0);
    }
    char text[256];
    // A code far outside the ranges is shown as a USB driver error with its bits in hex.
    ASSERT_EQ(NLUSB_GetErrorText(static_cast<int>(0xE0000001u), text), 0);
    EXPECT_STREQ(text, "Error in Module NLUSB: USB driver error 0xE0000001");
}

}  // namespace
