// Writing the reader master database and reading it back.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/masterdb/nlrd_master_database.h"
#include "datamodel/xml_framework/nlrd_text_field.h"
#include "tests/datamodel/masterdb/masterdb_support.h"
#include "tests/datamodel/masterdb/sample_database_support.h"

namespace {

using masterdb_test::DescribeEntries;
using masterdb_test::FillSampleDatabase;
using masterdb_test::ReadBytes;
using masterdb_test::TempFolder;

// Checksum start value given both to the writer and to every matching read. The tamper test shows
// that reading with kStart + 1 fails with NLDM_ERR_CHECKSUM, so the two sides must agree.
constexpr std::uint16_t kStart = 0x5AA5;
// Key bytes passed with their full length (sizeof kKey, 8). A read that passes only 7 of them
// fails the checksum, so every byte of the length counts.
const unsigned char kKey[] = {'t', 'e', 's', 't', 'k', 'e', 'y', '8'};

// Replaces only the first occurrence of from. If from is absent, the test is marked failed and the
// text comes back unchanged, so a stale pattern cannot pass silently.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Writes the sample database to a fresh temporary file when constructed, then lets a test read
// that file back with the same key. Members initialise in declaration order, so folder exists
// before path asks it for a file name.
struct Written {
    TempFolder folder;
    NLRD_XmlParser_ReaderMasterDatabase out;
    std::string path = folder.Path("db.xml");
    int result = 0;

