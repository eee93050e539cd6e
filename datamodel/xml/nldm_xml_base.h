// The data manager's own XML document: the whole text of one document as
// bytes, trees of elements (wide strings) built by the caller, elements found in the
// text by plain string search (in a remembered window or by nesting level),
// and trees written back as text.
//
// It understands the subset the system's writers produce: a declaration,
// elements with double-quoted attributes, text without markup and the five
// entities. Every byte of a file widens to the character of the same value
// and every character is written back as its low byte; no locale is used.
// The text itself is kept as those bytes (a quarter of the room of wide
// characters): wide text handed in keeps the low byte of each character, as
// a file written from it would.
//
// Elements returned by CreateElement and the finders belong to the caller
// until they are handed to the tree with AddChild, which takes them as a
// NLDM_XMLElementPtr; DeleteTree frees the tree.
//
// The search positions (window and level table) belong to the document
// object: a document is searched by one thread at a time, and different
// documents may be searched side by side.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datamodel/xml/text_file.h"
#include "datamodel/xml/xml_text_search.h"

struct NLDM_XMLAttribute {
    std::wstring name;
    // Stored exactly as written between the double quotes: no entities are
    // decoded or encoded in attribute values.
    std::wstring value;
};

struct NLDM_XMLElement {
    std::wstring name;
    // Decoded character content of an element without child elements.
    std::wstring text;
    std::vector<NLDM_XMLAttribute> attributes;
    std::vector<std::unique_ptr<NLDM_XMLElement>> children;
    // Writing: a line feed follows the start tag. Reading: the character
    // after the start tag's ">" is a line feed.
    bool lineBreak = false;
    // Written as a start tag ending in "/>", with no text and no end tag.
    bool empty = false;
};

// An element owned by whoever holds it: the caller, until AddChild takes it.
using NLDM_XMLElementPtr = std::unique_ptr<NLDM_XMLElement>;

// Number of nesting levels of the level finder (0 to 14).
constexpr int NLDM_XML_LEVELS = 15;
// Longest attribute name or value the narrow GetAttribute hands out.
constexpr std::size_t NLDM_XML_MAX_NARROW_ATTRIBUTE = 256;

// Search positions of one document (character positions in its text).
struct NLDM_XmlSearchState {
    long long windowStart = 0;
    long long windowEnd = 0;
    // Characters of "<" plus the name of the element that set the window.
    long long tagLength = 0;
    long long levelStart[NLDM_XML_LEVELS] = {};
    long long levelEnd[NLDM_XML_LEVELS] = {};

    bool operator==(const NLDM_XmlSearchState&) const = default;
};

class NLDM_XMLBase {
public:
    NLDM_XMLBase();
    ~NLDM_XMLBase();
    NLDM_XMLBase(const NLDM_XMLBase&) = delete;
    NLDM_XMLBase& operator=(const NLDM_XMLBase&) = delete;

    int SetLastError(int code);
    int GetLastError() const { return m_lastError; }

