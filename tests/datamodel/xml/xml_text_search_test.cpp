#include "datamodel/xml/xml_text_search.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// The remembered stretches must never change an answer: a long run of
// searches from positions moving back and forth, with and without a limit,
// gives what a plain search gives.
TEST(XmlTextSearch, AgreesWithAPlainSearch) {
    std::mt19937 random(7);
    std::wstring text;
    const wchar_t* pieces[] = {L"<a>", L"</a>", L"<a/>", L"x", L"<ab>", L"\n"};
    for (int i = 0; i < 30; ++i) text += pieces[random() % 6];
    const std::wstring patterns[] = {L"<a/>", L"<a", L"</a>", L"/>", L"<zz"};
    nldm::XmlTextSearch search;
    const auto size = static_cast<long long>(text.size());
    for (int i = 0; i < 20000; ++i) {
        const std::wstring& pattern = patterns[random() % 5];
        const long long from = static_cast<long long>(random() % (text.size() + 8)) - 4;
        const bool limited = random() % 2;
        const long long last = limited ? static_cast<long long>(random() % (text.size() + 8)) : -1;
        const std::size_t plain = text.find(pattern, static_cast<std::size_t>(std::max(0LL, from)));
        long long expected = plain == std::wstring::npos ? -1 : static_cast<long long>(plain);
        if (from > size || (limited && expected > last)) expected = -1;
        ASSERT_EQ(search.Find(text, pattern, from, last), expected)
            << "search " << i << " from " << from << " last " << last;
    }
}

// Long runs without "<" are passed over by the tag patterns: searches from
// before, inside and after such runs, bounded inside, at and past them, give
// what a plain search gives ("/>" also occurs inside the runs).
TEST(XmlTextSearch, PassesOverLongRunsWithoutTags) {
    std::mt19937 random(11);
    std::string run(5000, 'Q');
    for (std::size_t i = 3; i < run.size(); i += 97) run.replace(i, 2, "/>");
    const char* pieces[] = {"<a>", "</a>", "<a/>", "x", "<ab>", "\n"};
    std::string text;
    for (int i = 0; i < 40; ++i) text += i % 9 == 4 ? run : pieces[random() % 6];
    const std::string patterns[] = {"<a/>", "<a", "</a>", "/>", "<zz", "<"};
    nldm::XmlTextSearch search;
    const auto size = static_cast<long long>(text.size());
    for (int i = 0; i < 20000; ++i) {
        const std::string& pattern = patterns[random() % 6];
        const long long from = static_cast<long long>(random() % (text.size() + 8)) - 4;
        const bool limited = random() % 2;
        const long long last = limited ? static_cast<long long>(random() % (text.size() + 8)) : -1;
        const std::size_t plain = text.find(pattern, static_cast<std::size_t>(std::max(0LL, from)));
        long long expected = plain == std::string::npos ? -1 : static_cast<long long>(plain);
        if (from > size || (limited && expected > last)) expected = -1;
        ASSERT_EQ(search.Find(text, pattern, from, last), expected)
            << "search " << i << " of " << pattern << " from " << from << " last " << last;
    }
}

}  // namespace
