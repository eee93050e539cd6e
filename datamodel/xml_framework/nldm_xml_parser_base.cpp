// The abstract document of the framework: construction and forwarding.
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nldm_xml_adapters.h"
#include "platform/proto/crc16.h"

// The third argument is ignored. The header is cleared, so a new document starts from empty
// values.
NLDM_XmlParser_Base::NLDM_XmlParser_Base(int documentVersion, int readerKind, int /*unused*/)
    : m_documentVersion(documentVersion) {
    m_header.Clear();
    // The reader kind decides the reader; a kind without one leaves m_reader null, which every
    // forwarder below answers with NLDM_ERR_NULL_POINTER.
    m_reader = CreateXmlParserReader(readerKind, this);
    // With nothrow, a memory shortage leaves m_writer null instead of throwing from the
    // constructor. The writer is the in-house one whatever the reader kind.
    m_writer.reset(new (std::nothrow) NLDM_XmlParser_NldmWriter(this));
}

NLDM_XmlParser_Base::~NLDM_XmlParser_Base() = default;

// Returning the code lets callers store and return an error in one expression.
int NLDM_XmlParser_Base::SetLastError(int code) {
    m_lastError = code;
    return code;
}

int NLDM_XmlParser_Base::OpenDocument(const char* path, const char* mode) {
    // Modes are compared exactly, so "rb" or "W" gives NLDM_ERR_UNSUPPORTED.
    if (!mode) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (std::strcmp(mode, "w") == 0)
        return m_writer ? m_writer->OpenDocument(path) : SetLastError(NLDM_ERR_NULL_POINTER);
    if (std::strcmp(mode, "r") == 0)
        return m_reader ? m_reader->OpenDocument(path) : SetLastError(NLDM_ERR_NULL_POINTER);
    return SetLastError(NLDM_ERR_UNSUPPORTED);
}

// A document without a reader or writer (another reader kind, or no memory
// at construction) answers -121 instead of failing on a null pointer.
int NLDM_XmlParser_Base::CloseDocument() {
    return m_writer ? m_writer->CloseDocument() : SetLastError(NLDM_ERR_NULL_POINTER);
}

int NLDM_XmlParser_Base::LoadDocument(const char* rootName) {
    return m_reader ? m_reader->LoadDocument(rootName) : SetLastError(NLDM_ERR_NULL_POINTER);
}

int NLDM_XmlParser_Base::LoadFromString(const std::wstring& text) {
    return m_reader ? m_reader->LoadFromString(text) : SetLastError(NLDM_ERR_NULL_POINTER);
}

NLDM_XMLElement* NLDM_XmlParser_Base::FindElement(const std::wstring& name, int level, bool next) {
    // A missing reader stores the error and returns null, like a miss.
    if (!m_reader) {
        SetLastError(NLDM_ERR_NULL_POINTER);
        return nullptr;
    }
    return m_reader->FindElement(name, level, next);
}

NLDM_XMLElement* NLDM_XmlParser_Base::FindElementInPlace(const std::wstring& name, int level, bool next,
                                                         std::string_view& text) {
    if (!m_reader) {
        // The view is emptied so a caller never keeps a view left from an earlier call.
        text = {};
        SetLastError(NLDM_ERR_NULL_POINTER);
        return nullptr;
    }
    return m_reader->FindElementInPlace(name, level, next, text);
}

int NLDM_XmlParser_Base::GetAttribute(const NLDM_XMLElement* element, int index, std::string& name,
                                      std::string& value) {
    // The reader's GetAttribute stores its result as this document's last error.
    return m_reader ? m_reader->GetAttribute(element, index, name, value) : SetLastError(NLDM_ERR_NULL_POINTER);
}

NLDM_XMLElement* NLDM_XmlParser_Base::CreateElement(const std::wstring& name, bool lineBreak, bool empty) {
    if (!m_writer) {
        SetLastError(NLDM_ERR_NULL_POINTER);
        return nullptr;
    }
    return m_writer->CreateElement(name, lineBreak, empty);
}

