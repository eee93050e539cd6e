/*
 * Adapts the writer interface to the NLDM_XMLBase document. Each slot calls the base method of the
 * same name and then uses PassOn to copy the base's last error into the owner and return it.
 * SetPrologComment and DeleteTree pass no error on. GetDocumentText clears the owner's error first
 * and returns the base's own result instead.
 */
#include "datamodel/xml_framework/nlrd_xml_nldm_writer.h"

#include "datamodel/xml_framework/nlrd_xml_base.h"

int NLRD_XmlParser_NldmWriter::PassOn() { return m_owner->SetLastError(NLDM_XMLBase::GetLastError()); }

void NLRD_XmlParser_NldmWriter::SetPrologComment(const std::wstring& text) { NLDM_XMLBase::SetPrologComment(text); }

int NLRD_XmlParser_NldmWriter::OpenDocument(const char* path) {
    NLDM_XMLBase::OpenDocument(path, "w", true);
    return PassOn();
}

int NLRD_XmlParser_NldmWriter::CloseDocument() {
    NLDM_XMLBase::CloseDocument();
    return PassOn();
}

int NLRD_XmlParser_NldmWriter::WriteDocument() {
    NLDM_XMLBase::WriteDocument();
    return PassOn();
}

int NLRD_XmlParser_NldmWriter::GetDocumentText(std::wstring& out) {
    m_owner->SetLastError(0);
    return NLDM_XMLBase::GetDocumentText(out);
}

void NLRD_XmlParser_NldmWriter::DeleteTree() { NLDM_XMLBase::DeleteTree(); }

NLDM_XMLElement* NLRD_XmlParser_NldmWriter::CreateElement(const std::wstring& name, bool lineBreak, bool emptyElement) {
    NLDM_XMLElement* element = NLDM_XMLBase::CreateElement(name, lineBreak, emptyElement);
    // The error goes to the owner, while the caller sees only the element, null or not.
    PassOn();
    return element;
}

int NLRD_XmlParser_NldmWriter::SetElementText(NLDM_XMLElement* element, const std::wstring& text) {
    NLDM_XMLBase::SetElementText(element, text);
    return PassOn();
}

int NLRD_XmlParser_NldmWriter::AddAttribute(NLDM_XMLElement* element, const std::wstring& name,
                                            const std::wstring& value) {
    NLDM_XMLBase::AddAttribute(element, name, value);
    return PassOn();
}

int NLRD_XmlParser_NldmWriter::AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) {
    NLDM_XMLBase::AddChild(parent, std::move(child));
    return PassOn();
}
