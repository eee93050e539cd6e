// Searching the in-house XML document: the level finder, the window finder
// and the two attribute finders.
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml/xml_text.h"

namespace {

using Element = std::unique_ptr<NLDM_XMLElement>;

const std::wstring kDecl = L"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";

struct Doc {
    explicit Doc(const std::wstring& text) { xml.SetDocumentText(text); }
    Element Level(const std::wstring& name, int level, bool next = false) {
        return Element(xml.FindElement(name, level, next));
    }
    NLDM_XMLBase xml;
};

TEST(XmlLevelFinder, ReadsRootAndChildWithAttributesAndText) {
    Doc doc(kDecl + L"<VEXA>\n<a x=\"1\" y=\"2\">t</a>\n</VEXA>\n");
    Element root = doc.Level(L"VEXA", 0);
    ASSERT_TRUE(root);
    EXPECT_EQ(doc.xml.GetLastError(), 0);
    EXPECT_TRUE(root->lineBreak);
    EXPECT_FALSE(root->empty);
    EXPECT_TRUE(root->text.empty());
    EXPECT_TRUE(root->attributes.empty());

    Element a = doc.Level(L"a", 1);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->attributes.size(), 2u);
    EXPECT_EQ(a->attributes[0].name, L"x");
    EXPECT_EQ(a->attributes[0].value, L"1");
    EXPECT_EQ(a->attributes[1].name, L"y");
    EXPECT_EQ(a->attributes[1].value, L"2");
    EXPECT_EQ(a->text, L"t");
    EXPECT_FALSE(a->lineBreak);
    EXPECT_FALSE(a->empty);
}

TEST(XmlLevelFinder, ContentCases) {
    struct Case {
        const wchar_t* body;  // children of the root R
        const wchar_t* name;
        int error;
        const wchar_t* text;
        bool lineBreak;
        bool empty;
        std::size_t attributes;
    };
    const Case cases[] = {
        // Entities are decoded one pass each, "&amp;" first.
        {L"<a>&amp; &lt; &gt; &quot; &apos;</a>", L"a", 0, L"& < > \" '", false, false, 0},
        {L"<a>&amp;lt;</a>", L"a", 0, L"<", false, false, 0},
        {L"<a>&amp;amp;</a>", L"a", 0, L"&amp;", false, false, 0},
        // Content starting with a line feed is no text.
        {L"<a>\nline</a>", L"a", 0, L"", true, false, 0},
        // A longer name that begins with the name searched for is not
        // skipped: the walk over nested elements stops at the second one.
        {L"<ab>1</ab>\n<ab>2</ab>\n<a>3</a>", L"a", NLDM_ERR_XML_NOT_WELL_FORMED, nullptr, false, false, 0},
        // With only one ahead, the walk takes the real element for a nested
        // one and finds no end tag for the pair.
        {L"<ab>1</ab>\n<a>2</a>", L"a", NLDM_ERR_XML_ELEMENT_MISSING, nullptr, false, false, 0},
        // An empty element later in the range comes first.
        {L"<a>1</a>\n<a/>", L"a", 0, L"", false, true, 0},
        // Single-quoted values give no attributes and no error.
        {L"<a x='1'>t</a>", L"a", 0, L"t", false, false, 0},
        // A self-closing tag with attributes.
        {L"<a x=\"1\" y=\"2\"/>\n<b/>", L"a", 0, L"", false, true, 2},
        // The attributes read before a broken pair are kept.
        {L"<a x=\"1\" y=2 z=\"3\">t</a>", L"a", 0, L"t", false, false, 1},
        {L"<b>1</b>", L"a", NLDM_ERR_XML_ELEMENT_MISSING, nullptr, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.body, c.body + std::wcslen(c.body)));
        Doc doc(kDecl + L"<R>\n" + c.body + L"\n</R>\n");
        ASSERT_TRUE(doc.Level(L"R", 0));
        Element found = doc.Level(c.name, 1);
        EXPECT_EQ(doc.xml.GetLastError(), c.error);
        if (c.error != 0) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->text, c.text);
        EXPECT_EQ(found->lineBreak, c.lineBreak);
        EXPECT_EQ(found->empty, c.empty);
        EXPECT_EQ(found->attributes.size(), c.attributes);
    }
}

