/*
 * FindIn limits the requested range and checks the Stretch remembered for the pattern. From it,
 * FindIn answers directly or resumes after the part already searched, and it stores the new
 * Stretch. Scan does the real search. For a pattern starting with "<" in a text of at least
 * kQuietRun characters, Scan skips the quiet runs that ListQuietRuns recorded. FindByLast serves
 * patterns that end in ">" without starting with "<". Narrow and wide searches keep separate
 * Memory, and Reset clears both.
 */
#include "datamodel/xml/xml_text_search.h"

#include <algorithm>

namespace nldm {
namespace {

// Runs without "<" shorter than this are not listed: searching through them
// costs less than stepping around them.
constexpr std::size_t kQuietRun = 4096;
// Patterns remembered at most; past that the memory starts afresh.
constexpr std::size_t kMaxPatterns = 64;

template <typename Char>
void ListQuietRuns(XmlTextSearch::Memory<Char>& memory, std::basic_string_view<Char> text) {
    // The runs are tied to the text's pointer and size so that Scan can tell when they must be
    // listed again.
    memory.runs.clear();
    memory.runsText = text.data();
    memory.runsSize = text.size();
    memory.runsListed = true;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find(Char('<'), begin);
        if (end == std::basic_string_view<Char>::npos) end = text.size();
        // A run is [begin, end), where end is the next "<" or the end of the text. With "<" at 0
        // and 5000, [1, 5000) is recorded.
        if (end - begin >= kQuietRun)
            memory.runs.push_back({static_cast<long long>(begin), static_cast<long long>(end)});
        // Steps past the "<"; after the last piece begin goes past the end and the loop stops.
        begin = end + 1;
    }
}

// First occurrence of pattern in window at or after begin, found through
// its last character: for "/>" that is the ">", rare where the "/" is
// common (base64 text).
template <typename Char>
std::size_t FindByLast(std::basic_string_view<Char> window, std::basic_string_view<Char> pattern, std::size_t begin) {
    const std::size_t length = pattern.size();
    // begin + length - 1 is the first place the last character can sit. Each find jumps to the
    // next candidate, and ++end moves past a candidate that failed to compare. For "/>" from 0
    // with the first ">" at 9, the compare is at 8.
    for (std::size_t end = begin + length - 1; end < window.size(); ++end) {
        end = window.find(pattern.back(), end);
        if (end == std::basic_string_view<Char>::npos) break;
        if (window.compare(end + 1 - length, length, pattern) == 0) return end + 1 - length;
    }
    return std::basic_string_view<Char>::npos;
}

// First occurrence starting in [from, last]; last + pattern length is within
// the text.
template <typename Char>
long long Scan(XmlTextSearch::Memory<Char>& memory, std::basic_string_view<Char> text,
               std::basic_string_view<Char> pattern, long long from, long long last) {
    const auto length = static_cast<long long>(pattern.size());
    // Patterns such as "/>" are found through their last character.
    const bool byLast = pattern[0] != Char('<') && pattern.back() == Char('>');
    auto within = [&](long long begin, long long end) {
        // Cutting the window at end + length keeps any match from starting after end.
        const auto window = text.substr(0, static_cast<std::size_t>(end + length));
        const std::size_t pos = byLast ? FindByLast(window, pattern, static_cast<std::size_t>(begin))
                                       : window.find(pattern, static_cast<std::size_t>(begin));
        return pos == std::basic_string_view<Char>::npos ? -1 : static_cast<long long>(pos);
    };
    // Other patterns, and texts too short to hold a listed run, are searched directly.
    if (pattern[0] != Char('<') || text.size() < kQuietRun) return within(from, last);
    // The runs are listed again when the text differs in pointer or size from the one they were
    // listed for.
    if (!memory.runsListed || memory.runsText != text.data() || memory.runsSize != text.size())
        ListQuietRuns(memory, text);
    // No occurrence begins inside a run: search the pieces between runs.
    auto run = std::upper_bound(memory.runs.begin(), memory.runs.end(), from,
                                [](long long pos, const XmlTextSearch::QuietRun& r) { return pos < r.end; });
    long long pos = from;
    for (;;) {
        // A position inside a run moves to its end, which is the "<" that ends it or the end of
        // the text.
        if (run != memory.runs.end() && run->begin <= pos) {
            pos = run->end;
            ++run;
            if (pos > last) return -1;
            continue;
        }
        // The piece stops just before the next run. A match starting at its last position may
        // still reach into the run, because the window is longer by the pattern length.
        const long long pieceLast = run == memory.runs.end() ? last : std::min(last, run->begin - 1);
        const long long hit = within(pos, pieceLast);
        if (hit >= 0 || pieceLast == last) return hit;
        pos = run->end;
        ++run;
        if (pos > last) return -1;
    }
}

template <typename Char>
long long FindIn(XmlTextSearch::Memory<Char>& memory, std::basic_string_view<Char> text,
                 const std::basic_string<Char>& pattern, long long from, long long last) {
    using Stretch = XmlTextSearch::Stretch;
    const long long size = static_cast<long long>(text.size());
    const long long length = static_cast<long long>(pattern.size());
    if (from < 0) from = 0;
    // An empty pattern is found at from itself when from is within the text.
    if (length == 0) return from <= size ? from : -1;
    const long long lastStart = size - length;
    // last is limited so that a match fits inside the text; kNoLimit means the last possible
    // start.
    if (last == XmlTextSearch::kNoLimit || last > lastStart) last = lastStart;
    if (from > last) return -1;

    long long memoFrom = from;
    long long scanFrom = from;
    auto it = memory.stretches.find(pattern);
    // A remembered stretch is used only when it began at or before from, so it covers from.
    if (it != memory.stretches.end() && it->second.from <= from) {
        const Stretch& known = it->second;
        // Nothing occurs between known.from and known.hit, so known.hit is also the first
        // occurrence from from.
        if (known.hit >= 0 && from <= known.hit) return known.hit <= last ? known.hit : -1;
        if (known.hit < 0) {
            // The whole range up to last is known to hold no occurrence.
            if (last <= known.scanned) return -1;
            if (from <= known.scanned) {
                // Nothing up to the end of the last stretch: go on from there.
                memoFrom = known.from;
                scanFrom = known.scanned + 1;
            }
        }
    }

    Stretch stretch;
    stretch.from = memoFrom;
    stretch.hit = Scan<Char>(memory, text, pattern, scanFrom, last);
    // scanned is recorded only for a miss; after a hit it stays -1.
    if (stretch.hit < 0) stretch.scanned = last;
    if (it != memory.stretches.end()) {
        it->second = stretch;
    } else {
        // Past kMaxPatterns every pattern is forgotten at once, rather than one being evicted.
        if (memory.stretches.size() >= kMaxPatterns) memory.stretches.clear();
        memory.stretches.emplace(pattern, stretch);
    }
    return stretch.hit;
}

template <typename Char>
void Forget(XmlTextSearch::Memory<Char>& memory) {
    memory.stretches.clear();
    memory.runs.clear();
    // Clearing runsListed forces the runs to be listed again on the next Scan.
    memory.runsListed = false;
}

}  // namespace

long long XmlTextSearch::Find(std::string_view text, const std::string& pattern, long long from, long long last) {
    // Narrow texts use their own memory, so a narrow search never reuses what a wide search
    // stored.
    return FindIn<char>(m_narrow, text, pattern, from, last);
}

long long XmlTextSearch::Find(std::wstring_view text, const std::wstring& pattern, long long from, long long last) {
    return FindIn<wchar_t>(m_wide, text, pattern, from, last);
}

void XmlTextSearch::Reset() {
    Forget(m_narrow);
    Forget(m_wide);
}

}  // namespace nldm
