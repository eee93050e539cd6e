// The reader of the master-database documents, on TinyXML: it loads the
// whole file and hands out detached copies of the elements it finds.
#pragma once

#include "datamodel/xml_framework/nlrd_xml_interfaces.h"
#include "datamodel/xml_framework/tiny_element_reader.h"

class NLRD_XmlParser_TinyReader : public NLRD_XmlParser_Reader {
public:
    // Longest element name searched for and longest text copied.
    static constexpr std::size_t kNameLimit = 1023;
    static constexpr std::size_t kTextLimit = 3073;

    NLRD_XmlParser_TinyReader() : m_reader(kNameLimit, kTextLimit) {}

    int OpenDocument(const char* path) override { return Report(m_reader.Open(path)); }
    int CloseDocument() override { return Report(m_reader.Close()); }
    int LoadDocument(const char* rootName) override { return Report(m_reader.Load(rootName)); }
    int LoadFromString(const std::wstring& text) override { return Report(m_reader.LoadFromString(text)); }
    // The reader keeps no tree.
    void DeleteTree() override {}
    // Frees child: there is no tree to hang it into.
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) override;
    NLDM_XMLElement* FindElement(const std::wstring& name, const std::wstring& attributeName, int level,
                                 bool next) override;
    NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next) override;

private:
    // Stores code as the owner's last error unless it says to keep it; the
    // operation's result (0 when kept).
    int Report(int code);

    TinyElementReader m_reader;
};
