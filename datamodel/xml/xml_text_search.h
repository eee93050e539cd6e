// Substring search over a document text that remembers, for each pattern,
// the last stretch it searched. The finders ask for the same pattern again
// and again from positions that only move forward (the next sibling, the
// empty form of a name that never occurs); the memory answers those without
// scanning the same text twice, which keeps a walk through a document
// linear in its size.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace nldm {

class XmlTextSearch {
public:
    static constexpr long long kNoLimit = -1;

    // Position of the first occurrence of pattern in text that starts at or
    // after from and, unless last is kNoLimit, at or before last; -1 when
    // there is none. A negative from searches from the start.
    long long Find(std::wstring_view text, const std::wstring& pattern, long long from, long long last = kNoLimit);

    // Forgets everything; called whenever the text changes.
    void Reset() { m_memo.clear(); }

private:
    struct Stretch {
        long long from = 0;
        long long hit = -1;      // first occurrence at or after from, or -1
        long long scanned = -1;  // last start position looked at when hit is -1
    };
    static constexpr std::size_t kMaxPatterns = 64;

    std::unordered_map<std::wstring, Stretch> m_memo;
};

}  // namespace nldm
