/*
 * Tests how documents of the master-database family read their file header and attributes, each
 * document built from text through LoadedDocument. Header wraps header children under the default
 * root, and Children fills every field, with version, vendor and checksum replaceable per case.
 * The cases pin number parsing, the vendor rule, the required order of children, length limits on
 * texts, and attribute index and length checks. They also check what ReadFileHeader stores and
 * records as the last error when it fails.
 */
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "tests/datamodel/masterdb/masterdb_support.h"

namespace {

using masterdb_test::LoadedDocument;

std::string Header(const std::string& children) { return "<VEXA><file-header>" + children + "</file-header></VEXA>"; }

std::string Children(const std::string& version = "1.0", const std::string& vendor = "NOLT ELECTRONIC",
                     const std::string& checksum = "12345") {
    return "<document-type>Reader Master Database File</document-type><document-version>" + version +
           "</document-version><vendor>" + vendor +
           "</vendor><nldm-version>05.06.03</nldm-version><date>2024-01-02</date><time>10:11:12</time>"
           "<comment>made by hand</comment><checksum>" +
           checksum + "</checksum>";
}

// Version texts are packed as numbers. "1.0" gives 0x0100, with the major part in the high byte.
// The nldm-version "05.06.03" gives one byte per part, 0x050603.
TEST(NlrdFileHeader, ReadsEveryField) {
    LoadedDocument d(Header(Children()));
    ASSERT_EQ(d.doc.ReadFileHeader(d.root, ""), 0);
    const NLRD_XmlFileHeader& h = d.doc.Header();
    EXPECT_STREQ(h.documentType, "Reader Master Database File");
    EXPECT_EQ(h.documentVersion, 0x0100);
    EXPECT_STREQ(h.vendor, "NOLT ELECTRONIC");
    EXPECT_EQ(h.nldmVersion, (5 << 16) | (6 << 8) | 3);
    EXPECT_STREQ(h.comment, "made by hand");
    EXPECT_EQ(h.checksum, 12345);
    EXPECT_EQ(d.doc.GetLastError(), 0);
}

TEST(NlrdFileHeader, NumbersOfVersionAndChecksum) {
    struct Case {
        const char* version;
        int expectedVersion;
        const char* checksum;
        int expectedChecksum;
    };
    // Each row traces a parse. "1" has no minor part and still gives 0x0100. "300.2" gives 0x2C02,
    // because the major part keeps only the low byte of 300 (0x12C). "x" gives 0. The checksum
    // "4294967295" reads as -1, the same 32-bit pattern as "-1", and "7 8" stops at the space,
    // giving 7.
    const Case cases[] = {
        {"1.0", 0x0100, "-1", -1},
        {"1", 0x0100, "65535", 65535},
        {"300.2", 0x2C02, "4294967295", -1},
        {"x", 0, "7 8", 7},
    };
    for (const Case& c : cases) {
        LoadedDocument d(Header(Children(c.version, "NOLT ELECTRONIC", c.checksum)));
        ASSERT_EQ(d.doc.ReadFileHeader(d.root, ""), 0) << c.version;
        EXPECT_EQ(d.doc.Header().documentVersion, c.expectedVersion) << c.version;
        EXPECT_EQ(d.doc.Header().checksum, c.expectedChecksum) << c.checksum;
    }
}

TEST(NlrdFileHeader, VendorRules) {
    struct Case {
        const char* inFile;
        const char* argument;
        int result;
        const char* stored;
    };
    // With an empty argument, the file's vendor must equal the default text of Children exactly,
    // case included. With an argument, it must equal that argument. A mismatch returns and records
    // NLDM_ERR_XML_FILE_TYPE and leaves the stored vendor empty.
    const Case cases[] = {
        {"NOLT ELECTRONIC", "", 0, "NOLT ELECTRONIC"},
        {"nolt electronic", "", NLDM_ERR_XML_FILE_TYPE, ""},
        {"ACME", "ACME", 0, "ACME"},
        {"NOLT ELECTRONIC", "ACME", NLDM_ERR_XML_FILE_TYPE, ""},
    };
    for (const Case& c : cases) {
        LoadedDocument d(Header(Children("1.0", c.inFile)));
        EXPECT_EQ(d.doc.ReadFileHeader(d.root, c.argument), c.result) << c.inFile << "/" << c.argument;
        EXPECT_EQ(d.doc.GetLastError(), c.result);
        EXPECT_STREQ(d.doc.Header().vendor, c.stored);
    }
}

// An empty comment element reads as an empty string. The second case shows that vendor must come
// after document-version.
TEST(NlrdFileHeader, OrderOfChildren) {
    // Without date and time: fine.
    LoadedDocument plain(Header(
        "<document-type>T</document-type><document-version>1.0</document-version><vendor>NOLT ELECTRONIC</vendor>"
        "<nldm-version>05.06.03</nldm-version><comment/><checksum>1</checksum>"));
    EXPECT_EQ(plain.doc.ReadFileHeader(plain.root, ""), 0);
    EXPECT_STREQ(plain.doc.Header().comment, "");

    // vendor before document-version: the following lookup finds no vendor
    // after the version.
    LoadedDocument swapped(Header(
        "<document-type>T</document-type><vendor>NOLT ELECTRONIC</vendor><document-version>1.0</document-version>"
        "<nldm-version>05.06.03</nldm-version><comment>c</comment><checksum>1</checksum>"));
    EXPECT_EQ(swapped.doc.ReadFileHeader(swapped.root, ""), NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_EQ(swapped.doc.GetLastError(), NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_STREQ(swapped.doc.Header().documentType, "T");  // read before the failure

    // Without a file-header element the read reports NLDM_ERR_XML_ELEMENT_MISSING, and a null root
    // gives NLDM_ERR_NULL_POINTER.
    LoadedDocument none("<VEXA><other/></VEXA>");
    EXPECT_EQ(none.doc.ReadFileHeader(none.root, ""), NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_EQ(none.doc.ReadFileHeader(nullptr, ""), NLDM_ERR_NULL_POINTER);
}

// Too-long texts are dropped, not cut. A 101-character document-type and a 1025-character comment
// are stored empty while the read still succeeds, and a 1024-character comment is kept whole.
TEST(NlrdFileHeader, TextLimits) {
    const std::string type101(101, 't'), comment1024(1024, 'c'), comment1025(1025, 'c');
    LoadedDocument d(Header("<document-type>" + type101 +
                            "</document-type><document-version>1.0</document-version><vendor>NOLT "
                            "ELECTRONIC</vendor><nldm-version>05.06.03</nldm-version><comment>" +
                            comment1024 + "</comment><checksum>1</checksum>"));
    ASSERT_EQ(d.doc.ReadFileHeader(d.root, ""), 0);
    EXPECT_STREQ(d.doc.Header().documentType, "");
    EXPECT_EQ(std::string(d.doc.Header().comment), comment1024);

    LoadedDocument longer(
        Header("<document-type>T</document-type><document-version>1.0</document-version>"
               "<vendor>NOLT ELECTRONIC</vendor><nldm-version>05.06.03</nldm-version><comment>" +
               comment1025 + "</comment><checksum>1</checksum>"));
    ASSERT_EQ(longer.doc.ReadFileHeader(longer.root, ""), 0);
    EXPECT_STREQ(longer.doc.Header().comment, "");
}

// Attribute values of up to 255 characters come back whole. A 256-character value gives
// NLDM_ERR_STRING_LENGTH and records it. An index past the only attribute, or a negative one,
// gives NLDM_ERR_XML_NO_ATTRIBUTE.
TEST(NlrdGetAttribute, IndexAndLengthChecks) {
    LoadedDocument d("<VEXA><e a=\"" + std::string(255, 'v') + "\"/><f a=\"" + std::string(256, 'v') + "\"/></VEXA>");
    std::string name, value;
    NLDM_XMLElement* e = d.Child(L"e");
    EXPECT_EQ(d.doc.GetAttribute(e, 0, name, value), 0);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(value.size(), 255u);
    EXPECT_EQ(d.doc.GetAttribute(e, 1, name, value), NLDM_ERR_XML_NO_ATTRIBUTE);
    EXPECT_EQ(d.doc.GetAttribute(e, -1, name, value), NLDM_ERR_XML_NO_ATTRIBUTE);
    EXPECT_EQ(d.doc.GetAttribute(nullptr, 0, name, value), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(d.doc.GetAttribute(d.Child(L"f"), 0, name, value), NLDM_ERR_STRING_LENGTH);
    EXPECT_EQ(d.doc.GetLastError(), NLDM_ERR_STRING_LENGTH);
}

}  // namespace
