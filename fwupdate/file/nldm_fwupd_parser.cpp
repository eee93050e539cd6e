/*
 * Both file kinds share one parser, and its behaviour follows the FirmwareFileKind constants it is
 * bound to. A read with loadData false filters the file's text without images, loads that text
 * from memory and sets m_textLoaded, so the full read works on it instead of opening the file. The
 * checksum combines a start value from the settings with the parsed header and the owner's items.
 */
#include "fwupdate/file/nldm_fwupd_parser.h"

#include "datamodel/base/nldm_errors.h"
#include "datamodel/base/nldm_settings.h"
#include "datamodel/xml/xml_text.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_listing.h"

namespace {

// The kinds live at namespace scope, so the m_kind reference each parser holds stays valid for the
// program's life; the first kind accepts any document version from 0x102 up.
constexpr FirmwareFileKind kFirstVersion{NLDM_XML_DOC_VERSION_1_3, "VEXA", "", 0x102, false, false,
                                         L"firmware-version",      L"1.3"};
constexpr FirmwareFileKind kSecondVersion{NLDM_XML_DOC_VERSION_2_0, "NOLT", "NOLT", 0x200, true, true,
                                          L"min-firmware-version",  L"2.0"};

// A null root name and an empty one both mean the kind's default root.
bool IsEmpty(const char* text) { return !text || !*text; }

}  // namespace

FirmwareFileParser::FirmwareFileParser(NLDM_FwUpdBase* owner, const FirmwareFileKind& kind)
    : NLDM_XmlParser_Base(kind.documentVersion, NLDM_XML_READER_NLDM), m_owner(owner), m_kind(kind) {
    InitPrologComment(L"");
}

FirmwareFileParser::~FirmwareFileParser() = default;

NLDM_XmlParser_ReaderFirmwareUpdateFile::NLDM_XmlParser_ReaderFirmwareUpdateFile(NLDM_FwUpdBase* owner)
    : FirmwareFileParser(owner, kFirstVersion) {}

NLDM_XmlParser_ReaderFirmwareUpdateFileV2::NLDM_XmlParser_ReaderFirmwareUpdateFileV2(NLDM_FwUpdBase* owner)
    : FirmwareFileParser(owner, kSecondVersion) {}

void FirmwareFileParser::InitPrologComment(const std::wstring& comment) {
    std::wstring prolog = L"\n\n<!-- NOLT ELECTRONIC -->\n";
    // With no comment given, the second kind gets the line "<!-- Reader Firmware Update File,
    // version 2.0 -->".
    if (comment.empty())
        prolog += L"<!-- " + nldm::Widen(kFirmwareFileDocumentType) + L", version " + m_kind.prologKind + L" -->";
    else prolog += L"<!-- " + comment + L" -->";
    SetPrologComment(prolog + L"\n\n");
}

int FirmwareFileParser::SerializeIn(const char* path, const char* vendor, const char* rootName,
                                    const unsigned char* key, int keyLength, bool loadData) {
    // The flag is set before either path runs, so both reads see the caller's value.
    SetLoadData(loadData);
    if (!loadData) return ReadWithoutImages(path, vendor, rootName, key, keyLength);
    // Cleared so that the full read opens path instead of using text left from an earlier listing.
    m_textLoaded = false;
    return SerializeIn(path, vendor, rootName, key, keyLength);
}

int FirmwareFileParser::ReadWithoutImages(const char* path, const char* vendor, const char* rootName,
                                          const unsigned char* key, int keyLength) {
    ListingRules rules;
    rules.rootTag = std::string("<") + (IsEmpty(rootName) ? m_kind.defaultRoot : rootName) + ">";
    rules.minDocumentVersion = m_kind.minDocumentVersion;
    rules.checkToolVersion = m_kind.secondVersion;
    rules.toolVersion = kUpdateToolVersion;
    std::string kept;
    // Listing errors such as -200 or -428 come back unchanged as the last error.
    if (const int rc = FilterListingText(path, rules, kept); rc != 0) return SetLastError(rc);
    if (const int rc = LoadFromString(nldm::Widen(kept)); rc != 0) {
        DeleteTree();
        return SetLastError(rc);
    }
    // Tells the full read that the text is already loaded, so it skips opening and loading the
    // file; it is reset right after, so later reads load from path again.
    m_textLoaded = true;
    const int rc = SerializeIn(path, vendor, rootName, key, keyLength);
    m_textLoaded = false;
    return SetLastError(rc);
}

int FirmwareFileParser::CalcChecksum() { return ChecksumOf(m_owner->fileInfo); }

int FirmwareFileParser::ChecksumOf(const NLDM_FwUpdFileInfo& info) {
    std::uint16_t start = 0;
    if (const int rc = nldm::ReadStartValueSetting(nldm::kSettingFirmwareFileStart, start, &m_errorDetail); rc != 0)
        return rc;
    const FirmwareFileHeaderValues header{m_header.documentType, static_cast<std::uint32_t>(m_header.documentVersion),
                                          static_cast<std::uint32_t>(m_header.minToolVersion)};
    return CalcFirmwareFileChecksum(start, header, m_kind.secondVersion, info, m_owner->items);
}