int NLDM_XmlParser_Base::SetElementText(NLDM_XMLElement* element, const std::wstring& text) {
    return m_writer ? m_writer->SetElementText(element, text) : SetLastError(NLDM_ERR_NULL_POINTER);
}

int NLDM_XmlParser_Base::AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) {
    return m_writer ? m_writer->AddAttribute(element, name, value) : SetLastError(NLDM_ERR_NULL_POINTER);
}

int NLDM_XmlParser_Base::AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) {
    // m_writerMode decides which side takes ownership of child: the writer in writer mode, the
    // reader otherwise.
    if (m_writerMode)
        return m_writer ? m_writer->AddChild(parent, std::move(child)) : SetLastError(NLDM_ERR_NULL_POINTER);
    return m_reader ? m_reader->AddChild(parent, std::move(child)) : SetLastError(NLDM_ERR_NULL_POINTER);
}

void NLDM_XmlParser_Base::DeleteTree() {
    // Without the chosen side's object nothing is deleted and no error is set.
    if (m_writerMode) {
        if (m_writer) m_writer->DeleteTree();
    } else if (m_reader) {
        m_reader->DeleteTree();
    }
}

void NLDM_XmlParser_Base::SetPrologComment(const std::wstring& text) {
    // Ignored without a writer; no error is stored.
    if (m_writer) m_writer->SetPrologComment(text);
}

int NLDM_XmlParser_Base::WriteDocument() {
    return m_writer ? m_writer->WriteDocument() : SetLastError(NLDM_ERR_NULL_POINTER);
}

int NLDM_XmlParser_Base::ReadFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    if (m_documentVersion != NLDM_XML_DOC_VERSION_1_3 && m_documentVersion != NLDM_XML_DOC_VERSION_2_0)
        return NLDM_ERR_XML_DOC_VERSION;
    if (!m_reader) return SetLastError(NLDM_ERR_NULL_POINTER);
    // The base implementations of both versions end in ReadHeader and differ only in the child
    // layout.
    if (m_documentVersion == NLDM_XML_DOC_VERSION_1_3) return m_reader->ReadFileHeader(parent, vendor);
    return m_reader->ReadFileHeaderV2(parent, vendor);
}

int NLDM_XmlParser_Base::WriteFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    if (m_documentVersion != NLDM_XML_DOC_VERSION_1_3 && m_documentVersion != NLDM_XML_DOC_VERSION_2_0)
        return SetLastError(NLDM_ERR_XML_DOC_VERSION);
    if (!m_writer) return SetLastError(NLDM_ERR_NULL_POINTER);
    // The writer's result is stored again here, so it is the last error even if the writer
    // returned without storing it.
    if (m_documentVersion == NLDM_XML_DOC_VERSION_1_3) return SetLastError(m_writer->WriteFileHeader(parent, vendor));
    return SetLastError(m_writer->WriteFileHeaderV2(parent, vendor));
}

int NLDM_XmlParser_Base::CalcCrc16(int crc, const char* data, unsigned length) {
    // Only the low 16 bits of crc are used: 0x12345678 continues from 0x5678.
    const auto start = static_cast<std::uint16_t>(crc & 0xFFFF);
    // A null buffer returns the start value unchanged, as if length were 0.
    if (!data) return start;
    return nlproto::Crc16(start, reinterpret_cast<const std::uint8_t*>(data), length);
}

int NLDM_XmlParser_Base::CalcCrc16(int crc, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Byte order is fixed by shifts, not by the host: value 0x01020304 feeds the bytes 04, 03, 02,
    // 01.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    // The same low-16-bit start rule as the buffer form.
    return nlproto::Crc16(static_cast<std::uint16_t>(crc & 0xFFFF), bytes, sizeof bytes);
}
