// Fixtures of the XML document tests: a private temporary folder, files
// written and read as raw bytes, and a minimal framework document.
#pragma once

#include <string>

#include "datamodel/xml_framework/nldm_xml_parser.h"

namespace xmltest {

// A folder of its own for each test, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Path of a file in the folder.
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    // Writes bytes to a file of the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_dir;
};

std::string ReadBytes(const std::string& path);

// The framework's document with its four document operations left empty;
// the writer-mode flag is settable.
class Document : public NLDM_XmlParser_Base {
public:
    using NLDM_XmlParser_Base::NLDM_XmlParser_Base;

    int SerializeIn(const char*, const char*, const char*, const unsigned char*, int, bool) override { return 0; }
    int SerializeIn(const char*, const char*, const char*, const unsigned char*, int) override { return 0; }
    int SerializeOut(const char*, const char*, const char*, const unsigned char*, int) override { return 0; }
    int CalcChecksum() override { return 0; }

    void SetWriterMode(bool on) { m_writerMode = on; }
};

}  // namespace xmltest