// The in-place form finds what FindElement finds and leaves the search in
// the same state; its view, entities decoded, is the text FindElement copies.
TEST(XmlLevelFinder, InPlaceTextIsTheTextFindElementCopies) {
    std::wstring body(6000, L'Q');
    for (std::size_t i = 7; i < body.size(); i += 61) body[i] = L'/';
    const std::wstring bodies[] = {
        L"<a>t</a>",
        L"<a x=\"1\">&amp;lt; &quot;</a>",
        L"<a>\nline</a>",
        L"<a></a>",
        L"<a/>\n<a>t</a>",
        L"<a>QQ/>QQ</a>",
        L"<a>" + body + L"</a>\n<b>" + body + L"</b>",
        L"<b>1</b>",
    };
    for (const std::wstring& text : bodies) {
        SCOPED_TRACE(testing::Message() << text.size() << " characters");
        Doc copied(kDecl + L"<R>\n" + text + L"\n</R>\n");
        Doc inPlace(kDecl + L"<R>\n" + text + L"\n</R>\n");
        ASSERT_TRUE(copied.Level(L"R", 0));
        ASSERT_TRUE(inPlace.Level(L"R", 0));
        for (const wchar_t* name : {L"a", L"b"}) {
            Element expected = copied.Level(name, 1, true);
            std::string_view view = "stale";
            Element found(inPlace.xml.FindElementInPlace(name, 1, true, view));
            EXPECT_EQ(inPlace.xml.GetLastError(), copied.xml.GetLastError());
            EXPECT_EQ(inPlace.xml.SearchState(), copied.xml.SearchState());
            ASSERT_EQ(static_cast<bool>(found), static_cast<bool>(expected));
            if (!found) {
                EXPECT_TRUE(view.empty());
                continue;
            }
            EXPECT_TRUE(found->text.empty());
            EXPECT_EQ(nldm::Widen(nldm::DecodeEntities(view)), expected->text);
            EXPECT_EQ(found->lineBreak, expected->lineBreak);
            EXPECT_EQ(found->empty, expected->empty);
            EXPECT_EQ(found->attributes.size(), expected->attributes.size());
        }
    }
}

TEST(XmlLevelFinder, LevelsRangeAndEmptyDocument) {
    Doc empty(L"");
    EXPECT_FALSE(empty.Level(L"R", 0));
    EXPECT_EQ(empty.xml.GetLastError(), NLDM_ERR_NO_DATA);
    Doc doc(L"<R>\n<a>1</a>\n</R>\n");
    for (int level : {15, -1}) {
        EXPECT_FALSE(doc.Level(L"a", level)) << level;
        EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_ARRAY_BOUNDARY) << level;
    }
    // Level 14 is a level: nothing was found at level 13, so nothing below.
    EXPECT_FALSE(doc.Level(L"a", 14));
    EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_XML_ELEMENT_MISSING);
}

TEST(XmlLevelFinder, SiblingsMustBeAskedForInDocumentOrder) {
    Doc doc(kDecl + L"<R>\n<a>1</a>\n<b>2</b>\n<a>3</a>\n</R>\n");
    ASSERT_TRUE(doc.Level(L"R", 0));
    Element a = doc.Level(L"a", 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, L"1");
    Element b = doc.Level(L"b", 1, true);
    ASSERT_TRUE(b);
    a = doc.Level(L"a", 1, true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, L"3");
    EXPECT_FALSE(doc.Level(L"a", 1, true));
    EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_XML_ELEMENT_MISSING);

    // b before a: a stands before the element last found at that level.
    Doc pair(kDecl + L"<R>\n<a>1</a>\n<b>2</b>\n</R>\n");
    ASSERT_TRUE(pair.Level(L"R", 0));
    ASSERT_TRUE(pair.Level(L"b", 1));
    EXPECT_FALSE(pair.Level(L"a", 1, true));
    EXPECT_EQ(pair.xml.GetLastError(), NLDM_ERR_XML_ELEMENT_MISSING);
    // Without the next flag the search starts at the parent again.
    a = pair.Level(L"a", 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, L"1");
}

TEST(XmlLevelFinder, SearchesInsideTheElementOneLevelUp) {
    Doc doc(kDecl +
            L"<R>\n<c>\n<t>1</t>\n<d>x</d>\n</c>\n<c>\n<t>2</t>\n</c>\n<c>\n<c>\n<t>in</t>\n</c>\n<t>3</t>\n</c>\n"
            L"</R>\n");
    ASSERT_TRUE(doc.Level(L"R", 0));
    ASSERT_TRUE(doc.Level(L"c", 1));
    EXPECT_EQ(doc.Level(L"t", 2)->text, L"1");
    EXPECT_EQ(doc.Level(L"d", 2, true)->text, L"x");
    ASSERT_TRUE(doc.Level(L"c", 1, true));
    EXPECT_EQ(doc.Level(L"t", 2)->text, L"2");
    // Not in the second c any more.
    EXPECT_FALSE(doc.Level(L"d", 2, true));
    // The third c holds a c of its own: the walk over the nested one finds
    // the right end tag, so its last t is still inside.
    ASSERT_TRUE(doc.Level(L"c", 1, true));
    EXPECT_EQ(doc.Level(L"t", 2)->text, L"in");
    EXPECT_EQ(doc.Level(L"t", 2, true)->text, L"3");
    EXPECT_FALSE(doc.Level(L"c", 1, true));
}

