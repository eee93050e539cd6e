#include "fwupdate/file/nldm_fwupd_listing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/text_file.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_numbers.h"

namespace {

// A line read is at most this many characters (longer lines come in pieces).
constexpr std::size_t kLineChars = 65534;
// A data body whose data-length reaches this is passed over by a seek: the
// first piece of its line held "<data>" and kLineChars - 6 characters of it,
// so the rest of the text and its end tag are data-length - kDataSeekBase
// characters.
constexpr std::uint32_t kDataSeekLength = 0x1000D;
constexpr std::uint32_t kDataSeekBase = 0xFFF1;
// Characters of a data-length value looked at.
constexpr std::size_t kMaxNumberChars = 64;

constexpr std::string_view kDocumentTypeTag = "<document-type>";
constexpr std::string_view kDocumentType = "Reader Firmware Update File";
constexpr std::string_view kDocumentVersionTag = "<document-version>";
constexpr std::string_view kToolVersionTag = "<min-tool-version>";
constexpr std::string_view kDataLengthTag = "<data-length>";
constexpr std::string_view kDataTag = "<data>";
constexpr std::string_view kDataEndTag = "</data>";

bool Contains(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }
bool StartsWith(std::string_view line, std::string_view what) { return line.substr(0, what.size()) == what; }

// "%d.%d<" right after tag, as major * 256 + minor (parts taken mod 256).
int VersionAfter(std::string_view line, std::string_view tag) {
    std::size_t pos = line.find(tag) + tag.size();
    int major = 0, minor = 0;
    if (ScanInt(line, pos, major) && pos < line.size() && line[pos] == '.') {
        ++pos;
        ScanInt(line, pos, minor);
    }
    return (major & 0xFF) * 256 + (minor & 0xFF);
}

enum class Stage { Declaration, Root, DocumentType, DocumentVersion, ToolVersion, Body };

class ListingFilter {
public:
    ListingFilter(nldm::TextFile& file, const ListingRules& rules, std::string& kept)
        : m_file(file), m_rules(rules), m_kept(kept) {}

    int Run() {
        std::string line;
        for (int counted = 0;;) {
            if (!m_file.ReadLine(line, kLineChars)) return m_file.Error() ? NLDM_ERR_XML_NOT_XML : 0;
            if (++counted > kMaxListingLines) return NLDM_ERR_XML_NOT_XML;
            if (const int rc = Handle(line); rc != 0) return rc;
        }
    }

private:
    int Handle(const std::string& line) {
        if (line == "\n") return 0;
        if (m_stage == Stage::Declaration) {
            if (!Contains(line, "<?xml")) return NLDM_ERR_XML_NOT_XML;
            m_stage = Stage::Root;
            return 0;
        }
        if (StartsWith(line, "<!--")) return 0;
        switch (m_stage) {
        case Stage::Root:
            if (!Contains(line, m_rules.rootTag)) return NLDM_ERR_XML_NO_ROOT;
            m_stage = Stage::DocumentType;
            break;
        case Stage::DocumentType:
            if (Contains(line, kDocumentTypeTag)) {
                if (line.find(kDocumentType, line.find(kDocumentTypeTag)) == std::string::npos)
                    return NLDM_ERR_XML_FILE_TYPE;
                m_stage = Stage::DocumentVersion;
            }
            break;
        case Stage::DocumentVersion:
            if (Contains(line, kDocumentVersionTag)) {
                if (VersionAfter(line, kDocumentVersionTag) < m_rules.minDocumentVersion)
                    return NLDM_ERR_XML_DOC_VERSION;
                m_stage = m_rules.checkToolVersion ? Stage::ToolVersion : Stage::Body;
            }
            break;
        case Stage::ToolVersion:
            if (Contains(line, kToolVersionTag)) {
                if (VersionAfter(line, kToolVersionTag) > m_rules.toolVersion) return NLDM_FWUPD_ERR_TOOL_TOO_OLD;
                m_stage = Stage::Body;
            }
            break;
        case Stage::Body:
            if (StartsWith(line, kDataTag)) return SkipData(line);
            if (StartsWith(line, kDataLengthTag)) {
                const std::string_view rest = std::string_view(line).substr(kDataLengthTag.size());
                m_dataLength = UnsignedOr(rest.substr(0, std::min(kMaxNumberChars, rest.find('<'))), 0);
            }
            break;
        case Stage::Declaration: break;
        }
        m_kept += line;
        return 0;
    }

    // Drops a data element that starts on line, with its whole text.
    int SkipData(const std::string& line) {
        if (Contains(line, kDataEndTag)) return 0;
        if (m_dataLength >= kDataSeekLength && SeekOverOneLineData()) return 0;
        // A line longer than one read comes in pieces, and a piece may end
        // inside the end tag: each piece is searched together with the end
        // of the one before.
        std::string tail = line.substr(line.size() - std::min(line.size(), kDataEndTag.size() - 1));
        std::string piece;
        while (m_file.ReadLine(piece, kLineChars)) {
            if (Contains(tail + piece, kDataEndTag)) return 0;
            tail = piece.substr(piece.size() - std::min(piece.size(), kDataEndTag.size() - 1));
        }
        return NLDM_ERR_XML_NOT_XML;
    }

    // Passes over the rest of a one-line data text and its end tag; the rest
    // of the line is read as the next line. False (position unchanged) when
    // the end tag is not where the data length puts it, as when the text
    // runs over several lines.
    bool SeekOverOneLineData() {
        const long long start = m_file.Tell();
        const long long target = start + static_cast<long long>(m_dataLength - kDataSeekBase);
        char tail[kDataEndTag.size()];
        if (start >= 0 && m_file.Seek(target - static_cast<long long>(sizeof tail), SEEK_SET) &&
            m_file.Read(tail, sizeof tail) == sizeof tail && std::string_view(tail, sizeof tail) == kDataEndTag &&
            m_file.Tell() == target)
            return true;
        m_file.Seek(start, SEEK_SET);
        return false;
    }

    nldm::TextFile& m_file;
    const ListingRules& m_rules;
    std::string& m_kept;
    Stage m_stage = Stage::Declaration;
    std::uint32_t m_dataLength = 0;  // the last data-length seen; kept
};

}  // namespace

int FilterListingText(const char* path, const ListingRules& rules, std::string& kept) {
    kept.clear();
    if (!path) return NLDM_ERR_NULL_POINTER;
    nldm::TextFile file;
    if (!file.Open(path, "r")) return NLDM_ERR_OPEN_FILE;
    ListingFilter filter(file, rules, kept);
    return filter.Run();
}
