// The reader configuration file: the configuration memories of one reader
// (EEPROM, and RAM where the reader type has RAM configuration blocks) with a
// header that names the reader family, model and type, the port the reader
// was reached through, the frame support, a comment and the time of
// writing; optionally also the decoded reader information.
//
// A file is read only into a reader of the family and type it names, and
// either whole or not at all: a read that fails leaves the reader as it was.
// Reading never connects: the port texts of the file are only kept here.
#pragma once

#include <string>

#include "datamodel/xml/nldm_xml_base.h"

class NLDM_DataBase;
struct NLDM_ReaderInfoRecord;

class NLDM_XMLReaderConfigFile : public NLDM_XMLBase {
public:
    // Writes the configuration of reader, which must be a reader object
    // (port handle, frame support and the memory arrays come from it), to
    // fileName. 0, or -121 (null argument; or a function of the port's
    // library that cannot be bound, which is not stored), -106/-119 (an
    // element), the reader's SerializeOut error, -129 (open), -133 (write).
    int SerializeOut(NLDM_DataBase* reader, const char* fileName);
    // Reads fileName into reader: memories 3 and 4, the bus address and the
    // frame support. 0; -121; -129, -200, -201, -132 (file); -203/-204/-109
    // (an element missing or malformed); -209 (not a configuration file),
    // -207 (another version), -208 (another reader family); -145 (another
    // reader type); or the reader's SerializeIn error. Only 0 changes the
    // reader.
    int SerializeIn(NLDM_DataBase* reader, const char* fileName);
    // Adds the "reader-info" subtree from the reader information below
    // parent. 0, -121 without reader information or parent, or -106/-119.
    int SerializeReaderInfo(NLDM_DataBase* reader, NLDM_XMLElement* parent);

    // When set, writing adds the reader information; the record is not
    // owned and must outlive the writes.
    void SetReaderInfo(const NLDM_ReaderInfoRecord* record) { m_readerInfo = record; }
    // Written when not empty; replaced by the comment of a file read.
    const std::wstring& Comment() const { return m_comment; }
    void SetComment(const std::wstring& comment) { m_comment = comment; }
    // Written as they are (empty texts as empty elements).
    void SetProgramName(const std::wstring& name) { m_programName = name; }
    void SetProgramVersion(const std::wstring& version) { m_programVersion = version; }
    // Texts of the last file read.
    const std::wstring& DocumentType() const { return m_documentType; }
    const std::wstring& DocumentVersion() const { return m_documentVersion; }
    const std::wstring& HostAddress() const { return m_hostAddress; }
    const std::wstring& PortNumber() const { return m_portNumber; }
    const std::wstring& CommunicationMode() const { return m_communicationMode; }

private:
    int WritePortElements(NLDM_DataBase* reader, int portHandle, NLDM_XMLElement* fileHeader);

    const NLDM_ReaderInfoRecord* m_readerInfo = nullptr;
    std::wstring m_documentType;
    std::wstring m_documentVersion;
    std::wstring m_comment;
    std::wstring m_programName;
    std::wstring m_programVersion;
    std::wstring m_hostAddress;
    std::wstring m_portNumber;
    std::wstring m_communicationMode;
};
