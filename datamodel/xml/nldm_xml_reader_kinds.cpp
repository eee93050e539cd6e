// The readers NLDM_XmlParser_Base can be built with, by reader kind.
#include <new>

#include "datamodel/xml/nldm_xml_adapters.h"

std::unique_ptr<NLDM_XmlParser_Reader> CreateXmlParserReader(int kind, NLDM_XmlParser_Base* owner) {
    switch (kind) {
    case NLDM_XML_READER_NLDM:
        return std::unique_ptr<NLDM_XmlParser_Reader>(new (std::nothrow) NLDM_XmlParser_NldmReader(owner));
    // NLDM_XML_READER_TINY: the TinyXML-based reader joins here when it is
    // built; until then that kind has no reader.
    default:
        return nullptr;
    }
}
