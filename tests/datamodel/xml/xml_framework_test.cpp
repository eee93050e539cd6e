// The document framework: forwarding, the file header and the file probe.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nldm_xml_adapters.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "platform/os/clock.h"
#include "tests/datamodel/xml/xml_test_support.h"

namespace {

using Element = std::unique_ptr<NLDM_XMLElement>;

// The declaration without a line end, 55 bytes long. The LoadDocument and probe cases below pad
// it, prefix it or follow it with line feeds.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>";

// Writes a document with only a header through the framework's writer.
std::string WriteHeaderDocument(const xmltest::TempDir& dir, int version, const NLDM_XmlFileHeader& header,
                                const char* vendor, const wchar_t* root = L"VEXA") {
    // The document version decides the header layout, and NLDM_XML_READER_NLDM selects the reader.
    // Writer mode sends AddChild to the writer's tree, as ForwardingAndErrorsStored shows.
    xmltest::Document doc(version, NLDM_XML_READER_NLDM);
    doc.SetWriterMode(true);
    doc.Header() = header;
    doc.SetPrologComment(L"\n<!-- header only -->\n\n");
    NLDM_XMLElement* rootElement = doc.CreateElement(root, true, false);
    EXPECT_EQ(doc.AddChild(nullptr, NLDM_XMLElementPtr(rootElement)), 0);
    // The header children are added under the root before any file is open; only WriteDocument
    // puts bytes on disk.
    EXPECT_EQ(doc.WriteFileHeader(rootElement, vendor), 0);
    const std::string path = dir.Path("header.xml");
    EXPECT_EQ(doc.OpenDocument(path.c_str(), "w"), 0);
    EXPECT_EQ(doc.WriteDocument(), 0);
    EXPECT_EQ(doc.CloseDocument(), 0);
    return path;
}

// Reads the header of a file through the framework's reader; the header
// record is cleared first.
int ReadHeaderDocument(xmltest::Document& doc, const std::string& path, const char* vendor, const char* root = "VEXA") {
    // A test reads the same doc more than once, so clearing first keeps fields from an earlier
    // read out of the values checked afterwards.
    doc.Header().Clear();
    if (int rc = doc.OpenDocument(path.c_str(), "r"); rc != 0) return rc;
    // LoadDocument checks the file against the given root, reads it and closes it. Any failure
    // returns before a search is tried.
    if (int rc = doc.LoadDocument(root); rc != 0) return rc;
    // Level 0 hands back a root that the caller owns. Giving it to the tree lets DeleteTree free
    // it whatever ReadFileHeader returns.
    NLDM_XMLElement* rootElement = doc.FindElement(nldm::Widen(root), 0, false);
    if (!rootElement) return doc.GetLastError();
    doc.AddChild(nullptr, NLDM_XMLElementPtr(rootElement));
    // The vendor passed is compared with the one in the file, and an empty string stands for
    // NLDM_XML_DEFAULT_VENDOR.
    const int rc = doc.ReadFileHeader(rootElement, vendor);
    doc.DeleteTree();
    return rc;
}

// minToolVersion is set only for version 2.0. The checksum has its top bit set so that its signed
// form, -16, is checked. The comment holds & and < so escaping is tested on the round trip.
NLDM_XmlFileHeader SampleHeader(int version) {
    NLDM_XmlFileHeader header;
    header.documentType = "Reader Firmware Update File";
    header.documentVersion = version;
    header.minToolVersion = version == NLDM_XML_DOC_VERSION_2_0 ? 0x80A : 0;
    header.comment = "made by a test & <checked>";
    header.checksum = 0xFFFFFFF0u;
    return header;
}

TEST(XmlFramework, HeaderRoundTripsInBothVersions) {
    // The virtual clock makes the date written into the header predictable for the check further
    // down.
    nlos::ScopedVirtualClock clock;
    for (int version : {NLDM_XML_DOC_VERSION_1_3, NLDM_XML_DOC_VERSION_2_0}) {
        SCOPED_TRACE(version);
        xmltest::TempDir dir;
        const NLDM_XmlFileHeader written = SampleHeader(version);
        const std::string path = WriteHeaderDocument(dir, version, written, "");
        xmltest::Document doc(version, NLDM_XML_READER_NLDM);
        ASSERT_EQ(ReadHeaderDocument(doc, path, ""), 0);
        EXPECT_EQ(doc.GetLastError(), 0);
        const NLDM_XmlFileHeader& read = doc.Header();
        EXPECT_EQ(read.documentType, written.documentType);
        EXPECT_EQ(read.documentVersion, version);
        EXPECT_EQ(read.minToolVersion, written.minToolVersion);
        // An empty vendor on write and on read both mean NLDM_XML_DEFAULT_VENDOR, so this read
        // succeeds.
        EXPECT_EQ(read.vendor, NLDM_XML_DEFAULT_VENDOR);
        EXPECT_EQ(read.libraryVersion, 0x050603);
        // The service version reads back as 0x080A00 only in version 2.0; in 1.3 no
        // nldm-service-version element is written and the field stays 0.
        EXPECT_EQ(read.libraryServiceVersion, version == NLDM_XML_DOC_VERSION_2_0 ? 0x080A00 : 0);
        EXPECT_EQ(read.comment, written.comment);
        EXPECT_EQ(read.checksum, written.checksum);

        const std::string bytes = xmltest::ReadBytes(path);
        // 0xFFFFFFF0 is written as the signed -16 and read back as the same unsigned value.
        EXPECT_NE(bytes.find("<checksum>-16</checksum>\r\n"), std::string::npos);
        // The virtual clock's day (give or take the time zone).
        EXPECT_NE(bytes.find("<date>2022-04-0"), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("<nldm-service-version>") != std::string::npos, version == NLDM_XML_DOC_VERSION_2_0);
        // Another vendor than the one written.
        EXPECT_EQ(ReadHeaderDocument(doc, path, "ACME"), NLDM_ERR_XML_FILE_TYPE);
        EXPECT_EQ(doc.GetLastError(), NLDM_ERR_XML_FILE_TYPE);
    }
}

TEST(XmlFramework, CallersVendorAndEmptyComment) {
    xmltest::TempDir dir;
    NLDM_XmlFileHeader header = SampleHeader(NLDM_XML_DOC_VERSION_1_3);
    // An empty comment is written as the self-closing <comment/>.
    header.comment.clear();
    const std::string path = WriteHeaderDocument(dir, NLDM_XML_DOC_VERSION_1_3, header, "ACME");
    EXPECT_NE(xmltest::ReadBytes(path).find("<comment/>\r\n"), std::string::npos);
    xmltest::Document doc(NLDM_XML_DOC_VERSION_1_3, NLDM_XML_READER_NLDM);
    EXPECT_EQ(ReadHeaderDocument(doc, path, "ACME"), 0);
    // The header read back names the vendor that was given at write time.
    EXPECT_EQ(doc.Header().vendor, "ACME");
    EXPECT_EQ(doc.Header().comment, "");
    // Reading an ACME file with the default vendor fails, so the vendor check works in both
    // directions.
    EXPECT_EQ(ReadHeaderDocument(doc, path, ""), NLDM_ERR_XML_FILE_TYPE);
}

// A version-1.3 header from its child lines.
std::wstring HeaderText(const std::string& children) {
    // No declaration is needed because the text goes in through LoadFromString and skips the file
    // checks.
    return nldm::Widen("<VEXA>\n<file-header>\n" + children + "</file-header>\n</VEXA>\n");
}

std::string Child(const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">\n";
}

std::string Children(const std::string& type, const std::string& version, const std::string& vendor,
                     const std::string& library, const std::string& checksum) {
    return Child("document-type", type) + Child("document-version", version) + Child("vendor", vendor) +
           Child("nldm-version", library) + Child("date", "2024-01-01") + Child("time", "10:00:00") +
           Child("comment", "c") + Child("checksum", checksum);
}

// Works like ReadHeaderDocument but from text. A missing root returns the finder's last error, and
// the tree frees the root afterwards.
int ReadHeaderText(xmltest::Document& doc, const std::wstring& text) {
    doc.Header().Clear();
    doc.LoadFromString(text);
    NLDM_XMLElement* root = doc.FindElement(L"VEXA", 0, false);
    if (!root) return doc.GetLastError();
    doc.AddChild(nullptr, NLDM_XMLElementPtr(root));
    const int rc = doc.ReadFileHeader(root, "");
    doc.DeleteTree();
    return rc;
}

TEST(XmlFramework, HeaderValuesAndRefusals) {
    const std::string vendor = NLDM_XML_DEFAULT_VENDOR;
    struct Case {
        std::string children;
        int result;
        std::string type;
        int version;
        int library;
        std::uint32_t checksum;
    };
    // Version and library numbers are packed one byte per dotted part: 2.0 gives 0x200, 05.06.03
    // gives 0x050603, and 258.257 gives 0x201, the low byte of each part. Text after the number,
    // as in 1.3 x, is ignored. Both 4294967295 and -1 read as 0xFFFFFFFF. A 63-character type is
    // kept, while a 64-character one leaves the field empty.
    const Case cases[] = {
        {Children("T", "2.0", vendor, "05.06.03", "4294967295"), 0, "T", 0x200, 0x050603, 0xFFFFFFFFu},
        {Children("T", "1.3 x", vendor, "1.2.3", "-1"), 0, "T", 0x103, 0x010203, 0xFFFFFFFFu},
        // Numbers that cannot be read count as 0; a checksum that cannot be
        // read keeps the cleared field.
        {Children("T", "", vendor, "x", "abc"), 0, "T", 0, 0, 0},
        {Children("T", "258.257", vendor, "123.4.5", "7"), 0, "T", 0x201, 0x0C0000, 7},
        {Children(std::string(63, 't'), "1.3", vendor, "", "0"), 0, std::string(63, 't'), 0x103, 0, 0},
        {Children(std::string(64, 't'), "1.3", vendor, "", "0"), 0, "", 0x103, 0, 0},
        {Children("T", "1.3", "nolt electronic", "", "0"), NLDM_ERR_XML_FILE_TYPE, "T", 0x103, 0, 0},
        // vendor ahead of document-version is no longer found after it.
        {Child("document-type", "T") + Child("vendor", vendor) + Child("document-version", "1.3") +
             Child("nldm-version", "05.06.03") + Child("comment", "c") + Child("checksum", "1"),
         NLDM_ERR_XML_ELEMENT_MISSING, "T", 0x103, 0, 0},
        {Child("document-type", "T"), NLDM_ERR_XML_ELEMENT_MISSING, "T", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        xmltest::Document doc(NLDM_XML_DOC_VERSION_1_3, NLDM_XML_READER_NLDM);
        // Each case's result must also be the stored last error, so a refusal is both returned and
        // recorded.
        EXPECT_EQ(ReadHeaderText(doc, HeaderText(c.children)), c.result);
        EXPECT_EQ(doc.GetLastError(), c.result);
        EXPECT_EQ(doc.Header().documentType, c.type);
        EXPECT_EQ(doc.Header().documentVersion, c.version);
        EXPECT_EQ(doc.Header().libraryVersion, c.library);
        EXPECT_EQ(doc.Header().checksum, c.checksum);
    }
    xmltest::Document doc(NLDM_XML_DOC_VERSION_1_3, NLDM_XML_READER_NLDM);
    // A null root is refused before any version or vendor check.
    EXPECT_EQ(doc.ReadFileHeader(nullptr, ""), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(doc.WriteFileHeader(nullptr, ""), NLDM_ERR_NULL_POINTER);
    // No file-header at all.
    EXPECT_EQ(ReadHeaderText(doc, L"<VEXA>\n<x>1</x>\n</VEXA>\n"), NLDM_ERR_XML_ELEMENT_MISSING);
}

TEST(XmlFramework, ForwardingAndErrorsStored) {
    xmltest::Document doc(NLDM_XML_DOC_VERSION_1_3, NLDM_XML_READER_NLDM);
    // Mode a is neither read nor write; the refusal is returned and also stored as the last error.
    EXPECT_EQ(doc.OpenDocument("x", "a"), NLDM_ERR_UNSUPPORTED);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_UNSUPPORTED);

    // A document version of 0x104 is refused by both header calls, but only WriteFileHeader
    // records the error. ReadFileHeader leaves the -5 in place.
    xmltest::Document other(0x104, NLDM_XML_READER_NLDM);
    Element parent(other.CreateElement(L"VEXA", true, false));
    other.SetLastError(-5);
    EXPECT_EQ(other.ReadFileHeader(parent.get(), ""), NLDM_ERR_XML_DOC_VERSION);
    EXPECT_EQ(other.GetLastError(), -5);
    EXPECT_EQ(other.WriteFileHeader(parent.get(), ""), NLDM_ERR_XML_DOC_VERSION);
    EXPECT_EQ(other.GetLastError(), NLDM_ERR_XML_DOC_VERSION);

    // AddChild and DeleteTree follow the writer-mode flag.
    auto* reader = dynamic_cast<NLDM_XmlParser_NldmReader*>(doc.Reader());
    auto* writer = dynamic_cast<NLDM_XmlParser_NldmWriter*>(doc.Writer());
    ASSERT_TRUE(reader && writer);
    // Writer mode is still off, so this root goes to the reader's tree and the writer's tree stays
    // empty.
    EXPECT_EQ(doc.AddChild(nullptr, NLDM_XMLElementPtr(doc.CreateElement(L"R", false, false))), 0);
    EXPECT_EQ(reader->RootCount(), 1u);
    EXPECT_EQ(writer->RootCount(), 0u);
    doc.SetWriterMode(true);
    EXPECT_EQ(doc.AddChild(nullptr, NLDM_XMLElementPtr(doc.CreateElement(L"W", false, false))), 0);
    EXPECT_EQ(writer->RootCount(), 1u);
    // DeleteTree clears only the tree that writer mode selects, so the reader keeps its root.
    doc.DeleteTree();
    EXPECT_EQ(writer->RootCount(), 0u);
    EXPECT_EQ(reader->RootCount(), 1u);

    // The writer's CreateElement sets the owner's last error.
    EXPECT_EQ(doc.CreateElement(L"", false, false), nullptr);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_PARAMETER);

    // R is found first so that the level-1 search for a runs inside it.
    doc.LoadFromString(L"<R>\n<a k=\"v\">1</a>\n</R>\n");
    Element root(doc.FindElement(L"R", 0, false));
    Element a(doc.FindElement(L"a", 1, false));
    ASSERT_TRUE(a);
    std::string name, value;
    EXPECT_EQ(doc.GetAttribute(a.get(), 0, name, value), 0);
    EXPECT_EQ(value, "v");
    // An out-of-range attribute index is both returned and stored, and so is the missing element
    // below.
    EXPECT_EQ(doc.GetAttribute(a.get(), 1, name, value), NLDM_ERR_XML_NO_ATTRIBUTE);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_XML_NO_ATTRIBUTE);
    EXPECT_EQ(doc.FindElement(L"b", 1, true), nullptr);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_XML_ELEMENT_MISSING);

    // A reader kind without a reader: reading answers -121.
    xmltest::Document none(NLDM_XML_DOC_VERSION_1_3, 3);
    EXPECT_EQ(none.Reader(), nullptr);
    EXPECT_EQ(none.OpenDocument("x", "r"), NLDM_ERR_NULL_POINTER);
    // Searching also fails without a reader and returns null.
    EXPECT_EQ(none.FindElement(L"R", 0, false), nullptr);
}

