// The framework of the data manager's versioned XML documents (the firmware
// update files): the reader and writer interfaces that a document reaches its
// tree through (the file header's values are in
// datamodel/fileheader/nldm_xml_file_header.h), and the abstract document
// that owns one of each.
//
// A document kind derives from NLDM_XmlParser_Base, implements SerializeIn,
// SerializeOut and CalcChecksum, and reads and writes its elements only
// through the base's forwarding operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "datamodel/fileheader/nldm_base64.h"
#include "datamodel/fileheader/nldm_xml_file_header.h"
#include "datamodel/xml/nldm_xml_base.h"

// Reader kinds of NLDM_XmlParser_Base: the in-house document, or the
// TinyXML-based reader.
constexpr int NLDM_XML_READER_NLDM = 1;
constexpr int NLDM_XML_READER_TINY = 2;

class NLDM_XmlParser_Base;

// Reader interface. Every reader stores its results as its owner's last
// error; elements it returns belong to the caller, who hands them back
// through AddChild.
class NLDM_XmlParser_Reader {
public:
    explicit NLDM_XmlParser_Reader(NLDM_XmlParser_Base* owner) : m_owner(owner) {}
    virtual ~NLDM_XmlParser_Reader() = default;
    NLDM_XmlParser_Reader(const NLDM_XmlParser_Reader&) = delete;
    NLDM_XmlParser_Reader& operator=(const NLDM_XmlParser_Reader&) = delete;

    // Version 1.3 file header below parent (the root), checked against
    // vendor ("" for the default vendor).
    virtual int ReadFileHeader(NLDM_XMLElement* parent, const char* vendor);
    virtual int OpenDocument(const char* path) = 0;
    virtual int CloseDocument() = 0;
    virtual int LoadDocument(const char* rootName) = 0;
    virtual int LoadDocument() = 0;
    virtual int LoadFromString(const std::wstring& text) = 0;
    virtual void DeleteTree() = 0;
    virtual int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) = 0;
    virtual NLDM_XMLElement* FindElement(const std::wstring& name, const std::wstring& attributeName, int level,
                                         bool next) = 0;
    virtual NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next) = 0;
    // FindElement for an element whose text may be very long (an image): a
    // reader that can leaves the text in its document and hands out a view
    // of it as it stands there (entities not decoded, good until the next
    // load); one that cannot copies it into the element as FindElement does
    // and leaves the view empty.
    virtual NLDM_XMLElement* FindElementInPlace(const std::wstring& name, int level, bool next,
                                                std::string_view& text) {
        text = {};
        return FindElement(name, level, next);
    }

    // Version 2.0 file header.
    int ReadFileHeaderV2(NLDM_XMLElement* parent, const char* vendor);
    // The index-th attribute as narrow text (-121, -206, -107 as the
    // document's GetAttribute); also the owner's last error.
    int GetAttribute(const NLDM_XMLElement* element, int index, std::string& name, std::string& value);

protected:
    int SetOwnerError(int code);
    int OwnerError() const;
    NLDM_XmlParser_Base* m_owner;

private:
    int ReadHeader(NLDM_XMLElement* parent, const char* vendor, bool version2);
};

// Writer interface; the same back pointer.
class NLDM_XmlParser_Writer {
public:
    explicit NLDM_XmlParser_Writer(NLDM_XmlParser_Base* owner) : m_owner(owner) {}
    virtual ~NLDM_XmlParser_Writer() = default;
    NLDM_XmlParser_Writer(const NLDM_XmlParser_Writer&) = delete;
    NLDM_XmlParser_Writer& operator=(const NLDM_XmlParser_Writer&) = delete;

    virtual void SetPrologComment(const std::wstring& text) = 0;
    // Version 1.3 file header below parent, with vendor ("" for the default).
    virtual int WriteFileHeader(NLDM_XMLElement* parent, const char* vendor);
    virtual int OpenDocument(const char* path) = 0;
    virtual int CloseDocument() = 0;
    virtual int WriteDocument() = 0;
    virtual int GetDocumentText(std::wstring& text) = 0;
    virtual void DeleteTree() = 0;
    virtual NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool empty) = 0;
    virtual int SetElementText(NLDM_XMLElement* element, const std::wstring& text) = 0;
    virtual int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value) = 0;
    virtual int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child) = 0;

    // Version 2.0 file header.
    int WriteFileHeaderV2(NLDM_XMLElement* parent, const char* vendor);

protected:
    int SetOwnerError(int code);
    int OwnerError() const;
    NLDM_XmlParser_Base* m_owner;

