// Reading the parameter, GUI control and dependency elements.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nlrd_parameter_record.h"
#include "tests/datamodel/masterdb/masterdb_support.h"

namespace {

using masterdb_test::LoadedDocument;

// Replaces the first occurrence only. A missing pattern marks the test failed and returns the text
// unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Builds one dependency element with all six children. Passing an empty mask drops filter-mask,
// which the missing-child test uses.
std::string Dependency(const std::string& rule, const std::string& mask = "<filter-mask>FF</filter-mask>") {
    return "<dependency><rule-number>" + rule +
           "</rule-number><logical-name>Other.Param</logical-name><filter-op>1</filter-op>" + mask +
           "<comparison-op>2</comparison-op><comparison-value>01</comparison-value></dependency>";
}

// Children of a full parameter element. Its three ranges use the hex, dez and bin formats, its
// combobox has two items of which the second carries a filter, and its dependency list holds one
// rule.
const std::string kParameter =
    "<uid>17</uid><logical-name>OperatingMode.Mode</logical-name><physical-name>Mode</physical-name>"
    "<supplement-text>sup</supplement-text><abbreviation>OM</abbreviation><description>The mode</description>"
    "<help-link>help.html</help-link><data-type>UByte</data-type><lsb-first>1</lsb-first>"
    "<default-value format=\"hex\">00</default-value><lower-range format=\"dez\">0</lower-range>"
    "<upper-range format=\"bin\">11</upper-range><hard-reset>1</hard-reset><soft-reset>1</soft-reset>"
    "<acc-reset>1</acc-reset><rfc-reset>0</rfc-reset><detection>1</detection>"
    "<gui><enabled>1</enabled><is-password>0</is-password><combobox><value-list>"
    "<item><label>Host</label><value format=\"hex\">00</value></item>"
    "<item><label>Scan</label><value format=\"hex\">01</value>"
    "<filter><label>f</label><value format=\"dez\">3</value></filter></item>"
    "</value-list></combobox><post-edit-expression>x+1</post-edit-expression>"
    "<dependency-list><expression>R1</expression>" +
    Dependency("1") +
    "</dependency-list></gui>"
    "<access-id><family>3</family><memory>3</memory><block-number>0</block-number><byte-number>1</byte-number>"
    "<number-of-bytes>1</number-of-bytes><bit-number>0</bit-number><number-of-bits>8</number-of-bits></access-id>"
    "<user-level-filter>1</user-level-filter><profile-filter>P1</profile-filter>";

// Reads the given children as one parameter element. The control must be attached through
// record.control before the read, because the GUI part of the element is stored there.
struct ParameterRead {
    NLRD_GuiControlRecord control;
    NLRD_ParameterRecord record;
    int result = 0;

