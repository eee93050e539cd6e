// The reader object: a data container (the memory images of one reader)
// that talks to that reader through the host-protocol library.
//
// Commands travel as data: the caller writes the request fields into
// temporary protocol memory (memory 10) with SetData by access constant,
// calls SendProtocol with the command byte and reads the reply fields from
// memory 10, the configuration memories or the information and diagnostic
// records.
//
// Every operation records its result in memory 10: a status byte as last
// status ("03 10 00 00 01 00 00", last error cleared), a negative code as
// last error ("03 10 00 01 04 00 00", last status cleared) and in the base's
// last-error field.
//
// The object has no locks: one thread uses it at a time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/nldm_database.h"
#include "reader/nldm_peripheral_device.h"
#include "reader/records/nldm_buffered_read_record.h"
#include "reader/records/nldm_channel_analysis.h"
#include "reader/records/nldm_reader_info.h"
#include "reader/records/nldm_transponder_record.h"

class NLDM_RequestFields;
struct NLDM_ConfigBlock;
struct NLDM_TableRecord;
namespace nldm::transponder {
class Rules;
}

// Bus address -> the device on the reader's bus, rebuilt from
// reader-information mode 0x61.
using NLDM_PeripheralDeviceMap = std::map<unsigned char, std::unique_ptr<NldmArlPeripheralDevice>>;

class NLDM_ARLReader : public NLDM_DataBase {
public:
    NLDM_ARLReader();
    ~NLDM_ARLReader() override;

    // Records code: a negative code as last error (last status 0), anything
    // else as last status (its low byte; last error 0). Returns code.
    int SetLastError(int code);
    int GetLastError() override;
    int GetLastStatus() override;

    // Text of an error code into out, which must hold 256 bytes: "OK" for
    // 0, the texts of the data manager, the port libraries and the
    // host-protocol library for their ranges, and the data manager's text for
    // a code without a text of its own (-116). Records nothing.
    int GetErrorText(char* out, int code) override;
    int GetStatusText(char* out, unsigned char status) override;
    // The same into a buffer of the calling thread, valid until that
    // thread's next call of the same function.
    const char* GetErrorText(int code) override;
    const char* GetStatusText(unsigned char status) override;

    // The port handle lives in the host-protocol library as the reader
    // parameter "PortHnd"; its bits tell the port kind (reader/protocol/nldm_port.h).
    int SetPortHnd(int portHandle) override;
    int GetPortHnd() override;
    // NLDM_FRAME_STANDARD or NLDM_FRAME_ADVANCED ("FRAMESUPPORT").
    int SetProtocolFrameSupport(int frame) override;
    int GetProtocolFrameSupport() override;
    // The last frame sent ("SEND", "SENDSTR") or received ("REC", "RECSTR")
    // as text, kind in any case; out must hold 1024 bytes.
    int GetLastProtocol(const char* kind, char* out) override;
    // Records and returns -118.
    int NotSupported(int) override;

    // Sends one command (the low byte of command) with its request fields
    // from memory 10 and stores its reply. Returns the reader's status byte
    // or a negative error.
    int SendProtocol(int command) override;
    // Searches the baud rate and frame of a serial port: the frames 8E1,
    // 8N1, 8O1 and for each the rates 921600 down to 4800, one probe
    // (command 0x52) each, each bounded by timeoutMs (0..99999), until the
    // reader answers. frameMode 1 and 2 search twice in the standard or the
    // advanced protocol frame, 0 in the current frame and then in the other,
    // 3 once with a probe in each frame at every setting (callers pass 3
    // with a timeout of 300). callback, if given, is called before each
    // probe.
    //
    // 0: found; the port stays at that setting. 0x19
    // (NLDM_STATUS_AUTH_REQUIRED, also the last status): a reader answered at
    // that setting but demands a login; the port stays there, and the
    // reader is not usable before a login (0xAE). -120: nothing answered;
    // baud, frame and timeout are as before. -135 on a USB or TCP/IP port,
    // -106 a timeout or frame mode out of range, -110/-111 no reader or port
    // handle, -121 a serial-library function missing, or the library's
    // error. The port's timeout is always set back.
    //
    // stop, if given, ends the search before the next probe once it is
    // true; another thread sets it with std::atomic_ref<bool>(*stop).store(true).
    int FindBaudRate(bool* stop, int timeoutMs, int frameMode, NLDM_BaudRateCallback callback, void* user) override;

