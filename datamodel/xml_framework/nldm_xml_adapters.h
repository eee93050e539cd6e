// The reader and writer of the document framework on the in-house XML
// document. Each holds a whole document of its own: the reader's tree and
// text are separate from the writer's.
#pragma once

#include "datamodel/xml_framework/nldm_xml_parser.h"

class NLDM_XmlParser_NldmReader : public NLDM_XmlParser_Reader, public NLDM_XMLBase {
public:
    explicit NLDM_XmlParser_NldmReader(NLDM_XmlParser_Base* owner) : NLDM_XmlParser_Reader(owner) {}

    // Closes a file opened before, then opens path for reading.
    int OpenDocument(const char* path) override;
    int CloseDocument() override;
    // Checks the file (declaration, root element rootName or "<VEXA>") and
    // reads it whole; the file is closed in every case.
    int LoadDocument(const char* rootName) override;
    int LoadDocument() override;
    int LoadFromString(const std::wstring& text) override;
    void DeleteTree() override;
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) override;
    NLDM_XMLElement* FindElement(const std::wstring& name, const std::wstring& attributeName, int level,
                                 bool next) override;
    NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next) override;
    NLDM_XMLElement* FindElementInPlace(const std::wstring& name, int level, bool next,
                                        std::string_view& text) override;

    // The framework's narrow form (owner's last error); the document's own
    // forms stay reachable as NLDM_XMLBase::GetAttribute.
    using NLDM_XmlParser_Reader::GetAttribute;

private:
    int Load(const char* rootName);
    NLDM_XMLElement* Found(NLDM_XMLElement* element);
};

class NLDM_XmlParser_NldmWriter : public NLDM_XmlParser_Writer, public NLDM_XMLBase {
public:
    explicit NLDM_XmlParser_NldmWriter(NLDM_XmlParser_Base* owner) : NLDM_XmlParser_Writer(owner) {}

    void SetPrologComment(const std::wstring& text) override;
    // Opens path for writing; the declaration and the prolog comment start
    // the document text, a tree built before stays.
    int OpenDocument(const char* path) override;
    int CloseDocument() override;
    int WriteDocument() override;
    int GetDocumentText(std::wstring& text) override;
    void DeleteTree() override;
    NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool empty) override;
    int SetElementText(NLDM_XMLElement* element, const std::wstring& text) override;
    int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) override;
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) override;
};
