// Storing a 0x68 reply into table 3.
#include <new>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"

namespace {

constexpr unsigned char kModeValues = 0x01;
constexpr unsigned char kModeHistory = 0x04;
constexpr unsigned char kModeLists = 0x08;
constexpr int kValueWords = NLDM_ChannelAnalysisTable::kValueCount;
constexpr int kListWords = 2 * NLDM_ChannelAnalysisTable::kListSize;
// A mode-4 reply: the entry count in two words, then four words an entry.
constexpr int kHistoryHeadWords = 2;
constexpr int kEntryWords = 4;
// The most entries one reply can announce: the words of the reader
// object's 0x68 buffer.
constexpr int kMaxReplyEntries = 516;

unsigned char Low(int word) { return static_cast<unsigned char>(word & 0xFF); }

}  // namespace

int NLDM_ARLReader::Parse_0x68_Reply(unsigned char mode, const int* values, int count) {
    if (!values) return NLDM_ERR_NULL_POINTER;
    NLDM_ChannelAnalysisTable& t = m_channelAnalysis;
    if (mode & kModeValues) {
        if (count < kValueWords) return SetLastError(NLDM_ERR_ARRAY_BOUNDARY);
        t.Clear();
        t.mode = kModeValues;
        for (int i = 0; i < kValueWords; ++i) t.values[i] = static_cast<std::uint32_t>(values[i]);
    } else if (mode & kModeHistory) {
        if (count < kHistoryHeadWords) return SetLastError(NLDM_ERR_ARRAY_BOUNDARY);
        const int entries = Low(values[0]) * 256 + Low(values[1]);
        if (entries > kMaxReplyEntries || kHistoryHeadWords + kEntryWords * entries > count)
            return SetLastError(NLDM_ERR_BUFFER_LENGTH);
        // A result of another mode goes; an earlier history stays and grows,
        // up to its bound.
        if (t.mode != kModeHistory) t.Clear();
        if (static_cast<int>(t.history.size()) + entries > NLDM_ChannelAnalysisTable::kMaxHistory)
            return SetLastError(NLDM_ERR_ARRAY_BOUNDARY);
        t.mode = kModeHistory;
        for (int k = 0; k < entries; ++k) {
            const int* w = values + kHistoryHeadWords + kEntryWords * k;
            try {
                t.history.push_back({static_cast<std::uint32_t>(Low(w[0]) * 256 + Low(w[1])), Low(w[2]), Low(w[3])});
            } catch (const std::bad_alloc&) {
                t.valid = 1;
                return SetLastError(NLDM_ERR_NO_MORE_MEM);
            }
        }
    } else if (mode & kModeLists) {
        if (count < kListWords) return SetLastError(NLDM_ERR_ARRAY_BOUNDARY);
        t.Clear();
        t.mode = kModeLists;
        for (int i = 0; i < NLDM_ChannelAnalysisTable::kListSize; ++i) {
            t.listB[i] = Low(values[i]);
            t.listA[i] = Low(values[NLDM_ChannelAnalysisTable::kListSize + i]);
        }
    } else {
        return SetLastError(NLDM_ERR_PARAMETER);
    }
    t.valid = 1;
    return SetLastError(0);
}
