// The parameter definition element: the children of one parameter element.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_held_element.h"
#include "datamodel/xml_framework/nlrd_text_field.h"
#include "datamodel/xml_framework/nlrd_value_keywords.h"
#include "datamodel/xml_framework/nlrd_xml_interfaces.h"
#include "datamodel/xml_framework/xml_number_scan.h"

namespace {

// Data-type and profile-filter texts longer than this fail the read; a dependency expression
// longer than this is dropped.
constexpr std::size_t kLongText = 1024;
// These are the bounds in characters for the uid, each one-character flag and each of the seven
// access-id numbers. A longer text fails the read with NLDM_ERR_STRING_LENGTH.
constexpr std::size_t kUidChars = 10;
constexpr std::size_t kFlagChars = 1;
constexpr std::size_t kAccessIdNumberChars = 3;
// Texts written are cut to this many characters.
constexpr std::size_t kWrittenTextChars = 1023;
// An empty user-level filter means this level.
constexpr int kDefaultUserLevel = 2;

// The children of access-id in the order they are read and written; index i matches numbers[i] and
// the i-th number of the access-id text.
const wchar_t* const kAccessIdChildren[] = {L"family",          L"memory",     L"block-number",  L"byte-number",
                                            L"number-of-bytes", L"bit-number", L"number-of-bits"};

}  // namespace