    explicit ParameterRead(const std::string& children) {
        record.control = &control;
        // LoadedDocument parses the text, and Child returns the named child of the VEXA root for
        // the reader to start from.
        LoadedDocument d("<VEXA><parameter>" + children + "</parameter></VEXA>");
        result = d.doc.Reader()->ReadParameter(&record, d.Child(L"parameter"), 2);
    }
};

TEST(NlrdParameterRead, EveryField) {
    ParameterRead p(kParameter);
    ASSERT_EQ(p.result, 0);
    const NLRD_ParameterRecord& r = p.record;
    EXPECT_EQ(r.uid, 17);
    EXPECT_STREQ(r.logicalName, "OperatingMode.Mode");
    EXPECT_STREQ(r.physicalName, "Mode");
    EXPECT_STREQ(r.supplementText, "sup");
    EXPECT_STREQ(r.abbreviation, "OM");
    EXPECT_STREQ(r.description, "The mode");
    EXPECT_STREQ(r.helpLink, "help.html");
    EXPECT_EQ(r.dataType, NLRD_DATATYPE_UBYTE);
    EXPECT_TRUE(r.lsbFirst);
    EXPECT_STREQ(r.defaultValue, "00");
    EXPECT_EQ(r.defaultValueFormat, NLRD_FORMAT_HEX);
    EXPECT_EQ(r.lowerRangeFormat, NLRD_FORMAT_DEZ);
    EXPECT_EQ(r.upperRangeFormat, NLRD_FORMAT_BIN);
    EXPECT_TRUE(r.hardReset && r.softReset && r.accReset && !r.rfcReset && r.detection);
    // The seven access-id children (family, memory, block-number, byte-number, number-of-bytes,
    // bit-number, number-of-bits) become one text of two-digit fields in that order: 3, 3, 0, 1,
    // 1, 0, 8 give this text.
    EXPECT_STREQ(r.accessId, "03 03 00 01 01 00 08");
    EXPECT_EQ(r.userLevelFilter, 1);
    EXPECT_EQ(r.profileFilter, "P1");
    EXPECT_EQ(p.control.controlType, NLRD_CONTROL_COMBOBOX);
    EXPECT_EQ(p.control.postEditExpression, "x+1");
    EXPECT_EQ(p.control.dependencyExpression, "R1");
    ASSERT_EQ(p.control.valueItems.size(), 2u);
    EXPECT_STREQ(p.control.valueItems[1]->filterValue, "3");
    ASSERT_EQ(p.control.dependencies.size(), 1u);
}

// Removes five optional elements, presets two flags and the abbreviation, and reads. The read
// still returns 0. The preset lsb-first, hard-reset and abbreviation keep their values, soft-reset
// (never preset) reads as false, and supplementText is empty.
TEST(NlrdParameterRead, OptionalElementsMayBeMissing) {
    std::string text = kParameter;
    for (const char* gone : {"<supplement-text>sup</supplement-text>", "<abbreviation>OM</abbreviation>",
                             "<lsb-first>1</lsb-first>", "<hard-reset>1</hard-reset>", "<soft-reset>1</soft-reset>"})
        text = Replace(text, gone, "");
    NLRD_GuiControlRecord control;
    NLRD_ParameterRecord record;
    record.control = &control;
    record.lsbFirst = record.hardReset = true;
    std::strcpy(record.abbreviation, "kept");
    LoadedDocument d("<VEXA><parameter>" + text + "</parameter></VEXA>");
    EXPECT_EQ(d.doc.Reader()->ReadParameter(&record, d.Child(L"parameter"), 2), 0);
    EXPECT_TRUE(record.lsbFirst);
    EXPECT_TRUE(record.hardReset);
    EXPECT_FALSE(record.softReset);
    EXPECT_STREQ(record.abbreviation, "kept");
    EXPECT_STREQ(record.supplementText, "");
}

// Each case changes one element and checks the result. Description and profile filter accept at
// most 1024 characters, while a 1025-character supplement text is ignored without error. Default
// values allow 100 characters but not 101. uid allows up to 10 characters, reset flags 1, user
// level 1 and each access-id child fewer than 4. A missing access-id child or detection gives
// NLDM_ERR_XML_ELEMENT_MISSING, and a range value without a format attribute gives
// NLDM_ERR_XML_NO_ATTRIBUTE.
TEST(NlrdParameterRead, BoundsOfValues) {
    const std::string long1025(1025, 'd'), text100(100, 'v'), text101(101, 'v');
    struct Case {
        const char* what;
        std::string from, to;
        int result;
    };
    const Case cases[] = {
        {"description 1025", "<description>The mode</description>", "<description>" + long1025 + "</description>",
         NLDM_ERR_STRING_LENGTH},
        {"supplement 1025 ignored", "<supplement-text>sup</supplement-text>",
         "<supplement-text>" + long1025 + "</supplement-text>", 0},
        {"default-value 101", ">00</default-value>", ">" + text101 + "</default-value>", NLDM_ERR_STRING_LENGTH},
        {"default-value 100", ">00</default-value>", ">" + text100 + "</default-value>", 0},
        {"uid written with 11 characters", "<uid>17</uid>", "<uid>-1000000000</uid>", NLDM_ERR_STRING_LENGTH},
        {"reset flag 10", "<acc-reset>1</acc-reset>", "<acc-reset>10</acc-reset>", NLDM_ERR_STRING_LENGTH},
        {"user level 12", "<user-level-filter>1</user-level-filter>", "<user-level-filter>12</user-level-filter>",
         NLDM_ERR_STRING_LENGTH},
        {"access-id child 1000", "<memory>3</memory>", "<memory>1000</memory>", NLDM_ERR_STRING_LENGTH},
        {"access-id child missing", "<memory>3</memory>", "", NLDM_ERR_XML_ELEMENT_MISSING},
        {"no format attribute", "<default-value format=\"hex\">", "<default-value>", NLDM_ERR_XML_NO_ATTRIBUTE},
        {"detection missing", "<detection>1</detection>", "", NLDM_ERR_XML_ELEMENT_MISSING},
        {"profile filter 1025", "<profile-filter>P1</profile-filter>",
         "<profile-filter>" + long1025 + "</profile-filter>", NLDM_ERR_STRING_LENGTH},
    };
    for (const Case& c : cases) {
        ParameterRead p(Replace(kParameter, c.from, c.to));
        EXPECT_EQ(p.result, c.result) << c.what;
    }
    // At the 100-character limit the whole value is stored, with nothing cut.
    ParameterRead full(Replace(kParameter, ">00</default-value>", ">" + text100 + "</default-value>"));
    EXPECT_EQ(std::string(full.record.defaultValue), text100);
}

TEST(NlrdParameterRead, SmallValues) {
    // A flag text other than "1", such as "x", reads as false without an error.
    ParameterRead x(Replace(kParameter, "<acc-reset>1</acc-reset>", "<acc-reset>x</acc-reset>"));
    EXPECT_EQ(x.result, 0);
    EXPECT_FALSE(x.record.accReset);
    ParameterRead seven(Replace(kParameter, "<user-level-filter>1<", "<user-level-filter>7<"));
    EXPECT_EQ(seven.record.userLevelFilter, 7);
    // An empty user-level-filter element gives 2, while "7" is taken as it is.
    ParameterRead empty(Replace(kParameter, "<user-level-filter>1</user-level-filter>", "<user-level-filter/>"));
    EXPECT_EQ(empty.record.userLevelFilter, 2);
    // The first attribute is not "format": format 0 although "format" follows.
    ParameterRead second(
        Replace(kParameter, "<default-value format=\"hex\">", "<default-value unit=\"ms\" format=\"hex\">"));
    EXPECT_EQ(second.result, 0);
    EXPECT_EQ(second.record.defaultValueFormat, NLRD_FORMAT_NONE);
}

TEST(NlrdParameterRead, FirstLookupsFindElementsAnywhere) {
    // lsb-first after profile-filter is still found.
    std::string moved = Replace(kParameter, "<lsb-first>1</lsb-first>", "");
    moved += "<lsb-first>1</lsb-first>";
    ParameterRead late(moved);
    EXPECT_EQ(late.result, 0);
    EXPECT_TRUE(late.record.lsbFirst);

    // hard-reset before default-value is passed over; the read goes on.
    std::string early = Replace(kParameter, "<hard-reset>1</hard-reset>", "");
    early = Replace(early, "<default-value", "<hard-reset>1</hard-reset><default-value");
    ParameterRead skipped(early);
    EXPECT_EQ(skipped.result, 0);
    EXPECT_FALSE(skipped.record.hardReset);
}

// --- GUI control -----------------------------------------------------------

struct ControlRead {
    NLRD_GuiControlRecord control;
    NLRD_ParameterRecord record;
    int result = 0;

