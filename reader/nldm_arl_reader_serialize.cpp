// The reader object's configuration in XML: its configuration file and the
// choice of the memories that the file carries.
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_reader_types.h"
#include "reader/config/nldm_xml_reader_config_file.h"
#include "reader/nldm_arl_reader.h"

namespace {

// Reader types without RAM configuration blocks: their files hold no RAM
// array.
bool HasRamConfiguration(unsigned int type) {
    return type != NLDM_RT_PALMO_COMPACT && type != NLDM_RT_PALMO_COMPACT_VK && type != NLDM_RT_PALMO_COMPACT_GN;
}

}  // namespace

int NLDM_ARLReader::Serialize(bool read, const char* fileName) {
    NLDM_XMLReaderConfigFile file;
    return SetLastError(Serialize(&file, read, fileName));
}

int NLDM_ARLReader::Serialize(NLDM_XMLReaderConfigFile* file, bool read, const char* fileName) {
    if (!file) return NLDM_ERR_NULL_POINTER;
    return read ? file->SerializeIn(this, fileName) : file->SerializeOut(this, fileName);
}

int NLDM_ARLReader::SerializeOut(NLDM_XMLBase* doc, NLDM_XMLElement* parent) {
    const int rc = NLDM_DataBase::SerializeOut(NLDM_MEM_READER_EEPROM_PARA, doc, parent);
    if (rc != 0) return rc;
    return NLDM_DataBase::SerializeOut(NLDM_MEM_READER_RAM_PARA, doc, parent);
}

int NLDM_ARLReader::SerializeIn(NLDM_XMLBase* doc, NLDM_XMLElement* parent) {
    // A configuration is taken whole: when the RAM array fails after the
    // EEPROM array was read, both images are put back.
    const std::vector<unsigned char> eeprom = *Memory(NLDM_MEM_READER_EEPROM_PARA);
    const std::vector<unsigned char> ram = *Memory(NLDM_MEM_READER_RAM_PARA);
    int rc = NLDM_DataBase::SerializeIn(NLDM_MEM_READER_EEPROM_PARA, doc, parent);
    if (rc == 0 && HasRamConfiguration(m_readerType))
        rc = NLDM_DataBase::SerializeIn(NLDM_MEM_READER_RAM_PARA, doc, parent);
    if (rc != 0) {
        *Memory(NLDM_MEM_READER_EEPROM_PARA) = eeprom;
        *Memory(NLDM_MEM_READER_RAM_PARA) = ram;
    }
    return rc;
}
