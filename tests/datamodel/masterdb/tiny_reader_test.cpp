// The TinyXML-based reader: copied elements and the search by attribute.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nlrd_xml_tiny_reader.h"
#include "tests/datamodel/masterdb/masterdb_support.h"

namespace {

using masterdb_test::LoadedDocument;

// Checks that a found element carries the name it was searched by, its entity-decoded text and its
// attributes in document order, and that its text is cut at kTextLimit.
TEST(NlrdTinyReader, CopiesNameTextAndAttributes) {
    // 3073 characters pass whole while 4000 are cut to kTextLimit, so the limit lies between 3073
    // and 4000.
    const std::string text3073(3073, 'a'), text4000(4000, 'b');
    LoadedDocument d(
        "<VEXA><e x=\"1\" y=\"&lt;2\">some &amp; text</e><empty/><null>(null)</null>"
        "<long>" +
        text3073 + "</long><longer>" + text4000 + "</longer><p><c/></p></VEXA>");
    // Only the first word of the search name selects the element, yet the copy keeps the whole
    // searched name.
    NLDM_XMLElement* e = d.Child(L"e  ignored words");
    EXPECT_EQ(e->name, L"e  ignored words");  // the name as searched
    EXPECT_EQ(e->text, L"some & text");
    ASSERT_EQ(e->attributes.size(), 2u);
    EXPECT_EQ(e->attributes[1].name, L"y");
    EXPECT_EQ(e->attributes[1].value, L"<2");
    EXPECT_FALSE(e->lineBreak || e->empty);
    EXPECT_EQ(d.Child(L"empty")->text, L"");
    EXPECT_EQ(d.Child(L"null")->text, L"");
    EXPECT_EQ(d.Child(L"long")->text.size(), 3073u);
    // Text longer than kTextLimit is cut to exactly kTextLimit characters.
    EXPECT_EQ(d.Child(L"longer")->text.size(), NLRD_XmlParser_TinyReader::kTextLimit);  // cut, never overrun
    EXPECT_EQ(d.Child(L"p")->text, L"");                                                // a child element is no text
}

// With next false, the search looks only at the first v. That v lacks format, so the search
// reports NLDM_ERR_XML_NO_ATTRIBUTE and does not move on. With next true, it reaches the second v,
// and a further call finds no more.
TEST(NlrdTinyReader, SearchByAttributeDoesNotGoOn) {
    LoadedDocument d("<VEXA><v>1</v><v format=\"hex\">2</v></VEXA>");
    NLRD_XmlParser_Reader* reader = d.doc.Reader();
    EXPECT_EQ(reader->FindElement(L"v", L"format", 1, false), nullptr);
    EXPECT_EQ(d.doc.GetLastError(), NLDM_ERR_XML_NO_ATTRIBUTE);
    // The caller owns the returned element; unique_ptr frees it.
    std::unique_ptr<NLDM_XMLElement> second(reader->FindElement(L"v", L"format", 1, true));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text, L"2");
    EXPECT_EQ(d.doc.GetLastError(), 0);
    EXPECT_EQ(reader->FindElement(L"v", L"format", 1, true), nullptr);
    EXPECT_EQ(d.doc.GetLastError(), NLDM_ERR_XML_ELEMENT_MISSING);
}

// A Load with an empty root name fails and closes the document, so the next Load finds nothing
// open. Opening a missing file succeeds, and the read error shows only at Load. Only mode "r" is
// accepted.
TEST(NlrdTinyReader, OpenLoadAndClose) {
    masterdb_test::TempFolder folder;
    folder.Write("nolt.xml", "<?xml version=\"1.0\"?>\r\n<NOLT>\r\n<a>x</a>\r\n</NOLT>\r\n");
    masterdb_test::TestDocument doc;
    NLRD_XmlParser_Reader* reader = doc.Reader();
    ASSERT_EQ(doc.OpenDocument(folder.Path("nolt.xml").c_str(), "r"), 0);
    EXPECT_EQ(doc.LoadDocument(""), NLDM_ERR_XML_NO_ROOT);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_XML_NO_ROOT);
    EXPECT_EQ(doc.LoadDocument("NOLT"), NLDM_ERR_NULL_POINTER);  // closed by the failure
    ASSERT_EQ(doc.OpenDocument(folder.Path("nolt.xml").c_str(), "r"), 0);
    ASSERT_EQ(doc.LoadDocument("NOLT"), 0);
    NLDM_XMLElement* root = doc.FindElement(L"NOLT", 0, false);
    ASSERT_NE(root, nullptr);
    std::unique_ptr<NLDM_XMLElement> a(doc.FindElement(L"a", 1, false));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, L"x");
    reader->DeleteTree();                                           // nothing to free: the caller owns what it found
    // With a null parent, AddChild takes root over and frees it, so root must not be used
    // afterwards.
    EXPECT_EQ(doc.AddChild(nullptr, NLDM_XMLElementPtr(root)), 0);  // frees root
    EXPECT_EQ(reader->CloseDocument(), 0);
    // After CloseDocument, no search finds anything.
    EXPECT_EQ(doc.FindElement(L"NOLT", 0, false), nullptr);

    EXPECT_EQ(doc.OpenDocument(folder.Path("nolt.xml").c_str(), "rb"), NLDM_ERR_UNSUPPORTED);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_UNSUPPORTED);
    ASSERT_EQ(doc.OpenDocument(folder.Path("missing.xml").c_str(), "r"), 0);
    EXPECT_EQ(doc.LoadDocument("NOLT"), NLDM_ERR_READ_FILE);
    EXPECT_EQ(reader->LoadFromString(L"text only"), NLDM_ERR_XML_ELEMENT_MISSING);
}

// The integer form of CalcCrc16 equals its four bytes taken low byte first. 0x6F91 is the CRC of
// "123456789" from start 0xFFFF, and zero bytes leave the start value unchanged.
TEST(NlrdXmlParserBase, CrcForms) {
    const char bytes[] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(NLRD_XmlParser_Base::CalcCrc16(0xFFFF, 0x01020304), NLRD_XmlParser_Base::CalcCrc16(0xFFFF, bytes, 4));
    EXPECT_EQ(NLRD_XmlParser_Base::CalcCrc16(0xFFFF, "123456789", 9), 0x6F91);
    EXPECT_EQ(NLRD_XmlParser_Base::CalcCrc16(0x1D0F, "", 0), 0x1D0F);
}

}  // namespace