// Reads the children of parent into record in a fixed order and returns at the first failure,
// leaving the fields read so far filled. A missing required element returns the owner's last
// error, and a text over its bound returns NLDM_ERR_STRING_LENGTH.
int NLRD_XmlParser_Reader::ReadParameter(NLRD_ParameterRecord* record, NLDM_XMLElement* parent, int level) {
    if (!record || !parent) return SetLastError(NLDM_ERR_NULL_POINTER);
    NLRD_XmlParser_Base& owner = *m_owner;
    const auto tooLong = [&] { return SetLastError(NLDM_ERR_STRING_LENGTH); };

    // A required text of at most limit characters.
    const auto requiredText = [&](const wchar_t* name, bool next, auto& field) -> int {
        HeldElement e = FindHeld(owner, parent, name, level, next);
        if (!e) return owner.GetLastError();
        // A text that does not fit the field fails the read instead of being cut.
        if (!StoreTextField(field, nlrd::ElementText(e.get()))) return tooLong();
        return 0;
    };
    // An optional text: missing or too long leaves the field.
    const auto optionalText = [&](const wchar_t* name, auto& field) {
        HeldElement e = FindHeld(owner, parent, name, level, true);
        if (e) StoreTextField(field, nlrd::ElementText(e.get()));
    };
    // A flag of one character; required ones fail when missing.
    const auto flag = [&](const wchar_t* name, bool next, bool required, bool& field) -> int {
        HeldElement e = FindHeld(owner, parent, name, level, next);
        // A missing optional flag (lsb-first, hard-reset, soft-reset) leaves the field and returns
        // 0. A missing acc-reset, rfc-reset or detection returns the owner's last error.
        if (!e) return required ? owner.GetLastError() : 0;
        return nlrd::ReadBoundedFlag(e.get(), kFlagChars, field) ? 0 : tooLong();
    };
    // A value element that carries a "format" attribute.
    const auto value = [&](const wchar_t* name, char(&field)[NLRD_SHORT_TEXT_SIZE], int& format) -> int {
        // A first lookup for the element with a "format" attribute. The format keyword goes
        // through ValueFormatOf into the matching format field.
        HeldElement e(owner, parent, owner.Reader()->FindElement(name, L"format", level, false));
        if (!e) return owner.GetLastError();
        if (!StoreTextField(field, nlrd::ElementText(e.get()))) return tooLong();
        format = nlrd::ValueFormatOf(owner, e.get());
        return 0;
    };

    int rc = 0;
    {
        // The uid is the first lookup and is read as a number of at most 10 characters.
        HeldElement uid = FindHeld(owner, parent, L"uid", level, false);
        if (!uid) return owner.GetLastError();
        if (!nlrd::ReadBoundedNumber(uid.get(), kUidChars, record->uid)) return tooLong();
    }
    if ((rc = requiredText(L"logical-name", true, record->logicalName)) != 0) return rc;
    if ((rc = requiredText(L"physical-name", true, record->physicalName)) != 0) return rc;
    optionalText(L"supplement-text", record->supplementText);
    optionalText(L"abbreviation", record->abbreviation);
    if ((rc = requiredText(L"description", true, record->description)) != 0) return rc;
    if ((rc = requiredText(L"help-link", true, record->helpLink)) != 0) return rc;
    {
        HeldElement e = FindHeld(owner, parent, L"data-type", level, true);
        if (!e) return owner.GetLastError();
        const std::string text = nlrd::ElementText(e.get());
        // Only the first word of the data type is mapped, so a trailing second word is ignored.
        if (text.size() > kLongText) return tooLong();
        record->dataType = nlrd::DataTypeOf(std::string(nldm::FirstWord(text)));
    }
    if ((rc = flag(L"lsb-first", false, false, record->lsbFirst)) != 0) return rc;
    if ((rc = value(L"default-value", record->defaultValue, record->defaultValueFormat)) != 0) return rc;
    if ((rc = value(L"lower-range", record->lowerRange, record->lowerRangeFormat)) != 0) return rc;
    if ((rc = value(L"upper-range", record->upperRange, record->upperRangeFormat)) != 0) return rc;
    if ((rc = flag(L"hard-reset", true, false, record->hardReset)) != 0) return rc;
    if ((rc = flag(L"soft-reset", true, false, record->softReset)) != 0) return rc;
    if ((rc = flag(L"acc-reset", true, true, record->accReset)) != 0) return rc;
    if ((rc = flag(L"rfc-reset", true, true, record->rfcReset)) != 0) return rc;
    if ((rc = flag(L"detection", true, true, record->detection)) != 0) return rc;

    {
        HeldElement gui = FindHeld(owner, parent, L"gui", level, true);
        // The gui element is required. ReadControl reads its children one level deeper into
        // record->control.
        if (!gui) return owner.GetLastError();
        if ((rc = ReadControl(record, gui.get(), level + 1)) != 0) return rc;
        HeldElement list = FindHeld(owner, gui.get(), L"dependency-list", level + 1, true);
        // The dependency-list is optional; without it no dependency is appended.
        if (list) {
            {
                HeldElement expression = FindHeld(owner, list.get(), L"expression", level + 2, true);
                const std::string text = nlrd::ElementText(expression.get());
                // The expression is kept only when it is present, at most 1024 characters long and
                // a control exists. Otherwise it is dropped without an error.
                if (expression && text.size() <= kLongText && record->control)
                    record->control->dependencyExpression = text;
            }
            // With a dependency-list but a null record->control, ReadDependency fails with
            // NLDM_ERR_NULL_POINTER.
            if ((rc = ReadDependency(record->control, list.get(), level + 2)) != 0) return rc;
        }
    }

    {
        HeldElement accessId = FindHeld(owner, parent, L"access-id", level, true);
        if (!accessId) return owner.GetLastError();
        // All seven children are required, and each is at most three characters.
        int numbers[7] = {};
        for (int i = 0; i < 7; ++i) {
            HeldElement e = FindHeld(owner, accessId.get(), kAccessIdChildren[i], level + 1, i != 0);
            if (!e) return owner.GetLastError();
            if (!nlrd::ReadBoundedNumber(e.get(), kAccessIdNumberChars, numbers[i])) return tooLong();
        }
        char text[NLRD_SHORT_TEXT_SIZE];
        // Joins the numbers as two-digit fields: 1, 2, 0, 12, 4, 0, 8 gives "01 02 00 12 04 00
        // 08". A three-digit number keeps its three digits.
        std::snprintf(text, sizeof text, "%02d %02d %02d %02d %02d %02d %02d", numbers[0], numbers[1], numbers[2],
                      numbers[3], numbers[4], numbers[5], numbers[6]);
        StoreTextFieldCut(record->accessId, text);
    }
    {
        HeldElement e = FindHeld(owner, parent, L"user-level-filter", level, true);
        if (!e) return owner.GetLastError();
        const std::string text = nlrd::ElementText(e.get());
        // An empty filter means level 2, one character is parsed as the level, and anything longer
        // fails: "" gives 2, "1" gives 1 and "12" fails.
        if (text.empty()) record->userLevelFilter = kDefaultUserLevel;
        else if (text.size() == 1) nlrd::ParseNumber(text, record->userLevelFilter);
        else return tooLong();
    }
    {
        HeldElement e = FindHeld(owner, parent, L"profile-filter", level, true);
        if (!e) return owner.GetLastError();
        const std::string text = nlrd::ElementText(e.get());
        if (text.size() > kLongText) return tooLong();
        // The profile filter is kept whole up to 1024 characters.
        record->profileFilter = text;
    }
    return 0;
}

