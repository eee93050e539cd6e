// A quick look at the first lines of a file: is it an XML document of a
// given root, document type and document version? Nothing is parsed.
#include <string>
#include <string_view>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/text_file.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "datamodel/xml_framework/xml_number_scan.h"

namespace {

// Characters one line read takes at most; a longer line comes in pieces,
// each counted as a line.
constexpr std::size_t kLineMax = 65534;
// Lines read without a decision before the file is refused.
constexpr int kMaxLines = 150;
// The declaration and the root name must lie within this many first
// characters of their line.
constexpr std::size_t kHeadWidth = 16;

constexpr std::string_view kDeclarationMark = "<?xml";
constexpr std::string_view kCommentMark = "<!--";
constexpr std::string_view kTypeTag = "<document-type>";
constexpr std::string_view kVersionTag = "<document-version>";

bool HeadHolds(std::string_view line, std::string_view text) {
    return line.substr(0, kHeadWidth).find(text) != std::string_view::npos;
}

// "%d.%d<" after the tag: major * 256 + minor, each modulo 256; a number
// that cannot be read counts as 0.
int VersionAfter(std::string_view text) {
    std::uint32_t parts[2];
    nldm::ScanSeparated(text, '.', parts, 2);
    return static_cast<int>((parts[0] & 0xFF) * 256 + (parts[1] & 0xFF));
}

}  // namespace

int ProbeXmlFile(const char* path, const char* rootName, const char* documentType, int documentVersion) {
    if (!path || !rootName || !documentType) return NLDM_ERR_NULL_POINTER;
    nldm::TextFile file;
    if (!file.Open(path, "r")) return NLDM_ERR_OPEN_FILE;

    bool declaration = false;
    bool root = false;
    bool type = false;
    std::string line;
    for (int count = 1; count <= kMaxLines; ++count) {
        if (!file.ReadLine(line, kLineMax)) return file.Error() ? NLDM_ERR_XML_NOT_XML : 0;
        if (line[0] == '\n') continue;
        if (!declaration) {
            if (!HeadHolds(line, kDeclarationMark)) return NLDM_ERR_XML_NOT_XML;
            declaration = true;
            continue;
        }
        if (line.starts_with(kCommentMark)) continue;
        if (!root) {
            if (!HeadHolds(line, rootName)) return NLDM_ERR_XML_NO_ROOT;
            root = true;
            continue;
        }
        if (!type) {
            const std::size_t tag = line.find(kTypeTag);
            if (tag == std::string::npos) continue;
            if (line.find(documentType, tag + kTypeTag.size()) == std::string::npos) return NLDM_ERR_XML_FILE_TYPE;
            type = true;
            continue;
        }
        const std::size_t tag = line.find(kVersionTag);
        if (tag == std::string::npos) continue;
        const int version = VersionAfter(std::string_view(line).substr(tag + kVersionTag.size()));
        return version == documentVersion ? 0 : NLDM_ERR_XML_DOC_VERSION;
    }
    return NLDM_ERR_XML_NOT_XML;
}
