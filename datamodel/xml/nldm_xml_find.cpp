// The element finders of the in-house XML document.
//
// An element named N is found by three patterns: the empty form "<N/>", the
// start form "<N" and the end form "</N>". The window finder searches inside
// the element that last set the window (or the whole text); the level finder
// searches inside the element last found one level up and remembers, per
// level, where the element it found starts and ends.
//
// The searches below are bounded by the range whose hits they would accept,
// so a miss costs the range and not the rest of the document. A hit beyond
// the range and no hit at all lead to the same outcome in every step.
#include <memory>
#include <new>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml/xml_text.h"

namespace {

// The patterns as bytes of the document text (each character's low byte).
struct Forms {
    explicit Forms(const std::wstring& name) : start("<" + nldm::Narrow(name)) {
        empty = start + "/>";
        end = "</" + start.substr(1) + ">";
    }
    std::string start;
    std::string empty;
    std::string end;
};

const std::string kSlashClose = "/>";
const std::string kOpenBracket = "<";
const std::string kCloseBracket = ">";

// The element a search hands out: the name searched for, nothing else.
std::unique_ptr<NLDM_XMLElement> NewElement(const std::wstring& name) {
    std::unique_ptr<NLDM_XMLElement> element(new (std::nothrow) NLDM_XMLElement);
    if (element) element->name = name;
    return element;
}

bool HasAttribute(const NLDM_XMLElement& element, const std::wstring& name, const std::wstring* value) {
    for (const NLDM_XMLAttribute& attribute : element.attributes)
        if (attribute.name == name && (!value || attribute.value == *value)) return true;
    return false;
}

}  // namespace

// Reads name="value" pairs from the character after the blank at blank up
// to the first ">" at or after s. Reading stops quietly at the first pair
// that is not complete. Returns the position of that ">" (-1 if none).
long long NLDM_XMLBase::ReadAttributes(NLDM_XMLElement* element, long long s, long long blank) {
    const long long size = static_cast<long long>(m_text.size());
    long long gt = m_finder.Find(m_text, kCloseBracket, s);
    const long long stop = gt < 0 ? size : gt;
    const long long begin = blank + 1;
    if (begin >= stop) return gt;
    const std::string_view list(m_text.data() + begin, static_cast<std::size_t>(stop - begin));
    std::size_t pos = 0;
    while (pos < list.size()) {
        if (list[pos] == ' ') ++pos;
        const std::size_t equals = list.find('=', pos);
        if (equals == std::string_view::npos) break;
        if (equals + 1 >= list.size() || list[equals + 1] != '"') break;
        const std::size_t close = list.find('"', equals + 2);
        if (close == std::string_view::npos) break;
        element->attributes.push_back(
            {nldm::Widen(list.substr(pos, equals - pos)), nldm::Widen(list.substr(equals + 2, close - equals - 2))});
        pos = close + 1;
    }
    return gt;
}

// Start tag at s, element end (its end tag or its "/>") at e. With inPlace
// the text is handed out as a view instead of copied into the element.
int NLDM_XMLBase::ParseStartTag(NLDM_XMLElement* element, long long s, long long e, std::size_t startLength,
                                std::string_view* inPlace) {
    const long long size = static_cast<long long>(m_text.size());
    const long long at = s + static_cast<long long>(startLength);
    const char c = at < size ? m_text[static_cast<std::size_t>(at)] : '\0';
    long long gt;
    if (c == ' ') {
        gt = ReadAttributes(element, s, at);
        if (element->empty || gt < 0) return 0;
    } else if (c == '>') {
        gt = at;
    } else if (c == '/') {
        element->empty = true;
        return 0;
    } else {
        // A longer name that begins with the name searched for.
        return NLDM_ERR_XML_NOT_WELL_FORMED;
    }
    const long long after = gt + 1;
    const char next = after < size ? m_text[static_cast<std::size_t>(after)] : '\0';
    if (next == '\n') {
        element->lineBreak = true;
    } else if (next != '<') {
        element->lineBreak = false;
        if (e > after) {
            const std::string_view text(m_text.data() + after, static_cast<std::size_t>(e - after));
            if (inPlace) *inPlace = text;
            else element->text = nldm::Widen(nldm::DecodeEntities(text));
        }
    }
    return 0;
}

long long NLDM_XMLBase::Search(const std::string& pattern, long long from) {
    return m_finder.Find(m_text, pattern, from);
}

