// Fixtures of the master-database tests: a document with the family's reader
// and writer, loaded from text, and temporary folders.
#pragma once

#include <memory>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nlrd_xml_base.h"
#include "tests/datamodel/xml/xml_test_support.h"

namespace masterdb_test {

// A document of the family without content of its own.
class TestDocument : public NLRD_XmlParser_Base {
public:
    int SerializeIn(const char*, const char*, const char*, const unsigned char*, int) override {
        return NLDM_ERR_UNSUPPORTED;
    }
    int SerializeOut(const char*, const char*, const char*, const unsigned char*, int) override {
        return NLDM_ERR_UNSUPPORTED;
    }
};

// A document read from text, its root found at level 0 and held until the
// end of the test.
struct LoadedDocument {
    explicit LoadedDocument(const std::string& text, const std::wstring& rootName = L"VEXA");
    ~LoadedDocument();
    // The element at level 1 named name (a first lookup), held by the test.
    NLDM_XMLElement* Child(const std::wstring& name);

    TestDocument doc;
    NLDM_XMLElement* root = nullptr;
    std::unique_ptr<NLDM_XMLElement> child;
};

// Temporary folders and whole files come from the XML document's fixtures.
using TempFolder = xmltest::TempDir;
using xmltest::ReadBytes;

}  // namespace masterdb_test
