#include "datamodel/xml_framework/tiny_parse.h"

#include <tinyxml.h>

#include <vector>

#include "platform/os/safe_read.h"

namespace nldm {
namespace {

// A UTF-8 lead byte announces at most 4 bytes: the parser can step at most 3
// bytes beyond the terminating NUL. Every byte it can reach must be NUL.
constexpr std::size_t kParsePadding = 8;

}  // namespace

bool ParseTinyXml(TiXmlDocument& doc, std::string_view text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(text.size() + kParsePadding, '\0');
    doc.Parse(buffer.data(), nullptr, TIXML_DEFAULT_ENCODING);
    return !doc.Error();
}

bool LoadTinyXmlFile(TiXmlDocument& doc, const std::string& path) {
    // Only a regular file of a sane size is read.
    std::string raw;
    if (!nlos::ReadWholeFile(path, nlos::kMaxFirmwareFileSize, nlos::ReadRule::kRegularFile, raw)) return false;
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') {
            text.push_back(raw[i]);
            continue;
        }
        text.push_back('\n');
        if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    }
    return ParseTinyXml(doc, text);
}

}  // namespace nldm
