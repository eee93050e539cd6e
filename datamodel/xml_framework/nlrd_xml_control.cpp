// The GUI control element: the children of a parameter's "gui" element.
#include <memory>
#include <new>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_held_element.h"
#include "datamodel/xml_framework/nlrd_text_field.h"
#include "datamodel/xml_framework/nlrd_value_keywords.h"
#include "datamodel/xml_framework/nlrd_xml_interfaces.h"

namespace {

// Longest texts the reader accepts per field, in characters; with 1 a flag text such as "10" is
// refused.
constexpr std::size_t kFlagChars = 1;
constexpr std::size_t kIndexChars = 3;
constexpr std::size_t kMinCharsChars = 2;
constexpr std::size_t kMaxCharsChars = 3;
// An expression is accepted up to 512 characters on reading but cut to 127 on writing, so a longer
// one does not survive a round trip.
constexpr std::size_t kPostEditReadChars = 512;
constexpr std::size_t kPostEditWrittenChars = 127;

// Element names indexed by NLRD_GuiControlType.
const wchar_t* const kControlNames[] = {
    L"",
    L"checkbox",
    L"grouped-flag-field",
    L"combobox",
    L"num-string-edit",
    L"hex-string-edit",
    L"hex-password-edit",
    L"string-edit",
    L"ipv4-address-edit",
    L"ipv6-address-edit",
    L"bcd-string-edit",
    L"ascii-string-edit",
};
constexpr int kLastControlType = NLRD_CONTROL_ASCII_STRING_EDIT;

// The order in which a "gui" element is searched for its control element:
// the first kind found decides.
const int kControlSearchOrder[] = {
    NLRD_CONTROL_CHECKBOX,          NLRD_CONTROL_GROUPED_FLAG_FIELD, NLRD_CONTROL_COMBOBOX,
    NLRD_CONTROL_NUM_STRING_EDIT,   NLRD_CONTROL_HEX_STRING_EDIT,    NLRD_CONTROL_HEX_PASSWORD_EDIT,
    NLRD_CONTROL_IPV4_ADDRESS_EDIT, NLRD_CONTROL_IPV6_ADDRESS_EDIT,  NLRD_CONTROL_STRING_EDIT,
    NLRD_CONTROL_BCD_STRING_EDIT,   NLRD_CONTROL_ASCII_STRING_EDIT,
};

// Edit kinds whose element carries mask and literal besides min-chars and max-chars; string-edit
// has only the two counts.
bool HasMaskAndLiteral(int type) {
    return type == NLRD_CONTROL_NUM_STRING_EDIT || type == NLRD_CONTROL_HEX_STRING_EDIT ||
           type == NLRD_CONTROL_HEX_PASSWORD_EDIT || type == NLRD_CONTROL_BCD_STRING_EDIT ||
           type == NLRD_CONTROL_ASCII_STRING_EDIT;
}

// A text of at most kShortText characters; a longer one is ignored.
template <std::size_t N>
void StoreShortText(char (&field)[N], const NLDM_XMLElement* element) {
    // The store result is dropped, so a text of 101 or more characters leaves the field as it was,
    // which is empty for a new record.
    StoreTextField(field, nlrd::ElementText(element));
}

}  // namespace

