// The TinyXML-based reader of the firmware documents' framework (reader kind
// 2): it loads the whole file and hands out detached copies of the elements
// it finds, with texts cut to 255 characters.
#pragma once

#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "datamodel/xml_framework/tiny_element_reader.h"

class NLDM_XmlParser_TinyReader : public NLDM_XmlParser_Reader {
public:
    // Longest element name searched for and longest text copied.
    static constexpr std::size_t kNameLimit = 255;
    static constexpr std::size_t kTextLimit = 255;
    // The root LoadDocument() expects.
    static constexpr const char* kDefaultRoot = "VEXA";

    explicit NLDM_XmlParser_TinyReader(NLDM_XmlParser_Base* owner)
        : NLDM_XmlParser_Reader(owner), m_reader(kNameLimit, kTextLimit) {}

    int OpenDocument(const char* path) override { return Report(m_reader.Open(path)); }
    int CloseDocument() override { return Report(m_reader.Close()); }
    int LoadDocument(const char* rootName) override { return Report(m_reader.Load(rootName)); }
    int LoadDocument() override { return LoadDocument(kDefaultRoot); }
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