    // Sets the reader type: model name, geometry of the configuration
    // memories and namespace table. 0, or -122 for a type without a row (the
    // type is kept all the same).
    int SetReaderType(unsigned int type) override;
    // The older type whose reader-information handling a newer type shares.
    static unsigned int GetBaseReaderType(unsigned int type);
    // The name of a transponder type code (low byte of code), "" for none.
    static const char* GetTransponderTypeName(int code);

    // Decoders of the reader-information and diagnostic replies. reply holds
    // 30 bytes of one mode, or for mode 0xFF a count and count entries of a
    // mode byte and 30 bytes. 0, or the failure of setting the reader type.
    int Parse_0x66_Reply(unsigned char mode, const unsigned char* reply);
    int Parse_0x6E_Reply(unsigned char mode, const unsigned char* reply, NLDM_ReaderDiagRecord* record);
    // Rebuilds the peripheral-device map from the record's mode 0x61 list
    // (at most 10 devices, whatever its count byte says).
    void UpdatePeripheralDevices();
    // Stores the mode 0x61 data (count byte, then pairs of peripheral type
    // and bus address) into the record, at most 10 pairs, sets its valid flag
    // and rebuilds the devices; a count of 0 empties the list.
    void StorePeripheralList(const unsigned char* modeData);

    NLDM_ReaderInfoRecord& GetReaderInfoRecord() { return m_infoRecord; }
    const NLDM_ReaderDiagRecord& GetReaderDiagRecord() const { return m_diagRecord; }
    const NLDM_PeripheralDeviceMap& GetPeripheralDevices() const { return m_peripherals; }

    // Reader configuration file and memory images in XML.
    using NLDM_DataBase::Serialize;
    using NLDM_DataBase::SerializeIn;
    using NLDM_DataBase::SerializeOut;
    // Saves (read false) or loads the reader's configuration file with a
    // configuration file object of its own; the result is recorded.
    int Serialize(bool read, const char* fileName) override;
    // The same with the caller's file object (its reader information,
    // comment and program texts); not recorded.
    int Serialize(NLDM_XMLReaderConfigFile* file, bool read, const char* fileName) override;
    // Memory 3, then memory 4 unless the reader type has no RAM
    // configuration blocks. Reading takes both or, on a failure, neither.
    int SerializeIn(NLDM_XMLBase* doc, NLDM_XMLElement* parent) override;
    int SerializeOut(NLDM_XMLBase* doc, NLDM_XMLElement* parent) override;