long long NLDM_XMLBase::SearchUpTo(const std::string& pattern, long long from, long long last) {
    return last < 0 ? -1 : m_finder.Find(m_text, pattern, from, last);
}

NLDM_XMLElement* NLDM_XMLBase::Fail(int code) {
    SetLastError(code);
    return nullptr;
}

NLDM_XMLElement* NLDM_XMLBase::FindElement(const std::wstring& name, bool inWindow, bool setWindow, bool next) {
    if (m_text.empty()) return Fail(NLDM_ERR_NO_DATA);
    std::unique_ptr<NLDM_XMLElement> element = NewElement(name);
    if (!element) return Fail(NLDM_ERR_NO_MORE_MEM);
    const Forms forms(name);
    const long long startLength = static_cast<long long>(forms.start.size());

    NLDM_XmlSearchState& state = m_search;
    if (next) state.windowStart += state.tagLength;
    const long long ws = state.windowStart;
    const long long we = state.windowEnd;
    auto returnEmpty = [&]() {
        element->empty = true;
        SetLastError(0);
        return element.release();
    };
    auto missing = [&]() { return Fail(NLDM_ERR_XML_ELEMENT_MISSING); };

    long long s;
    long long e;
    if (inWindow || next) {
        const long long p = SearchUpTo(forms.empty, ws, we - 1);
        if (p > 0 && p > ws) return returnEmpty();
    } else {
        if (Search(forms.empty, 0) > 0) return returnEmpty();
    }
    if (inWindow) {
        s = SearchUpTo(forms.start, ws, we);
        if (s < 0) return missing();
        e = SearchUpTo(forms.end, s, we);
        if (e < 0) {
            const long long g = SearchUpTo(kSlashClose, s, we);
            if (g < 0) return missing();
            element->empty = true;
            if (g == s + startLength) return returnEmpty();
            e = g;
        }
    } else {
        s = Search(forms.start, next ? ws : 0);
        if (s < 0) return missing();
        e = Search(forms.end, s);
        if (e < 0) {
            const long long g = Search(kSlashClose, s);
            if (g < 0) return missing();
            element->empty = true;
            if (g == s + startLength) return returnEmpty();
            e = g;
        }
    }
    if (const int rc = ParseStartTag(element.get(), s, e, forms.start.size(), nullptr); rc != 0) return Fail(rc);
    if (setWindow && s > 0 && e > s) {
        state.windowStart = s;
        state.windowEnd = e;
        state.tagLength = startLength;
    }
    SetLastError(0);
    return element.release();
}

NLDM_XMLElement* NLDM_XMLBase::FindElement(const std::wstring& name, int level, bool next) {
    return FindAtLevel(name, level, next, nullptr);
}

NLDM_XMLElement* NLDM_XMLBase::FindElementInPlace(const std::wstring& name, int level, bool next,
                                                  std::string_view& text) {
    text = {};
    return FindAtLevel(name, level, next, &text);
}

