/*
 * Forwards the TinyElementReader's lookups and status codes to the owner. Report turns each code
 * into the owner's last error, except kKeepLastError, which leaves that error untouched and makes
 * the result 0.
 */
#include "datamodel/xml_framework/nldm_xml_tiny_reader.h"

int NLDM_XmlParser_TinyReader::Report(int code) {
    return code == TinyElementReader::kKeepLastError ? 0 : SetOwnerError(code);
}

// Sets the owner's last error to 0 whatever it held before.
int NLDM_XmlParser_TinyReader::AddChild(NLDM_XMLElement*, NLDM_XMLElementPtr) {
    // The reader keeps no tree: the element handed back is freed here.
    return SetOwnerError(0);
}

NLDM_XMLElement* NLDM_XmlParser_TinyReader::FindElement(const std::wstring& name, int level, bool next) {
    int code = 0;
    NLDM_XMLElement* element = m_reader.Find(name, level, next, code);
    // Report's result is dropped: a failed lookup shows only as a null element plus the owner's
    // last error.
    Report(code);
    return element;
}

NLDM_XMLElement* NLDM_XmlParser_TinyReader::FindElement(const std::wstring& name, const std::wstring& attributeName,
                                                        int level, bool next) {
    int code = 0;
    NLDM_XMLElement* element = m_reader.Find(name, attributeName, level, next, code);
    Report(code);
    return element;
}
