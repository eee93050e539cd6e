/*
 * Gives each XML test a folder of its own, made by mkdtemp under the system temporary directory
 * and removed with its contents on destruction, ignoring errors, plus helpers that write and read
 * files as raw bytes.
 */
#include "tests/datamodel/xml/xml_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace xmltest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nldm_xml_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the created
    // folder's path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    m_dir = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace xmltest
