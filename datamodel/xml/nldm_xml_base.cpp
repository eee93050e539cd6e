// Tree, file and attribute operations of the in-house XML document.
#include "datamodel/xml/nldm_xml_base.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "platform/os/large_buffer.h"

namespace {

// The document text is as if the file were read in chunks of this many
// characters, each cut at its first NUL byte; the first chunk is also where
// the declaration is looked for.
constexpr std::size_t kReadChunk = 100;
// Room added at a time when a file turns out longer than its size said.
constexpr std::size_t kReadBlock = 1 << 20;
// IsXmlDocument looks for "<?xml" within this many first bytes.
constexpr std::size_t kXmlMarkWindow = 16;
// HasRootElement and HasElement read the file in pieces of this size.
constexpr std::size_t kTagPiece = 128;

constexpr const wchar_t* kDeclaration = L"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";
constexpr const char* kRootTag = "<VEXA>";

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// Drops the bytes from the first NUL of each kReadChunk-character chunk of
// text to the chunk's end.
void CutChunksAtNul(std::string& text) {
    const void* nul = std::memchr(text.data(), '\0', text.size());
    if (!nul) return;
    std::size_t chunk = (static_cast<const char*>(nul) - text.data()) / kReadChunk * kReadChunk;
    std::size_t kept = chunk;
    for (; chunk < text.size(); chunk += kReadChunk) {
        const std::size_t length = strnlen(text.data() + chunk, std::min(kReadChunk, text.size() - chunk));
        std::memmove(text.data() + kept, text.data() + chunk, length);
        kept += length;
    }
    text.resize(kept);
}

}  // namespace

NLDM_XMLBase::NLDM_XMLBase() = default;

NLDM_XMLBase::NLDM_XMLBase(bool presizeOnOpen) : m_presizeOnOpen(presizeOnOpen) {}

NLDM_XMLBase::~NLDM_XMLBase() = default;

int NLDM_XMLBase::SetLastError(int code) {
    m_lastError = code;
    return code;
}

void NLDM_XMLBase::ReplaceText(std::string text) {
    // Swapped rather than assigned, so that the old text's memory goes
    // with text (an assignment from a short text would keep it).
    m_text.swap(text);
    m_finder.Reset();
}

NLDM_XMLElement* NLDM_XMLBase::CreateElement(const std::wstring& name, bool lineBreak, bool empty) {
    if (name.empty()) {
        SetLastError(NLDM_ERR_PARAMETER);
        return nullptr;
    }
    auto* element = new (std::nothrow) NLDM_XMLElement;
    if (!element) {
        SetLastError(NLDM_ERR_NO_MORE_MEM);
        return nullptr;
    }
    element->name = name;
    element->lineBreak = lineBreak;
    element->empty = empty;
    SetLastError(0);
    return element;
}

int NLDM_XMLBase::AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) {
    if (!element) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (name.empty()) return SetLastError(NLDM_ERR_PARAMETER);
    element->attributes.push_back({name, value});
    return SetLastError(0);
}

int NLDM_XMLBase::SetElementText(NLDM_XMLElement* element, const std::wstring& text) {
    if (!element) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (text.empty()) {
        element->empty = true;
    } else {
        element->text = text;
        element->empty = false;
    }
    return SetLastError(0);
}

int NLDM_XMLBase::AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) {
    if (!child) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (!parent) {
        if (!m_roots.empty()) return SetLastError(NLDM_ERR_PARAMETER);
        m_roots.push_back(std::move(child));
    } else {
        parent->children.push_back(std::move(child));
    }
    return SetLastError(0);
}

int NLDM_XMLBase::DeleteElement(NLDM_XMLElement* element) {
    if (!element) return SetLastError(NLDM_ERR_NULL_POINTER);
    delete element;
    return 0;
}

void NLDM_XMLBase::DeleteTree() { m_roots.clear(); }

int NLDM_XMLBase::OpenDocument(const char* path, const char* mode, bool prolog) {
    if (!path || !mode) return SetLastError(NLDM_ERR_NULL_POINTER);
    // A file still open from before is closed rather than lost.
    if (!m_file.Open(path, mode)) return SetLastError(NLDM_ERR_OPEN_FILE);
    if (std::strcmp(mode, "w") == 0) {
        std::string text = nldm::Narrow(kDeclaration);
        if (prolog) nldm::AppendNarrow(text, m_prologComment);
        ReplaceText(std::move(text));
    } else if (m_presizeOnOpen) {
        const long long size = m_file.Size();
        if (size >= 0) nlos::ReserveLarge(m_text, static_cast<std::size_t>(size) + 1);
    }
    return SetLastError(0);
}

int NLDM_XMLBase::CloseDocument() {
    m_file.Close();
    return 0;
}

int NLDM_XMLBase::IsXmlDocument() {
    if (!m_file.IsOpen()) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (!m_file.Seek(0, SEEK_SET)) return SetLastError(NLDM_ERR_READ_FILE);
    char head[kXmlMarkWindow];
    const std::size_t got = m_file.Read(head, sizeof head);
    if (got < sizeof head || !Contains(std::string_view(head, got), "<?xml")) return SetLastError(NLDM_ERR_XML_NOT_XML);
    return SetLastError(0);
}