TEST(XmlFramework, LoadDocumentChecksAndClosesTheFile) {
    xmltest::TempDir dir;
    struct Case {
        std::string bytes;
        const char* root;
        int result;
    };
    // An empty root name accepts a VEXA file and refuses a NOLT file with NLDM_ERR_XML_NO_ROOT.
    // Asking for NOLT in a VEXA file gives NLDM_ERR_XML_ELEMENT_MISSING instead. A file that does
    // not start with the declaration is not XML.
    const Case cases[] = {
        {kDecl + "\n<VEXA>\n</VEXA>\n", "", 0},
        {kDecl + "\n<NOLT>\n</NOLT>\n", "NOLT", 0},
        {kDecl + "\n<NOLT>\n</NOLT>\n", "", NLDM_ERR_XML_NO_ROOT},
        {kDecl + "\n<VEXA>\n</VEXA>\n", "NOLT", NLDM_ERR_XML_ELEMENT_MISSING},
        {"<VEXA>\n</VEXA>\n<!-- padding -->\n", "", NLDM_ERR_XML_NOT_XML},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string path = dir.Write("f.xml", c.bytes);
        xmltest::Document doc(NLDM_XML_DOC_VERSION_1_3, NLDM_XML_READER_NLDM);
        ASSERT_EQ(doc.OpenDocument(path.c_str(), "r"), 0);
        EXPECT_EQ(doc.LoadDocument(c.root), c.result);
        // Whatever the result, the reader's file is closed by the time LoadDocument returns.
        EXPECT_FALSE(dynamic_cast<NLDM_XmlParser_NldmReader*>(doc.Reader())->HasOpenFile());
    }
    xmltest::Document doc(NLDM_XML_DOC_VERSION_1_3, NLDM_XML_READER_NLDM);
    EXPECT_EQ(doc.OpenDocument(dir.Path("missing.xml").c_str(), "r"), NLDM_ERR_OPEN_FILE);
}

