// Writing and reading the reader profile file.
#include "datamodel/nldm_xml_reader_profile_file.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_database.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "datamodel/xml_framework/xml_local_time.h"
#include "datamodel/xml_framework/xml_number_scan.h"
#include "datamodel/xml_framework/xml_tree_steps.h"
#include "platform/os/clock.h"

namespace {

// These are the header texts a written file carries and SerializeIn requires through
// ReadDocumentHead.
constexpr const wchar_t* kDocumentType = L"Reader Profile File";
constexpr const wchar_t* kDocumentVersion = L"1.0";
// Texts of the "reader" values are read when they hold 1 to this many
// characters; a longer text leaves its value unset.
constexpr std::size_t kMaxValueChars = 63;

// One text element to write: its name and text, plus one optional attribute that is added only
// when attributeName is set.
struct TextChild {
    const wchar_t* name;
    std::wstring text;
    const wchar_t* attributeName = nullptr;
    const wchar_t* attributeValue = nullptr;
};

std::wstring Hex32Text(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return nldm::Widen(text);
}

// "major.minor.build" of bits 16-23, 8-15 and 0-7.
std::wstring VersionText(std::uint32_t version) {
    char text[48];
    // Each part is masked to a byte, so 133635 (0x020A03) gives "2.10.3".
    std::snprintf(text, sizeof text, "%u.%u.%u", (version >> 16) & 0xFF, (version >> 8) & 0xFF, version & 0xFF);
    return nldm::Widen(text);
}

// The narrow text of a value that holds 1 to 63 characters; false otherwise.
bool ValueText(const NLDM_XMLElement* element, std::string& text) {
    // A missing element, an empty text and a text over 63 characters all count as absent and leave
    // text as it was.
    if (!element || element->text.empty() || element->text.size() > kMaxValueChars) return false;
    text = nldm::Narrow(element->text);
    return true;
}

// "%d.%d.%d" with each part a byte, packed as (major x 256 + minor) x 256 +
// build.
bool ParseVersion(std::string_view text, std::uint32_t& version) {
    std::uint32_t packed = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != '.') return false;
            text.remove_prefix(1);
        }
        long long value = 0;
        if (!nldm::ScanDecimal(text, value) || value < 0 || value > 255) return false;
        // Each part shifts the earlier ones up a byte: "2.10.3" gives (2 x 256 + 10) x 256 + 3 =
        // 133635. A part over 255 or a missing dot fails with version untouched.
        packed = packed << 8 | static_cast<std::uint32_t>(value);
    }
    version = packed;
    return true;
}

bool ParseHex32(std::string_view text, std::uint32_t& value) {
    std::uint64_t number = 0;
    // A number above 32 bits fails. value is written only on success, so a failed parse leaves the
    // caller's field unchanged.
    if (!nldm::ScanHex(text, number) || number > UINT32_MAX) return false;
    value = static_cast<std::uint32_t>(number);
    return true;
}

}  // namespace