// Writes the children in the order ReadParameter reads them. Any failed creation returns the
// owner's last error through CreationFailure.
int NLRD_XmlParser_Writer::WriteParameter(NLRD_ParameterRecord* record, NLDM_XMLElement* parent) {
    if (!record || !parent) return m_owner->SetLastError(NLDM_ERR_NULL_POINTER);
    const auto cut = [](const char(&field)[NLRD_LONG_TEXT_SIZE]) {
        return nldm::Widen(TextField(field).substr(0, kWrittenTextChars));
    };
    const auto text = [&](const wchar_t* name, const std::wstring& value) {
        return AddTextElement(parent, name, value) != nullptr;
    };
    // Only the creation is checked. The results of AddAttribute, SetElementText and AddChild are
    // ignored, and the value text is written uncut.
    const auto valueElement = [&](const wchar_t* name, const char(&value)[NLRD_SHORT_TEXT_SIZE], int format) {
        NLDM_XMLElement* e = CreateElement(name, false, false);
        if (!e) return false;
        AddAttribute(e, L"format", nlrd::ValueFormatKeyword(format));
        SetElementText(e, nldm::Widen(TextField(value)));
        AddChild(parent, NLDM_XMLElementPtr(e));
        return true;
    };

    // The && chain stops at the first element that could not be created, leaving the later ones
    // unwritten.
    const bool written =
        text(L"uid", nlrd::NumberText(record->uid)) && text(L"logical-name", cut(record->logicalName)) &&
        text(L"physical-name", cut(record->physicalName)) && text(L"supplement-text", cut(record->supplementText)) &&
        text(L"abbreviation", cut(record->abbreviation)) && text(L"description", cut(record->description)) &&
        text(L"help-link", cut(record->helpLink)) && text(L"data-type", nlrd::DataTypeKeyword(record->dataType)) &&
        text(L"lsb-first", nlrd::FlagText(record->lsbFirst)) &&
        valueElement(L"default-value", record->defaultValue, record->defaultValueFormat) &&
        valueElement(L"lower-range", record->lowerRange, record->lowerRangeFormat) &&
        valueElement(L"upper-range", record->upperRange, record->upperRangeFormat) &&
        text(L"hard-reset", nlrd::FlagText(record->hardReset)) &&
        text(L"soft-reset", nlrd::FlagText(record->softReset)) &&
        text(L"acc-reset", nlrd::FlagText(record->accReset)) && text(L"rfc-reset", nlrd::FlagText(record->rfcReset)) &&
        text(L"detection", nlrd::FlagText(record->detection));
    if (!written) return CreationFailure();

    // The gui element is written even without a control, and is then left empty.
    NLDM_XMLElement* gui = AddParentElement(parent, L"gui");
    if (!gui) return CreationFailure();
    if (NLRD_GuiControlRecord* control = record->control) {
        int rc = WriteControl(record, gui);
        // After a failed control, the whole tree is deleted before rc is returned.
        if (rc != 0) {
            DeleteTree();
            return rc;
        }
        // A dependency-list with its expression, cut to 1023 characters, is written only when the
        // control has dependencies.
        if (!control->dependencies.empty()) {
            NLDM_XMLElement* list = AddParentElement(gui, L"dependency-list");
            if (!list) return CreationFailure();
            const std::string expression = control->dependencyExpression.substr(0, kWrittenTextChars);
            if (!AddTextElement(list, L"expression", nldm::Widen(expression))) return CreationFailure();
            if ((rc = WriteDependency(control, list)) != 0) {
                DeleteTree();
                return rc;
            }
        }
    }

    NLDM_XMLElement* accessId = AddParentElement(parent, L"access-id");
    if (!accessId) return CreationFailure();
    // Seven numbers separated by blanks; missing ones count as 0.
    std::uint32_t numbers[7] = {};
    const std::string accessIdText = TextField(record->accessId);
    std::string_view rest = accessIdText;
    // Scanning stops at the first text that is not a number: "01 02 03" gives 1, 2, 3 and four
    // zeros, each written by NumberText.
    for (std::uint32_t& number : numbers)
        if (!nldm::ScanUnsigned(rest, number)) break;
    for (int i = 0; i < 7; ++i) {
        if (!AddTextElement(accessId, kAccessIdChildren[i], nlrd::NumberText(static_cast<int>(numbers[i]))))
            return CreationFailure();
    }
    // A user level of 1 writes "1"; every other value, such as 0 or 3, writes "2".
    if (!text(L"user-level-filter", record->userLevelFilter == 1 ? L"1" : L"2") ||
        !text(L"profile-filter", nldm::Widen(record->profileFilter.substr(0, kWrittenTextChars))))
        return CreationFailure();
    return 0;
}
