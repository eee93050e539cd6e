#include "tests/datamodel/masterdb/masterdb_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "datamodel/xml/nlrd_element_values.h"

namespace masterdb_test {

LoadedDocument::LoadedDocument(const std::string& text, const std::wstring& rootName) {
    EXPECT_EQ(doc.Reader()->LoadFromString(nlrd::Widen(text)), 0);
    root = doc.FindElement(rootName, 0, false);
    EXPECT_NE(root, nullptr);
}

LoadedDocument::~LoadedDocument() {
    child.reset();
    if (root) doc.AddChild(nullptr, root);
}

NLDM_XMLElement* LoadedDocument::Child(const std::wstring& name) {
    child.reset(doc.FindElement(name, 1, false));
    EXPECT_NE(child, nullptr);
    return child.get();
}

TempFolder::TempFolder() {
    std::string pattern = ::testing::TempDir() + "masterdb_XXXXXX";
    m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(m_path.empty());
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace masterdb_test
