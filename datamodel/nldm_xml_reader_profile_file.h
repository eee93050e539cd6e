// The reader profile file: a selection of a reader's EEPROM configuration.
// For every configuration block it carries a mask that marks the bits
// belonging to the profile, and the block's bytes; reading a profile applies
// only the masked bits to the reader (see NLDM_DataBase::SerializeProfileIn).
// Besides the blocks it names the reader model and type and can carry a
// "cfg-reset" request, the firmware versions of the RF and the application
// controller, a customer id, reader-function and transponder-driver values
// and a frequency value.
//
// A profile is applied only to a reader of the type it names; a file that
// names no type is refused. Its blocks are applied one by one: a block
// element missing halfway leaves the blocks before it applied.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "datamodel/xml/nldm_xml_base.h"

class NLDM_DataBase;

// Keys of the firmware versions: the controller codes of the firmware files.
enum : int {
    NLDM_PROFILE_CTRL_RFC = 2,
    NLDM_PROFILE_CTRL_ACC = 3,
};

// The values of the file's "reader" element. A value is written only when
// its present flag is set (the versions: their flag and an entry in the map)
// and reading sets the flag of each value it found.
struct NLDM_ProfileReaderInfo {
    unsigned char cfgReset = 0;
    unsigned char customerIdPresent = 0;
    unsigned char readerFunctionsPresent = 0;
    unsigned char transponderDriverPresent = 0;
    unsigned char frequencyPresent = 0;
    unsigned char rfcVersionPresent = 0;
    unsigned char accVersionPresent = 0;
    std::uint32_t customerId = 0;
    std::uint32_t readerFunctions = 0;
    std::uint32_t transponderDriver = 0;
    std::int32_t frequency = 0;
    // Controller code -> (major x 256 + minor) x 256 + build.
    std::map<int, std::uint32_t> firmwareVersions;

    void Clear() { *this = NLDM_ProfileReaderInfo(); }
};

class NLDM_XMLReaderProfileFile : public NLDM_XMLBase {
public:
    // Writes the profile of reader (its model name, its type, the reader
    // values and comment set here, memory 3 with the masks of memory 30) to
    // fileName. 0, or -121 (null argument), -106/-119 (an element), the
    // reader's SerializeProfileOut error, -129 (open), -133 (write); also the
    // document's last error.
    int SerializeOut(NLDM_DataBase* reader, const char* fileName);
    // Reads fileName and applies it to reader. 0; -121; -129, -200, -201,
    // -132 (file); -203/-204 (an element missing or malformed); -209 (not a
    // profile), -207 (another version); -205 ("reader-type" empty or of 64
    // characters or more); -145 (no "reader-type", or another type than the
    // reader's: nothing changed); or the error of the reader's
    // SerializeProfileIn.
    int SerializeIn(NLDM_DataBase* reader, const char* fileName);

    // The reader values: read from the last file, or set before writing.
    // Reading clears them only once the file is known to fit the reader.
    NLDM_ProfileReaderInfo& ReaderInfo() { return m_readerInfo; }
    // Written when not empty; replaced by the comment of a file read.
    const std::wstring& Comment() const { return m_comment; }
    void SetComment(const std::wstring& comment) { m_comment = comment; }
    // Texts of the last file read.
    const std::wstring& DocumentType() const { return m_documentType; }
    const std::wstring& DocumentVersion() const { return m_documentVersion; }

private:
    int WriteReaderElement(NLDM_DataBase* reader, NLDM_XMLElement* root);
    void ReadReaderValues(NLDM_XMLElement* readerElement);

    NLDM_ProfileReaderInfo m_readerInfo;
    std::wstring m_documentType;
    std::wstring m_documentVersion;
    std::wstring m_comment;
};
