// The dependency element: the rules of a control's "dependency-list".
#include <memory>
#include <new>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"
#include "datamodel/xml_framework/nlrd_held_element.h"
#include "datamodel/xml_framework/nlrd_text_field.h"
#include "datamodel/xml_framework/nlrd_xml_interfaces.h"

namespace {

// The rule number is read with at most this many characters and each operator with one. A longer
// text does not fail the read.
constexpr std::size_t kRuleNumberChars = 3;
constexpr std::size_t kOperatorChars = 1;
constexpr std::size_t kWrittenTextChars = 1023;
// The writer writes a filter operator outside 1..kLastFilterOp, and a comparison operator outside
// 1..kLastComparisonOp, as 0.
constexpr int kLastFilterOp = 2;
constexpr int kLastComparisonOp = 6;

}  // namespace

// Appends one record per dependency element, found by a first lookup and then following lookups,
// and returns 0 once no further one is found. A missing child returns NLDM_ERR_XML_ELEMENT_MISSING
// and drops only the current record; records appended before stay in control.
int NLRD_XmlParser_Reader::ReadDependency(NLRD_GuiControlRecord* control, NLDM_XMLElement* dependencyList, int level) {
    if (!control || !dependencyList) return SetLastError(NLDM_ERR_NULL_POINTER);
    NLRD_XmlParser_Base& owner = *m_owner;
    for (bool next = false;; next = true) {
        HeldElement dependency = FindHeld(owner, dependencyList, L"dependency", level, next);
        if (!dependency) return 0;
        std::unique_ptr<NLRD_DependencyRecord> record(new (std::nothrow) NLRD_DependencyRecord());
        // An allocation failure returns NLDM_ERR_NO_MORE_MEM without setting the owner's last
        // error.
        if (!record) return NLDM_ERR_NO_MORE_MEM;
        // Each child by a first lookup, so they may stand in any order; a
        // value that breaks its bound leaves the field cleared.
        const auto child = [&](const wchar_t* name, auto&& store) {
            HeldElement e = FindHeld(owner, dependency.get(), name, level + 1, false);
            if (!e) return false;
            store(e.get());
            return true;
        };
        // Both factories build a store callable bound to one field. Their results, the bounds
        // checks, are ignored, so only a missing child fails the read.
        const auto number = [](std::size_t chars, int& field) {
            return [chars, &field](NLDM_XMLElement* e) { nlrd::ReadBoundedNumber(e, chars, field); };
        };
        const auto text = [](char(&field)[NLRD_LONG_TEXT_SIZE]) {
            return [&field](NLDM_XMLElement* e) { StoreTextField(field, nlrd::ElementText(e)); };
        };
        if (!child(L"rule-number", number(kRuleNumberChars, record->ruleNumber)) ||
            !child(L"logical-name", text(record->logicalName)) ||
            !child(L"filter-op", number(kOperatorChars, record->filterOp)) ||
            !child(L"filter-mask", text(record->filterMask)) ||
            !child(L"comparison-op", number(kOperatorChars, record->comparisonOp)) ||
            !child(L"comparison-value", text(record->comparisonValue)))
            return NLDM_ERR_XML_ELEMENT_MISSING;
        // The record moves into control only after all six children were found.
        control->dependencies.push_back(std::move(record));
    }
}

int NLRD_XmlParser_Writer::WriteDependency(NLRD_GuiControlRecord* control, NLDM_XMLElement* dependencyList) {
    if (!control || !dependencyList) return m_owner->SetLastError(NLDM_ERR_NULL_POINTER);
    const auto cut = [](const char(&field)[NLRD_LONG_TEXT_SIZE]) {
        return nldm::Widen(TextField(field).substr(0, kWrittenTextChars));
    };
    // Maps an out-of-range operator to 0: with kLastFilterOp 2, filterOp 3 writes "0" and filterOp
    // 2 writes "2".
    const auto inRange = [](int op, int last) { return op >= 1 && op <= last ? op : 0; };
    for (const auto& record : control->dependencies) {
        // Null records are skipped, so the list can hold fewer dependency elements than entries.
        if (!record) continue;
        NLDM_XMLElement* dependency = AddParentElement(dependencyList, L"dependency");
        if (!dependency) return CreationFailure();
        if (!AddTextElement(dependency, L"rule-number", nlrd::NumberText(record->ruleNumber)) ||
            !AddTextElement(dependency, L"logical-name", cut(record->logicalName)) ||
            !AddTextElement(dependency, L"filter-op", nlrd::NumberText(inRange(record->filterOp, kLastFilterOp))) ||
            !AddTextElement(dependency, L"filter-mask", cut(record->filterMask)) ||
            !AddTextElement(dependency, L"comparison-op",
                            nlrd::NumberText(inRange(record->comparisonOp, kLastComparisonOp))) ||
            !AddTextElement(dependency, L"comparison-value", cut(record->comparisonValue)))
            return CreationFailure();
    }
    // An empty dependency list also returns 0 and leaves dependencyList without children.
    return 0;
}
