// The reader master database ("Reader Master Database File"): the maker's
// reader classes and reader types with their names, family, numbers,
// communication interfaces, frame support, release status and controllers
// with their configuration memory banks, protected by a keyed checksum.
//
// The checksum is CRC-16 continued over a key: it detects damage, it does not
// authenticate the file. Its start value and key are settings (see
// ReadMasterDatabaseKeys), never compiled in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "datamodel/masterdb/nlrd_reader_record.h"
#include "datamodel/xml_framework/nlrd_xml_base.h"

// The document type of the file.
constexpr const char* NLRD_MASTER_DATABASE_DOCUMENT_TYPE = "Reader Master Database File";
// The file the wizard reads from the program's folder.
constexpr const char* NLRD_MASTER_DATABASE_FILE_NAME = "Kovrin_ReaderMasterDatabase.xml";

// Entry kinds of ReadControllers and WriteControllers.
constexpr int NLRD_ENTRY_CLASS = 1;
constexpr int NLRD_ENTRY_READER = 2;

// The checksum settings of the master database.
struct NLRD_MasterDatabaseKeys {
    std::string key;          // the bytes the checksum continues over
    std::uint16_t start = 0;  // the start value of the CRC
};

// Reads MasterDatabaseChecksumKey and MasterDatabaseChecksumStart from the
// settings file. On failure returns the settings' code and, when error is
// given, a text that names the file and the setting.
int ReadMasterDatabaseKeys(NLRD_MasterDatabaseKeys& keys, std::string* error = nullptr);

class NLRD_XmlParser_ReaderMasterDatabase : public NLRD_XmlParser_Base {
public:
    using EntryMap = std::map<int, std::unique_ptr<NLRD_ReaderRecord>>;

    NLRD_XmlParser_ReaderMasterDatabase();
    ~NLRD_XmlParser_ReaderMasterDatabase() override;

    // path: the file; vendor: expected vendor ("" selects the maker's own
    // vendor text and the vendor element "nolt", otherwise the element is
    // "vendor"); rootName: root element ("" is "VEXA"); key, keyLength: the
    // bytes the checksum continues over (0: none). 0 or a negative code.
    int SerializeIn(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                    int keyLength) override;
    int SerializeOut(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                     int keyLength) override;

    // The CRC of the header and the maps, before the key.
    int CalcChecksum(const char* vendor);
    int ReadControllers(NLRD_ReaderRecord* record, int kind, NLDM_XMLElement* parent, int level);
    int WriteControllers(NLRD_ReaderRecord* record, int kind, NLDM_XMLElement* parent);
    // Frees every entry of both maps.
    void Clear();
    // The prolog comment of written files: text, or a standard block when
    // text is empty.
    void SetPrologComment(const std::wstring& text);

    // The start value of the checksum. Until it is set, the serializers read
    // it from the settings file.
    void SetChecksumStart(std::uint16_t start);
    // The text of the last settings failure (names the file and the setting).
    const std::string& SettingsError() const { return m_settingsError; }

    // Reader entries by type number and class entries by class number; they
    // live until the next SerializeIn or the destructor.
    const EntryMap& ReaderEntries() const { return m_readerEntries; }
    const EntryMap& ClassEntries() const { return m_classEntries; }
    EntryMap& ReaderEntries() { return m_readerEntries; }
    EntryMap& ClassEntries() { return m_classEntries; }
    // The reader entry of a type number, or null.
    const NLRD_ReaderRecord* FindReaderEntry(int typeNumber) const;

private:
    int LoadChecksumStart();
    int ReadEntry(int kind, NLDM_XMLElement* entry, int level, bool& stored);
    int ReadEntryTail(NLRD_ReaderRecord* record, int kind, NLDM_XMLElement* entry, int level);
    int WriteEntry(NLRD_ReaderRecord& record, int kind, NLDM_XMLElement* parent);
    int Fail(int code);

    EntryMap m_readerEntries;
    EntryMap m_classEntries;
    bool m_startSet = false;
    std::uint16_t m_checksumStart = 0;
    std::string m_settingsError;
    std::string m_vendorElementName;
};