TEST(XmlWindowFinder, FindsBlocksInsideTheDataArrayFoundByAttribute) {
    Doc doc(kDecl +
            L"<R>\n<data-array name=\"A\" blocks=\"2\">\n<CFG0 b0=\"01\"/>\n<CFG1 b0=\"11\"/>\n</data-array>\n"
            L"<data-array name=\"B\" blocks=\"2\">\n<CFG1 b0=\"12\"/>\n<CFG0 b0=\"02\"/>\n</data-array>\n</R>\n");
    Element array(doc.xml.FindElement(L"data-array", L"name", L"B", false, true));
    ASSERT_TRUE(array);
    EXPECT_EQ(doc.xml.GetLastError(), 0);
    EXPECT_EQ(array->attributes[1].value, L"2");
    // Each block from the start of the window, in any order.
    for (const auto& [name, value] : {std::pair{L"CFG0", L"02"}, std::pair{L"CFG1", L"12"}}) {
        Element block(doc.xml.FindElement(name, true, false, false));
        ASSERT_TRUE(block) << name;
        EXPECT_TRUE(block->empty);
        ASSERT_EQ(block->attributes.size(), 1u);
        EXPECT_EQ(block->attributes[0].value, value);
    }
    EXPECT_FALSE(Element(doc.xml.FindElement(L"CFG2", true, false, false)));
    EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_XML_ELEMENT_MISSING);

    EXPECT_FALSE(Element(doc.xml.FindElement(L"data-array", L"name", L"C", false, true)));
    EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_XML_NO_ATTRIBUTE);
}

TEST(XmlWindowFinder, FirstOccurrenceAndLongerNames) {
    Doc doc(kDecl + L"<R>\n<ab>1</ab>\n<a>2</a>\n<x>&lt;y&gt;</x>\n</R>\n");
    EXPECT_FALSE(Element(doc.xml.FindElement(L"a", false, false, false)));
    EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_XML_NOT_WELL_FORMED);
    Element x(doc.xml.FindElement(L"x", false, false, false));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text, L"<y>");
    // Inside a window too: the first "<CFG1" is the start of "<CFG10".
    Doc blocks(kDecl + L"<R>\n<d n=\"x\">\n<CFG10 b0=\"1\"/>\n<CFG1 b0=\"2\"/>\n</d>\n</R>\n");
    ASSERT_TRUE(Element(blocks.xml.FindElement(L"d", L"n", L"x", false, true)));
    EXPECT_FALSE(Element(blocks.xml.FindElement(L"CFG1", true, false, false)));
    EXPECT_EQ(blocks.xml.GetLastError(), NLDM_ERR_XML_NOT_WELL_FORMED);
    Doc none(L"");
    EXPECT_FALSE(Element(none.xml.FindElement(L"x", false, false, false)));
    EXPECT_EQ(none.xml.GetLastError(), NLDM_ERR_NO_DATA);
}

TEST(XmlAttributeFinders, GoOnToLaterElementsAndAlwaysEnd) {
    Doc doc(kDecl + L"<R>\n<v>1</v>\n<v k=\"x\">2</v>\n</R>\n");
    ASSERT_TRUE(doc.Level(L"R", 0));
    Element v(doc.xml.FindElement(L"v", L"k", 1, false));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, L"2");
    EXPECT_FALSE(Element(doc.xml.FindElement(L"v", L"none", 1, false)));
    EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_XML_NO_ATTRIBUTE);

    // Searches that find the same element again and again end with -206:
    // level 0 always finds the root, and a window finder that never sets
    // a window never moves.
    EXPECT_FALSE(Element(doc.xml.FindElement(L"R", L"k", 0, false)));
    EXPECT_EQ(doc.xml.GetLastError(), NLDM_ERR_XML_NO_ATTRIBUTE);
    Doc fresh(kDecl + L"<R>\n<v k=\"1\">1</v>\n</R>\n");
    EXPECT_FALSE(Element(fresh.xml.FindElement(L"v", L"k", L"2", false, false)));
    EXPECT_EQ(fresh.xml.GetLastError(), NLDM_ERR_XML_NO_ATTRIBUTE);
}

TEST(XmlSearchState, EachDocumentKeepsItsOwnPositions) {
    Doc first(kDecl + L"<R>\n<a>1</a>\n<a>2</a>\n</R>\n");
    Doc second(kDecl + L"<Q>\n<b>x</b>\n<a>9</a>\n<a>8</a>\n</Q>\n");
    ASSERT_TRUE(first.Level(L"R", 0));
    EXPECT_EQ(first.Level(L"a", 1)->text, L"1");
    ASSERT_TRUE(second.Level(L"Q", 0));
    EXPECT_EQ(second.Level(L"a", 1)->text, L"9");
    EXPECT_EQ(second.Level(L"a", 1, true)->text, L"8");
    EXPECT_EQ(first.Level(L"a", 1, true)->text, L"2");
}

}  // namespace
