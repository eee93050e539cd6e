// Writing trees of the in-house XML document as text.
#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml/xml_text.h"

// Writes the start tag, then every child, then the escaped text and end tag. An empty element ends
// at "/>" yet its children still follow it, while its text is dropped. Element a with text x, no
// children and no line break gives <a>x</a> and a line feed.
void NLDM_XMLBase::AppendElement(NLDM_XMLElement* element) {
    std::string& out = m_text;
    out += '<';
    nldm::AppendNarrow(out, element->name);
    for (const NLDM_XMLAttribute& attribute : element->attributes) {
        // Attribute values are written as they are, never escaped.
        out += ' ';
        nldm::AppendNarrow(out, attribute.name);
        out += "=\"";
        nldm::AppendNarrow(out, attribute.value);
        out += '"';
    }
    if (element->empty) out += '/';
    out += '>';
    if (element->lineBreak) out += '\n';
    for (const auto& child : element->children) AppendElement(child.get());
    if (!element->empty) {
        nldm::AppendEscapedBytes(out, element->text);
        out += "</";
        nldm::AppendNarrow(out, element->name);
        out += '>';
    }
    out += '\n';
}

// Appends to whatever the document text already holds; element is neither freed nor taken.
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
    // Success means every byte reached the file, not just the first one.
    const bool written = !m_text.empty() && m_file.Write(m_text.data(), m_text.size()) && m_file.Flush();
    // The text is cleared and the tree freed even when writing failed, and an empty tree counts as
    // a failed write.
    ReplaceText(std::string());
    DeleteTree();
    return SetLastError(written ? 0 : NLDM_ERR_WRITE_FILE);
}

int NLDM_XMLBase::GetDocumentText(std::wstring& text) {
    // Clearing first leaves only the trees in the result, without a declaration the text held.
    ReplaceText(std::string());
    for (const auto& root : m_roots) AppendElement(root.get());
    DeleteTree();
    // Each byte widens to the character of the same value.
    text = nldm::Widen(m_text);
    return SetLastError(0);
}