    // Reads the gui element times times into the same record and control. The control is never
    // cleared between reads, so repeated reads append to it.
    explicit ControlRead(const std::string& children, int times = 1) {
        record.control = &control;
        for (int i = 0; i < times; ++i) {
            LoadedDocument d("<VEXA><gui>" + children + "</gui></VEXA>");
            result = d.doc.Reader()->ReadControl(&record, d.Child(L"gui"), 2);
        }
    }
};

// Combobox with three items whose value formats are bin, string and dez.
const std::string kCombobox =
    "<enabled>1</enabled><combobox><value-list>"
    "<item><label>A</label><value format=\"bin\">1</value></item>"
    "<item><label>B</label><value format=\"string\">2</value></item>"
    "<item><label>C</label><value format=\"dez\">3</value></item>"
    "</value-list></combobox>";

TEST(NlrdControlRead, ControlKindsAndItems) {
    // With both a combobox and a checkbox present, the result is a checkbox and no combobox items
    // are kept.
    ControlRead both("<enabled>1</enabled>" + Replace(kCombobox, "<enabled>1</enabled>", "") + "<checkbox/>");
    EXPECT_EQ(both.result, 0);
    EXPECT_EQ(both.control.controlType, NLRD_CONTROL_CHECKBOX);
    EXPECT_TRUE(both.control.valueItems.empty());

    ControlRead combo(kCombobox);
    ASSERT_EQ(combo.result, 0);
    ASSERT_EQ(combo.control.valueItems.size(), 3u);
    // Each item's index is its position in the value list: 0, 1 and 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(combo.control.valueItems[i]->index, i);
    EXPECT_EQ(combo.control.valueItems[0]->valueFormat, NLRD_FORMAT_BIN);
    EXPECT_EQ(combo.control.valueItems[1]->valueFormat, NLRD_FORMAT_NONE);  // "string" is no item format
    EXPECT_STREQ(combo.control.valueItems[2]->label, "C");

    ControlRead twice(kCombobox, 2);
    // The second read appends another three items instead of replacing the first three.
    EXPECT_EQ(twice.control.valueItems.size(), 6u);

    // With enabled at 0 the control type is none and the post-edit expression is not read.
    ControlRead none("<enabled>0</enabled><post-edit-expression>x</post-edit-expression>");
    EXPECT_EQ(none.result, 0);
    EXPECT_EQ(none.control.controlType, NLRD_CONTROL_NONE);
    EXPECT_EQ(none.control.postEditExpression, "");
}

TEST(NlrdControlRead, GroupedFlagField) {
    ControlRead empty("<enabled>1</enabled><grouped-flag-field><value-list/></grouped-flag-field>");
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.control.controlType, NLRD_CONTROL_GROUPED_FLAG_FIELD);
    EXPECT_TRUE(empty.control.valueItems.empty());