// Fills record->control from the children of gui. enabled is required and is-password is optional.
// The first kind found in kControlSearchOrder then picks a sub-reader, and post-edit-expression
// comes last. Each block holds its element only until the block ends.
int NLRD_XmlParser_Reader::ReadControl(NLRD_ParameterRecord* record, NLDM_XMLElement* gui, int level) {
    if (!record || !record->control || !gui) return SetLastError(NLDM_ERR_NULL_POINTER);
    NLRD_XmlParser_Base& owner = *m_owner;
    NLRD_GuiControlRecord* control = record->control;
    {
        HeldElement enabled = FindHeld(owner, gui, L"enabled", level, false);
        // A missing enabled element fails with whatever error the lookup left in the owner.
        if (!enabled) return owner.GetLastError();
        if (!nlrd::ReadBoundedFlag(enabled.get(), kFlagChars, control->enabled))
            return SetLastError(NLDM_ERR_STRING_LENGTH);
    }
    {
        HeldElement password = FindHeld(owner, gui, L"is-password", level, false);
        if (password && !nlrd::ReadBoundedFlag(password.get(), kFlagChars, control->isPassword))
            return SetLastError(NLDM_ERR_STRING_LENGTH);
    }
    {
        int type = NLRD_CONTROL_NONE;
        NLDM_XMLElement* found = nullptr;
        for (int candidate : kControlSearchOrder) {
            // A miss holds nothing; only the element finally found is held below gui, after the
            // loop.
            found = owner.FindElement(kControlNames[candidate], level, false);
            if (found) {
                type = candidate;
                break;
            }
        }
        // A missing control element is not an error, but it returns 0 before post-edit-expression
        // is read and controlType stays as it was.
        if (!found) return 0;
        HeldElement element(owner, gui, found);
        control->controlType = type;
        int rc = 0;
        if (type == NLRD_CONTROL_GROUPED_FLAG_FIELD) rc = ReadGroupedFlagField(control, element.get(), level);
        else if (type == NLRD_CONTROL_COMBOBOX) rc = ReadCombobox(control, element.get(), level);
        else if (type == NLRD_CONTROL_STRING_EDIT || HasMaskAndLiteral(type))
            rc = ReadStringEdit(control, element.get(), level, type != NLRD_CONTROL_STRING_EDIT);
        if (rc != 0) return rc;
    }
    HeldElement expression = FindHeld(owner, gui, L"post-edit-expression", level, true);
    if (!expression) return 0;
    const std::string text = nlrd::ElementText(expression.get());
    // A text over 512 characters is ignored, leaving postEditExpression as it was.
    if (text.size() <= kPostEditReadChars) control->postEditExpression = text;
    return 0;
}

// Appends one value item per item of the value-list, each needing a label and an index, at depths
// level+1 to level+3. Items already appended stay in the list when a later item fails.
int NLRD_XmlParser_Reader::ReadGroupedFlagField(NLRD_GuiControlRecord* control, NLDM_XMLElement* controlElement,
                                                int level) {
    NLRD_XmlParser_Base& owner = *m_owner;
    HeldElement list = FindHeld(owner, controlElement, L"value-list", level + 1, false);
    if (!list) return NLDM_ERR_XML_ELEMENT_MISSING;
    // The first item lookup passes next as false and each later one passes true.
    for (bool next = false;; next = true) {
        HeldElement item = FindHeld(owner, list.get(), L"item", level + 2, next);
        if (!item) return 0;
        std::unique_ptr<NLRD_ValueItemRecord> entry(new (std::nothrow) NLRD_ValueItemRecord());
        if (!entry) return NLDM_ERR_NO_MORE_MEM;
        {
            HeldElement label = FindHeld(owner, item.get(), L"label", level + 3, false);
            if (!label) return NLDM_ERR_XML_ELEMENT_MISSING;
            StoreShortText(entry->label, label.get());
        }
        {
            HeldElement index = FindHeld(owner, item.get(), L"index", level + 3, true);
            if (!index) return NLDM_ERR_XML_ELEMENT_MISSING;
            // An index text over three characters, or one without a number, leaves index at 0;
            // "12" gives 12.
            nlrd::ReadBoundedNumber(index.get(), kIndexChars, entry->index);
        }
        control->valueItems.push_back(std::move(entry));
    }
}

