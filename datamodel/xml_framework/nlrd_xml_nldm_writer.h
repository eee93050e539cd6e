// The writer of the master-database documents, on the in-house document.
// Every slot passes the document's last error on to the owner.
#pragma once

#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml_framework/nlrd_xml_interfaces.h"

class NLRD_XmlParser_NldmWriter : public NLRD_XmlParser_Writer, public NLRD_XMLBase {
public:
    void SetPrologComment(const std::wstring& text) override;
    // Opens path for writing: the declaration and the prolog comment start
    // the document text, a tree built before stays.
    int OpenDocument(const char* path) override;
    int CloseDocument() override;
    int WriteDocument() override;
    // Sets the owner's last error to 0 first.
    int GetDocumentText(std::wstring& out) override;
    void DeleteTree() override;
    NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool emptyElement) override;
    int SetElementText(NLDM_XMLElement* element, const std::wstring& text) override;
    int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) override;
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) override;

private:
    // The document's last error, copied to the owner.
    int PassOn();
};
