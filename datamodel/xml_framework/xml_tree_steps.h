// Steps that the reader configuration file and the reader profile file take
// alike on the in-house document: building a tree one element at a time,
// saving it, loading a file with its head and finding the elements of a
// flat document.
#pragma once

#include <string>

#include "datamodel/xml/nldm_xml_base.h"

namespace nldm {

// A new element below parent (as the root when parent is null) holding text;
// an empty text makes it an empty element. lineBreak: a line feed follows
// its start tag. Null when it cannot be created or hung in, with the
// document's last error telling why (-106, -119); the element is not left
// behind then.
NLDM_XMLElement* AddTextChild(NLDM_XMLBase& doc, NLDM_XMLElement* parent, const std::wstring& name,
                              const std::wstring& text, bool lineBreak = false);

// A new element for child elements (line feed after its start tag, no text)
// below parent, or as the root when parent is null; null as above.
NLDM_XMLElement* AddParentChild(NLDM_XMLBase& doc, NLDM_XMLElement* parent, const std::wstring& name);

// Opens path for writing (declaration, no prolog), writes the tree into it
// and closes it. The tree is freed in any case. 0, or -121, -129 (open),
// -133 (write); also the document's last error.
int SaveDocument(NLDM_XMLBase& doc, const char* path);

// The first element of that name anywhere in the document text, hung below
// parent (as the root when parent is null) so that DeleteTree frees it. Null
// when there is none, with the document's last error telling why (-203,
// -204, -109).
NLDM_XMLElement* FindAndHang(NLDM_XMLBase& doc, NLDM_XMLElement* parent, const std::wstring& name);

// Loads path and finds the head of the document: root "VEXA",
// "file-header", and in it "document-type" and "document-version", whose
// texts must be type (else -209) and version (else -207). The file must be
// an XML document (-200) with the root element (-201); -121, -129 and -132
// for no path, a file that does not open or cannot be read; -203, -204,
// -109 for a missing or malformed element. On a failure the tree is freed
// and the code is the document's last error and the result; the texts read
// so far are in head.
struct DocumentHead {
    NLDM_XMLElement* root = nullptr;
    NLDM_XMLElement* fileHeader = nullptr;
    std::wstring type;
    std::wstring version;
};
int ReadDocumentHead(NLDM_XMLBase& doc, const char* path, const std::wstring& type, const std::wstring& version,
                     DocumentHead& head);

}  // namespace nldm
