// Writing parameter records and reading them back through the TinyXML reader.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/nlrd_parameter_record.h"
#include "datamodel/xml_framework/nlrd_text_field.h"
#include "tests/datamodel/masterdb/masterdb_support.h"

namespace {

using masterdb_test::LoadedDocument;
using masterdb_test::TestDocument;

// The record written below one parameter element, as document text.
std::string WriteParameterText(NLRD_ParameterRecord& record, int* result = nullptr) {
    // Writer mode goes on first so the root and parameter elements land in the writer's tree that
    // GetDocumentText prints.
    TestDocument doc;
    doc.SetWriterMode(true);
    NLDM_XMLElement* root = doc.CreateElement(L"VEXA", true, false);
    doc.AddChild(nullptr, NLDM_XMLElementPtr(root));
    NLDM_XMLElement* parameter = doc.CreateElement(L"parameter", true, false);
    doc.AddChild(root, NLDM_XMLElementPtr(parameter));
    const int rc = doc.Writer()->WriteParameter(&record, parameter);
    if (result) *result = rc;
    std::wstring text;
    doc.Writer()->GetDocumentText(text);
    std::string narrow;
    // Each wide character is cast to char. The texts written here are ASCII, so each character
    // keeps its value.
    for (wchar_t c : text) narrow.push_back(static_cast<char>(c));
    return narrow;
}

// Parses the text and reads its parameter element into record, whose control must already be
// attached.
int ReadParameterText(const std::string& text, NLRD_ParameterRecord& record) {
    LoadedDocument d(text);
    return d.doc.Reader()->ReadParameter(&record, d.Child(L"parameter"), 2);
}

// Builds a dependency rule with a fixed logical name, mask and comparison value. Only the rule
// number and the two operators vary.
std::unique_ptr<NLRD_DependencyRecord> Rule(int number, int filterOp, int comparisonOp) {
    auto rule = std::make_unique<NLRD_DependencyRecord>();
    rule->ruleNumber = number;
    StoreTextFieldCut(rule->logicalName, "Other.Param");
    rule->filterOp = filterOp;
    rule->comparisonOp = comparisonOp;
    StoreTextFieldCut(rule->filterMask, "0F");
    StoreTextFieldCut(rule->comparisonValue, "03");
    return rule;
}

// A parameter record filled in every field, with a combobox control. The description holds &, <
// and >, so the round trip checks that they are escaped and read back unchanged. Its upper range
// uses the string format.
struct Sample {
    NLRD_GuiControlRecord control;
    NLRD_ParameterRecord record;

    Sample() {
        record.control = &control;
        record.uid = 4711;
        StoreTextFieldCut(record.logicalName, "OperatingMode.Mode");
        StoreTextFieldCut(record.physicalName, "Mode");
        StoreTextFieldCut(record.description, "Operating mode & more <of> the reader");
        StoreTextFieldCut(record.helpLink, "mode.html");
        record.dataType = NLRD_DATATYPE_ASCII_STRING;
        record.lsbFirst = true;
        StoreTextFieldCut(record.defaultValue, "01");
        record.defaultValueFormat = NLRD_FORMAT_HEX;
        StoreTextFieldCut(record.lowerRange, "0");
        record.lowerRangeFormat = NLRD_FORMAT_DEZ;
        StoreTextFieldCut(record.upperRange, "abc");
        record.upperRangeFormat = NLRD_FORMAT_STRING;
        record.softReset = record.rfcReset = record.detection = true;
        StoreTextFieldCut(record.accessId, "03 03 00 01 01 00 08");
        record.userLevelFilter = 1;
        record.profileFilter = "P1 P2";
        control.enabled = true;
        control.controlType = NLRD_CONTROL_COMBOBOX;
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_unique<NLRD_ValueItemRecord>();
            StoreTextFieldCut(item->label, i ? "Scan" : "Host");
            StoreTextFieldCut(item->value, i ? "01" : "00");
            item->valueFormat = NLRD_FORMAT_HEX;
            item->index = 7;  // not written: read back as the position
            // Only the second item carries a filter, although both have filter texts set.
            item->hasFilter = i == 1;
            StoreTextFieldCut(item->filterLabel, "f");
            StoreTextFieldCut(item->filterValue, "3");
            item->filterValueFormat = NLRD_FORMAT_DEZ;
            control.valueItems.push_back(std::move(item));
        }
        // 200 characters, longer than the 127 the writer keeps.
        control.postEditExpression = std::string(200, 'e');
        control.dependencyExpression = "R1 and R2";
        control.dependencies.push_back(Rule(1, 3, 6));
        control.dependencies.push_back(nullptr);  // skipped
        control.dependencies.push_back(Rule(2, 2, 7));
    }
};