    // Record tables (reader/records/nldm_record_tables.h): values addressed
    // by table, record index and data id. A negative index is taken as the
    // error of a failed search and comes back recorded; every result but a
    // null pointer (-121), a size of 0 and a successful search, size or
    // length is recorded. Setters serve table 2 only.
    int GetTableData(int index, int table, unsigned int id, int blockAddr, std::string* hexText) override;
    int GetTableData(int index, int table, unsigned int id, int blockAddr, unsigned char* out, int size) override;
    int GetTableData(int index, int table, unsigned int id, std::string* text) override;
    int GetTableData(int index, int table, unsigned int id, char* text, int size) override;
    int GetTableData(int index, int table, unsigned int id, std::uint64_t* value) override;
    int GetTableData(int index, int table, unsigned int id, std::uint32_t* value) override;
    int GetTableData(int index, int table, unsigned int id, unsigned char* out, int size) override;
    int GetTableData(int index, int table, unsigned int id, unsigned char* value) override;
    int GetTableData(int index, int table, unsigned int id, bool* value) override;
    int SetTableData(int index, int table, unsigned int id, int blockAddr, std::string hexText) override;
    int SetTableData(int index, int table, unsigned int id, int blockAddr, const unsigned char* data,
                     int size) override;
    int SetTableData(int index, int table, unsigned int id, std::string hexText) override;
    int SetTableData(int index, int table, unsigned int id, std::uint64_t value) override;
    int SetTableData(int index, int table, unsigned int id, std::uint32_t value) override;
    int SetTableData(int index, int table, unsigned int id, unsigned char value) override;
    int SetTableData(int index, int table, unsigned int id, bool value) override;
    int VerifyTableData(int index, int table, int firstBlock, int blockCount) override;
    int FindTableIndex(int start, int table, unsigned int id, std::string value) override;
    int FindTableIndex(int start, int table, unsigned int id, std::uint64_t value) override;
    int FindTableIndex(int start, int table, unsigned int id, std::uint32_t value) override;
    int FindTableIndex(int start, int table, unsigned int id, unsigned char value) override;
    int FindTableIndex(int start, int table, unsigned int id, bool value) override;
    int SetTableSize(int table, int count) override;
    int GetTableSize(int table) override;
    int GetTableLength(int table) override;
    int ResetTable(int table, unsigned int flags) override;
    // The byte-array setter (table 2).
    virtual int SetTableData(int index, int table, unsigned int id, const unsigned char* data, int size);
    // As SetTableSize (table, count), each new record with the given
    // geometry: table 1 a data memory of blockCount1 x blockSize1 bytes;
    // table 2 a read memory and status list of blockCount1 blocks of
    // blockSize1 bytes and a write memory of blockCount2 x blockSize2.
    virtual int SetTableSize(int table, int count, int blockCount1, int blockSize1, int blockCount2, int blockSize2);

