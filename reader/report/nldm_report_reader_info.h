// The reader-information report: what the reader object knows about its
// reader (the information record of command 0x66) as plain text, one section
// per reader-information mode, or all valid sections in a fixed order.
//
// Lines inside a section end in "\r\n"; the sections of the all-sections
// report are separated by a bare "\n". The update log writes the report into
// its header unchanged, so both line ends stay as they are.
//
// The report only reads: it sends no command and changes nothing in the
// reader object, which must not change while a report is built.
#pragma once

#include <string>

class NLDM_ARLReader;
class NldmSectionData;
struct NldmReportFacts;

// Objects are made and destroyed by their own type, so nothing derives from
// the report and it needs no virtual destructor.
class NldmArlReport_ReaderInfo final {
public:
    // reader is not owned and must outlive the report; null makes every
    // BuildReport fail. A reader module converts to its reader object.
    explicit NldmArlReport_ReaderInfo(NLDM_ARLReader* reader) : m_reader(reader) {}

    // Appends to out (never clears it). mode 0xFF: every valid section from
    // the record; a single mode: its section from temporary protocol memory
    // (the reply of the last single-mode command 0x66) when the mode's valid
    // flag is set, else nothing; another mode: nothing. 0, or -121 without a
    // reader (out unchanged).
    int BuildReport(unsigned char mode, std::string& out);

    // Each appends the section of its mode whether or not the mode is valid;
    // fromTemporaryMemory takes the data bytes from temporary protocol memory
    // instead of the record.
    virtual void Add_0x00_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x01_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x02_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x03_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x04_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x05_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x06_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x07_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x08_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x09_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x0A_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x0B_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x10_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x11_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x12_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x15_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x16_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x40_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x41_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x50_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x51_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x52_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x53_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x54_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x55_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x56_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x57_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x58_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x60_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x61_Report(std::string& out, bool fromTemporaryMemory);
    virtual void Add_0x80_Report(std::string& out, bool fromTemporaryMemory);
    // The Reader-ID always comes from the record.
    virtual void Add_0x81_Report(std::string& out, bool fromTemporaryMemory);
    // Every valid section from the record: mode 0x00 first, each later
    // section after a "\n"; the LAN and WLAN groups under a heading, their
    // address sections only while no existing channel is disabled.
    virtual void Add_0xFF_Report(std::string& out);

private:
    // The section operation of a mode, null for a mode without a section.
    using SectionOperation = void (NldmArlReport_ReaderInfo::*)(std::string&, bool);
    static SectionOperation FindSection(unsigned char mode);

    void AddSection(unsigned char mode, std::string& out, bool fromTemporaryMemory);
    NldmSectionData RecordData(unsigned char mode) const;
    NldmSectionData TemporaryData(unsigned char mode) const;
    NldmReportFacts Facts() const;
    bool IsValid(unsigned char mode) const;
    // Appends "\n" and the section of each valid mode from first to last,
    // in the record's order.
    void AddValidSections(unsigned char first, unsigned char last, std::string& out);
    // Appends the sections of a LAN or WLAN group (MAC mode first, then the
    // three address modes) under its heading.
    void AddNetworkGroup(unsigned char macMode, int statusPos, const char* heading, std::string& out);

    NLDM_ARLReader* m_reader;
};
