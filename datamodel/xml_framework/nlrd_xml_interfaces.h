// The reader and writer interfaces of the master-database documents. A
// document (NLRD_XmlParser_Base) owns one object of each; every XML access of
// the document goes through them, and they report into the document's last
// error and file header. Besides the XML access they carry the element
// formats of the family: the file header, the parameter definition, its GUI
// control and the control's dependencies.
#pragma once

#include <string>

#include "datamodel/xml/xml_element_access.h"
#include "datamodel/xml_framework/nlrd_parameter_record.h"

class NLRD_XmlParser_Base;

class NLRD_XmlParser_Reader {
public:
    virtual ~NLRD_XmlParser_Reader() = default;

    // parent is the root element; an empty vendor selects "NOLT ELECTRONIC".
    virtual int ReadFileHeader(NLDM_XMLElement* parent, const char* vendor);
    // The children of a parameter element (parent, found at level - 1).
    virtual int ReadParameter(NLRD_ParameterRecord* record, NLDM_XMLElement* parent, int level);
    // The children of a "gui" element into record->control.
    virtual int ReadControl(NLRD_ParameterRecord* record, NLDM_XMLElement* gui, int level);
    // The "dependency" elements of a "dependency-list", appended to control.
    virtual int ReadDependency(NLRD_GuiControlRecord* control, NLDM_XMLElement* dependencyList, int level);

    virtual int OpenDocument(const char* path) = 0;
    virtual int CloseDocument() = 0;
    virtual int LoadDocument(const char* rootName) = 0;
    virtual int LoadFromString(const std::wstring& text) = 0;
    virtual void DeleteTree() = 0;
    // Hands a found element back; the reader releases it.
    virtual int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) = 0;
    virtual NLDM_XMLElement* FindElement(const std::wstring& name, const std::wstring& attributeName, int level,
                                         bool next) = 0;
    // A first lookup (next false) or a following lookup (next true) at level.
    virtual NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next) = 0;

    // Narrowed name and value of the index-th attribute; -121 for a null
    // element, -206 for no such attribute, -107 for a name or value of more
    // than 255 characters. Also the owner's last error.
    int GetAttribute(NLDM_XMLElement* element, int index, std::string& name, std::string& value);
    // Stores code as the owner's last error and returns it.
    int SetLastError(int code);

    void SetOwner(NLRD_XmlParser_Base* owner) { m_owner = owner; }

protected:
    NLRD_XmlParser_Base* m_owner = nullptr;

private:
    int ReadGroupedFlagField(NLRD_GuiControlRecord* control, NLDM_XMLElement* controlElement, int level);
    int ReadCombobox(NLRD_GuiControlRecord* control, NLDM_XMLElement* controlElement, int level);
    int ReadStringEdit(NLRD_GuiControlRecord* control, NLDM_XMLElement* controlElement, int level, bool withMask);
};

class NLRD_XmlParser_Writer {
public:
    virtual ~NLRD_XmlParser_Writer() = default;

    virtual void SetPrologComment(const std::wstring& text) = 0;
    // parent is the root element; an empty vendor writes "NOLT ELECTRONIC".
    virtual int WriteFileHeader(NLDM_XMLElement* parent, const char* vendor);
    virtual int WriteParameter(NLRD_ParameterRecord* record, NLDM_XMLElement* parent);
    virtual int WriteControl(NLRD_ParameterRecord* record, NLDM_XMLElement* gui);
    virtual int WriteDependency(NLRD_GuiControlRecord* control, NLDM_XMLElement* dependencyList);

    virtual int OpenDocument(const char* path) = 0;
    virtual int CloseDocument() = 0;
    virtual int WriteDocument() = 0;
    virtual int GetDocumentText(std::wstring& out) = 0;
    virtual void DeleteTree() = 0;
    virtual NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool emptyElement) = 0;
    virtual int SetElementText(NLDM_XMLElement* element, const std::wstring& text) = 0;
    virtual int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) = 0;
    virtual int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) = 0;

    void SetOwner(NLRD_XmlParser_Base* owner) { m_owner = owner; }

protected:
    // Creates name under parent with text (no line break, not empty);
    // null after a failure, which has freed the whole tree.
    NLDM_XMLElement* AddTextElement(NLDM_XMLElement* parent, const std::wstring& name, const std::wstring& text);
    // Creates name under parent with a line break after its start tag.
    NLDM_XMLElement* AddParentElement(NLDM_XMLElement* parent, const std::wstring& name);
    // The owner's last error after a failed element creation.
    int CreationFailure();

    NLRD_XmlParser_Base* m_owner = nullptr;
};
