/*
 * Routes each operation of NLRD_XmlParser_Base to its single reader or writer. Both are made in
 * the constructor and pointed back at this object, so they can set its last error. Opening picks a
 * side by mode, lookups and attribute reads go to the reader, and element building, writing and
 * closing go to the writer. AddChild and DeleteTree choose by the writer-mode flag, which must be
 * set before building a tree so that new children join the writer's tree and not the reader. CRC
 * work is delegated to the firmware framework's routines.
 */
#include "datamodel/xml_framework/nlrd_xml_base.h"

#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "datamodel/xml_framework/nlrd_xml_nldm_writer.h"
#include "datamodel/xml_framework/nlrd_xml_tiny_reader.h"

// Zeroes every header field so that the fixed text fields read back as empty strings.
void NLRD_XmlFileHeader::Clear() {
    documentVersion = 0;
    nldmVersion = 0;
    checksum = 0;
    std::memset(documentType, 0, sizeof documentType);
    std::memset(vendor, 0, sizeof vendor);
    std::memset(reserved1, 0, sizeof reserved1);
    std::memset(reserved2, 0, sizeof reserved2);
    std::memset(comment, 0, sizeof comment);
}

NLRD_XmlParser_Base::NLRD_XmlParser_Base()
    : m_reader(std::make_unique<NLRD_XmlParser_TinyReader>()), m_writer(std::make_unique<NLRD_XmlParser_NldmWriter>()) {
    m_reader->SetOwner(this);
    m_writer->SetOwner(this);
}

// Releases the reader explicitly before the writer, the reverse of the order member destruction
// alone would use.
NLRD_XmlParser_Base::~NLRD_XmlParser_Base() {
    m_reader.reset();
    m_writer.reset();
}

int NLRD_XmlParser_Base::OpenDocument(const char* path, const char* mode) {
    // Mode is compared exactly: "rb", "w+" or a null mode all end in NLDM_ERR_UNSUPPORTED.
    if (mode && std::strcmp(mode, "w") == 0) return m_writer->OpenDocument(path);
    if (mode && std::strcmp(mode, "r") == 0) return m_reader->OpenDocument(path);
    return SetLastError(NLDM_ERR_UNSUPPORTED);
}

int NLRD_XmlParser_Base::LoadDocument(const char* rootName) { return m_reader->LoadDocument(rootName); }

int NLRD_XmlParser_Base::ReadFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    return m_reader->ReadFileHeader(parent, vendor);
}

int NLRD_XmlParser_Base::WriteFileHeader(NLDM_XMLElement* parent, const char* vendor) {
    // Only a failing header write is recorded here; a success leaves the previous last error in
    // place.
    const int result = m_writer->WriteFileHeader(parent, vendor);
    if (result != 0) SetLastError(result);
    return result;
}

NLDM_XMLElement* NLRD_XmlParser_Base::FindElement(const std::wstring& name, int level, bool next) {
    return m_reader->FindElement(name, level, next);
}

int NLRD_XmlParser_Base::GetAttribute(NLDM_XMLElement* element, int index, std::string& name, std::string& value) {
    return m_reader->GetAttribute(element, index, name, value);
}

int NLRD_XmlParser_Base::AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) {
    // When writer mode is off, a found element is handed back to the reader, which releases it.
    return m_writerMode ? m_writer->AddChild(parent, std::move(child)) : m_reader->AddChild(parent, std::move(child));
}

void NLRD_XmlParser_Base::DeleteTree() {
    if (m_writerMode) m_writer->DeleteTree();
    else m_reader->DeleteTree();
}

NLDM_XMLElement* NLRD_XmlParser_Base::CreateElement(const std::wstring& name, bool lineBreak, bool emptyElement) {
    return m_writer->CreateElement(name, lineBreak, emptyElement);
}

int NLRD_XmlParser_Base::SetElementText(NLDM_XMLElement* element, const std::wstring& text) {
    return m_writer->SetElementText(element, text);
}

int NLRD_XmlParser_Base::AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) {
    return m_writer->AddAttribute(element, name, value);
}

void NLRD_XmlParser_Base::SetPrologComment(const std::wstring& text) { m_writer->SetPrologComment(text); }

int NLRD_XmlParser_Base::WriteDocument() { return m_writer->WriteDocument(); }

int NLRD_XmlParser_Base::CloseDocument() { return m_writer->CloseDocument(); }

// The same routines as the firmware documents' framework: one CRC for both.
int NLRD_XmlParser_Base::CalcCrc16(int crc, const char* data, unsigned length) {
    return NLDM_XmlParser_Base::CalcCrc16(crc, data, length);
}

int NLRD_XmlParser_Base::CalcCrc16(int crc, int value) { return NLDM_XmlParser_Base::CalcCrc16(crc, value); }
