// Provisional: the in-house document is not there yet.
#include "datamodel/xml/nlrd_xml_nldm_writer.h"

#include "datamodel/nldm_errors.h"

void NLRD_XmlParser_NldmWriter::SetPrologComment(const std::wstring&) {}
// Fails for every path, so none of the other writes here ever has a document to act on.
int NLRD_XmlParser_NldmWriter::OpenDocument(const char*) { return NLDM_ERR_UNSUPPORTED; }
// Reports success even though nothing was opened.
int NLRD_XmlParser_NldmWriter::CloseDocument() { return 0; }
int NLRD_XmlParser_NldmWriter::WriteDocument() { return NLDM_ERR_UNSUPPORTED; }
int NLRD_XmlParser_NldmWriter::GetDocumentText(std::wstring&) { return NLDM_ERR_UNSUPPORTED; }
void NLRD_XmlParser_NldmWriter::DeleteTree() {}
// Always null; the flags are ignored.
NLDM_XMLElement* NLRD_XmlParser_NldmWriter::CreateElement(const std::wstring&, bool, bool) { return nullptr; }
// Every element, a null one included, gets NLDM_ERR_UNSUPPORTED, as AddAttribute and AddChild do.
int NLRD_XmlParser_NldmWriter::SetElementText(NLDM_XMLElement*, const std::wstring&) { return NLDM_ERR_UNSUPPORTED; }
int NLRD_XmlParser_NldmWriter::AddAttribute(NLDM_XMLElement*, const std::wstring&, const std::wstring&) {
    return NLDM_ERR_UNSUPPORTED;
}
int NLRD_XmlParser_NldmWriter::AddChild(NLDM_XMLElement*, NLDM_XMLElement*) { return NLDM_ERR_UNSUPPORTED; }
