/*
 * Checks how NLDM_FwUpdVersion splits text into major, minor and patch plus a ranked pre-release
 * suffix, and how versions order by numbers and then rank. It also checks the number helpers:
 * ParseVersionValue and FormatVersionValue for packed byte versions, and UnsignedOr for parsing
 * with a fallback value.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_numbers.h"
#include "fwupdate/file/nldm_fwupd_version.h"

namespace {

// A missing number part is expected as -1. Rank INT_MAX means the suffix gives no pre-release
// rank.
struct Parsed {
    const char* text;
    int major, minor, patch;
    const char* suffix;
    int rank;
};

TEST(FwUpdVersion, Parse) {
    // From these cases, alphaN ranks N, betaN ranks 1000+N and rcN ranks 2000+N: rc3 gives 2003
    // and beta12x gives 1012. A suffix with no number, a capital letter or a space separator is
    // dropped. A number too large keeps the suffix text but ranks INT_MAX.
    const std::vector<Parsed> cases = {
        {"2.10.7", 2, 10, 7, "", INT_MAX},
        {"2.10.7-rc3", 2, 10, 7, "rc3", 2003},
        {"2.10.7-beta", 2, 10, 7, "", INT_MAX},
        {"2.10.7-beta12x", 2, 10, 7, "beta12x", 1012},
        {"2.10.7-alpha1000", 2, 10, 7, "alpha1000", 1000},
        {"2.10.7-Beta1", 2, 10, 7, "", INT_MAX},
        {"2.10", 2, 10, -1, "", INT_MAX},
        {"2.x.7", 2, -1, -1, "", INT_MAX},
        {"2.10.7 beta1", 2, 10, 7, "", INT_MAX},
        {"02.010.08", 2, 10, 8, "", INT_MAX},  // decimal, never octal
        {"", -1, -1, -1, "", INT_MAX},
        {"1.2.3-rc99999999999", 1, 2, 3, "rc99999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        const NLDM_FwUpdVersion v(c.text);
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.patch, c.patch) << c.text;
        EXPECT_EQ(v.suffix, c.suffix) << c.text;
        EXPECT_EQ(v.rank, c.rank) << c.text;
    }
}

// Each version must be strictly below the next one. A release (INT_MAX) is above its own
// pre-releases but below a higher patch number.
TEST(FwUpdVersion, Ordering) {
    const std::vector<const char*> ascending = {"1.2.3-alpha5", "1.2.3-beta1",  "1.2.3-rc1",
                                                "1.2.3",        "1.2.4-alpha1", "1.10.0"};
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        const NLDM_FwUpdVersion lower(ascending[i]), higher(ascending[i + 1]);
        EXPECT_TRUE(lower < higher) << ascending[i];
        EXPECT_FALSE(higher < lower) << ascending[i];
        EXPECT_TRUE(lower != higher) << ascending[i];
    }
    const NLDM_FwUpdVersion built(1, 99, 0, "");
    EXPECT_TRUE(NLDM_FwUpdVersion("1.98.200") < built);
    EXPECT_TRUE(NLDM_FwUpdVersion("1.99.0-rc1") < built);
    EXPECT_FALSE(built != NLDM_FwUpdVersion("1.99.0"));
    EXPECT_FALSE(built < NLDM_FwUpdVersion("1.99.0"));
    // Equal ranks compare equal whatever the suffix texts.
    EXPECT_FALSE(NLDM_FwUpdVersion("1.0.0-alpha1000") != NLDM_FwUpdVersion("1.0.0-beta0"));
    // beta1x ranks 1001 just as beta1 does, so the two versions compare equal.
    EXPECT_FALSE(NLDM_FwUpdVersion("1.0.0-beta1") != NLDM_FwUpdVersion("1.0.0-beta1x"));
    EXPECT_FALSE(NLDM_FwUpdVersion("2.10.7-beta") != NLDM_FwUpdVersion("2.10.7"));
}

// ParseVersionValue packs the three parts into one byte each and keeps the low 8 bits: 257 becomes
// 0x01 and 300 becomes 0x2C. UnsignedOr turns -1 into 0xFFFFFFFF, accepts a leading space and
// trailing text, clamps overflow to the maximum, and returns the fallback when no digits are
// found.
TEST(FileNumbers, VersionValuesAndUnsigned) {
    EXPECT_EQ(ParseVersionValue("1.2.3"), 0x010203);
    EXPECT_EQ(ParseVersionValue("08.09.10"), 0x08090A);  // decimal
    EXPECT_EQ(ParseVersionValue("2.5"), 0x020500);       // missing parts are 0
    EXPECT_EQ(ParseVersionValue("257.1.300"), 0x01012C);
    EXPECT_EQ(ParseVersionValue("x"), 0);
    EXPECT_EQ(FormatVersionValue(0x01020A), "01.02.10");
    EXPECT_EQ(UnsignedOr("-1", 5), 0xFFFFFFFFu);
    EXPECT_EQ(UnsignedOr(" 42x", 5), 42u);
    EXPECT_EQ(UnsignedOr("99999999999", 5), 0xFFFFFFFFu);
    EXPECT_EQ(UnsignedOr("abc", 5), 5u);
}

}  // namespace