    // The first item has a 101-character label, which is left empty without an error, and index 4
    // taken from its index element. The second item lacks an index, so the read stops with
    // NLDM_ERR_XML_ELEMENT_MISSING and adds no item for it.
    ControlRead items(
        "<enabled>1</enabled><grouped-flag-field><value-list>"
        "<item><label>" +
        std::string(101, 'l') +
        "</label><index>4</index></item>"
        "<item><label>b</label></item></value-list></grouped-flag-field>");
    EXPECT_EQ(items.result, NLDM_ERR_XML_ELEMENT_MISSING);
    ASSERT_EQ(items.control.valueItems.size(), 1u);        // none for the item without index
    EXPECT_STREQ(items.control.valueItems[0]->label, "");  // 101 characters are ignored
    EXPECT_EQ(items.control.valueItems[0]->index, 4);
}

TEST(NlrdControlRead, LimitsOfFlagsAndEdits) {
    // enabled must be one character: "10" gives NLDM_ERR_STRING_LENGTH, and a missing enabled
    // element gives NLDM_ERR_XML_ELEMENT_MISSING.
    ControlRead enabled10("<enabled>10</enabled><checkbox/>");
    EXPECT_EQ(enabled10.result, NLDM_ERR_STRING_LENGTH);
    ControlRead noEnabled("<checkbox/>");
    EXPECT_EQ(noEnabled.result, NLDM_ERR_XML_ELEMENT_MISSING);

    // A min-chars of 100 ends as 0 while a max-chars of 100 is kept. Mask and literal are read,
    // and a hex string edit is not a password control.
    ControlRead edit(
        "<enabled>1</enabled><hex-string-edit><min-chars>100</min-chars><max-chars>100</max-chars>"
        "<mask>HH</mask><literal>:</literal></hex-string-edit>");
    EXPECT_EQ(edit.result, 0);
    EXPECT_EQ(edit.control.minChars, 0);
    EXPECT_EQ(edit.control.maxChars, 100);
    EXPECT_STREQ(edit.control.mask, "HH");
    EXPECT_STREQ(edit.control.literal, ":");
    EXPECT_FALSE(edit.control.isPassword);

    // A bcd string edit without a literal element fails with NLDM_ERR_XML_ELEMENT_MISSING.
    ControlRead noLiteral(
        "<enabled>1</enabled><bcd-string-edit><min-chars>1</min-chars><max-chars>2</max-chars><mask>9</mask>"
        "</bcd-string-edit>");
    EXPECT_EQ(noLiteral.result, NLDM_ERR_XML_ELEMENT_MISSING);

    // A post-edit expression of 513 characters is dropped, leaving it empty. At 512 characters it
    // is kept whole.
    ControlRead long513("<enabled>1</enabled><checkbox/><post-edit-expression>" + std::string(513, 'p') +
                        "</post-edit-expression>");
    EXPECT_EQ(long513.control.postEditExpression, "");
    ControlRead long512("<enabled>1</enabled><checkbox/><post-edit-expression>" + std::string(512, 'p') +
                        "</post-edit-expression>");
    EXPECT_EQ(long512.control.postEditExpression.size(), 512u);
}

