#include <tinyxml.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/tiny_level_search.h"
#include "datamodel/xml_framework/tiny_parse.h"

namespace {

// root
//   a (t=1) > b > c
//   a (t=2) > b
//   x
const char* const kTree = "<root><a t=\"1\"><b><c/></b></a><a t=\"2\"><b/></a><x/></root>";

struct Search {
    TinyLevelSearch search{255};
    int error = 0;

    explicit Search(const char* text) { EXPECT_EQ(search.LoadFromString(text), 0); }
    // The value of the attribute t of the element found, or its name.
    std::string Find(const wchar_t* name, int level, bool next) {
        error = 0;
        const TiXmlElement* e = search.Find(name, level, next, error);
        if (!e) return "-";
        const char* t = e->Attribute("t");
        return t ? std::string(e->Value()) + t : e->Value();
    }
};

TEST(TinyLevelSearch, ReadsLevelByLevelInDocumentOrder) {
    Search s(kTree);
    EXPECT_EQ(s.Find(L"root", 0, false), "root");
    EXPECT_EQ(s.Find(L"a", 1, true), "a1");  // first lookup: nothing found there yet
    EXPECT_EQ(s.Find(L"b", 2, false), "b");  // among the children of a1
    EXPECT_EQ(s.Find(L"c", 3, false), "c");
    EXPECT_EQ(s.Find(L"a", 1, true), "a2");  // back to level 1, after a1
    EXPECT_EQ(s.Find(L"c", 3, false), "-");  // level 3 under a2's level-1 entry: no c there
    EXPECT_EQ(s.error, NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_EQ(s.Find(L"a", 1, true), "-");  // a third a: none
    EXPECT_EQ(s.error, NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_EQ(s.Find(L"x", 1, true), "x");    // other names between are skipped
    EXPECT_EQ(s.Find(L"a", 1, false), "a1");  // a first lookup starts over
}

TEST(TinyLevelSearch, RootSearchAndSearchNames) {
    Search s(kTree);
    EXPECT_EQ(s.Find(L"other", 0, false), "-");
    EXPECT_EQ(s.error, NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_EQ(s.Find(L"  a trailing words", 1, false), "a1");  // first word of the name
    Search fresh(kTree);
    EXPECT_EQ(fresh.Find(L"b", 2, false), "-");
    EXPECT_EQ(fresh.error, NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_EQ(fresh.Find(std::wstring(256, L'n').c_str(), 1, false), "-");
    EXPECT_EQ(fresh.error, NLDM_ERR_STRING_LENGTH);
}

TEST(TinyLevelSearch, LevelsOutsideTheTableAreRefused) {
    Search s(kTree);
    ASSERT_EQ(s.Find(L"a", 1, false), "a1");
    for (int level : {-1, -100, TinyLevelSearch::kLevelCount, 1000}) {
        EXPECT_EQ(s.Find(L"b", level, false), "-") << level;
        EXPECT_EQ(s.error, NLDM_ERR_ARRAY_BOUNDARY) << level;
    }
    EXPECT_EQ(s.Find(L"b", 2, false), "b");  // the position survived
}

TEST(TinyLevelSearch, DeeperSearchAfterAFailedUpwardSearchFindsNothing) {
    Search s(kTree);
    ASSERT_EQ(s.Find(L"a", 1, false), "a1");
    ASSERT_EQ(s.Find(L"b", 2, false), "b");
    ASSERT_EQ(s.Find(L"c", 3, false), "c");
    // The upward search drops the positions of levels 2 and 3, then fails.
    EXPECT_EQ(s.Find(L"zz", 1, true), "-");
    // Level 3's entry is gone: a deeper search has no parent.
    EXPECT_EQ(s.Find(L"c", 4, false), "-");
    EXPECT_EQ(s.error, NLDM_ERR_XML_ELEMENT_MISSING);
    EXPECT_EQ(s.Find(L"a", 1, true), "a2");
}

TEST(TinyLevelSearch, SteppingAboveTheDocumentFindsNothing) {
    Search s(kTree);
    ASSERT_EQ(s.Find(L"a", 1, false), "a1");
    // Level 3 right under a level-1 element: the recorded level is deeper
    // than the real one, so stepping up from it runs out of parents.
    ASSERT_EQ(s.Find(L"b", 3, false), "b");
    EXPECT_EQ(s.Find(L"root", 0, false), "-");
    EXPECT_EQ(s.error, NLDM_ERR_XML_ELEMENT_MISSING);
}

TEST(TinyLevelSearch, LoadChecksRootAndCloses) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "tiny_level_search_root.xml";
    {
        TiXmlDocument doc;
        ASSERT_TRUE(doc.Parse("<?xml version=\"1.0\"?><NOLT><a/></NOLT>") || !doc.Error());
        ASSERT_TRUE(doc.SaveFile(path.c_str()));
    }
    TinyLevelSearch search(255);
    ASSERT_EQ(search.Open(path.c_str()), 0);
    EXPECT_EQ(search.Load(""), NLDM_ERR_XML_NO_ROOT);
    EXPECT_FALSE(search.IsOpen());
    EXPECT_EQ(search.Load("NOLT"), NLDM_ERR_NULL_POINTER);
    ASSERT_EQ(search.Open(path.c_str()), 0);
    EXPECT_EQ(search.Load("NOLT"), 0);
    int error = 0;
    EXPECT_NE(search.Find(L"NOLT", 0, false, error), nullptr);
    ASSERT_EQ(search.Open((dir + "no_such_file.xml").c_str()), 0);
    EXPECT_EQ(search.Load("NOLT"), NLDM_ERR_READ_FILE);
    EXPECT_FALSE(search.IsOpen());
    EXPECT_EQ(search.LoadFromString("no markup"), NLDM_ERR_XML_ELEMENT_MISSING);
    std::remove(path.c_str());
}

TEST(TinyParse, FileLineEndsReadAsLineFeeds) {
    const std::string path = ::testing::TempDir() + "tiny_parse_line_ends.xml";
    std::ofstream(path, std::ios::binary) << "<NOLT>\r\n<!--x\r\ny\rz-->\r\n</NOLT>";
    TiXmlDocument doc;
    ASSERT_TRUE(nldm::LoadTinyXmlFile(doc, path));
    // Comments keep their text as it stands (element text is condensed).
    ASSERT_NE(doc.RootElement()->FirstChild(), nullptr);
    EXPECT_STREQ(doc.RootElement()->FirstChild()->Value(), "x\ny\nz");
    std::remove(path.c_str());
    EXPECT_FALSE(nldm::LoadTinyXmlFile(doc, path));
}

// A UTF-8 lead byte at the very end made the parser step past the text; the
// documents end in lead bytes of every length and are read to their end.
TEST(TinyParse, LeadByteAtTheEndStaysInsideTheText) {
    for (const char* tail : {"\xC4", "\xE2\x82", "\xF5", "\xEF", "\xF0\x9F\x98"}) {
        for (const char* head : {"<NOLT><a>", "<NOLT><a>text", "<NOLT><", "<NOLT a=\""}) {
            TiXmlDocument doc;
            const std::string text = std::string(head) + tail;
            nldm::ParseTinyXml(doc, text);
            EXPECT_TRUE(doc.Error()) << text;
        }
    }
    TiXmlDocument doc;
    EXPECT_TRUE(nldm::ParseTinyXml(doc, "<NOLT>\xC3\xA4</NOLT>"));
}

}  // namespace
