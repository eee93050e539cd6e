// The two kinds of firmware update file: version 1.3 (root VEXA) and
// version 2.0 (root NOLT). Both read a file into the firmware file model of
// their owner and write the model back; they differ only in the constants
// of FirmwareFileKind.
#pragma once

#include <string>

#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "fwupdate/file/nldm_fwupd_fileinfo.h"

class NLDM_FwUpdBase;

// Document type of every firmware update file.
inline constexpr const char* kFirmwareFileDocumentType = "Reader Firmware Update File";
// This tool's version as a file's min-tool-version counts it (8.10); newer
// requirements are refused.
inline constexpr int kUpdateToolVersion = 8 * 256 + 10;

// What the two file versions differ in.
struct FirmwareFileKind {
    int documentVersion;            // expected and written: 0x103 or 0x200
    const char* defaultRoot;        // "VEXA" or "NOLT"
    const char* loadRoot;           // root the file check looks for when the caller names none
    int minDocumentVersion;         // oldest document version a full read accepts
    bool exactDocumentVersion;      // a full read accepts exactly documentVersion
    bool secondVersion;             // tool version, BC text, reader revisions and assemblies
    const wchar_t* versionElement;  // the minimum firmware version element of "reader"
    const wchar_t* prologKind;      // kind of file named in the prolog comment
};

class FirmwareFileParser : public NLDM_XmlParser_Base {
public:
    ~FirmwareFileParser() override;

    // Read without images when loadData is false (the load-data flag keeps
    // the value); else the full read.
    int SerializeIn(const char* path, const char* vendor, const char* rootName, const unsigned char* key, int keyLength,
                    bool loadData) override;
    // The full read: header, reader requirements and every controller; with
    // the verify-checksum flag the keyed checksum must match (-146).
    int SerializeIn(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                    int keyLength) override;
    // Writes the owner's model (CR LF line ends).
    int SerializeOut(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                     int keyLength) override;
    // The metadata checksum without the key, or a negative error when the
    // start value cannot be read from the settings.
    int CalcChecksum() override;

    // The prolog comment: fixed lines naming the maker and the kind of file;
    // a non-empty comment replaces all of them but the first.
    void InitPrologComment(const std::wstring& comment);

    const FirmwareFileKind& Kind() const { return m_kind; }
    // Cleared at the start of every read or write; names the settings file
    // and setting when the checksum's start value could not be read.
    const std::string& ErrorDetail() const { return m_errorDetail; }
    // Set when the last full read walked every controller.
    bool ReadComplete() const { return m_readComplete; }

protected:
    FirmwareFileParser(NLDM_FwUpdBase* owner, const FirmwareFileKind& kind);

private:
    friend class FirmwareFileReading;
    friend class FirmwareFileWriting;

    // The checksum without the key over info and the owner's items.
    int ChecksumOf(const NLDM_FwUpdFileInfo& info);
    int ReadWithoutImages(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                          int keyLength);

    NLDM_FwUpdBase* m_owner;
    const FirmwareFileKind& m_kind;
    bool m_textLoaded = false;  // the document text is already in memory
    bool m_readComplete = false;
    std::string m_errorDetail;
};

class NLDM_XmlParser_ReaderFirmwareUpdateFile : public FirmwareFileParser {
public:
    explicit NLDM_XmlParser_ReaderFirmwareUpdateFile(NLDM_FwUpdBase* owner);
};

class NLDM_XmlParser_ReaderFirmwareUpdateFileV2 : public FirmwareFileParser {
public:
    explicit NLDM_XmlParser_ReaderFirmwareUpdateFileV2(NLDM_FwUpdBase* owner);
};
