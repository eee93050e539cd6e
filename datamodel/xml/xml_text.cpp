#include "datamodel/xml/xml_text.h"

namespace nldm {

std::wstring ReplaceAll(const std::wstring& text, std::wstring_view from, std::wstring_view to) {
    if (from.empty()) return text;
    std::size_t pos = text.find(from);
    if (pos == std::wstring::npos) return text;
    std::wstring out;
    out.reserve(text.size());
    std::size_t done = 0;
    while (pos != std::wstring::npos) {
        out.append(text, done, pos - done);
        out.append(to);
        done = pos + from.size();
        pos = text.find(from, done);
    }
    out.append(text, done, std::wstring::npos);
    return out;
}

std::wstring DecodeEntities(const std::wstring& text) {
    if (text.find(L'&') == std::wstring::npos) return text;
    std::wstring out = ReplaceAll(text, L"&amp;", L"&");
    out = ReplaceAll(out, L"&lt;", L"<");
    out = ReplaceAll(out, L"&gt;", L">");
    out = ReplaceAll(out, L"&quot;", L"\"");
    return ReplaceAll(out, L"&apos;", L"'");
}

std::wstring EscapeText(const std::wstring& text) {
    std::wstring out = ReplaceAll(text, L"&", L"&amp;");
    out = ReplaceAll(out, L"<", L"&lt;");
    out = ReplaceAll(out, L">", L"&gt;");
    out = ReplaceAll(out, L"\"", L"&quot;");
    return ReplaceAll(out, L"'", L"&apos;");
}

std::wstring Widen(std::string_view text) {
    std::wstring out(text.size(), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return out;
}

std::string Narrow(std::wstring_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(static_cast<unsigned char>(text[i] & 0xFF));
    return out;
}

}  // namespace nldm
