// A firmware version major.minor.patch with an optional pre-release suffix
// ("-alpha3", "-beta1", "-rc2"), ordered so that a release ranks above every
// pre-release of the same numbers.
#pragma once

#include <climits>
#include <string>
#include <string_view>

struct NLDM_FwUpdVersion {
    static constexpr int kReleaseRank = INT_MAX;

    int major = -1;  // -1: not read
    int minor = -1;
    int patch = -1;
    std::string suffix;       // as written after '-', empty when not recognised
    int rank = kReleaseRank;  // alpha N: N, beta N: 1000 + N, rc N: 2000 + N

    NLDM_FwUpdVersion() = default;
    NLDM_FwUpdVersion(int majorPart, int minorPart, int patchPart, std::string_view suffixText);
    explicit NLDM_FwUpdVersion(std::string_view text);

    void Reset();
    // Reads "%d.%d.%d" and a suffix after '-'; numbers that cannot be read
    // stay -1 and leave the value without a suffix.
    void Parse(std::string_view text);
    void ParseSuffix(std::string_view text);

    bool operator<(const NLDM_FwUpdVersion& other) const;
    // Compares the numbers and the rank, not the suffix texts.
    bool operator!=(const NLDM_FwUpdVersion& other) const;
};
