/*
 * Tests CheckLibraryVersions. It asks each listed library for its version through that library's
 * function, compares the result with its minimum using PackVersion, and reports every library
 * below its minimum. The four helpers write a fixed version into the given buffer and return 0.
 * The last test runs the program's own list of libraries against its real minimums.
 */
#include "app/library_versions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "datamodel/base/nldm_errors.h"

namespace {

int At(char* text) { return std::strcpy(text, "07.09.01"), 0; }
// Packs to (7*256+10)*256 = 461312, above the 461057 of "07.09.01", so this library passes.
int Above(char* text) { return std::strcpy(text, "7.10.0"), 0; }
int PatchBelow(char* text) { return std::strcpy(text, "07.09.00"), 0; }
int MajorBelow(char* text) { return std::strcpy(text, "06.99.99"), 0; }

TEST(CheckLibraryVersions, ShortfallLinesJoinedInCheckingOrder) {
    const NLDM_LibraryVersion libraries[] = {
        {"NLARL", "07.09.01", PatchBelow},
        {"NLFU", "07.09.01", At},
        {"NLCOM", "07.09.01", Above},
        {"NLUSB", "07.09.01", MajorBelow},
    };
    std::string message = "old text";
    // Any shortfall gives the conflict code and replaces the old message. There is one line per
    // shortfall, in list order, joined by "\n" with none at the end.
    EXPECT_EQ(CheckLibraryVersions(libraries, message), NLDM_ERR_VERSION_CONFLICT);
    EXPECT_EQ(message,
              "NLARL: V07.09.00 detected, but at least V07.09.01 expected\n"
              "NLUSB: V06.99.99 detected, but at least V07.09.01 expected");

    message = "untouched";
    // NLFU and NLCOM both pass, so the result is 0 and the message is left unchanged.
    EXPECT_EQ(CheckLibraryVersions(std::span(libraries).subspan(1, 2), message), 0);
    EXPECT_EQ(message, "untouched");
}

TEST(CheckLibraryVersions, PackedVersionsCompareAsNumbers) {
    EXPECT_EQ(PackVersion("07.09.01"), (7u * 256 + 9) * 256 + 1);
    // A missing third part packs as a zero low byte.
    EXPECT_EQ(PackVersion("3.4"), (3u * 256 + 4) * 256);
    EXPECT_EQ(PackVersion("garbage"), 0u);
    // Parts compare as numbers, not text: 3 is below 10 even though "03" and "10" differ in width.
    EXPECT_LT(PackVersion("06.00.03"), PackVersion("6.0.10"));
}

TEST(CheckLibraryVersions, OurLibrariesMeetTheirMinimums) {
    std::string message;
    // On failure the shortfall text is printed with the assertion.
    EXPECT_EQ(CheckLibraryVersions(CheckedLibraries(), message), 0) << message;
    ASSERT_EQ(CheckedLibraries().size(), 5u);
    const char* names[] = {"NLARL", "NLFU", "NLCOM", "NLUSB", "NLTCP"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_STREQ(CheckedLibraries()[i].name, names[i]);
}

}  // namespace