// Adds a "reader" element under root holding the name and type from reader. Then adds each value
// of m_readerInfo whose present flag is set. The first element that cannot be added stops it with
// the document's last error.
int NLDM_XMLReaderProfileFile::WriteReaderElement(NLDM_DataBase* reader, NLDM_XMLElement* root) {
    NLDM_XMLElement* readerElement = nldm::AddParentChild(*this, root, L"reader");
    if (!readerElement) return GetLastError();

    const NLDM_ProfileReaderInfo& info = m_readerInfo;
    std::vector<TextChild> children = {
        {L"reader-name", nldm::Widen(reader->GetReaderName())},
        {L"reader-type", std::to_wstring(reader->GetReaderType())},
    };
    // cfg-reset is written only as "1", the one text ReadReaderValues takes as a request.
    if (info.cfgReset) children.push_back({L"cfg-reset", L"1"});
    const struct {
        unsigned char present;
        int key;
        const wchar_t* controller;
    } versions[] = {{info.rfcVersionPresent, NLDM_PROFILE_CTRL_RFC, L"RFC"},
                    {info.accVersionPresent, NLDM_PROFILE_CTRL_ACC, L"ACC"}};
    for (const auto& version : versions) {
        const auto found = info.firmwareVersions.find(version.key);
        // A firmware version needs both its present flag and a map entry under its controller key;
        // either one alone writes nothing.
        if (version.present && found != info.firmwareVersions.end())
            children.push_back(
                {L"firmware-version", VersionText(found->second), L"controller-type", version.controller});
    }
    if (info.customerIdPresent) children.push_back({L"customer-id", Hex32Text(info.customerId)});
    if (info.readerFunctionsPresent) children.push_back({L"reader-functions", Hex32Text(info.readerFunctions)});
    if (info.transponderDriverPresent) children.push_back({L"transponder-driver", Hex32Text(info.transponderDriver)});
    if (info.frequencyPresent) children.push_back({L"frequency", std::to_wstring(info.frequency)});

    // Elements follow the order of children: name, type, cfg-reset, RFC then ACC version, the
    // three hex values, then the frequency.
    for (const TextChild& child : children) {
        NLDM_XMLElement* element = nldm::AddTextChild(*this, readerElement, child.name, child.text);
        if (!element) return GetLastError();
        if (child.attributeName) AddAttribute(element, child.attributeName, child.attributeValue);
    }
    return 0;
}

// Builds the whole tree in memory, in this order: header, reader element, then the reader's own
// profile blocks. The file is saved only by the last call.
int NLDM_XMLReaderProfileFile::SerializeOut(NLDM_DataBase* reader, const char* fileName) {
    if (!reader || !fileName) return SetLastError(NLDM_ERR_NULL_POINTER);
    NLDM_XMLElement* root = nldm::AddParentChild(*this, nullptr, L"VEXA");
    if (!root) return GetLastError();
    // Each failure after the root exists deletes the tree, so no partial tree stays in the
    // document.
    auto failure = [this](int code) {
        DeleteTree();
        return SetLastError(code);
    };

    NLDM_XMLElement* fileHeader = nldm::AddParentChild(*this, root, L"file-header");
    if (!fileHeader) return failure(GetLastError());
    // Date and time come from one reading of the clock.
    const std::time_t now = static_cast<std::time_t>(nlos::WallSeconds());
    std::vector<TextChild> header = {
        {L"document-type", kDocumentType},
        {L"document-version", kDocumentVersion},
        {L"nldm-version", nldm::Widen(NLDM_XML_LIBRARY_VERSION)},
        {L"date", nldm::Widen(nldm::LocalTimeText(now, "%x"))},
        {L"time", nldm::Widen(nldm::LocalTimeText(now, "%X"))},
    };
    // An empty comment writes no element. Reading a file without one keeps the comment set here.
    if (!m_comment.empty()) header.push_back({L"comment", m_comment});
    for (const TextChild& child : header)
        if (!nldm::AddTextChild(*this, fileHeader, child.name, child.text)) return failure(GetLastError());

    // The reader element comes before the blocks that SerializeProfileOut adds under the same
    // root.
    if (const int rc = WriteReaderElement(reader, root)) return failure(rc);
    if (const int rc = reader->SerializeProfileOut(this, root)) return failure(rc);
    return nldm::SaveDocument(*this, fileName);
}