    // Fills table 1 from the data sets of a 0x21, 0x22 or 0x74 reply (length
    // bytes), with the flags and the count that temporary memory holds for
    // that command: record i takes data set i after a reset to the default
    // geometry. 0; -121, -126 or -117 (not recorded); -104 more data sets
    // than records, or a data set that does not lie within the data (the
    // valid length counts the records filled before); a read error.
    int SetBufferedReadData(unsigned char cmd, const unsigned char* dataSets, int length);
    // Stores a 0x68 reply (count values, one reply value per word) into
    // table 3 by the first mode bit set of 0x01, 0x04 and 0x08. 0, recorded
    // as success; -104 a reply shorter than its mode needs or a mode-4 reply
    // that would take the history past its bound (the entries stay); -105 a
    // mode-4 count above 516 or beyond the values; -106 no such mode bit.
    virtual int Parse_0x68_Reply(unsigned char mode, const int* values, int count);
    // Transponder commands (reader/transponder/). A builder writes the
    // request of a sub-command from the fields of memory 10 into request,
    // which must hold NLDM_TRANSPONDER_REQUEST_MAX bytes, and returns its
    // length or a negative error; a sub-command that the command does not
    // know gives an empty request or an error, as the command says. A parser
    // stores a reply of length bytes into memory 10 and the records of table
    // 2 and returns 0 (or the status it was given, where the command says
    // so) or a negative error; it reads nothing beyond length. Both give
    // -121 for a null buffer.
    virtual int Build_0xB0_Request(unsigned char subCommand, unsigned char* request);
    virtual int Build_0xB0_0x24_Request(unsigned char* request);
    virtual int Build_0xB0_0x27_Request(unsigned char* request);
    virtual int Build_0xB0_0x29_Request(unsigned char* request);
    virtual int Build_0xB0_0xA1_Request(unsigned char* request);
    // Also the inventory notification's parser (status the notification's).
    virtual int Parse_0xB0_Reply(const unsigned char* reply, int length, int status);
    virtual int Parse_0xB0_0x23_Reply(const unsigned char* reply, int length);
    virtual int Parse_0xB0_0x25_Reply(const unsigned char* reply, int length);
    virtual int Parse_0xB0_0x26_Reply(const unsigned char* reply, int length);
    virtual int Parse_0xB0_0x2B_Reply(const unsigned char* reply, int length, int status);
    virtual int Parse_0xB0_0x2C_Reply(const unsigned char* reply, int length);
    virtual int Parse_0xB0_0xA0_Reply(const unsigned char* reply, int length);
    virtual int Build_0xB1_Request(unsigned char subCommand, unsigned char* request);
    virtual int Build_0xB2_Request(unsigned char subCommand, unsigned char* request);
    virtual int Parse_0xB2_Reply(const unsigned char* reply, int length, int status);
    virtual int Parse_0xB2_0x2B_Reply(const unsigned char* reply, int length);
    virtual int Build_0xB3_Request(unsigned char subCommand, unsigned char* request);
    // These three append their fields at request[position] and return the
    // new length.
    virtual int Build_0xB3_0x24_Request(unsigned char* request, int position, int recordIndex);
    virtual int Build_0xB3_0x25_Request(unsigned char* request, int position);
    virtual int Build_0xB3_0x26_Request(unsigned char* request, int position);
    virtual int Parse_0xB3_Reply(const unsigned char* reply, int length, int status);
    virtual int Build_0xB4_Request(unsigned char subCommand, unsigned char* request);
    virtual int Build_0xB5_Request(unsigned char subCommand, unsigned char* request);
    // By the manufacturer byte of the command.
    int Parse_0xB1_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB4_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB5_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Build_0xB1_Mfr0x02_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xB1_Mfr0x04_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xB1_Mfr0x05_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xB1_Mfr0x07_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xB1_Mfr0x08_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xB1_Mfr0x16_Request(unsigned char subCommand, unsigned char* request);
    int Parse_0xB1_Mfr0x02_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB1_Mfr0x04_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB1_Mfr0x05_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB1_Mfr0x07_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB1_Mfr0x08_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB1_Mfr0x16_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Build_0xB4_Mfr0x04_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xB4_Mfr0x16_Request(unsigned char subCommand, unsigned char* request);
    int Parse_0xB4_Mfr0x04_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xB4_Mfr0x16_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Build_0xB5_Mfr0x04_Request(unsigned char subCommand, unsigned char* request);
    int Parse_0xB5_Mfr0x04_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    // DESFire (0xC1, 0xC3) and MIFARE Plus (0xC2): data move between the card
    // and the selected record; flags is the 0xC3 flags byte.
    int Build_0xC1_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xC2_Request(unsigned char subCommand, unsigned char* request);
    int Build_0xC3_Request(unsigned char subCommand, unsigned char flags, unsigned char* request);
    int Parse_0xC1_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xC2_Reply(unsigned char subCommand, const unsigned char* reply, int length);
    int Parse_0xC3_Reply(unsigned char subCommand, const unsigned char* reply, int length);

    const NLDM_ChannelAnalysisTable& GetChannelAnalysisTable() const { return m_channelAnalysis; }

