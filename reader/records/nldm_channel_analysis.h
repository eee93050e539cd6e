// Results of command 0x68 (table 3 of the reader object): which kind of
// result is stored (mode 1, 4 or 8) and its values. Mode-4 results add up:
// each reply appends its entries to the history until another mode clears
// it.
#pragma once

#include <cstdint>
#include <vector>

struct NLDM_ChannelAnalysisEntry {
    std::uint32_t value = 0;  // 16-bit value
    unsigned char byte1 = 0;
    unsigned char byte2 = 0;
};

struct NLDM_ChannelAnalysisTable {
    static constexpr int kListSize = 15;
    static constexpr int kValueCount = 4;
    // The history holds at most this many entries, however many mode-4
    // replies come.
    static constexpr int kMaxHistory = 1024;

    unsigned char valid = 0;
    unsigned char mode = 0;
    unsigned char listA[kListSize] = {};             // mode 8: the second group of 15 values
    unsigned char listB[kListSize] = {};             // mode 8: the first group of 15 values
    std::vector<NLDM_ChannelAnalysisEntry> history;  // mode 4
    std::uint32_t values[kValueCount] = {};          // mode 1

    // Deletes the history and zeroes everything else.
    void Clear() { *this = NLDM_ChannelAnalysisTable{}; }
};
