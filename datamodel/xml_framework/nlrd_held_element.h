// A found element held while its value and children are read, and handed
// back to the document's reader (which releases it) when it goes out of
// scope. Handing back keeps the document's last error as it was, so a code
// set while the element was held survives its release.
#pragma once

#include <string>
#include <utility>

#include "datamodel/xml_framework/nlrd_xml_base.h"

class HeldElement {
public:
    HeldElement(NLRD_XmlParser_Base& owner, NLDM_XMLElement* parent, NLDM_XMLElement* element)
        : m_owner(owner), m_parent(parent), m_element(element) {}
    ~HeldElement() {
        if (!m_element) return;
        const int lastError = m_owner.GetLastError();
        m_owner.AddChild(m_parent, std::move(m_element));
        m_owner.SetLastError(lastError);
    }
    HeldElement(const HeldElement&) = delete;
    HeldElement& operator=(const HeldElement&) = delete;

    NLDM_XMLElement* get() const { return m_element.get(); }
    explicit operator bool() const { return m_element != nullptr; }

private:
    NLRD_XmlParser_Base& m_owner;
    NLDM_XMLElement* m_parent;
    NLDM_XMLElementPtr m_element;
};

// Lookups through the document's reader, each result held below parent.
inline HeldElement FindHeld(NLRD_XmlParser_Base& owner, NLDM_XMLElement* parent, const std::wstring& name, int level,
                            bool next) {
    return HeldElement(owner, parent, owner.FindElement(name, level, next));
}
