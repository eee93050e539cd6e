// The search engine of the TinyXML-based document readers: one TinyXML
// document and the position of the last search at each nesting level, so that
// a document can be read level by level in document order.
#pragma once

#include <memory>
#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

class TinyLevelSearch {
public:
    // Levels 0 .. kLevelCount - 1 can be searched.
    static constexpr int kLevelCount = 20;

    // nameLimit: longest element name that a search accepts.
    explicit TinyLevelSearch(std::size_t nameLimit);
    ~TinyLevelSearch();
    TinyLevelSearch(const TinyLevelSearch&) = delete;
    TinyLevelSearch& operator=(const TinyLevelSearch&) = delete;

    // Binds a new document to path (not read yet); forgets the search parent.
    // NLDM_ERR_OPEN_FILE when no document can be made.
    int Open(const char* path);
    // Deletes the document.
    void Close();
    bool IsOpen() const { return m_document != nullptr; }
    // Reads the bound file; its first element must be named rootName ("VEXA"
    // when empty). Closes the document on failure: NLDM_ERR_NULL_POINTER (no
    // document), NLDM_ERR_READ_FILE (not read or no element),
    // NLDM_ERR_XML_NO_ROOT (another root).
    int Load(const char* rootName);
    // Parses text into a new document; NLDM_ERR_XML_ELEMENT_MISSING when it
    // holds no element, NLDM_ERR_OPEN_FILE when no document can be made.
    int LoadFromString(const std::string& text);

    // Finds an element by name at level (see the .cpp); on failure returns
    // null and sets error.
    const TiXmlElement* Find(const std::wstring& name, int level, bool next, int& error);

private:
    void ClearLevels();

    std::size_t m_nameLimit;
    unsigned m_currentLevel = 0;
    std::unique_ptr<TiXmlDocument> m_document;
    const TiXmlNode* m_searchParent = nullptr;
    const TiXmlElement* m_levels[kLevelCount] = {};
};
