// Records of a parameter database: a configuration parameter with its GUI
// control, the control's value items and its dependency rules.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Keywords of the element "data-type".
enum NLRD_DataType {
    NLRD_DATATYPE_NONE = 0,
    NLRD_DATATYPE_BOOLEAN = 1,
    NLRD_DATATYPE_UBYTE = 2,
    NLRD_DATATYPE_UINTEGER = 3,
    NLRD_DATATYPE_ULONGLONG = 4,
    NLRD_DATATYPE_STRING = 5,
    NLRD_DATATYPE_BCD_STRING = 6,
    NLRD_DATATYPE_ASCII_STRING = 7,
};

// Values of the attribute "format" of a value element.
enum NLRD_ValueFormat {
    NLRD_FORMAT_NONE = 0,
    NLRD_FORMAT_BIN = 1,
    NLRD_FORMAT_HEX = 2,
    NLRD_FORMAT_DEZ = 3,
    NLRD_FORMAT_STRING = 4,
};

// Kinds of control element inside "gui".
enum NLRD_GuiControlType {
    NLRD_CONTROL_NONE = 0,
    NLRD_CONTROL_CHECKBOX = 1,
    NLRD_CONTROL_GROUPED_FLAG_FIELD = 2,
    NLRD_CONTROL_COMBOBOX = 3,
    NLRD_CONTROL_NUM_STRING_EDIT = 4,
    NLRD_CONTROL_HEX_STRING_EDIT = 5,
    NLRD_CONTROL_HEX_PASSWORD_EDIT = 6,
    NLRD_CONTROL_STRING_EDIT = 7,
    NLRD_CONTROL_IPV4_ADDRESS_EDIT = 8,
    NLRD_CONTROL_IPV6_ADDRESS_EDIT = 9,
    NLRD_CONTROL_BCD_STRING_EDIT = 10,
    NLRD_CONTROL_ASCII_STRING_EDIT = 11,
};

// Bytes of the text fields, terminating zero included.
constexpr int NLRD_SHORT_TEXT_SIZE = 101;
constexpr int NLRD_LONG_TEXT_SIZE = 1025;

struct NLRD_DependencyRecord {
    int ruleNumber = 0;
    char logicalName[NLRD_LONG_TEXT_SIZE] = {};
    int filterOp = 0;      // 0 none, 1 or 2
    int comparisonOp = 0;  // 0 none, 1 to 6
    char filterMask[NLRD_LONG_TEXT_SIZE] = {};
    char comparisonValue[NLRD_LONG_TEXT_SIZE] = {};
};

struct NLRD_ValueItemRecord {
    bool hasFilter = false;
    int index = 0;
    int valueFormat = NLRD_FORMAT_NONE;
    int filterValueFormat = NLRD_FORMAT_NONE;
    char label[NLRD_SHORT_TEXT_SIZE] = {};
    char value[NLRD_SHORT_TEXT_SIZE] = {};
    char filterLabel[NLRD_SHORT_TEXT_SIZE] = {};
    char filterValue[NLRD_SHORT_TEXT_SIZE] = {};
};

struct NLRD_GuiControlRecord {
    bool enabled = false;
    bool isPassword = false;
    int controlType = NLRD_CONTROL_NONE;
    int minChars = 0;
    int maxChars = 0;
    char mask[NLRD_SHORT_TEXT_SIZE] = {};
    char literal[NLRD_SHORT_TEXT_SIZE] = {};
    std::string postEditExpression;
    std::string dependencyExpression;
    // Reading appends to both lists; the record owns their entries.
    std::vector<std::unique_ptr<NLRD_ValueItemRecord>> valueItems;
    std::vector<std::unique_ptr<NLRD_DependencyRecord>> dependencies;
};

struct NLRD_ParameterRecord {
    bool hardReset = false;
    bool softReset = false;
    bool accReset = false;
    bool rfcReset = false;
    bool detection = false;
    bool lsbFirst = false;
    int uid = 0;
    int dataType = NLRD_DATATYPE_NONE;
    int defaultValueFormat = NLRD_FORMAT_NONE;
    int lowerRangeFormat = NLRD_FORMAT_NONE;
    int upperRangeFormat = NLRD_FORMAT_NONE;
    int userLevelFilter = 0;
    std::string profileFilter;
    // The control that edits the parameter; owned by the caller.
    NLRD_GuiControlRecord* control = nullptr;
    char logicalName[NLRD_LONG_TEXT_SIZE] = {};
    char physicalName[NLRD_LONG_TEXT_SIZE] = {};
    char supplementText[NLRD_LONG_TEXT_SIZE] = {};
    char abbreviation[NLRD_LONG_TEXT_SIZE] = {};
    char description[NLRD_LONG_TEXT_SIZE] = {};
    char helpLink[NLRD_LONG_TEXT_SIZE] = {};
    char accessId[NLRD_SHORT_TEXT_SIZE] = {};
    char defaultValue[NLRD_SHORT_TEXT_SIZE] = {};
    char lowerRange[NLRD_SHORT_TEXT_SIZE] = {};
    char upperRange[NLRD_SHORT_TEXT_SIZE] = {};
};