private:
    int WriteHeader(NLDM_XMLElement* parent, const char* vendor, bool version2);
};

// Creates the reader of a kind (NLDM_XML_READER_*) for owner; null for a
// kind without a reader or when memory is short.
std::unique_ptr<NLDM_XmlParser_Reader> CreateXmlParserReader(int kind, NLDM_XmlParser_Base* owner);

class NLDM_XmlParser_Base {
public:
    // documentVersion: NLDM_XML_DOC_VERSION_*; readerKind: NLDM_XML_READER_*
    // (another kind gives a document without a reader). The third argument
    // is not used.
    NLDM_XmlParser_Base(int documentVersion, int readerKind, int unused = 0);
    virtual ~NLDM_XmlParser_Base();
    NLDM_XmlParser_Base(const NLDM_XmlParser_Base&) = delete;
    NLDM_XmlParser_Base& operator=(const NLDM_XmlParser_Base&) = delete;

    // Reads the document at path; loadData becomes the load-data flag.
    virtual int SerializeIn(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                            int keyLength, bool loadData) = 0;
    // Reads the whole document and, with the verify-checksum flag set,
    // checks its checksum (key mixed in): -146 when it differs.
    virtual int SerializeIn(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                            int keyLength) = 0;
    virtual int SerializeOut(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                             int keyLength) = 0;
    virtual int CalcChecksum() = 0;

    // Mode "w" goes to the writer, "r" to the reader, another mode -118.
    int OpenDocument(const char* path, const char* mode);
    // Closes the writer's file.
    int CloseDocument();
    int LoadDocument(const char* rootName);
    int LoadFromString(const std::wstring& text);
    NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next);
    NLDM_XMLElement* FindElementInPlace(const std::wstring& name, int level, bool next, std::string_view& text);
    int GetAttribute(const NLDM_XMLElement* element, int index, std::string& name, std::string& value);
    NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool empty);
    int SetElementText(NLDM_XMLElement* element, const std::wstring& text);
    int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value);
    // To the writer in writer mode, else to the reader.
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child);
    void DeleteTree();
    void SetPrologComment(const std::wstring& text);
    int WriteDocument();
    // By the document version; another version: -207, not stored.
    int ReadFileHeader(NLDM_XMLElement* parent, const char* vendor);
    // By the document version; another version: -207, stored.
    int WriteFileHeader(NLDM_XMLElement* parent, const char* vendor);

    void SetVerifyChecksum(bool on) { m_verifyChecksum = on; }
    void SetLoadData(bool on) { m_loadData = on; }
    int SetLastError(int code);
    int GetLastError() const { return m_lastError; }

    // CRC-16 (reflected polynomial 0x8408, no final xor) continued from the
    // low 16 bits of crc over length bytes.
    static int CalcCrc16(int crc, const char* data, unsigned length);
    // The same over the 4 bytes of value, least significant first.
    static int CalcCrc16(int crc, int value);

    NLDM_XmlFileHeader& Header() { return m_header; }
    const NLDM_XmlFileHeader& Header() const { return m_header; }
    int GetDocumentVersion() const { return m_documentVersion; }
    // Minimum tool version (major * 256 + minor) for version 2.0 headers;
    // a document kind copies it into its header before writing.
    void SetToolVersion(int version) { m_toolVersion = version; }
    int GetToolVersion() const { return m_toolVersion; }
    bool GetVerifyChecksum() const { return m_verifyChecksum; }
    bool GetLoadData() const { return m_loadData; }
    NLDM_XmlParser_Reader* Reader() const { return m_reader.get(); }
    NLDM_XmlParser_Writer* Writer() const { return m_writer.get(); }

protected:
    NLDM_XmlFileHeader m_header;
    bool m_documentLoaded = false;
    int m_lastError = 0;
    bool m_writerMode = false;
    bool m_verifyChecksum = true;
    bool m_loadData = true;
    int m_documentVersion = 0;
    int m_toolVersion = 0;
    std::unique_ptr<NLDM_XmlParser_Reader> m_reader;
    std::unique_ptr<NLDM_XmlParser_Writer> m_writer;
};

// Looks at the first lines of a file, without parsing it, for an XML
// declaration, the root element rootName, the document type and a document
// version (major * 256 + minor). 0 when they match or the file ends before
// the version line; -121, -129, -200 (no declaration, read error, no
// decision within 150 lines), -201 (root), -209 (type), -207 (version).
int ProbeXmlFile(const char* path, const char* rootName, const char* documentType, int documentVersion);
