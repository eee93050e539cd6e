// The readers NLDM_XmlParser_Base can be built with, by reader kind.
#include <new>

#include "datamodel/xml_framework/nldm_xml_adapters.h"
#include "datamodel/xml_framework/nldm_xml_tiny_reader.h"

// Returns an empty pointer both for an unknown kind and when the reader cannot be allocated
// (nothrow new), so a caller must check the result before using it.
std::unique_ptr<NLDM_XmlParser_Reader> CreateXmlParserReader(int kind, NLDM_XmlParser_Base* owner) {
    switch (kind) {
    case NLDM_XML_READER_NLDM:
        return std::unique_ptr<NLDM_XmlParser_Reader>(new (std::nothrow) NLDM_XmlParser_NldmReader(owner));
    case NLDM_XML_READER_TINY:
        return std::unique_ptr<NLDM_XmlParser_Reader>(new (std::nothrow) NLDM_XmlParser_TinyReader(owner));
    default: return nullptr;
    }
}
