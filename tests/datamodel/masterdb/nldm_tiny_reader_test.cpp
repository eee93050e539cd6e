// The TinyXML-based reader of the firmware documents' framework (kind 2).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nldm_xml_tiny_reader.h"
#include "tests/datamodel/xml/xml_test_support.h"

namespace {

using Element = std::unique_ptr<NLDM_XMLElement>;

// A 300-character text comes back cut to 255 characters. Asking a found element for an attribute
// it lacks gives null and NLDM_ERR_XML_NO_ATTRIBUTE. A file whose root the reader rejects fails
// with NLDM_ERR_XML_NO_ROOT until NOLT is named as the root.
TEST(NldmTinyReader, CutsTextsAt255AndChecksTheRoot) {
    xmltest::Document doc(NLDM_XML_DOC_VERSION_1_3, NLDM_XML_READER_TINY);
    ASSERT_NE(dynamic_cast<NLDM_XmlParser_TinyReader*>(doc.Reader()), nullptr);
    ASSERT_EQ(doc.LoadFromString(L"<VEXA><t>" + std::wstring(300, L'x') + L"</t><u a=\"1\"/></VEXA>"), 0);
    // Held although unused, so that its unique_ptr deletes the root at the end of the test.
    Element root(doc.FindElement(L"VEXA", 0, false));
    Element t(doc.FindElement(L"t", 1, false));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text.size(), 255u);
    EXPECT_EQ(doc.Reader()->FindElement(L"u", L"b", 1, true), nullptr);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_XML_NO_ATTRIBUTE);

    xmltest::TempDir dir;
    const std::string path = dir.Write("nolt.xml", "<?xml version=\"1.0\"?>\n<NOLT>\n</NOLT>\n");
    ASSERT_EQ(doc.OpenDocument(path.c_str(), "r"), 0);
    EXPECT_EQ(doc.Reader()->LoadDocument(), NLDM_ERR_XML_NO_ROOT);
    EXPECT_EQ(doc.LoadDocument("NOLT"), NLDM_ERR_NULL_POINTER);  // the failure closed it
    // A fresh open is needed before the second load. Naming NOLT as the expected root then lets
    // the same file load.
    ASSERT_EQ(doc.OpenDocument(path.c_str(), "r"), 0);
    EXPECT_EQ(doc.LoadDocument("NOLT"), 0);
}

// Round trip across readers: a header written by the NLDM writer in writer mode must read back
// through the TinyXML reader with the same type, version and checksum.
TEST(NldmTinyReader, ReadsAHeaderTheInHouseWriterWrote) {
    xmltest::Document writer(NLDM_XML_DOC_VERSION_2_0, NLDM_XML_READER_NLDM);
    writer.SetWriterMode(true);
    writer.Header().documentType = "Reader Firmware Update File";
    writer.Header().documentVersion = 0x200;
    writer.Header().checksum = 4242;
    NLDM_XMLElement* root = writer.CreateElement(L"NOLT", true, false);
    writer.AddChild(nullptr, NLDM_XMLElementPtr(root));
    ASSERT_EQ(writer.WriteFileHeader(root, ""), 0);
    std::wstring text;
    writer.Writer()->GetDocumentText(text);

    xmltest::Document reader(NLDM_XML_DOC_VERSION_2_0, NLDM_XML_READER_TINY);
    ASSERT_EQ(reader.LoadFromString(text), 0);
    Element found(reader.FindElement(L"NOLT", 0, false));
    ASSERT_TRUE(found);
    ASSERT_EQ(reader.ReadFileHeader(found.get(), ""), 0);
    EXPECT_EQ(reader.Header().documentType, "Reader Firmware Update File");
    EXPECT_EQ(reader.Header().documentVersion, 0x200);
    EXPECT_EQ(reader.Header().checksum, 4242u);
}

}  // namespace
