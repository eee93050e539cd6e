#include "datamodel/xml_framework/xml_tree_steps.h"

#include "datamodel/base/nldm_errors.h"

namespace nldm {

namespace {

// The element below parent (or as the root), or null when the document
// refuses it (a second root): AddChild has then freed it and its last error
// stays.
NLDM_XMLElement* HangIn(NLDM_XMLBase& doc, NLDM_XMLElement* parent, NLDM_XMLElement* element) {
    return doc.AddChild(parent, NLDM_XMLElementPtr(element)) == 0 ? element : nullptr;
}

// Opens path, checks that it is an XML document with the root element
// "VEXA", reads it whole into the document text and closes it again.
int LoadDocument(NLDM_XMLBase& doc, const char* path) {
    if (const int rc = doc.OpenDocument(path, "r", false)) return rc;
    int rc = doc.IsXmlDocument();
    if (rc == 0) rc = doc.HasRootElement();
    if (rc == 0) rc = doc.ReadDocument();
    doc.CloseDocument();
    return rc;
}

// A missing element or a failed check: the tree goes, the code stays.
int HeadFailure(NLDM_XMLBase& doc, int code) {
    doc.DeleteTree();
    return doc.SetLastError(code);
}

}  // namespace

NLDM_XMLElement* AddTextChild(NLDM_XMLBase& doc, NLDM_XMLElement* parent, const std::wstring& name,
                              const std::wstring& text, bool lineBreak) {
    NLDM_XMLElement* element = doc.CreateElement(name, lineBreak, false);
    if (!element) return nullptr;
    doc.SetElementText(element, text);
    return HangIn(doc, parent, element);
}

NLDM_XMLElement* AddParentChild(NLDM_XMLBase& doc, NLDM_XMLElement* parent, const std::wstring& name) {
    NLDM_XMLElement* element = doc.CreateElement(name, true, false);
    if (!element) return nullptr;
    return HangIn(doc, parent, element);
}

int SaveDocument(NLDM_XMLBase& doc, const char* path) {
    if (const int rc = doc.OpenDocument(path, "w", false)) {
        doc.DeleteTree();
        return rc;
    }
    const int rc = doc.WriteDocument();
    doc.CloseDocument();
    return doc.SetLastError(rc);
}

NLDM_XMLElement* FindAndHang(NLDM_XMLBase& doc, NLDM_XMLElement* parent, const std::wstring& name) {
    NLDM_XMLElement* element = doc.FindElement(name, false, false, false);
    if (!element) return nullptr;
    return HangIn(doc, parent, element);
}

int ReadDocumentHead(NLDM_XMLBase& doc, const char* path, const std::wstring& type, const std::wstring& version,
                     DocumentHead& head) {
    if (const int rc = LoadDocument(doc, path)) return rc;
    head.root = FindAndHang(doc, nullptr, L"VEXA");
    if (!head.root) return doc.GetLastError();
    head.fileHeader = FindAndHang(doc, head.root, L"file-header");
    if (!head.fileHeader) return HeadFailure(doc, doc.GetLastError());
    const NLDM_XMLElement* typeElement = FindAndHang(doc, head.fileHeader, L"document-type");
    if (!typeElement) return HeadFailure(doc, doc.GetLastError());
    head.type = typeElement->text;
    if (head.type != type) return HeadFailure(doc, NLDM_ERR_XML_FILE_TYPE);
    const NLDM_XMLElement* versionElement = FindAndHang(doc, head.fileHeader, L"document-version");
    if (!versionElement) return HeadFailure(doc, doc.GetLastError());
    head.version = versionElement->text;
    if (head.version != version) return HeadFailure(doc, NLDM_ERR_XML_DOC_VERSION);
    return 0;
}

}  // namespace nldm