// Writes the sample and reads it back. hardReset and accReset, never set, read as false, and an
// item's index comes back as its position (1, not 7). The post-edit expression is cut to 127
// characters. The null rule is skipped, and operators outside their ranges read back as 0.
TEST(NlrdParameterWrite, RoundTripWithTheKeptLosses) {
    Sample s;
    int written = -1;
    const std::string text = WriteParameterText(s.record, &written);
    ASSERT_EQ(written, 0);

    NLRD_GuiControlRecord control;
    NLRD_ParameterRecord back;
    back.control = &control;
    ASSERT_EQ(ReadParameterText(text, back), 0) << text;
    EXPECT_EQ(back.uid, 4711);
    EXPECT_STREQ(back.description, s.record.description);
    EXPECT_EQ(back.dataType, NLRD_DATATYPE_ASCII_STRING);
    EXPECT_TRUE(back.lsbFirst && back.softReset && back.rfcReset && back.detection);
    EXPECT_FALSE(back.hardReset || back.accReset);
    EXPECT_EQ(back.upperRangeFormat, NLRD_FORMAT_STRING);
    EXPECT_STREQ(back.accessId, "03 03 00 01 01 00 08");
    EXPECT_EQ(back.userLevelFilter, 1);
    EXPECT_EQ(back.profileFilter, "P1 P2");
    EXPECT_EQ(control.controlType, NLRD_CONTROL_COMBOBOX);
    ASSERT_EQ(control.valueItems.size(), 2u);
    EXPECT_EQ(control.valueItems[1]->index, 1);
    EXPECT_TRUE(control.valueItems[1]->hasFilter);
    EXPECT_STREQ(control.valueItems[1]->filterValue, "3");
    EXPECT_EQ(control.postEditExpression, std::string(127, 'e'));  // written cut to 127
    EXPECT_EQ(control.dependencyExpression, "R1 and R2");
    ASSERT_EQ(control.dependencies.size(), 2u);
    EXPECT_EQ(control.dependencies[0]->filterOp, 0);  // 3 is outside 1..2
    EXPECT_EQ(control.dependencies[0]->comparisonOp, 6);
    EXPECT_EQ(control.dependencies[1]->filterOp, 2);
    EXPECT_EQ(control.dependencies[1]->comparisonOp, 0);  // 7 is outside 1..6
    EXPECT_STREQ(control.dependencies[1]->comparisonValue, "03");
}

// For each other control type, the sample's control type is changed and the record is written and
// read back. The grouped flag field keeps both items with their written index 7. Only the hex
// password edit and string edit keep maxChars 16, and only the hex password edit keeps the mask.
TEST(NlrdParameterWrite, OtherControlsRoundTrip) {
    struct Case {
        int type;
        bool items;
    };
    for (const Case c : {Case{NLRD_CONTROL_GROUPED_FLAG_FIELD, true}, Case{NLRD_CONTROL_HEX_PASSWORD_EDIT, false},
                         Case{NLRD_CONTROL_STRING_EDIT, false}, Case{NLRD_CONTROL_IPV6_ADDRESS_EDIT, false}}) {
        Sample s;
        s.control.controlType = c.type;
        s.control.minChars = 2;
        s.control.maxChars = 16;
        StoreTextFieldCut(s.control.mask, "HH:HH");
        StoreTextFieldCut(s.control.literal, ":");
        NLRD_GuiControlRecord control;
        NLRD_ParameterRecord back;
        back.control = &control;
        ASSERT_EQ(ReadParameterText(WriteParameterText(s.record), back), 0) << c.type;
        EXPECT_EQ(control.controlType, c.type);
        EXPECT_EQ(control.valueItems.size(), c.items ? 2u : 0u);
        if (c.items) {
            EXPECT_EQ(control.valueItems[0]->index, 7);
        }
        const bool edit = c.type == NLRD_CONTROL_HEX_PASSWORD_EDIT || c.type == NLRD_CONTROL_STRING_EDIT;
        EXPECT_EQ(control.maxChars, edit ? 16 : 0) << c.type;
        EXPECT_STREQ(control.mask, c.type == NLRD_CONTROL_HEX_PASSWORD_EDIT ? "HH:HH" : "");
    }
}

TEST(NlrdParameterWrite, LossesTheWriterKeeps) {
    // No dependency: no dependency-list, and the expression is lost.
    Sample s;
    // With no dependencies, the dependency expression is not written either.
    s.control.dependencies.clear();
    const std::string text = WriteParameterText(s.record);
    EXPECT_EQ(text.find("dependency-list"), std::string::npos);

    // A uid written with 11 characters is refused by the reader.
    Sample big;
    big.record.uid = -1000000000;
    NLRD_GuiControlRecord control;
    NLRD_ParameterRecord back;
    back.control = &control;
    // -1000000000 is 11 characters, one more than the reader accepts for uid.
    EXPECT_EQ(ReadParameterText(WriteParameterText(big.record), back), NLDM_ERR_STRING_LENGTH);

    // Without a control the "gui" element stays empty, which does not read.
    Sample none;
    none.record.control = nullptr;
    NLRD_GuiControlRecord control2;
    NLRD_ParameterRecord back2;
    back2.control = &control2;
    // The gui element is written without an enabled child, so the read fails with
    // NLDM_ERR_XML_ELEMENT_MISSING.
    const std::string empty = WriteParameterText(none.record);
    EXPECT_NE(empty.find("<gui>"), std::string::npos);
    EXPECT_EQ(ReadParameterText(empty, back2), NLDM_ERR_XML_ELEMENT_MISSING);

    // A user level other than 1 is written as 2; long texts are cut to 1023.
    Sample level;
    level.record.userLevelFilter = 5;
    level.record.profileFilter = std::string(2000, 'p');
    // Fills the help link with NLRD_LONG_TEXT_SIZE - 1 characters and leaves the last byte as it
    // was. It reads back as 1023 characters.
    std::memset(level.record.helpLink, 'h', NLRD_LONG_TEXT_SIZE - 1);
    NLRD_GuiControlRecord control3;
    NLRD_ParameterRecord back3;
    back3.control = &control3;
    ASSERT_EQ(ReadParameterText(WriteParameterText(level.record), back3), 0);
    EXPECT_EQ(back3.userLevelFilter, 2);
    // The 2000-character profile filter is written cut to 1023 characters, and the user level of 5
    // comes back as 2.
    EXPECT_EQ(back3.profileFilter.size(), 1023u);
    EXPECT_EQ(std::strlen(back3.helpLink), 1023u);
}

}  // namespace