// Fills m_readerInfo from the reader element, looking up each value on its own. A value that is
// missing, too long or malformed is skipped and leaves its field and flag as they were.
void NLDM_XMLReaderProfileFile::ReadReaderValues(NLDM_XMLElement* readerElement) {
    NLDM_ProfileReaderInfo& info = m_readerInfo;
    std::string text;

    // Only the one character "1" asks for the reset.
    if (ValueText(nldm::FindAndHang(*this, readerElement, L"cfg-reset"), text) && text.size() == 1) {
        std::uint32_t value = 0;
        // On a single character, ParseHex32 yields 1 only for "1"; any other one-character text
        // sets cfgReset to 0.
        info.cfgReset = ParseHex32(text, value) && value == 1 ? 1 : 0;
    }

    const struct {
        const wchar_t* controller;
        int key;
        unsigned char* present;
    } versions[] = {{L"RFC", NLDM_PROFILE_CTRL_RFC, &info.rfcVersionPresent},
                    {L"ACC", NLDM_PROFILE_CTRL_ACC, &info.accVersionPresent}};
    for (const auto& version : versions) {
        NLDM_XMLElement* element =
            FindElement(L"firmware-version", L"controller-type", version.controller, false, true);
        if (!element) continue;
        AddChild(readerElement, NLDM_XMLElementPtr(element));
        std::uint32_t packed = 0;
        if (ValueText(element, text) && ParseVersion(text, packed)) {
            info.firmwareVersions[version.key] = packed;
            *version.present = 1;
        }
    }

    const struct {
        const wchar_t* name;
        std::uint32_t* value;
        unsigned char* present;
    } hexValues[] = {{L"customer-id", &info.customerId, &info.customerIdPresent},
                     {L"reader-functions", &info.readerFunctions, &info.readerFunctionsPresent},
                     {L"transponder-driver", &info.transponderDriver, &info.transponderDriverPresent}};
    for (const auto& value : hexValues) {
        // ParseHex32 writes the field only on success, so the field and its present flag change
        // together.
        if (ValueText(nldm::FindAndHang(*this, readerElement, value.name), text) && ParseHex32(text, *value.value))
            *value.present = 1;
    }

    if (ValueText(nldm::FindAndHang(*this, readerElement, L"frequency"), text)) {
        std::string_view rest = text;
        long long frequency = 0;
        // A frequency outside the int32_t range is dropped rather than cut.
        if (nldm::ScanDecimal(rest, frequency) && frequency >= INT32_MIN && frequency <= INT32_MAX) {
            info.frequency = static_cast<std::int32_t>(frequency);
            info.frequencyPresent = 1;
        }
    }
}

// Checks the file's head, then the reader type, and only then clears and refills the reader values
// and hands the tree to the reader's SerializeProfileIn.
int NLDM_XMLReaderProfileFile::SerializeIn(NLDM_DataBase* reader, const char* fileName) {
    if (!reader || !fileName) return SetLastError(NLDM_ERR_NULL_POINTER);
    nldm::DocumentHead head;
    const int headResult = nldm::ReadDocumentHead(*this, fileName, kDocumentType, kDocumentVersion, head);
    // The type and version texts are kept even when the head check fails, so DocumentType and
    // DocumentVersion show what a refused file claimed.
    m_documentType = head.type;
    m_documentVersion = head.version;
    if (headResult) return headResult;
    auto failure = [this](int code) {
        DeleteTree();
        return SetLastError(code);
    };

    if (const NLDM_XMLElement* comment = nldm::FindAndHang(*this, head.fileHeader, L"comment"))
        m_comment = comment->text;
    NLDM_XMLElement* readerElement = nldm::FindAndHang(*this, head.root, L"reader");
    if (!readerElement) return failure(GetLastError());

    // The blocks are laid out for one reader type: a profile that names no
    // type, or another one, is not applied.
    const NLDM_XMLElement* typeElement = nldm::FindAndHang(*this, readerElement, L"reader-type");
    if (!typeElement) return failure(NLDM_ERR_WRONG_READER_TYPE);
    // An empty or too long type gives NLDM_ERR_XML_NO_CONTENT. A missing or different type gives
    // NLDM_ERR_WRONG_READER_TYPE.
    if (typeElement->text.empty() || typeElement->text.size() > kMaxValueChars) return failure(NLDM_ERR_XML_NO_CONTENT);
    const std::string typeText = nldm::Narrow(typeElement->text);
    std::string_view rest = typeText;
    long long type = 0;
    if (!nldm::ScanDecimal(rest, type) || type != static_cast<long long>(reader->GetReaderType()))
        return failure(NLDM_ERR_WRONG_READER_TYPE);

    // Values from an earlier file are cleared only here, after the type check, so a refused file
    // leaves them as they were.
    m_readerInfo.Clear();
    ReadReaderValues(readerElement);

    const int rc = reader->SerializeProfileIn(this, head.root);
    // The tree is deleted whatever the reader returned; on success the last error is reset to 0.
    DeleteTree();
    if (rc) return rc;
    return SetLastError(0);
}