// Appends one value item per item of the value-list. Each item needs a label and a value with its
// format, and an optional filter adds a second pair one level deeper. A failure keeps the items
// already appended.
int NLRD_XmlParser_Reader::ReadCombobox(NLRD_GuiControlRecord* control, NLDM_XMLElement* controlElement, int level) {
    NLRD_XmlParser_Base& owner = *m_owner;
    // A "label" and a "value" with its format at depth, below parent.
    const auto readPair = [&](NLDM_XMLElement* parent, int depth, bool firstLabel, char(&label)[NLRD_SHORT_TEXT_SIZE],
                              char(&value)[NLRD_SHORT_TEXT_SIZE], int& format) {
        {
            HeldElement e = FindHeld(owner, parent, L"label", depth, !firstLabel);
            if (!e) return false;
            StoreShortText(label, e.get());
        }
        // The value is looked up through the reader's FindElement with the attribute name
        // "format". Its format is read up to dez only, so "string" reads as 0.
        HeldElement e(owner, parent, owner.Reader()->FindElement(L"value", L"format", depth, true));
        if (!e) return false;
        StoreShortText(value, e.get());
        format = nlrd::ValueFormatOf(owner, e.get(), NLRD_FORMAT_DEZ);
        return true;
    };

    HeldElement list = FindHeld(owner, controlElement, L"value-list", level + 1, false);
    if (!list) return NLDM_ERR_XML_ELEMENT_MISSING;
    int position = 0;
    for (bool next = false;; next = true) {
        HeldElement item = FindHeld(owner, list.get(), L"item", level + 2, next);
        if (!item) return 0;
        std::unique_ptr<NLRD_ValueItemRecord> entry(new (std::nothrow) NLRD_ValueItemRecord());
        if (!entry) return NLDM_ERR_NO_MORE_MEM;
        if (!readPair(item.get(), level + 3, true, entry->label, entry->value, entry->valueFormat))
            return NLDM_ERR_XML_ELEMENT_MISSING;
        HeldElement filter = FindHeld(owner, item.get(), L"filter", level + 3, true);
        if (filter) {
            entry->hasFilter = true;
            if (!readPair(filter.get(), level + 4, false, entry->filterLabel, entry->filterValue,
                          entry->filterValueFormat))
                return NLDM_ERR_XML_ELEMENT_MISSING;
        }
        // The index is the item's position in the list, not a value from the file: the third item
        // gets 2.
        entry->index = position++;
        control->valueItems.push_back(std::move(entry));
    }
}

// Reads min-chars and max-chars, at most 2 and 3 characters; longer or non-numeric texts leave
// those fields unchanged. With withMask it also reads mask and literal. Any missing element fails
// with NLDM_ERR_XML_ELEMENT_MISSING.
int NLRD_XmlParser_Reader::ReadStringEdit(NLRD_GuiControlRecord* control, NLDM_XMLElement* controlElement, int level,
                                          bool withMask) {
    NLRD_XmlParser_Base& owner = *m_owner;
    {
        HeldElement e = FindHeld(owner, controlElement, L"min-chars", level + 1, false);
        if (!e) return NLDM_ERR_XML_ELEMENT_MISSING;
        nlrd::ReadBoundedNumber(e.get(), kMinCharsChars, control->minChars);
    }
    {
        HeldElement e = FindHeld(owner, controlElement, L"max-chars", level + 1, true);
        if (!e) return NLDM_ERR_XML_ELEMENT_MISSING;
        nlrd::ReadBoundedNumber(e.get(), kMaxCharsChars, control->maxChars);
    }
    if (!withMask) return 0;
    {
        HeldElement e = FindHeld(owner, controlElement, L"mask", level + 1, true);
        if (!e) return NLDM_ERR_XML_ELEMENT_MISSING;
        StoreShortText(control->mask, e.get());
    }
    HeldElement e = FindHeld(owner, controlElement, L"literal", level + 1, true);
    if (!e) return NLDM_ERR_XML_ELEMENT_MISSING;
    StoreShortText(control->literal, e.get());
    return 0;
}

