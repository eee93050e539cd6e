#include "datamodel/xml/xml_text_search.h"

namespace nldm {

long long XmlTextSearch::Find(std::wstring_view text, const std::wstring& pattern, long long from, long long last) {
    const long long size = static_cast<long long>(text.size());
    const long long length = static_cast<long long>(pattern.size());
    if (from < 0) from = 0;
    if (length == 0) return from <= size ? from : -1;
    const long long lastStart = size - length;
    if (last == kNoLimit || last > lastStart) last = lastStart;
    if (from > last) return -1;

    long long memoFrom = from;
    long long scanFrom = from;
    auto it = m_memo.find(pattern);
    if (it != m_memo.end() && it->second.from <= from) {
        const Stretch& known = it->second;
        if (known.hit >= 0 && from <= known.hit) return known.hit <= last ? known.hit : -1;
        if (known.hit < 0) {
            if (last <= known.scanned) return -1;
            if (from <= known.scanned) {
                // Nothing up to the end of the last stretch: go on from there.
                memoFrom = known.from;
                scanFrom = known.scanned + 1;
            }
        }
    }

    const std::wstring_view window = text.substr(0, static_cast<std::size_t>(last + length));
    const std::size_t pos = window.find(pattern, static_cast<std::size_t>(scanFrom));
    Stretch stretch;
    stretch.from = memoFrom;
    if (pos == std::wstring_view::npos) {
        stretch.scanned = last;
    } else {
        stretch.hit = static_cast<long long>(pos);
    }
    if (it != m_memo.end()) {
        it->second = stretch;
    } else {
        if (m_memo.size() >= kMaxPatterns) m_memo.clear();
        m_memo.emplace(pattern, stretch);
    }
    return stretch.hit;
}

}  // namespace nldm
