// Text helpers of the in-house XML document: byte widening and narrowing
// and the five entities of element text.
#pragma once

#include <string>
#include <string_view>

namespace nldm {

// One pass of entity replacement: every occurrence of from, left to right,
// becomes to; the search goes on behind the replacement.
std::wstring ReplaceAll(const std::wstring& text, std::wstring_view from, std::wstring_view to);

// Element text as read: "&amp;" first, then "&lt;", "&gt;", "&quot;" and
// "&apos;", each a pass of its own (so "&amp;lt;" reads as "<").
std::wstring DecodeEntities(const std::wstring& text);
// The same over bytes.
std::string DecodeEntities(std::string_view text);

// Element text as written: "&" first, then "<", ">", '"' and "'".
std::wstring EscapeText(const std::wstring& text);
// Appends the escaped text to out, each character as its low byte (the
// characters escaped are those of the wide text, as EscapeText has them).
void AppendEscapedBytes(std::string& out, std::wstring_view text);

// Each byte becomes the character of the same value.
std::wstring Widen(std::string_view text);
// Each character becomes its low byte.
std::string Narrow(std::wstring_view text);
// Appends each character's low byte to out.
void AppendNarrow(std::string& out, std::wstring_view text);

}  // namespace nldm