TEST(XmlProbe, LineRules) {
    xmltest::TempDir dir;
    const std::string head = kDecl + "\n<!-- c -->\n<VEXA>\n<file-header>\n";
    const std::string type = "<document-type>Reader Firmware Update File</document-type>\n";
    std::string many = head + type;
    // The 150 filler lines push document-version far down, and the last case below shows the probe
    // then reports the file as not XML.
    for (int i = 0; i < 150; ++i) many += "<x/>\n";
    struct Case {
        std::string bytes;
        int result;
    };
    // An empty file passes. Up to 11 characters may stand before the declaration and up to 11
    // spaces before the root tag; with 12, the file is reported as not XML or as having no root.
    // Leading blank lines and CR LF line ends are accepted, but a comment before the declaration
    // is not. A wrong version or document type gives its own error.
    const Case cases[] = {
        {"", 0},
        {kDecl + "\n<VEXA>\n", 0},
        {head + type + "<document-version>1.3</document-version>\n", 0},
        {"\n\n" + head + type + "\n<document-version>1.3</document-version>\n", 0},
        {"\r\n\r\n" + kDecl + "\r\n<!-- c -->\r\n<VEXA>\r\n" + type + "<document-version>1.3<", 0},
        {head + type + "<document-version>2.0</document-version>\n", NLDM_ERR_XML_DOC_VERSION},
        {head + "<document-type>Reader Profile File</document-type>\n", NLDM_ERR_XML_FILE_TYPE},
        {"<!-- c -->\n" + kDecl + "\n<VEXA>\n", NLDM_ERR_XML_NOT_XML},
        {"12345678901" + kDecl + "\n<VEXA>\n", 0},
        {"123456789012" + kDecl + "\n<VEXA>\n", NLDM_ERR_XML_NOT_XML},
        {kDecl + "\n           <VEXA>\n", 0},
        {kDecl + "\n            <VEXA>\n", NLDM_ERR_XML_NO_ROOT},
        {kDecl + "\n<NOLT>\n", NLDM_ERR_XML_NO_ROOT},
        // Type and version on one line: the version is looked for after it.
        {head + "<document-type>Reader Firmware Update File</document-type><document-version>2.0<\n", 0},
        {many + "<document-version>1.3</document-version>\n", NLDM_ERR_XML_NOT_XML},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 120));
        const std::string path = dir.Write("p" + std::to_string(n++), c.bytes);
        // Every case is probed for root VEXA, the firmware update document type and version 0x103.
        EXPECT_EQ(ProbeXmlFile(path.c_str(), "VEXA", "Reader Firmware Update File", 0x103), c.result);
    }
    EXPECT_EQ(ProbeXmlFile(nullptr, "VEXA", "T", 0x103), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(ProbeXmlFile(dir.Path("missing").c_str(), "VEXA", "T", 0x103), NLDM_ERR_OPEN_FILE);
}

}  // namespace
