// Copies a TinyXML element into a detached element record for the
// TinyXML-based document readers.
#pragma once

#include <cstddef>
#include <string>

#include "datamodel/xml/xml_element_access.h"

class TiXmlElement;

// A new element named name (as the caller searched for it) with the text and
// the attributes of source, each text widened byte for byte and cut to
// textLimit characters; a text "(null)" counts as empty. Null with error
// NLDM_ERR_NO_MORE_MEM when the element cannot be made; when an attribute
// cannot be made, error is set and the element comes back with the
// attributes made so far.
NLDM_XMLElement* CopyTinyElement(const TiXmlElement& source, const std::wstring& name,
                                 std::size_t textLimit, int& error);
