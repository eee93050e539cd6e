// Writing trees of the in-house XML document as text.
#include "datamodel/nldm_errors.h"
#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml/xml_text.h"

void NLDM_XMLBase::AppendElement(NLDM_XMLElement* element) {
    std::wstring& out = m_text;
    out += L'<';
    out += element->name;
    for (const NLDM_XMLAttribute& attribute : element->attributes) {
        // Attribute values are written as they are, never escaped.
        out += L' ';
        out += attribute.name;
        out += L"=\"";
        out += attribute.value;
        out += L'"';
    }
    if (element->empty) out += L'/';
    out += L'>';
    if (element->lineBreak) out += L'\n';
    for (const auto& child : element->children) AppendElement(child.get());
    if (!element->empty) {
        out += nldm::EscapeText(element->text);
        out += L"</";
        out += element->name;
        out += L'>';
    }
    out += L'\n';
}

int NLDM_XMLBase::WriteElement(NLDM_XMLElement* element) {
    if (!element) return SetLastError(NLDM_ERR_NULL_POINTER);
    m_finder.Reset();
    AppendElement(element);
    return SetLastError(0);
}

int NLDM_XMLBase::WriteDocument() {
    if (!m_file.IsOpen()) return SetLastError(NLDM_ERR_NULL_POINTER);
    m_finder.Reset();
    for (const auto& root : m_roots) AppendElement(root.get());
    const std::string bytes = nldm::Narrow(m_text);
    // Success means every byte reached the file, not just the first one.
    const bool written = !bytes.empty() && m_file.Write(bytes.data(), bytes.size()) && m_file.Flush();
    ReplaceText(std::wstring());
    DeleteTree();
    return SetLastError(written ? 0 : NLDM_ERR_WRITE_FILE);
}

int NLDM_XMLBase::GetDocumentText(std::wstring& text) {
    ReplaceText(std::wstring());
    for (const auto& root : m_roots) AppendElement(root.get());
    DeleteTree();
    text = m_text;
    return SetLastError(0);
}