    // Namespace-table fill operations (nstables/): each empties the namespace
    // table, then puts in the pairs of its reader types in byte order of the
    // names; a table of more than 150 pairs goes in through its part
    // operations, 150 pairs each (the last: the rest), which never empty it.
    void InitNamespaceTable_SFD_P30();
    void InitNamespaceTable_SFD17();
    void InitNamespaceTable_SFD17x();
    void InitNamespaceTable_SFD26();
    void InitNamespaceTable_SFD28();
    void InitNamespaceTable_SFD29();
    void InitNamespaceTable_SFD31();
    void InitNamespaceTable_SFD35();
    void InitNamespaceTable_SFD38();
    void InitNamespaceTable_SFD81();
    void InitNamespaceTable_SFD83();
    void InitNamespaceTable_GWS35();
    void InitNamespaceTable_GWS35_Part1();
    void InitNamespaceTable_GWS35_Part2();
    void InitNamespaceTable_GWS_X61();
    void InitNamespaceTable_GWS_X52();
    void InitNamespaceTable_GWS_X52_Part1();
    void InitNamespaceTable_GWS_X52_Part2();
    void InitNamespaceTable_ARL_ANT_W6_19_K2();
    void InitNamespaceTable_ARL_ANT_W6_19_K1();
    void InitNamespaceTable_Runa_Smart_2D_HF_BLE();
    void InitNamespaceTable_Runa_Smart_2D_HF_BLE_Part1();
    void InitNamespaceTable_Runa_Smart_2D_HF_BLE_Part2();
    void InitNamespaceTable_Runa_Smart_HF_BLE();
    void InitNamespaceTable_Palmo_compact_vK();
    void InitNamespaceTable_Palmo_compact();
    void InitNamespaceTable_Palmo_compact_Part1();
    void InitNamespaceTable_Palmo_compact_Part2();
    void InitNamespaceTable_ARL_E30();
    void InitNamespaceTable_ARL_W510();
    void InitNamespaceTable_ARL_W510_Part1();
    void InitNamespaceTable_ARL_W510_Part2();
    void InitNamespaceTable_ARL_W930();
    void InitNamespaceTable_ARL_W930_Part1();
    void InitNamespaceTable_ARL_W930_Part2();
    void InitNamespaceTable_ARL_W930_Part3();
    void InitNamespaceTable_W350n_K3();
    void InitNamespaceTable_W350n_PoE();
    void InitNamespaceTable_W350n_PoE_Part1();
    void InitNamespaceTable_W350n_PoE_Part2();
    void InitNamespaceTable_ARL_P30();
    void InitNamespaceTable_ARL_W410();
    void InitNamespaceTable_ARL_W410_Part1();
    void InitNamespaceTable_ARL_W410_Part2();
    void InitNamespaceTable_ARL_W620_1();
    void InitNamespaceTable_ARL_W620_1_Part1();
    void InitNamespaceTable_ARL_W620_1_Part2();
    void InitNamespaceTable_ARL_W620_1_Part3();
    void InitNamespaceTable_ARL_W620_2();
    void InitNamespaceTable_ARL_W620_2_Part1();
    void InitNamespaceTable_ARL_W620_2_Part2();
    void InitNamespaceTable_W740_1();
    void InitNamespaceTable_W740_1_Part1();
    void InitNamespaceTable_W740_1_Part2();
    void InitNamespaceTable_ARL_H21();
    void InitNamespaceTable_ARL_E72();
    void InitNamespaceTable_ARL_E82();
    void InitNamespaceTable_ARL_E82_Part1();
    void InitNamespaceTable_ARL_E82_Part2();
    void InitNamespaceTable_OEM1();
    void InitNamespaceTable_ARL_H22();
    void InitNamespaceTable_ARL_H40();
    void InitNamespaceTable_ARL_H23();

protected:
    // Reads reader parameter "PortHnd" into *portHandle (0 = no port); a
    // negative library result is returned.
    int ReadPortHandle(int* portHandle);
    // After a CPU or system reset on a USB port: waits until the device is
    // back on the bus (bounded; the outcome is not reported).
    void WaitForUsbDevice();

    // Reader type -> model name that replaces the default name; the variant
    // map is keyed by type + variant byte x 0x1000000.
    std::map<unsigned int, std::string> m_nameOverrides;
    std::map<unsigned int, std::string> m_variantNameOverrides;
    // 1 for the reader types whose 0xB0 select request carries the option bit.
    unsigned char m_transponderOption = 0;
    NLDM_ReaderInfoRecord m_infoRecord{};
    NLDM_ReaderDiagRecord m_diagRecord{};
    NLDM_PeripheralDeviceMap m_peripherals;

