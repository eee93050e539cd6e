/*
 * Holds the byte and entity helpers of the in-house XML text. ReplaceEvery is the single
 * replacement pass used both for decoding, one pass per entity in table order, and for EscapeText,
 * five passes with "&" first. AppendEscapedBytes does the escaping in one pass while narrowing.
 * Widen and Narrow map bytes to characters of equal value and back by the low byte.
 */
#include "datamodel/xml/xml_text.h"

namespace nldm {
namespace {

template <typename Char>
std::basic_string<Char> ReplaceEvery(std::basic_string<Char> text, std::basic_string_view<Char> from,
                                     std::basic_string_view<Char> to) {
    // An empty pattern would match everywhere without moving on, so the text is returned
    // unchanged.
    if (from.empty()) return text;
    std::size_t pos = text.find(from);
    // Without a match the text is returned without building a copy.
    if (pos == std::basic_string<Char>::npos) return text;
    std::basic_string<Char> out;
    out.reserve(text.size());
    std::size_t done = 0;
    while (pos != std::basic_string<Char>::npos) {
        out.append(text, done, pos - done);
        out.append(to);
        done = pos + from.size();
        // The search resumes after the replaced occurrence, so text just inserted is never
        // rescanned: "aaa" with "aa" to "b" gives "ba".
        pos = text.find(from, done);
    }
    out.append(text, done, std::basic_string<Char>::npos);
    return out;
}

template <typename Char>
std::basic_string<Char> Decode(std::basic_string<Char> text, const Char* const (&entities)[5][2]) {
    // Without an "&" no entity can occur, so all five passes are skipped.
    if (text.find(Char('&')) == std::basic_string<Char>::npos) return text;
    // Each pass works on the result of the one before: "&amp;amp;" becomes "&amp;" in the first
    // pass and is left alone by the rest.
    for (const auto& entity : entities) text = ReplaceEvery<Char>(std::move(text), entity[0], entity[1]);
    return text;
}

// "&amp;" comes first so that the "&" it produces can start a later entity.
const wchar_t* const kWideEntities[5][2] = {
    {L"&amp;", L"&"}, {L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&quot;", L"\""}, {L"&apos;", L"'"}};
const char* const kEntities[5][2] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};

}  // namespace

std::wstring ReplaceAll(const std::wstring& text, std::wstring_view from, std::wstring_view to) {
    return ReplaceEvery<wchar_t>(text, from, to);
}

std::wstring DecodeEntities(const std::wstring& text) { return Decode<wchar_t>(text, kWideEntities); }

std::string DecodeEntities(std::string_view text) { return Decode<char>(std::string(text), kEntities); }

std::wstring EscapeText(const std::wstring& text) {
    // "&" goes first so that the "&" of the entities added later is not escaped again.
    std::wstring out = ReplaceAll(text, L"&", L"&amp;");
    out = ReplaceAll(out, L"<", L"&lt;");
    out = ReplaceAll(out, L">", L"&gt;");
    out = ReplaceAll(out, L"\"", L"&quot;");
    return ReplaceAll(out, L"'", L"&apos;");
}

// One pass does what EscapeText's five do: no replacement holds a character
// that a later pass replaces.
void AppendEscapedBytes(std::string& out, std::wstring_view text) {
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': out += "&amp;"; break;
        case L'<': out += "&lt;"; break;
        case L'>': out += "&gt;"; break;
        case L'"': out += "&quot;"; break;
        case L'\'': out += "&apos;"; break;
        // The switch compares the full character, and only the default narrows it to its low byte.
        default: out += static_cast<char>(static_cast<unsigned char>(c & 0xFF));
        }
    }
}

std::wstring Widen(std::string_view text) {
    // The string is sized once and filled in place; every character comes out in 0..255.
    std::wstring out(text.size(), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return out;
}

std::string Narrow(std::wstring_view text) {
    std::string out;
    AppendNarrow(out, text);
    return out;
}

void AppendNarrow(std::string& out, std::wstring_view text) {
    // Existing content of out is kept; the string grows once and the new bytes are written after
    // it.
    const std::size_t at = out.size();
    out.resize(at + text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out[at + i] = static_cast<char>(static_cast<unsigned char>(text[i] & 0xFF));
}

}  // namespace nldm
