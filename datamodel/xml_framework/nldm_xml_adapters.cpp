/*
 * Adapts the in-house XML document (NLDM_XMLBase) to the framework's reader and writer interfaces
 * by forwarding each call to the document's own operation. Most results are also recorded as the
 * owner's last error through SetOwnerError, but AddChild, DeleteTree, SetElementText and
 * AddAttribute pass straight through without touching it. The reader opens a file, then Load
 * checks it, reads it and closes it again, so later lookups work on the tree alone. The writer
 * opens its file in mode "w", builds elements, and writes the text out.
 */
#include "datamodel/xml_framework/nldm_xml_adapters.h"

// --- reader -----------------------------------------------------------------

int NLDM_XmlParser_NldmReader::OpenDocument(const char* path) {
    // Closing first lets OpenDocument be called again on the same reader without leaving an
    // earlier file open.
    CloseDocument();
    // Unlike the writer's, this result is returned without being stored as the owner's last error.
    return NLDM_XMLBase::OpenDocument(path, "r", false);
}

int NLDM_XmlParser_NldmReader::CloseDocument() {
    // The document's own close result is dropped, so closing the reader always reports 0.
    NLDM_XMLBase::CloseDocument();
    return 0;
}

int NLDM_XmlParser_NldmReader::Load(const char* rootName) {
    // Each step runs only if the one before returned 0: declaration, then root element (rootName
    // when non-empty, else the document's default root), then the full read. The first failure
    // stops the chain.
    int rc = IsXmlDocument();
    if (rc == 0) rc = rootName && *rootName ? HasElement(rootName) : HasRootElement();
    if (rc == 0) rc = ReadDocument();
    // Closed whether a step failed or not, so a failed load never leaves the file open.
    NLDM_XMLBase::CloseDocument();
    // On failure the document's last error is returned rather than the step's rc; Load never
    // stores it as the owner's error.
    return rc == 0 ? 0 : NLDM_XMLBase::GetLastError();
}

int NLDM_XmlParser_NldmReader::LoadDocument(const char* rootName) { return Load(rootName); }

// A null rootName makes Load check with HasRootElement instead of HasElement.
int NLDM_XmlParser_NldmReader::LoadDocument() { return Load(nullptr); }

int NLDM_XmlParser_NldmReader::LoadFromString(const std::wstring& text) {
    // Whatever SetDocumentText does, its outcome is not reported: the result is always 0.
    SetDocumentText(text);
    return 0;
}

void NLDM_XmlParser_NldmReader::DeleteTree() { NLDM_XMLBase::DeleteTree(); }

int NLDM_XmlParser_NldmReader::AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) {
    return NLDM_XMLBase::AddChild(parent, std::move(child));
}

NLDM_XMLElement* NLDM_XmlParser_NldmReader::Found(NLDM_XMLElement* element) {
    // Shared by the three lookups: a hit clears the owner's error and a miss copies the document's
    // last error to the owner. This lets callers such as ReadHeader return OwnerError() after a
    // null.
    SetOwnerError(element ? 0 : NLDM_XMLBase::GetLastError());
    return element;
}

NLDM_XMLElement* NLDM_XmlParser_NldmReader::FindElement(const std::wstring& name, const std::wstring& attributeName,
                                                        int level, bool next) {
    return Found(NLDM_XMLBase::FindElement(name, attributeName, level, next));
}

NLDM_XMLElement* NLDM_XmlParser_NldmReader::FindElement(const std::wstring& name, int level, bool next) {
    return Found(NLDM_XMLBase::FindElement(name, level, next));
}

NLDM_XMLElement* NLDM_XmlParser_NldmReader::FindElementInPlace(const std::wstring& name, int level, bool next,
                                                               std::string_view& text) {
    return Found(NLDM_XMLBase::FindElementInPlace(name, level, next, text));
}

// --- writer -----------------------------------------------------------------

void NLDM_XmlParser_NldmWriter::SetPrologComment(const std::wstring& text) { NLDM_XMLBase::SetPrologComment(text); }

int NLDM_XmlParser_NldmWriter::OpenDocument(const char* path) {
    // Stored as the owner's last error, so the owner sees a failed open of the writer directly.
    return SetOwnerError(NLDM_XMLBase::OpenDocument(path, "w", true));
}

int NLDM_XmlParser_NldmWriter::CloseDocument() {
    // The document's last error after closing is what the owner gets and what is returned.
    NLDM_XMLBase::CloseDocument();
    return SetOwnerError(NLDM_XMLBase::GetLastError());
}

int NLDM_XmlParser_NldmWriter::WriteDocument() { return SetOwnerError(NLDM_XMLBase::WriteDocument()); }

int NLDM_XmlParser_NldmWriter::GetDocumentText(std::wstring& text) {
    // The owner's error is cleared before the text is fetched; the fetch's own result is returned
    // without being stored.
    SetOwnerError(0);
    return NLDM_XMLBase::GetDocumentText(text);
}

void NLDM_XmlParser_NldmWriter::DeleteTree() { NLDM_XMLBase::DeleteTree(); }

NLDM_XMLElement* NLDM_XmlParser_NldmWriter::CreateElement(const std::wstring& name, bool lineBreak, bool empty) {
    NLDM_XMLElement* element = NLDM_XMLBase::CreateElement(name, lineBreak, empty);
    // Same rule as the reader's lookups: null copies the document's error to the owner, an element
    // clears it.
    SetOwnerError(element ? 0 : NLDM_XMLBase::GetLastError());
    return element;
}

int NLDM_XmlParser_NldmWriter::SetElementText(NLDM_XMLElement* element, const std::wstring& text) {
    return NLDM_XMLBase::SetElementText(element, text);
}

int NLDM_XmlParser_NldmWriter::AddAttribute(NLDM_XMLElement* element, const std::wstring& name,
                                            const std::wstring& value) {
    return NLDM_XMLBase::AddAttribute(element, name, value);
}

int NLDM_XmlParser_NldmWriter::AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) {
    return NLDM_XMLBase::AddChild(parent, std::move(child));
}