// --- dependencies ------------------------------------------------------------

struct DependencyRead {
    // Reads a dependency-list element straight into a control, without a parameter record.
    NLRD_GuiControlRecord control;
    int result = 0;

    explicit DependencyRead(const std::string& children) {
        LoadedDocument d("<VEXA><dependency-list>" + children + "</dependency-list></VEXA>");
        result = d.doc.Reader()->ReadDependency(&control, d.Child(L"dependency-list"), 2);
    }
};

// A list holding only an expression yields no dependency records. The children of a dependency may
// come in any order. A 1025-character logical name is left empty, while rule number 1000 and
// filter-op 12 become 0; rule number 255 and comparison-op 6 are kept.
TEST(NlrdDependencyRead, ChildrenInAnyOrderAndBounds) {
    DependencyRead none("<expression>e</expression>");
    EXPECT_EQ(none.result, 0);
    EXPECT_TRUE(none.control.dependencies.empty());

    DependencyRead shuffled(
        "<dependency><comparison-value>01</comparison-value><rule-number>255</rule-number>"
        "<filter-mask>FF</filter-mask><logical-name>" +
        std::string(1025, 'n') +
        "</logical-name><comparison-op>7</comparison-op><filter-op>3</filter-op></dependency>"
        "<dependency><rule-number>1000</rule-number><logical-name>N</logical-name><filter-op>12</filter-op>"
        "<filter-mask>0F</filter-mask><comparison-op>6</comparison-op><comparison-value>2</comparison-value>"
        "</dependency>");
    ASSERT_EQ(shuffled.result, 0);
    ASSERT_EQ(shuffled.control.dependencies.size(), 2u);
    const NLRD_DependencyRecord& a = *shuffled.control.dependencies[0];
    EXPECT_EQ(a.ruleNumber, 255);
    EXPECT_STREQ(a.logicalName, "");
    EXPECT_EQ(a.filterOp, 3);
    EXPECT_EQ(a.comparisonOp, 7);
    EXPECT_STREQ(a.filterMask, "FF");
    EXPECT_STREQ(a.comparisonValue, "01");
    const NLRD_DependencyRecord& b = *shuffled.control.dependencies[1];
    EXPECT_EQ(b.ruleNumber, 0);
    EXPECT_EQ(b.filterOp, 0);
    EXPECT_EQ(b.comparisonOp, 6);
}

TEST(NlrdDependencyRead, MissingChildKeepsEarlierRecords) {
    // The third dependency lacks its filter mask, so the read returns
    // NLDM_ERR_XML_ELEMENT_MISSING. The two complete records read before it stay in the control.
    DependencyRead d(Dependency("1") + Dependency("2") + Dependency("3", ""));
    EXPECT_EQ(d.result, NLDM_ERR_XML_ELEMENT_MISSING);
    ASSERT_EQ(d.control.dependencies.size(), 2u);
    EXPECT_EQ(d.control.dependencies[1]->ruleNumber, 2);
}

}  // namespace
