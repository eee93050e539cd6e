// The abstract document of the master-database family: a file header, a
// last error, and one reader (TinyXML) and one writer (the in-house document)
// that every XML access of a concrete document goes through.
#pragma once

#include <memory>
#include <string>

#include "datamodel/fileheader/nlrd_xml_file_header.h"
#include "datamodel/xml_framework/nlrd_xml_interfaces.h"

class NLRD_XmlParser_Base {
public:
    NLRD_XmlParser_Base();
    virtual ~NLRD_XmlParser_Base();
    NLRD_XmlParser_Base(const NLRD_XmlParser_Base&) = delete;
    NLRD_XmlParser_Base& operator=(const NLRD_XmlParser_Base&) = delete;

    // Reads or writes the document at path. vendor: expected vendor text
    // (empty: the maker's own); rootName: root element (empty: "VEXA"); key:
    // keyLength bytes that the keyed checksum continues over.
    virtual int SerializeIn(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                            int keyLength) = 0;
    virtual int SerializeOut(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                             int keyLength) = 0;

    // Mode "r" opens path for the reader, "w" for the writer; any other
    // mode is NLDM_ERR_UNSUPPORTED.
    int OpenDocument(const char* path, const char* mode);
    int LoadDocument(const char* rootName);
    int ReadFileHeader(NLDM_XMLElement* parent, const char* vendor);
    int WriteFileHeader(NLDM_XMLElement* parent, const char* vendor);
    NLDM_XMLElement* FindElement(const std::wstring& name, int level, bool next);
    int GetAttribute(NLDM_XMLElement* element, int index, std::string& name, std::string& value);
    // Writer mode: the child joins the writer's tree; otherwise a found
    // element is handed back to the reader, which releases it.
    int AddChild(NLDM_XMLElement* parent, NLDM_XMLElementPtr child);
    void DeleteTree();
    NLDM_XMLElement* CreateElement(const std::wstring& name, bool lineBreak, bool emptyElement);
    int SetElementText(NLDM_XMLElement* element, const std::wstring& text);
    int AddAttribute(NLDM_XMLElement* element, const std::wstring& name, const std::wstring& value);
    void SetPrologComment(const std::wstring& text);
    int WriteDocument();
    // Closes the writer's file (the reader keeps no file open).
    int CloseDocument();

    // CRC-16 (reflected 0x8408, no final xor) continued from crc over length
    // bytes of data.
    static int CalcCrc16(int crc, const char* data, unsigned length);
    // The same over the four bytes of value, least significant first.
    static int CalcCrc16(int crc, int value);

    int GetLastError() const { return m_lastError; }
    int SetLastError(int code) { return m_lastError = code; }
    NLRD_XmlFileHeader& Header() { return m_header; }
    const NLRD_XmlFileHeader& Header() const { return m_header; }
    void SetWriterMode(bool on) { m_writerMode = on; }
    bool WriterMode() const { return m_writerMode; }
    NLRD_XmlParser_Reader* Reader() { return m_reader.get(); }
    NLRD_XmlParser_Writer* Writer() { return m_writer.get(); }

protected:
    NLRD_XmlFileHeader m_header;
    int m_lastError = 0;
    bool m_writerMode = false;
    std::unique_ptr<NLRD_XmlParser_Reader> m_reader;
    std::unique_ptr<NLRD_XmlParser_Writer> m_writer;
};
