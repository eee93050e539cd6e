/*
 * Builds a detached element record from a TinyXML element. The record gets the caller's search
 * name, the element's text and its attributes. Each string is widened byte for byte and cut to the
 * limit. Problems are reported through error rather than by discarding the partial element.
 */
#include "datamodel/xml/tiny_element_copy.h"

#include <tinyxml.h>

#include <cstring>

#include "datamodel/nldm_errors.h"

namespace {

std::wstring Widen(const char* text, std::size_t limit) {
    std::wstring wide;
    if (!text) return wide;
    // strnlen cuts the string at the limit without reading past it; a null pointer gives an empty
    // string.
    const std::size_t length = strnlen(text, limit);
    wide.reserve(length);
    for (std::size_t i = 0; i < length; ++i) wide.push_back(static_cast<unsigned char>(text[i]));
    return wide;
}

}  // namespace

NLDM_XMLElement* CopyTinyElement(const TiXmlElement& source, const std::wstring& name,
                                 std::size_t textLimit, int& error) {
    // The record takes the name the caller searched for, not the name the TinyXML element carries.
    NLDM_XMLElement* element = NewXmlElement(name);
    if (!element) {
        error = NLDM_ERR_NO_MORE_MEM;
        return nullptr;
    }
    const char* text = source.GetText();
    // The literal text "(null)" is skipped, like no text at all.
    if (text && std::strcmp(text, "(null)") != 0) SetXmlElementText(element, Widen(text, textLimit));
    for (const TiXmlAttribute* a = source.FirstAttribute(); a; a = a->Next()) {
        if (!AddXmlAttribute(element, Widen(a->Name(), textLimit), Widen(a->Value(), textLimit))) {
            error = NLDM_ERR_NO_MORE_MEM;
            // The loop stops at the first failure; the element is still returned and the caller
            // owns it.
            break;
        }
    }
    return element;
}
