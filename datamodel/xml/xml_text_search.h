// Substring search over a document text that remembers, for each pattern,
// the last stretch it searched. The finders ask for the same pattern again
// and again from positions that only move forward (the next sibling, the
// empty form of a name that never occurs); the memory answers those without
// scanning the same text twice.
//
// A pattern that begins with "<" (every tag form) also passes over long runs
// of text without a "<" (the base64 body of an image, megabytes on one
// line) without reading them: the runs are listed once per text. So a walk
// through a document stays linear in its size however many different tags
// are looked for past such a body.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nldm {

class XmlTextSearch {
public:
    static constexpr long long kNoLimit = -1;

    // Position of the first occurrence of pattern in text that starts at or
    // after from and, unless last is kNoLimit, at or before last; -1 when
    // there is none. A negative from searches from the start. The text of
    // one object stays the same until Reset.
    long long Find(std::string_view text, const std::string& pattern, long long from, long long last = kNoLimit);
    long long Find(std::wstring_view text, const std::wstring& pattern, long long from, long long last = kNoLimit);

    // Forgets everything; called whenever the text changes.
    void Reset();

    struct Stretch {
        long long from = 0;
        long long hit = -1;      // first occurrence at or after from, or -1
        long long scanned = -1;  // last start position looked at when hit is -1
    };
    // A run of text without "<": [begin, end).
    struct QuietRun {
        long long begin = 0;
        long long end = 0;
    };
    template <typename Char>
    struct Memory {
        std::unordered_map<std::basic_string<Char>, Stretch> stretches;
        std::vector<QuietRun> runs;
        const Char* runsText = nullptr;  // the text the runs were listed for
        std::size_t runsSize = 0;
        bool runsListed = false;
    };

private:
    Memory<char> m_narrow;
    Memory<wchar_t> m_wide;
};

}  // namespace nldm
