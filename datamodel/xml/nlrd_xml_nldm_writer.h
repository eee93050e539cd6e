// The writer of the master-database documents, on the in-house document.
#pragma once

#include "datamodel/xml/nlrd_xml_interfaces.h"

// Fulfils the NLRD_XmlParser_Writer interface without producing output. Each override is defined
// as a no-op, a 0 result, a null element or NLDM_ERR_UNSUPPORTED.
class NLRD_XmlParser_NldmWriter : public NLRD_XmlParser_Writer {
public:
    void SetPrologComment(const std::wstring& text) override;
    int OpenDocument(const char* path) override;
    int CloseDocument() override;
    int WriteDocument() override;
    int GetDocumentText(std::wstring& out) override;
    void DeleteTree() override;
    // Nothing is allocated, so there is nothing for the caller to free.
    NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool emptyElement) override;
    int SetElementText(NLDM_XMLElement* element, const std::wstring& text) override;
    int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) override;
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElement* child) override;
};
