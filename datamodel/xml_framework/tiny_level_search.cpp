#include "datamodel/xml_framework/tiny_level_search.h"

#include <tinyxml.h>

#include <new>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml_framework/tiny_parse.h"

namespace {

constexpr const char* kDefaultRootName = "VEXA";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f'; }

// The first blank-separated word of name, one byte per character.
std::string FirstWordNarrow(const std::wstring& name) {
    std::size_t begin = 0;
    while (begin < name.size() && IsBlank(name[begin])) ++begin;
    std::size_t end = begin;
    while (end < name.size() && !IsBlank(name[end])) ++end;
    std::string word;
    word.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) word.push_back(static_cast<char>(name[i] & 0xFF));
    return word;
}

}  // namespace

TinyLevelSearch::TinyLevelSearch(std::size_t nameLimit) : m_nameLimit(nameLimit) {}

TinyLevelSearch::~TinyLevelSearch() = default;

void TinyLevelSearch::ClearLevels() {
    for (auto& entry : m_levels) entry = nullptr;
}

int TinyLevelSearch::Open(const char* path) {
    Close();
    m_searchParent = nullptr;
    m_document.reset(new (std::nothrow) TiXmlDocument(path ? path : ""));
    return m_document ? 0 : NLDM_ERR_OPEN_FILE;
}

void TinyLevelSearch::Close() {
    m_document.reset();
    // Positions point into the document: never keep them beyond it.
    m_searchParent = nullptr;
    ClearLevels();
}

int TinyLevelSearch::Load(const char* rootName) {
    if (!m_document) return NLDM_ERR_NULL_POINTER;
    if (!nldm::LoadTinyXmlFile(*m_document, m_document->Value()) || m_document->RootElement() == nullptr) {
        Close();
        return NLDM_ERR_READ_FILE;
    }
    const char* expected = (rootName && *rootName) ? rootName : kDefaultRootName;
    if (m_document->RootElement()->ValueStr() != expected) {
        Close();
        return NLDM_ERR_XML_NO_ROOT;
    }
    // Loading replaced every node: no position may point into the old ones.
    m_searchParent = nullptr;
    ClearLevels();
    return 0;
}

int TinyLevelSearch::LoadFromString(const std::string& text) {
    Close();
    m_document.reset(new (std::nothrow) TiXmlDocument());
    if (!m_document) return NLDM_ERR_OPEN_FILE;
    nldm::ParseTinyXml(*m_document, text);
    return m_document->RootElement() ? 0 : NLDM_ERR_XML_ELEMENT_MISSING;
}

// Levels count from the document's first element (level 0). A search with
// the next flag continues after the element found last at its level; one
// without it takes the first child of that name under the parent, which is:
//  - for the first search below the root, the root;
//  - for a shallower level than the last search, the node reached by
//    stepping up from the last search parent (deeper positions are dropped);
//  - for the same level, the last search parent;
//  - for a deeper level, the element found last at the current level.
const TiXmlElement* TinyLevelSearch::Find(const std::wstring& name, int level, bool next, int& error) {
    if (!m_document) {
        error = NLDM_ERR_XML_ELEMENT_MISSING;
        return nullptr;
    }
    if (level < 0 || level >= kLevelCount) {
        error = NLDM_ERR_ARRAY_BOUNDARY;
        return nullptr;
    }
    const std::string narrow = FirstWordNarrow(name);
    if (narrow.size() > m_nameLimit) {
        error = NLDM_ERR_STRING_LENGTH;
        return nullptr;
    }
    const unsigned asked = static_cast<unsigned>(level);

    const TiXmlNode* parent = nullptr;
    if (m_searchParent == nullptr) {
        const TiXmlElement* root = m_document->RootElement();
        if (root == nullptr || asked > 1) {
            error = NLDM_ERR_XML_ELEMENT_MISSING;
            return nullptr;
        }
        if (asked == 0) {
            m_currentLevel = 0;
            m_levels[0] = root;
            if (root->ValueStr() != narrow) {
                error = NLDM_ERR_XML_ELEMENT_MISSING;
                return nullptr;
            }
            return root;
        }
        parent = root;
    } else if (asked < m_currentLevel) {
        parent = m_searchParent;
        for (unsigned l = m_currentLevel; l > asked; --l) {
            m_levels[l] = nullptr;
            parent = parent ? parent->Parent() : nullptr;
        }
    } else if (asked == m_currentLevel) {
        parent = m_searchParent;
    } else {
        parent = m_levels[m_currentLevel];
    }
    // After a failed upward search the entry of the current level may be
    // gone: there is nothing to search under then.
    if (parent == nullptr) {
        error = NLDM_ERR_XML_ELEMENT_MISSING;
        return nullptr;
    }

    const TiXmlElement* found = (next && m_levels[asked]) ? m_levels[asked]->NextSiblingElement(narrow.c_str())
                                                          : parent->FirstChildElement(narrow.c_str());
    if (found == nullptr) {
        error = NLDM_ERR_XML_ELEMENT_MISSING;
        return nullptr;
    }
    m_searchParent = parent;
    m_currentLevel = asked;
    m_levels[asked] = found;
    return found;
}