    // --- tree ---------------------------------------------------------
    // New element without text, attributes or children; empty name: null
    // and -106.
    NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool empty);
    int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value);
    // A non-empty text is stored and clears the empty flag; an empty text
    // sets the empty flag and keeps the stored text.
    int SetElementText(NLDM_XMLElement* element, const std::wstring& text);
    // Hands child to the tree: below parent, or as the root when parent is
    // null. The tree owns it on success; a refused child (none: -121, a
    // second root: -106) is freed.
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child);
    // Frees an element that is not in the tree; the last error is kept on
    // success.
    int DeleteElement(NLDM_XMLElement* element);
    void DeleteTree();

    // --- files --------------------------------------------------------
    // Opens path in a C stream mode (text mode unless it holds "b"); an open
    // file is closed first. Mode "w" starts the document text with the XML
    // declaration and, with prolog set, the prolog comment.
    int OpenDocument(const char* path, const char* mode, bool prolog);
    // Closes the file; 0, the last error is not touched.
    int CloseDocument();
    // 0 when the first 16 bytes of the file hold "<?xml", else -200.
    int IsXmlDocument();
    // 0 when the file holds "<VEXA>", else -201.
    int HasRootElement();
    // 0 when the file holds "<" name ">", else -203.
    int HasElement(const char* name);
    // Reads the whole file into the document text. The text is as if read
    // in chunks of 100 characters (after CR LF folding) each cut at its
    // first NUL byte; the declaration is looked for in the first chunk.
    int ReadDocument();
    // Fills version, encoding and standalone from a declaration; 0 when all
    // three are non-empty afterwards, else -200.
    int ParseDeclaration(const char* chunk);
    int SetDocumentText(const std::wstring& text);
    int SetDocumentText(std::string text);

    // --- finders (see nldm_xml_find.cpp) --------------------------------
    // Window finder.
    NLDM_XMLElement* FindElement(const std::wstring& name, bool inWindow, bool setWindow, bool next);
    // Level finder (levels 0 to 14).
    NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next);
    // The level finder for an element whose text may be very long (an
    // image): the text is not copied into the element, whose text stays
    // empty; text views its characters in the document as they stand
    // (entities not decoded), empty where FindElement leaves the element's
    // text empty. The view is good until the document text changes.
    NLDM_XMLElement* FindElementInPlace(const std::wstring& name, int level, bool next, std::string_view& text);
    // First element of the window finder with an attribute of that name and
    // value; none: null and -206.
    NLDM_XMLElement* FindElement(const std::wstring& name, const std::wstring& attributeName,
                                 const std::wstring& attributeValue, bool inWindow, bool setWindow);
    // First element of the level finder with an attribute of that name;
    // none: null and -206.
    NLDM_XMLElement* FindElement(const std::wstring& name, const std::wstring& attributeName, int level, bool next);
    // Keeps a literal attribute name from converting to the window finder's
    // bool flag.
    NLDM_XMLElement* FindElement(const std::wstring& name, const wchar_t* attributeName, int level, bool next) {
        return FindElement(name, std::wstring(attributeName ? attributeName : L""), level, next);
    }

    // --- attributes -----------------------------------------------------
    // The index-th attribute as narrow text (low byte of each character);
    // a name or value over 256 characters: -107.
    int GetAttribute(const NLDM_XMLElement* element, int index, std::string& name, std::string& value);
    int GetAttribute(const NLDM_XMLElement* element, int index, std::wstring& name, std::wstring& value);

    // --- writing (see nldm_xml_write.cpp) -------------------------------
    // Appends the element and its subtree to the document text.
    int WriteElement(NLDM_XMLElement* element);
    // Writes the tree after the declaration into the open file, then clears
    // the text and frees the tree.
    int WriteDocument();
    // The tree as text (without declaration); frees the tree.
    int GetDocumentText(std::wstring& text);

    // --- access for the document classes and tests -----------------------
    // The text as wide characters (a copy) and as the bytes it is kept in.
    std::wstring DocumentText() const;
    const std::string& DocumentBytes() const { return m_text; }
    void SetPrologComment(const std::wstring& text) { m_prologComment = text; }
    const std::wstring& PrologComment() const { return m_prologComment; }
    const std::wstring& DeclarationVersion() const { return m_declVersion; }
    const std::wstring& DeclarationEncoding() const { return m_declEncoding; }
    const std::wstring& DeclarationStandalone() const { return m_declStandalone; }
    const NLDM_XmlSearchState& SearchState() const { return m_search; }
    bool HasOpenFile() const { return m_file.IsOpen(); }
    std::size_t RootCount() const { return m_roots.size(); }

protected:
    // presizeOnOpen: OpenDocument in a mode other than "w" reserves room
    // for the whole file in the document text.
    explicit NLDM_XMLBase(bool presizeOnOpen);

private:
    int FindInPieces(const std::string& tag, int missing);
    void ReplaceText(std::string text);
    NLDM_XMLElement* FindAtLevel(const std::wstring& name, int level, bool next, std::string_view* inPlace);
    void AppendElement(NLDM_XMLElement* element);

    // Sets code as the last error and returns null.
    NLDM_XMLElement* Fail(int code);
    long long Search(const std::string& pattern, long long from);
    long long SearchUpTo(const std::string& pattern, long long from, long long last);
    int ParseStartTag(NLDM_XMLElement* element, long long s, long long e, std::size_t startLength,
                      std::string_view* inPlace);
    long long ReadAttributes(NLDM_XMLElement* element, long long s, long long blank);

    int m_lastError = 0;
    std::string m_text;
    std::wstring m_prologComment;
    nldm::TextFile m_file;
    std::vector<std::unique_ptr<NLDM_XMLElement>> m_roots;
    std::wstring m_declVersion;
    std::wstring m_declEncoding;
    std::wstring m_declStandalone;
    NLDM_XmlSearchState m_search;
    nldm::XmlTextSearch m_finder;
    bool m_presizeOnOpen = true;
};

namespace nldm {
// The index-th attribute of element as narrow text: -121 for no element,
// -206 for an index outside the attributes, -107 for a name or value over
// 256 characters, else 0.
int GetNarrowAttribute(const NLDM_XMLElement* element, int index, std::string& name, std::string& value);
}  // namespace nldm

// The same document for the master-database family, which only writes: its
// OpenDocument never pre-sizes the text.
class NLRD_XMLBase : public NLDM_XMLBase {
public:
    NLRD_XMLBase() : NLDM_XMLBase(false) {}
};
