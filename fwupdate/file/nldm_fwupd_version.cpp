/*
 * Holds a version as three numbers plus a rank taken from a recognised pre-release suffix. Parse
 * and ParseSuffix first reset what they set, so a failed read leaves numbers of -1, an empty
 * suffix and the release rank. Comparison ignores the suffix text and orders the tuple (major,
 * minor, patch, rank). A release therefore follows every pre-release of its numbers, and an unread
 * version with -1 numbers comes before any read one.
 */
#include "fwupdate/file/nldm_fwupd_version.h"

#include <cstdint>
#include <tuple>

#include "fwupdate/file/nldm_fwupd_numbers.h"

namespace {

struct SuffixWord {
    std::string_view word;
    int rankBase;
};

// The bands are 1000 apart, in the order alpha, beta, rc.
constexpr SuffixWord kSuffixWords[] = {{"alpha", 0}, {"beta", 1000}, {"rc", 2000}};

}  // namespace

NLDM_FwUpdVersion::NLDM_FwUpdVersion(int majorPart, int minorPart, int patchPart, std::string_view suffixText)
    : major(majorPart), minor(minorPart), patch(patchPart) {
    ParseSuffix(suffixText);
}

NLDM_FwUpdVersion::NLDM_FwUpdVersion(std::string_view text) { Parse(text); }

void NLDM_FwUpdVersion::Reset() {
    major = minor = patch = -1;
    suffix.clear();
    rank = kReleaseRank;
}

void NLDM_FwUpdVersion::Parse(std::string_view text) {
    Reset();
    int* parts[3] = {&major, &minor, &patch};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        // Every part after the first must follow a '.'. If it doesn't, parsing stops and the
        // remaining parts stay -1.
        if (i > 0 && (pos >= text.size() || text[pos++] != '.')) return;
        if (!ScanInt(text, pos, *parts[i])) return;
    }
    std::size_t i = 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
    // The suffix search begins again at the start of the text and skips digits and dots. A '-'
    // right after them starts the suffix, e.g. "1.2.3-rc2" gives i = 5, suffix "rc2" and rank
    // 2002.
    if (i > 0 && i < text.size() && text[i] == '-') ParseSuffix(text.substr(i + 1));
}

void NLDM_FwUpdVersion::ParseSuffix(std::string_view text) {
    suffix.clear();
    rank = kReleaseRank;
    for (const auto& entry : kSuffixWords) {
        if (text.substr(0, entry.word.size()) != entry.word) continue;
        std::size_t pos = entry.word.size();
        int number = 0;
        // If no number follows the word, the next word is tried; when none matches, the value
        // stays a release with no suffix.
        if (!ScanInt(text, pos, number)) continue;
        // Summing in 64 bits keeps a number near INT_MAX from overflowing; the result is capped at
        // the release rank.
        const std::int64_t wide = static_cast<std::int64_t>(number) + entry.rankBase;
        rank = wide > kReleaseRank ? kReleaseRank : static_cast<int>(wide);
        suffix = std::string(text);
        return;
    }
}

bool NLDM_FwUpdVersion::operator<(const NLDM_FwUpdVersion& other) const {
    return std::tie(major, minor, patch, rank) < std::tie(other.major, other.minor, other.patch, other.rank);
}

bool NLDM_FwUpdVersion::operator!=(const NLDM_FwUpdVersion& other) const {
    return std::tie(major, minor, patch, rank) != std::tie(other.major, other.minor, other.patch, other.rank);
}