// Builds the gui children in the order the reader expects: enabled and is-password, then the
// control element named by controlType with its children, then post-edit-expression. A controlType
// outside 1 to 11 writes no control element. Any creation failure returns CreationFailure(), and
// elements already added remain.
int NLRD_XmlParser_Writer::WriteControl(NLRD_ParameterRecord* record, NLDM_XMLElement* gui) {
    if (!record || !record->control || !gui) return m_owner->SetLastError(NLDM_ERR_NULL_POINTER);
    const NLRD_GuiControlRecord& control = *record->control;
    const auto text = [&](NLDM_XMLElement* parent, const wchar_t* name, const std::wstring& value) {
        return AddTextElement(parent, name, value) != nullptr;
    };
    const auto valueElement = [&](NLDM_XMLElement* parent, const char(&value)[NLRD_SHORT_TEXT_SIZE], int format) {
        // The results of AddAttribute and SetElementText are ignored; only a failed CreateElement
        // counts as failure.
        NLDM_XMLElement* e = CreateElement(L"value", false, false);
        if (!e) return false;
        AddAttribute(e, L"format", nlrd::ValueFormatKeyword(format));
        SetElementText(e, nldm::Widen(TextField(value)));
        AddChild(parent, NLDM_XMLElementPtr(e));
        return true;
    };
    const auto plainElement = [&](NLDM_XMLElement* parent, const wchar_t* name) {
        NLDM_XMLElement* e = CreateElement(name, false, false);
        if (e) AddChild(parent, NLDM_XMLElementPtr(e));
        return e;
    };

    if (!text(gui, L"enabled", nlrd::FlagText(control.enabled)) ||
        !text(gui, L"is-password", nlrd::FlagText(control.isPassword)))
        return CreationFailure();

    const int type = control.controlType;
    if (type >= NLRD_CONTROL_CHECKBOX && type <= kLastControlType) {
        // Checkbox and the two address edits get no children and go through plainElement; every
        // other kind goes through AddParentElement.
        const bool plain = type == NLRD_CONTROL_CHECKBOX || type == NLRD_CONTROL_IPV4_ADDRESS_EDIT ||
                           type == NLRD_CONTROL_IPV6_ADDRESS_EDIT;
        NLDM_XMLElement* element =
            plain ? plainElement(gui, kControlNames[type]) : AddParentElement(gui, kControlNames[type]);
        if (!element) return CreationFailure();
        if (type == NLRD_CONTROL_GROUPED_FLAG_FIELD || type == NLRD_CONTROL_COMBOBOX) {
            NLDM_XMLElement* list = plainElement(element, L"value-list");
            if (!list) return CreationFailure();
            // Items are written in list order and null entries are skipped. A grouped-flag-field
            // item gets a label and an index; a combobox item gets a label, a value and an
            // optional filter.
            for (const auto& entry : control.valueItems) {
                if (!entry) continue;
                NLDM_XMLElement* item = plainElement(list, L"item");
                if (!item || !text(item, L"label", nldm::Widen(TextField(entry->label)))) return CreationFailure();
                if (type == NLRD_CONTROL_GROUPED_FLAG_FIELD) {
                    if (!text(item, L"index", nlrd::NumberText(entry->index))) return CreationFailure();
                    continue;
                }
                if (!valueElement(item, entry->value, entry->valueFormat)) return CreationFailure();
                if (entry->hasFilter) {
                    NLDM_XMLElement* filter = plainElement(item, L"filter");
                    if (!filter || !text(filter, L"label", nldm::Widen(TextField(entry->filterLabel))) ||
                        !valueElement(filter, entry->filterValue, entry->filterValueFormat))
                        return CreationFailure();
                }
            }
        } else if (type == NLRD_CONTROL_STRING_EDIT || HasMaskAndLiteral(type)) {
            if (!text(element, L"min-chars", nlrd::NumberText(control.minChars)) ||
                !text(element, L"max-chars", nlrd::NumberText(control.maxChars)))
                return CreationFailure();
            // Mask and literal are skipped for string-edit, matching ReadStringEdit's withMask.
            if (HasMaskAndLiteral(type) && (!text(element, L"mask", nldm::Widen(TextField(control.mask))) ||
                                            !text(element, L"literal", nldm::Widen(TextField(control.literal)))))
                return CreationFailure();
        }
    }
    // Written even when empty, and cut to 127 characters: a 200-character expression loses its
    // last 73.
    if (!text(gui, L"post-edit-expression", nldm::Widen(control.postEditExpression.substr(0, kPostEditWrittenChars))))
        return CreationFailure();
    return 0;
}
