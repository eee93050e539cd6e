// Feeding TinyXML safely. Its parser steps over a UTF-8 sequence by the length
// its lead byte announces without looking for the end of the text, so a lead
// byte among the last bytes of a document made it read past its buffer. Every
// document is therefore parsed from a buffer that ends in several NUL bytes.
#pragma once

#include <string>
#include <string_view>

class TiXmlDocument;

namespace nldm {

// Parses text into doc; false when TinyXML reports an error.
bool ParseTinyXml(TiXmlDocument& doc, std::string_view text);
// Reads the file at path as TinyXML's own file loader does (every CR LF and
// lone CR read as LF) and parses it; false when it cannot be read or parsed.
bool LoadTinyXmlFile(TiXmlDocument& doc, const std::string& path);

}  // namespace nldm