    // Tables 1, 2 and 3 and the valid lengths of tables 1 and 2: how many
    // records, from index 0, hold data of the last fill (never more than
    // the records).
    std::vector<std::unique_ptr<NLDM_BufferedReadRecord>> m_bufferedReadTable;
    std::vector<std::unique_ptr<NLDM_TransponderRecord>> m_transponderTable;
    NLDM_ChannelAnalysisTable m_channelAnalysis;
    int m_bufferedReadLength = 0;
    int m_transponderLength = 0;
    // Read by the transponder request builders and reply parsers; 0.
    int m_transponderBuilderValue = 0;

private:
    friend class nldm::transponder::Rules;

    // The rows of the command table; each returns the status to record or
    // a negative error.
    int Dispatch(unsigned char command);
    // 0xB0 to 0xC3: builder, library, parser and the error fields of the
    // statuses without data.
    int SendTransponder(unsigned char command, NLDM_RequestFields& fields);
    int SendSoftVersion();
    int SendReaderInfo(NLDM_RequestFields& fields);
    int SendDiagnostic(NLDM_RequestFields& fields);
    int SendReset(unsigned char command, NLDM_RequestFields& fields);
    int SendRfCommand(unsigned char command, NLDM_RequestFields& fields);
    int ReadConfBlock(NLDM_RequestFields& fields);
    int WriteConfBlock(NLDM_RequestFields& fields);
    int ReadConfiguration(NLDM_RequestFields& fields);
    int WriteConfiguration(NLDM_RequestFields& fields);
    // The block that layout (2 or 3) of 0x8A and 0x8B gives a block number:
    // 1 with block set; 0 for another layout, which has no blocks; -104 when
    // the block does not lie within its image.
    int ConfigurationBlock(int layout, bool eeprom, int number, int size, NLDM_ConfigBlock& block);
    int SendLogin(unsigned char command, NLDM_RequestFields& fields);
    // Clears the selected flag of the selected transponder record, if any.
    void DeselectTransponder();
    // 0x21 and 0x22 (table 1) and 0x68 (table 3).
    int ReadBuffer(unsigned char command, NLDM_RequestFields& fields);
    int ChannelAnalyze(NLDM_RequestFields& fields);
    // Bytes of reply data the library received with the last reply; a
    // negative library result is returned.
    int ReplyDataLength(int* length);

    // The record that a table operation addresses (table 1 or 2) and the row
    // of its data id, checked in the order of the common prologue: the table
    // (-124, -118 for table 3 unless the member serves it: then 1), a table
    // without records (-126), the index (-104), the data id (-106 or -118).
    int FindTableRecord(std::uint32_t member, int index, int table, unsigned int id, NLDM_TableRecord& out);
    // The search family's checks before the records are compared: 0, or the
    // error to record.
    int CheckTableSearch(std::uint32_t member, int start, int table, unsigned int id, NLDM_TableRecord& out);
    // The search family: after the checks, the records from start up to the
    // valid length in order; match answers 1 for a match, 0 to go on, or an
    // error that ends the search. The index found (not recorded), or the
    // error recorded (-115 when nothing matched).
    int SearchTable(std::uint32_t member, int start, int table, unsigned int id,
                    const std::function<int(const NLDM_TableRecord&)>& match);
    int GetChannelAnalysisValue(std::uint32_t member, int element, unsigned int id, std::uint32_t* value);
    int ReplaceTable(int table, int count, int blockCount1, int blockSize1, int blockCount2, int blockSize2);

    // Receives the long replies of the library (reader information,
    // diagnostics, configuration records, read-buffer data sets) and builds
    // long requests.
    std::vector<unsigned char> m_replyBuffer;
    // Receives the 0x68 reply as 32-bit words.
    std::vector<int> m_channelAnalysisBuffer;
};
