/*
 * Loads text into a TestDocument and keeps its root. Child holds one looked-up element at a time.
 * The destructor frees that element before passing the root to the document's AddChild with a null
 * parent.
 */
#include "tests/datamodel/masterdb/masterdb_support.h"

#include <gtest/gtest.h>

#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"

namespace masterdb_test {

LoadedDocument::LoadedDocument(const std::string& text, const std::wstring& rootName) {
    EXPECT_EQ(doc.Reader()->LoadFromString(nldm::Widen(text)), 0);
    root = doc.FindElement(rootName, 0, false);
    EXPECT_NE(root, nullptr);
}

LoadedDocument::~LoadedDocument() {
    child.reset();
    if (root) doc.AddChild(nullptr, NLDM_XMLElementPtr(root));
}

NLDM_XMLElement* LoadedDocument::Child(const std::wstring& name) {
    // reset deletes the previously held child, so a pointer returned by an earlier call is no
    // longer valid.
    child.reset(doc.FindElement(name, 1, false));
    EXPECT_NE(child, nullptr);
    return child.get();
}

}  // namespace masterdb_test
