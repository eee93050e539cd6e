// The reader of the master-database documents, on TinyXML: it loads the
// whole file and hands out detached copies of the elements it finds.
#pragma once

#include "datamodel/xml/nlrd_xml_interfaces.h"
#include "datamodel/xml/tiny_level_search.h"

class NLRD_XmlParser_TinyReader : public NLRD_XmlParser_Reader {
public:
    // Longest element name searched for and longest text copied.
    static constexpr std::size_t kNameLimit = 1023;
    static constexpr std::size_t kTextLimit = 3073;

    NLRD_XmlParser_TinyReader() : m_search(kNameLimit) {}

    int OpenDocument(const char* path) override;
    int CloseDocument() override;
    int LoadDocument(const char* rootName) override;
    int LoadFromString(const std::wstring& text) override;
    void DeleteTree() override {}
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElement* child) override;
    NLDM_XMLElement* FindElement(const std::wstring& name, const std::wstring& attributeName, int level,
                                 bool next) override;
    NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next) override;

private:
    TinyLevelSearch m_search;
};