// Reads the file in 128-byte pieces and looks for tag in each. The last
// bytes of a piece are kept in front of the next one, so a tag that spans
// two pieces is found as well.
int NLDM_XMLBase::FindInPieces(const std::string& tag, int missing) {
    if (!m_file.IsOpen()) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (!m_file.Seek(0, SEEK_SET)) return SetLastError(NLDM_ERR_READ_FILE);
    std::string window;
    char piece[kTagPiece];
    for (;;) {
        const std::size_t got = m_file.Read(piece, sizeof piece);
        if (got == 0) break;
        window.append(piece, got);
        if (Contains(window, tag)) return SetLastError(0);
        if (window.size() >= tag.size()) window.erase(0, window.size() - (tag.size() - 1));
    }
    return SetLastError(missing);
}

int NLDM_XMLBase::HasRootElement() { return FindInPieces(kRootTag, NLDM_ERR_XML_NO_ROOT); }

int NLDM_XMLBase::HasElement(const char* name) {
    if (!name) return SetLastError(NLDM_ERR_NULL_POINTER);
    return FindInPieces(std::string("<") + name + ">", NLDM_ERR_XML_ELEMENT_MISSING);
}

int NLDM_XMLBase::ReadDocument() {
    if (!m_file.IsOpen()) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (!m_file.Seek(0, SEEK_SET)) return SetLastError(NLDM_ERR_READ_FILE);
    m_finder.Reset();
    m_text.clear();
    // The whole file in one read straight into the text (folding CR LF
    // never makes it longer than the file; the byte over its size finds
    // the end in the same read).
    const long long size = m_file.Size();
    std::size_t room = size >= 0 ? static_cast<std::size_t>(size) + 1 : kReadBlock;
    bool failed = false;
    for (;;) {
        const std::size_t at = m_text.size();
        nlos::ReserveLarge(m_text, at + room);
        m_text.resize(at + room);
        const std::size_t got = m_file.Read(m_text.data() + at, room);
        m_text.resize(at + got);
        if (got < room) {
            failed = m_file.Error();
            break;
        }
        room = kReadBlock;
    }
    if (!m_text.empty()) {
        const std::size_t first = std::min(m_text.size(), kReadChunk);
        ParseDeclaration(std::string(m_text.data(), strnlen(m_text.data(), first)).c_str());
    }
    CutChunksAtNul(m_text);
    if (failed) return SetLastError(NLDM_ERR_READ_FILE);
    DeleteTree();
    return SetLastError(0);
}

int NLDM_XMLBase::ParseDeclaration(const char* chunk) {
    // Values are at most one chunk long.
    constexpr std::size_t kMaxValue = kReadChunk;
    constexpr std::string_view kSeparators = "<? =\">";
    enum { kVersion = 1, kEncoding = 2, kStandalone = 4 };
    std::string version, encoding, standalone;
    int expected = 0;
    const std::string_view text = chunk ? std::string_view(chunk) : std::string_view();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = text.find_first_not_of(kSeparators, pos);
        if (begin == std::string_view::npos) break;
        std::size_t end = text.find_first_of(kSeparators, begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(begin, end - begin);
        pos = end;
        if (token == "version") {
            expected |= kVersion;
        } else if (token == "encoding") {
            expected |= kEncoding;
        } else if (token == "standalone") {
            expected |= kStandalone;
        } else {
            const std::string value(token.substr(0, kMaxValue));
            if (expected & kVersion) version = value;
            if (expected & kEncoding) encoding = value;
            if (expected & kStandalone) standalone = value;
            expected = 0;
        }
    }
    m_declVersion = nldm::Widen(version);
    m_declEncoding = nldm::Widen(encoding);
    m_declStandalone = nldm::Widen(standalone);
    const bool complete = !version.empty() && !encoding.empty() && !standalone.empty();
    return SetLastError(complete ? 0 : NLDM_ERR_XML_NOT_XML);
}

int NLDM_XMLBase::SetDocumentText(const std::wstring& text) { return SetDocumentText(nldm::Narrow(text)); }

int NLDM_XMLBase::SetDocumentText(std::string text) {
    ReplaceText(std::move(text));
    return SetLastError(0);
}

std::wstring NLDM_XMLBase::DocumentText() const { return nldm::Widen(m_text); }

int NLDM_XMLBase::GetAttribute(const NLDM_XMLElement* element, int index, std::wstring& name, std::wstring& value) {
    if (!element) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (index < 0 || static_cast<std::size_t>(index) >= element->attributes.size())
        return SetLastError(NLDM_ERR_XML_NO_ATTRIBUTE);
    name = element->attributes[static_cast<std::size_t>(index)].name;
    value = element->attributes[static_cast<std::size_t>(index)].value;
    return SetLastError(0);
}

namespace nldm {

int GetNarrowAttribute(const NLDM_XMLElement* element, int index, std::string& name, std::string& value) {
    if (!element) return NLDM_ERR_NULL_POINTER;
    if (index < 0 || static_cast<std::size_t>(index) >= element->attributes.size()) return NLDM_ERR_XML_NO_ATTRIBUTE;
    const NLDM_XMLAttribute& attribute = element->attributes[static_cast<std::size_t>(index)];
    if (attribute.name.size() > NLDM_XML_MAX_NARROW_ATTRIBUTE || attribute.value.size() > NLDM_XML_MAX_NARROW_ATTRIBUTE)
        return NLDM_ERR_STRING_LENGTH;
    name = Narrow(attribute.name);
    value = Narrow(attribute.value);
    return 0;
}

}  // namespace nldm

int NLDM_XMLBase::GetAttribute(const NLDM_XMLElement* element, int index, std::string& name, std::string& value) {
    return SetLastError(nldm::GetNarrowAttribute(element, index, name, value));
}
