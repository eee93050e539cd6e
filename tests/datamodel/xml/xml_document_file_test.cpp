// The in-house XML document's tree, files and writing.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/nldm_xml_base.h"
#include "tests/datamodel/xml/xml_test_support.h"

namespace {

using Element = std::unique_ptr<NLDM_XMLElement>;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>";

TEST(XmlTree, CreateAddAndRefuse) {
    NLDM_XMLBase xml;
    // CreateElement refuses an empty name by returning null and stores NLDM_ERR_PARAMETER as the
    // last error. AddChild, AddAttribute and SetElementText return NLDM_ERR_NULL_POINTER for a
    // null element even when the document has no tree yet.
    EXPECT_EQ(xml.CreateElement(L"", false, false), nullptr);
    EXPECT_EQ(xml.GetLastError(), NLDM_ERR_PARAMETER);
    EXPECT_EQ(xml.AddChild(nullptr, nullptr), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(xml.AddAttribute(nullptr, L"a", L"1"), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(xml.SetElementText(nullptr, L"t"), NLDM_ERR_NULL_POINTER);

    NLDM_XMLElement* root = xml.CreateElement(L"R", true, false);
    ASSERT_NE(root, nullptr);
    // A null parent makes the element a root. The NLDM_XMLElementPtr hands ownership to the tree,
    // so root stays usable here but is freed by the tree and not by the test.
    ASSERT_EQ(xml.AddChild(nullptr, NLDM_XMLElementPtr(root)), 0);
    Element second(xml.CreateElement(L"S", false, false));
    // A second root is refused, and freed (ASan sees a leak or a double free).
    EXPECT_EQ(xml.AddChild(nullptr, std::move(second)), NLDM_ERR_PARAMETER);
    EXPECT_EQ(xml.RootCount(), 1u);

    // An empty text marks the element empty and keeps the text stored.
    NLDM_XMLElement* child = xml.CreateElement(L"c", false, false);
    ASSERT_EQ(xml.SetElementText(child, L"kept"), 0);
    ASSERT_EQ(xml.SetElementText(child, L""), 0);
    EXPECT_TRUE(child->empty);
    EXPECT_EQ(child->text, L"kept");
    // From here child belongs to root's subtree, and DeleteTree below frees it together with root.
    ASSERT_EQ(xml.AddChild(root, NLDM_XMLElementPtr(child)), 0);

    NLDM_XMLElement* loose = xml.CreateElement(L"S", false, false);
    // DeleteElement frees an element that was never added to the tree. On success it leaves the
    // last error as it was, so the -5 set here survives the call.
    xml.SetLastError(-5);
    EXPECT_EQ(xml.DeleteElement(loose), 0);
    EXPECT_EQ(xml.GetLastError(), -5);
    EXPECT_EQ(xml.DeleteElement(nullptr), NLDM_ERR_NULL_POINTER);
    // DeleteTree drops the root and everything under it, so RootCount falls from 1 to 0.
    xml.DeleteTree();
    EXPECT_EQ(xml.RootCount(), 0u);
}

TEST(XmlWrite, ElementsEscapingAndTheEmptyElementWithChildren) {
    NLDM_XMLBase xml;
    NLDM_XMLElement* root = xml.CreateElement(L"R", true, false);
    xml.AddChild(nullptr, NLDM_XMLElementPtr(root));
    NLDM_XMLElement* a = xml.CreateElement(L"a", false, false);
    xml.AddAttribute(a, L"x", L"a&b");
    // The text holds all five characters the writer escapes plus a percent sign, which the
    // expected output shows is written unchanged.
    xml.SetElementText(a, L"& < > \" ' 100%");
    xml.AddChild(root, NLDM_XMLElementPtr(a));
    // Both flags are set, so e is written as the self-closing <e/>. Its child c is still written,
    // on the line after it.
    NLDM_XMLElement* e = xml.CreateElement(L"e", true, true);
    NLDM_XMLElement* c = xml.CreateElement(L"c", false, false);
    xml.SetElementText(c, L"x");
    xml.AddChild(e, NLDM_XMLElementPtr(c));
    xml.AddChild(root, NLDM_XMLElementPtr(e));

    std::wstring text;
    // GetDocumentText renders the tree into text, and the RootCount check after it shows that the
    // tree is freed in doing so.
    ASSERT_EQ(xml.GetDocumentText(text), 0);
    // The attribute value a&b is written without escaping while the element text is escaped. Each
    // element ends its line with a line feed, and a blank line stands between </c> and </R>.
    EXPECT_EQ(text, L"<R>\n<a x=\"a&b\">&amp; &lt; &gt; &quot; &apos; 100%</a>\n<e/>\n<c>x</c>\n\n</R>\n");
    EXPECT_EQ(xml.RootCount(), 0u);

    // Read back: the text comes back as it was set.
    NLDM_XMLBase reader;
    reader.SetDocumentText(text);
    // The temporary finds the root and frees it within the same statement. Its only effect is to
    // set level 0, so that the level-1 search for a runs inside R.
    Element(reader.FindElement(L"R", 0, false));
    Element back(reader.FindElement(L"a", 1, false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, L"& < > \" ' 100%");
    // The attribute was written unescaped and also reads back as a&b.
    EXPECT_EQ(back->attributes[0].value, L"a&b");
}

TEST(XmlWrite, DocumentFileBytesAreExact) {
    xmltest::TempDir dir;
    const std::string path = dir.Path("out.xml");
    NLDM_XMLBase xml;
    // The prolog comment goes out after the declaration with each of its line feeds turned into CR
    // LF, as the expected bytes show.
    xml.SetPrologComment(L"\n<!-- c -->\n\n");
    // The third argument asks for the prolog comment to be written; the second case below passes
    // false.
    ASSERT_EQ(xml.OpenDocument(path.c_str(), "w", true), 0);
    NLDM_XMLElement* root = xml.CreateElement(L"VEXA", true, false);
    xml.AddChild(nullptr, NLDM_XMLElementPtr(root));
    NLDM_XMLElement* a = xml.CreateElement(L"a", false, false);
    xml.AddAttribute(a, L"x", L"1");
    // The two accented characters lie below 256 and reach the file as the single bytes E9 and FF.
    xml.SetElementText(a, L"t\u00e9\u00ff");
    xml.AddChild(root, NLDM_XMLElementPtr(a));
    // b is created with the empty flag and has no content, so it is written as <b/>.
    xml.AddChild(root, NLDM_XMLElementPtr(xml.CreateElement(L"b", false, true)));
    ASSERT_EQ(xml.WriteDocument(), 0);
    xml.CloseDocument();
    // The file is compared byte for byte: declaration, CR LF, the prolog, then one element per
    // line, with every line ending in CR LF.
    EXPECT_EQ(xmltest::ReadBytes(path),
              kDecl + "\r\n\r\n<!-- c -->\r\n\r\n<VEXA>\r\n<a x=\"1\">t\xe9\xff</a>\r\n<b/>\r\n</VEXA>\r\n");
    // A successful write leaves both the document text and the tree empty.
    EXPECT_TRUE(xml.DocumentText().empty());
    EXPECT_EQ(xml.RootCount(), 0u);

    // Without the prolog flag only the declaration starts the text.
    ASSERT_EQ(xml.OpenDocument(path.c_str(), "w", false), 0);
    xml.AddChild(nullptr, NLDM_XMLElementPtr(xml.CreateElement(L"R", false, true)));
    ASSERT_EQ(xml.WriteDocument(), 0);
    xml.CloseDocument();
    // The prolog comment set earlier is still stored, but it is not written because the flag is
    // now false.
    EXPECT_EQ(xmltest::ReadBytes(path), kDecl + "\r\n<R/>\r\n");
}

TEST(XmlWrite, FailuresAreReported) {
    NLDM_XMLBase xml;
    // With no file open, WriteDocument and OpenDocument with a null path both answer
    // NLDM_ERR_NULL_POINTER.
    EXPECT_EQ(xml.WriteDocument(), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(xml.WriteElement(nullptr), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(xml.OpenDocument(nullptr, "w", false), NLDM_ERR_NULL_POINTER);
    // A path whose directory does not exist gives NLDM_ERR_OPEN_FILE instead.
    EXPECT_EQ(xml.OpenDocument("/nonexistent/dir/x.xml", "w", false), NLDM_ERR_OPEN_FILE);
    // A full disk: nothing reaches the file, the tree is freed all the same.
    ASSERT_EQ(xml.OpenDocument("/dev/full", "w", false), 0);
    xml.AddChild(nullptr, NLDM_XMLElementPtr(xml.CreateElement(L"R", false, true)));
    EXPECT_EQ(xml.WriteDocument(), NLDM_ERR_WRITE_FILE);
    EXPECT_EQ(xml.RootCount(), 0u);
    EXPECT_TRUE(xml.DocumentText().empty());
    xml.CloseDocument();
}

TEST(XmlFileChecks, XmlMarkAndTagsInPieces) {
    xmltest::TempDir dir;
    struct Case {
        std::string bytes;
        int isXml;
        int hasRoot;
        int hasElement;  // "<controller>"
    };
    // kDecl is 55 bytes, so pad125.substr(55) adds 70 spaces and <VEXA> starts at byte 125,
    // crossing the 128-byte boundary. After its line feed and 120 spaces, <controller> starts at
    // byte 252 and crosses 256.
    const std::string pad125(125, ' ');
    // The first three cases show that the <?xml mark is found at offset 11 but not at offset 12.
    // The BOM case shows that three bytes before the declaration are allowed. The last case shows
    // that neither check matches a tag that carries attributes.
    const Case cases[] = {
        {std::string(15, ' '), NLDM_ERR_XML_NOT_XML, NLDM_ERR_XML_NO_ROOT, NLDM_ERR_XML_ELEMENT_MISSING},
        {"12345678901<?xml", 0, NLDM_ERR_XML_NO_ROOT, NLDM_ERR_XML_ELEMENT_MISSING},
        {"123456789012<?xml", NLDM_ERR_XML_NOT_XML, NLDM_ERR_XML_NO_ROOT, NLDM_ERR_XML_ELEMENT_MISSING},
        {"\xef\xbb\xbf" + kDecl + "\n<VEXA>\n", 0, 0, NLDM_ERR_XML_ELEMENT_MISSING},
        // Tags across the 128-byte pieces are found.
        {kDecl + pad125.substr(kDecl.size()) + "<VEXA>\n" + std::string(120, ' ') + "<controller>", 0, 0, 0},
        {kDecl + "\n<VEXA a=\"1\">\n<controller x=\"1\">\n", 0, NLDM_ERR_XML_NO_ROOT, NLDM_ERR_XML_ELEMENT_MISSING},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string path = dir.Write("f" + std::to_string(n++), c.bytes);
        NLDM_XMLBase xml;
        // Each file is opened for reading, and the three checks then run one after another on the
        // same open file.
        ASSERT_EQ(xml.OpenDocument(path.c_str(), "r", false), 0);
        EXPECT_EQ(xml.IsXmlDocument(), c.isXml);
        EXPECT_EQ(xml.HasRootElement(), c.hasRoot);
        EXPECT_EQ(xml.HasElement("controller"), c.hasElement);
    }
    NLDM_XMLBase closed;
    // Without an open file, every check and ReadDocument answer NLDM_ERR_NULL_POINTER.
    EXPECT_EQ(closed.IsXmlDocument(), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(closed.HasRootElement(), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(closed.ReadDocument(), NLDM_ERR_NULL_POINTER);
}

TEST(XmlRead, CrLfAndLfFilesReadToTheSameDocument) {
    xmltest::TempDir dir;
    const std::string lf = kDecl + "\n<!-- c -->\n<VEXA>\n<a x=\"1\">t</a>\n<b>\n<c>u</c>\n</b>\n</VEXA>\n";
    std::string crlf;
    // Every LF, the final one included, becomes CR LF, so the two files differ only in their line
    // ends.
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const std::string lfPath = dir.Write("lf.xml", lf);
    const std::string crlfPath = dir.Write("crlf.xml", crlf);
    std::wstring texts[2];
    int i = 0;
    for (const std::string& path : {lfPath, crlfPath}) {
        NLDM_XMLBase xml;
        ASSERT_EQ(xml.OpenDocument(path.c_str(), "r", false), 0);
        // ReadDocument loads the whole file into the document text, so the file can be closed
        // before the searches below.
        ASSERT_EQ(xml.ReadDocument(), 0);
        xml.CloseDocument();
        EXPECT_FALSE(xml.HasOpenFile());
        EXPECT_EQ(xml.DeclarationVersion(), L"1.0");
        EXPECT_EQ(xml.DeclarationEncoding(), L"utf-8");
        EXPECT_EQ(xml.DeclarationStandalone(), L"yes");
        Element root(xml.FindElement(L"VEXA", 0, false));
        ASSERT_TRUE(root);
        // VEXA and b have lineBreak set because their content starts with a line feed, and that is
        // also why b's text stays empty.
        EXPECT_TRUE(root->lineBreak);
        Element b(xml.FindElement(L"b", 1, false));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->lineBreak);
        EXPECT_TRUE(b->text.empty());
        Element c(xml.FindElement(L"c", 2, false));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->text, L"u");
        // The two texts are expected to compare equal because reading folds each CR LF into LF.
        texts[i++] = xml.DocumentText();
    }
    EXPECT_EQ(texts[0], texts[1]);
}

// The document text is the file as read in chunks of 100 characters after
// CR LF folding, each chunk cut at its first NUL byte; the declaration is
// read from the first chunk up to its NUL.
TEST(XmlRead, EachHundredCharacterChunkEndsAtItsFirstNul) {
    // A NUL right after the 55-character declaration ends the first chunk there. The text cut, and
    // the rest of that chunk, never reach the document text.
    std::string bytes = kDecl + std::string(1, '\0') + "cut\r\n<VEXA>\r\n";
    while (bytes.size() < 520) bytes += "<a>text</a>\r\n";
    // NULs at the start, inside and at the end of later chunks (positions
    // in the folded text move with each CR LF before them).
    for (const std::size_t at : {150u, 199u, 200u, 333u, 401u, 402u}) bytes[at] = '\0';
    // The end tag is appended after the NULs are placed, so none of the overwritten positions can
    // fall inside it.
    bytes += "</VEXA>\r\n";

    std::string folded;
    // A CR is dropped only when an LF follows it; a lone CR is kept.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) folded += bytes[i];
    std::string expected;
    // Each 100-character piece keeps only what comes before its first NUL. When a piece has no
    // NUL, find returns npos and substr keeps the whole piece.
    for (std::size_t chunk = 0; chunk < folded.size(); chunk += 100) {
        const std::string piece = folded.substr(chunk, 100);
        expected += piece.substr(0, piece.find('\0'));
    }

    xmltest::TempDir dir;
    const std::string path = dir.Write("nul.xml", bytes);
    NLDM_XMLBase xml;
    ASSERT_EQ(xml.OpenDocument(path.c_str(), "r", false), 0);
    ASSERT_EQ(xml.ReadDocument(), 0);
    EXPECT_EQ(xml.DocumentBytes(), expected);
    // The declaration still parses because it lies entirely before the first NUL.
    EXPECT_EQ(xml.DeclarationStandalone(), L"yes");
}

TEST(XmlRead, DeclarationFields) {
    struct Case {
        const char* chunk;
        int result;
        const wchar_t* version;
        const wchar_t* encoding;
        const wchar_t* standalone;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", 0, L"1.0", L"utf-8", L"yes"},
        // Single quotes are no separators: they stay part of the values.
        {"<?xml version='1.0' encoding='utf-8' standalone='yes'?>", 0, L"'1.0'", L"'utf-8'", L"'yes'"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", NLDM_ERR_XML_NOT_XML, L"1.0", L"utf-8", L""},
        // A keyword followed by another keyword: both take the next value.
        {"<?xml version encoding=\"x\" standalone=\"no\"?>", 0, L"x", L"x", L"no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        NLDM_XMLBase xml;
        // ParseDeclaration fills every field it finds even when it fails: the case without
        // standalone returns NLDM_ERR_XML_NOT_XML but still sets version and encoding, and leaves
        // standalone empty.
        EXPECT_EQ(xml.ParseDeclaration(c.chunk), c.result);
        EXPECT_EQ(xml.DeclarationVersion(), c.version);
        EXPECT_EQ(xml.DeclarationEncoding(), c.encoding);
        EXPECT_EQ(xml.DeclarationStandalone(), c.standalone);
    }
}

TEST(XmlAttributes, NarrowFormRefusesLongTexts) {
    NLDM_XMLBase xml;
    Element e(xml.CreateElement(L"e", false, false));
    // Values of 256 and 257 characters sit on either side of the narrow form's limit. The wide
    // form at the end reads the 257-character value without error.
    xml.AddAttribute(e.get(), L"a", std::wstring(256, L'v'));
    xml.AddAttribute(e.get(), L"b", std::wstring(257, L'v'));
    xml.AddAttribute(e.get(), L"c", L"\u00e9");
    std::string name, value;
    EXPECT_EQ(xml.GetAttribute(e.get(), 0, name, value), 0);
    EXPECT_EQ(value.size(), 256u);
    EXPECT_EQ(xml.GetAttribute(e.get(), 1, name, value), NLDM_ERR_STRING_LENGTH);
    EXPECT_EQ(xml.GetAttribute(e.get(), 2, name, value), 0);
    // The accented character comes back in the narrow form as the single byte E9.
    EXPECT_EQ(value, "\xe9");
    EXPECT_EQ(xml.GetAttribute(e.get(), 3, name, value), NLDM_ERR_XML_NO_ATTRIBUTE);
    // Indexes are checked at both ends: one past the last attribute and -1 both give
    // NLDM_ERR_XML_NO_ATTRIBUTE.
    EXPECT_EQ(xml.GetAttribute(e.get(), -1, name, value), NLDM_ERR_XML_NO_ATTRIBUTE);
    EXPECT_EQ(xml.GetAttribute(nullptr, 0, name, value), NLDM_ERR_NULL_POINTER);
    std::wstring wname, wvalue;
    EXPECT_EQ(xml.GetAttribute(e.get(), 1, wname, wvalue), 0);
    EXPECT_EQ(wvalue.size(), 257u);
}

}  // namespace