NLDM_XMLElement* NLDM_XMLBase::FindAtLevel(const std::wstring& name, int level, bool next, std::string_view* inPlace) {
    if (m_text.empty()) return Fail(NLDM_ERR_NO_DATA);
    if (static_cast<unsigned>(level) >= static_cast<unsigned>(NLDM_XML_LEVELS)) return Fail(NLDM_ERR_ARRAY_BOUNDARY);
    std::unique_ptr<NLDM_XMLElement> element = NewElement(name);
    if (!element) return Fail(NLDM_ERR_NO_MORE_MEM);
    const Forms forms(name);
    const long long startLength = static_cast<long long>(forms.start.size());
    const long long endLength = static_cast<long long>(forms.end.size());
    long long* start = m_search.levelStart;
    long long* end = m_search.levelEnd;

    // Search range: from `from` up to `upper`, inside the element last found
    // one level up. Level 0 searches the whole text and keeps the positions
    // of a failed or empty result at level 1.
    int L = level;
    long long from;
    if (level == 0) {
        for (int i = 0; i < NLDM_XML_LEVELS; ++i) start[i] = end[i] = 0;
        from = 0;
        end[0] = static_cast<long long>(m_text.size());
        L = 1;
    } else if (!next) {
        from = start[L - 1];
    } else {
        const long long behind = end[L] + 1;
        for (int i = L; i < NLDM_XML_LEVELS; ++i)
            if (start[i] > 0) start[i] = behind;
        if (start[L] > end[L]) end[L] = end[L - 1];
        from = start[L] > start[L - 1] ? start[L] : start[L - 1] + 1;
    }
    const long long upper = end[L - 1];
    auto returnEmpty = [&](long long s, long long g) {
        element->empty = true;
        start[L] = s;
        end[L] = g;
        SetLastError(0);
        return element.release();
    };

    // An empty element anywhere in the range comes first.
    const long long p = SearchUpTo(forms.empty, from, upper - 1);
    if (p > 0 && p > from) return returnEmpty(p, p);

    const long long s = SearchUpTo(forms.start, from, upper);
    if (s < 0) {
        end[L] = start[L];
        start[L] = start[L] + 1;
        return Fail(NLDM_ERR_XML_ELEMENT_MISSING);
    }

    // A self-closing start tag: its "/>" comes before the next "<".
    const long long t = Search(kOpenBracket, s + 1);
    if (t > 0) {
        const long long g = SearchUpTo(kSlashClose, s + 1, t - 1);
        if (g > s) {
            if (s + startLength < static_cast<long long>(m_text.size()) &&
                m_text[static_cast<std::size_t>(s + startLength)] == ' ')
                ReadAttributes(element.get(), s, s + startLength);
            return returnEmpty(s, g);
        }
    }

    // The end tag; with child elements between, walk over nested elements of
    // the same name to the matching end tag.
    long long e = SearchUpTo(forms.end, s, upper);
    if (e > 0 && t >= 0 && t < e) {
        long long scan = s + startLength + 1;
        int depth = L;
        while (e < end[0]) {
            const long long q = SearchUpTo(forms.empty, scan, e - 1);
            if (q > 0) scan = q + static_cast<long long>(forms.empty.size());
            const long long r = SearchUpTo(forms.start, scan, e - 1);
            if (r > 0) {
                const long long at = r + startLength;
                const char c = at < static_cast<long long>(m_text.size()) ? m_text[static_cast<std::size_t>(at)] : '\0';
                if (c != ' ' && c != '/' && c != '>' && depth == L) break;
                ++depth;
                scan = at;
            } else if (depth == L) {
                break;
            }
            // The next end tag. One beyond the range, or none, leaves the
            // element without a proper end tag whatever else the walk does;
            // one right at the end of the range ends the element there.
            const long long n = SearchUpTo(forms.end, e + endLength, upper);
            if (n < 0 || (n == upper && depth != L)) {
                e = -1;
                break;
            }
            e = n;
            if (n == upper) break;
            --depth;
        }
    }

    if (e < 0 || e < from || e > upper) {
        const long long g = SearchUpTo(kSlashClose, s, upper);
        if (g < 0) {
            end[L] = start[L] + 1;
            return Fail(NLDM_ERR_XML_ELEMENT_MISSING);
        }
        element->empty = true;
        if (g == s + startLength) return returnEmpty(s, g);
        e = g;
    }

    if (const int rc = ParseStartTag(element.get(), s, e, forms.start.size(), inPlace); rc != 0) return Fail(rc);
    if (s > 0 && e > s) {
        const int at = level == 0 ? 0 : L;
        start[at] = s;
        end[at] = e;
    }
    SetLastError(0);
    return element.release();
}

NLDM_XMLElement* NLDM_XMLBase::FindElement(const std::wstring& name, const std::wstring& attributeName,
                                           const std::wstring& attributeValue, bool inWindow, bool setWindow) {
    bool next = false;
    for (;;) {
        const NLDM_XmlSearchState before = m_search;
        NLDM_XMLElement* element = FindElement(name, inWindow, setWindow, next);
        if (!element) break;
        if (HasAttribute(*element, attributeName, &attributeValue)) {
            SetLastError(0);
            return element;
        }
        delete element;
        // A search that leaves every position as it was would find the same
        // element for ever.
        if (next && m_search == before) break;
        next = true;
    }
    return Fail(NLDM_ERR_XML_NO_ATTRIBUTE);
}

NLDM_XMLElement* NLDM_XMLBase::FindElement(const std::wstring& name, const std::wstring& attributeName, int level,
                                           bool next) {
    for (;;) {
        const NLDM_XmlSearchState before = m_search;
        NLDM_XMLElement* element = FindElement(name, level, next);
        if (!element) break;
        if (HasAttribute(*element, attributeName, nullptr)) {
            SetLastError(0);
            return element;
        }
        delete element;
        if (next && m_search == before) break;
        next = true;
    }
    return Fail(NLDM_ERR_XML_NO_ATTRIBUTE);
}