    // The start value is set, the sample entries are filled and the file is written in that order.
    // result keeps the write's return code, which each test asserts to be 0 before going on.
    explicit Written(const char* vendor = "", const char* root = "") {
        out.SetChecksumStart(kStart);
        FillSampleDatabase(out);
        result = out.SerializeOut(path.c_str(), vendor, root, kKey, sizeof kKey);
    }
    // Reads the file written by the constructor with the same key and, by default, the same start
    // value. Passing another start value lets a test provoke a checksum mismatch.
    int ReadBack(NLRD_XmlParser_ReaderMasterDatabase& in, const char* vendor = "", const char* root = "",
                 std::uint16_t start = kStart) {
        in.SetChecksumStart(start);
        return in.SerializeIn(path.c_str(), vendor, root, kKey, sizeof kKey);
    }
};

// Round trip for both an empty root and the root "NOLT". After reading back, the reader and class
// maps compare equal through DescribeEntries, and the header carries version 0x0100 and this
// vendor text.
TEST(NlrdMasterDatabaseWrite, RoundTripKeepsEveryEntry) {
    for (const char* root : {"", "NOLT"}) {
        Written w("", root);
        ASSERT_EQ(w.result, 0);
        NLRD_XmlParser_ReaderMasterDatabase in;
        EXPECT_EQ(w.ReadBack(in, "", root), 0) << root;
        EXPECT_EQ(DescribeEntries(in.ReaderEntries()), DescribeEntries(w.out.ReaderEntries()));
        EXPECT_EQ(DescribeEntries(in.ClassEntries()), DescribeEntries(w.out.ClassEntries()));
        EXPECT_EQ(in.Header().documentVersion, 0x0100);
        EXPECT_STREQ(in.Header().vendor, "NOLT ELECTRONIC");
    }
}

// With the vendor "ACME" the written file has a vendor element with children and no nolt or class
// elements. Reading back with the same vendor gives an empty class map but the full reader map.
TEST(NlrdMasterDatabaseWrite, WithAVendorClassesStayOut) {
    Written w("ACME");
    ASSERT_EQ(w.result, 0);
    const std::string text = ReadBytes(w.path);
    EXPECT_NE(text.find("<vendor>\r\n"), std::string::npos);
    EXPECT_EQ(text.find("<nolt>"), std::string::npos);
    EXPECT_EQ(text.find("<class>"), std::string::npos);
    NLRD_XmlParser_ReaderMasterDatabase in;
    EXPECT_EQ(w.ReadBack(in, "ACME"), 0);
    EXPECT_TRUE(in.ClassEntries().empty());
    EXPECT_EQ(DescribeEntries(in.ReaderEntries()), DescribeEntries(w.out.ReaderEntries()));
    // The family is outside the checksum when a vendor is given.
    const std::string changed = Replace(text, "<family>arcline</family>", "<family>other</family>");
    // The file is rewritten in binary mode so the \r\n line ends and all other bytes stay exactly
    // as written, apart from the one edited family value.
    std::FILE* f = std::fopen(w.path.c_str(), "wb");
    std::fwrite(changed.data(), 1, changed.size(), f);
    std::fclose(f);
    EXPECT_EQ(w.ReadBack(in, "ACME"), 0);
}

// Each case edits one element of the written text, stores it under another folder so the original
// file stays intact for the last two reads, and expects the given result. Even a checksum failure
// leaves the reader map as large as the written one.
TEST(NlrdMasterDatabaseWrite, TamperingIsDetectedAndTheMapsStay) {
    Written w;
    ASSERT_EQ(w.result, 0);
    masterdb_test::TempFolder other;
    struct Case {
        const char* what;
        std::string from, to;
        int result;
    };
    const Case cases[] = {
        {"a name", "<name>VX ARL.P30</name>", "<name>VX ARL.P3O</name>", NLDM_ERR_CHECKSUM},
        {"a block count", "<last-cfg-block>127</last-cfg-block>", "<last-cfg-block>126</last-cfg-block>",
         NLDM_ERR_CHECKSUM},
        {"the status (not covered)", "<status>public (preliminary)</status>", "<status>confidential</status>", 0},
        {"the comment (not covered)", "<comment/>", "<comment>changed</comment>", 0},
    };
    const std::string text = ReadBytes(w.path);
    for (const Case& c : cases) {
        other.Write("db.xml", Replace(text, c.from, c.to));
        NLRD_XmlParser_ReaderMasterDatabase in;
        in.SetChecksumStart(kStart);
        EXPECT_EQ(in.SerializeIn(other.Path("db.xml").c_str(), "", "", kKey, sizeof kKey), c.result) << c.what;
        EXPECT_EQ(in.ReaderEntries().size(), w.out.ReaderEntries().size()) << c.what;
    }
    NLRD_XmlParser_ReaderMasterDatabase in;
    // kStart + 1 becomes 0x5AA6 when converted to the uint16_t parameter.
    EXPECT_EQ(w.ReadBack(in, "", "", kStart + 1), NLDM_ERR_CHECKSUM);  // another start value
    in.SetChecksumStart(kStart);
    // Passing length 7 feeds only the first seven key bytes into the checksum.
    EXPECT_EQ(in.SerializeIn(w.path.c_str(), "", "", kKey, 7), NLDM_ERR_CHECKSUM);  // another key
}

TEST(NlrdMasterDatabaseWrite, FileLayout) {
    Written w;
    ASSERT_EQ(w.result, 0);
    // rfind(prefix, 0) can only match at position 0, so it checks that the file starts with this
    // prolog, two blank lines and the comment. Every line ends in \r\n.
    const std::string text = ReadBytes(w.path);
    EXPECT_EQ(
        text.rfind(
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n\r\n\r\n<!-- Reader Master Database -->\r\n",
            0),
        0u)
        << text.substr(0, 200);
    EXPECT_NE(text.find("<VEXA>\r\n<file-header>\r\n<document-type>Reader Master Database File</document-type>"),
              std::string::npos);
    EXPECT_NE(text.find("<controller type=\"RFC\">\r\n<memory-bank type=\"Main Configuration\">\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<pref-comm-interface>USB</pref-comm-interface>"), std::string::npos);
    EXPECT_NE(text.find("<status>public (preliminary)</status>"), std::string::npos);

    // Values outside the keywords are written as the first keyword.
    NLRD_XmlParser_ReaderMasterDatabase odd;
    odd.SetChecksumStart(kStart);
    FillSampleDatabase(odd);
    // NLRD_COMM_OTHER and status 9 read back as NLRD_COMM_SERIAL and NLRD_STATUS_CONFIDENTIAL,
    // which are therefore the first keywords of their lists.
    odd.ReaderEntries().begin()->second->preferredInterface = NLRD_COMM_OTHER;
    odd.ReaderEntries().begin()->second->status = 9;
    // Overwrites the fixture's file so that ReadBack reads this altered database with the usual
    // start value and key.
    ASSERT_EQ(odd.SerializeOut(w.path.c_str(), "", "", kKey, sizeof kKey), 0);
    NLRD_XmlParser_ReaderMasterDatabase in;
    ASSERT_EQ(w.ReadBack(in), 0);
    EXPECT_EQ(in.ReaderEntries().begin()->second->preferredInterface, NLRD_COMM_SERIAL);
    EXPECT_EQ(in.ReaderEntries().begin()->second->status, NLRD_STATUS_CONFIDENTIAL);
}

TEST(NlrdMasterDatabaseWrite, Failures) {
    TempFolder folder;
    NLRD_XmlParser_ReaderMasterDatabase db;
    db.SetChecksumStart(kStart);
    FillSampleDatabase(db);
    // An empty path fails with NLDM_ERR_STRING_LENGTH and a path in a folder that does not exist
    // fails with NLDM_ERR_OPEN_FILE. Neither case needs a key, so nullptr with length 0 is passed.
    EXPECT_EQ(db.SerializeOut("", "", "", nullptr, 0), NLDM_ERR_STRING_LENGTH);
    EXPECT_EQ(db.SerializeOut(folder.Path("no/such/folder.xml").c_str(), "", "", nullptr, 0), NLDM_ERR_OPEN_FILE);

    // A default-constructed controller under key 4 makes the write fail with
    // NLDM_ERR_XML_CONTROLLER_TYPE. It is erased again so that only the memory bank fault below
    // remains.
    db.ReaderEntries().begin()->second->controllers[4] = std::make_unique<NLRD_ControllerRecord>();
    EXPECT_EQ(db.SerializeOut(folder.Path("a.xml").c_str(), "", "", nullptr, 0), NLDM_ERR_XML_CONTROLLER_TYPE);
    db.ReaderEntries().begin()->second->controllers.erase(4);
    db.ReaderEntries().begin()->second->controllers.begin()->second->memoryBanks[5] =
        std::make_unique<NLRD_MemoryBankRecord>();
    EXPECT_EQ(db.SerializeOut(folder.Path("b.xml").c_str(), "", "", nullptr, 0), NLDM_ERR_XML_MEMORY_BANK_TYPE);
    // GetLastError keeps the code of the last failed call. A null target element makes
    // WriteControllers return NLDM_ERR_NULL_POINTER.
    EXPECT_EQ(db.GetLastError(), NLDM_ERR_XML_MEMORY_BANK_TYPE);
    EXPECT_EQ(db.WriteControllers(db.ReaderEntries().begin()->second.get(), 3, nullptr), NLDM_ERR_NULL_POINTER);
}

TEST(NlrdFileHeaderWrite, VersionAndChecksumTexts) {
    masterdb_test::TestDocument doc;
    // Writer mode goes on before the root is created and added, so the header lands in the
    // writer's tree. Version 0x0103 is written as "1.3", and the negative checksum is written with
    // its sign.
    doc.SetWriterMode(true);
    doc.Header().documentVersion = 0x0103;
    doc.Header().checksum = -5;
    NLDM_XMLElement* root = doc.CreateElement(L"VEXA", true, false);
    doc.AddChild(nullptr, NLDM_XMLElementPtr(root));
    EXPECT_EQ(doc.WriteFileHeader(root, "ACME"), 0);
    // A null parent element fails with NLDM_ERR_NULL_POINTER and leaves that code as the last
    // error.
    EXPECT_EQ(doc.WriteFileHeader(nullptr, ""), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_NULL_POINTER);
    std::wstring text;
    doc.Writer()->GetDocumentText(text);
    for (const wchar_t* part : {L"<document-version>1.3</document-version>", L"<checksum>-5</checksum>",
                                L"<vendor>ACME</vendor>", L"<nldm-version>05.06.03</nldm-version>", L"<comment/>"})
        EXPECT_NE(text.find(part), std::wstring::npos) << part;
}

TEST(NlrdXmlParserBase, WriterSlots) {
    masterdb_test::TestDocument doc;
    // AddChild goes to the reader (which releases the element) until writer
    // mode is on, then into the writer's tree.
    doc.SetWriterMode(true);
    NLDM_XMLElement* root = doc.CreateElement(L"VEXA", true, false);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(doc.AddChild(nullptr, NLDM_XMLElementPtr(root)), 0);
    // This element is created while writer mode is on but added after it is switched off, so it is
    // released and never appears in the document text.
    NLDM_XMLElement* released = doc.CreateElement(L"gone", false, false);
    doc.SetWriterMode(false);
    EXPECT_EQ(doc.AddChild(root, NLDM_XMLElementPtr(released)), 0);
    doc.SetWriterMode(true);
    NLDM_XMLElement* kept = doc.CreateElement(L"kept", false, false);
    EXPECT_EQ(doc.SetElementText(kept, L"1"), 0);
    EXPECT_EQ(doc.AddChild(root, NLDM_XMLElementPtr(kept)), 0);

    // A failed writer call leaves its code; GetDocumentText starts from 0.
    EXPECT_EQ(doc.CreateElement(L"", false, false), nullptr);
    EXPECT_EQ(doc.GetLastError(), NLDM_ERR_PARAMETER);
    std::wstring text;
    doc.Writer()->GetDocumentText(text);
    EXPECT_EQ(doc.GetLastError(), 0);
    // Only the root and "kept" appear in the text, each on a line ending in \n.
    EXPECT_EQ(text, L"<VEXA>\n<kept>1</kept>\n</VEXA>\n");
}

}  // namespace
