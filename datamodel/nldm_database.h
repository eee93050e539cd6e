// The reader data container: the byte images of one reader's memories, chosen
// by memory id, with the reader's handle, bus address, type, family and model
// name, and the namespace table from configuration parameter names to access
// constants.
//
// Values in the images are read and written by byte position or by access
// constant ("03 10 00 01 04 00 00": family, memory id, block, byte in block,
// byte count, lowest bit, bit count). Multi-byte values are big-endian. In
// the configuration memories (3 to 6) the last byte of every block is its
// state byte; byte arrays and hex texts by access constant run on over the
// last two bytes of a block into the next block, and 64-bit values run the
// same way backwards. Setters return 1 when the stored value changed and 0
// when it was already equal (lower-case hex text, a number wider than its
// bytes and a bit above 7 always count as changed), mark the blocks they
// changed in memories 3 to 6, and some reader types recompute summary bits of
// memories 3 and 4 after a configuration bit was written.
//
// The class is abstract: the reader object sizes the images and implements
// the operations declared pure here.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datamodel/nldm_access_constant.h"
#include "datamodel/nldm_base.h"
#include "datamodel/nldm_memory.h"

class NLDM_XMLBase;
class NLDM_XMLElement;
class NLDM_XMLReaderConfigFile;
class NLDM_XMLReaderProfileFile;

// Called before each probe of the baud-rate search; may be null.
using NLDM_BaudRateCallback = void (*)(void* user, int portNumber, unsigned char busAddress, const char* baud,
                                       const char* frame, int frameSupport);

class NLDM_DataBase : public NLDM_Base {
public:
    NLDM_DataBase();
    ~NLDM_DataBase() override;

    unsigned char GetBusAddress() const { return m_busAddress; }
    unsigned char SetBusAddress(unsigned char busAddress) { return m_busAddress = busAddress; }
    int GetReaderHnd() const { return m_readerHnd; }
    std::uint32_t GetReaderType() const { return m_readerType; }
    char* GetFamilyCode() { return m_familyCode; }
    char* GetReaderName() { return m_readerName; }
    // The namespace table of the current reader type: configuration
    // parameter name -> access constant, in byte order of the names.
    const std::map<std::string, std::string>& GetNamespaceTable() const { return m_namespaceTable; }
    // Stores code as the object's last error and returns it.
    int SetLastError(int code) { return m_lastError = code; }

    virtual int NotSupported(int) = 0;

    // Reader configuration and profile files.
    virtual int Serialize(bool read, const char* fileName) = 0;
    virtual int Serialize(NLDM_XMLReaderConfigFile* file, bool read, const char* fileName);
    virtual int Serialize(NLDM_XMLReaderProfileFile* file, bool read, const char* fileName);
    virtual int SerializeProfileIn(NLDM_XMLBase* doc, NLDM_XMLElement* parent);
    virtual int SerializeProfileOut(NLDM_XMLBase* doc, NLDM_XMLElement* parent);

    // By byte position: the memory id is an argument, runs are plain.
    virtual int GetData(int bytePos, std::int64_t* value, int memId);
    virtual int GetData(int bytePos, std::uint32_t* value, int memId);
    virtual int GetData(int bytePos, unsigned char* data, int count, int memId);
    virtual int GetData(int bytePos, unsigned char* value, int memId);
    // By access constant.
    virtual int GetData(const char* accessConstant, char* hexText, int textLength);
    virtual int GetData(const char* accessConstant, std::string& hexText);
    virtual int GetData(const char* accessConstant, std::int64_t* value);
    virtual int GetData(const char* accessConstant, std::uint32_t* value);
    virtual int GetData(const char* accessConstant, unsigned char* data, int count);
    virtual int GetData(const char* accessConstant, unsigned char* value);
    virtual int GetData(const char* accessConstant, bool* value);

    virtual int SetData(int bytePos, std::int64_t value, int memId);
    virtual int SetData(int bytePos, std::uint32_t value, int memId);
    virtual int SetData(int bytePos, const unsigned char* data, int count, int memId);
    virtual int SetData(int bytePos, unsigned char value, int memId);
    virtual int SetData(const char* accessConstant, const char* hexText, int textLength);
    virtual int SetData(const char* accessConstant, std::string hexText);
    virtual int SetData(const char* accessConstant, std::int64_t value);
    virtual int SetData(const char* accessConstant, std::uint32_t value);
    virtual int SetData(const char* accessConstant, const unsigned char* data, int count);
    virtual int SetData(const char* accessConstant, unsigned char value);
    virtual int SetData(const char* accessConstant, bool value);
    // A hex text must be passed as a std::string (or with its length): a bare
    // character pointer would otherwise silently pick the bool setter.
    int SetData(const char* accessConstant, const char* hexText) = delete;

    // Host protocol and port.
    virtual int SendProtocol(int command) = 0;
    virtual int FindBaudRate(bool* stop, int timeoutMs, int frameMode, NLDM_BaudRateCallback callback, void* user) = 0;
    virtual int GetLastProtocol(const char* kind, char* out) = 0;
    virtual int SetPortHnd(int portHandle) = 0;
    virtual int GetPortHnd() = 0;
    virtual int SetProtocolFrameSupport(int frame) = 0;
    virtual int GetProtocolFrameSupport() = 0;
    virtual int SetReaderType(unsigned int type) = 0;

    // Memory images in XML.
    virtual int SerializeIn(int memId, NLDM_XMLBase* doc, NLDM_XMLElement* parent);
    virtual int SerializeIn(NLDM_XMLBase* doc, NLDM_XMLElement* parent) = 0;
    virtual int SerializeOut(int memId, NLDM_XMLBase* doc, NLDM_XMLElement* parent);
    virtual int SerializeOut(NLDM_XMLBase* doc, NLDM_XMLElement* parent) = 0;

    // Last status, last error and texts.
    virtual int GetLastError() = 0;
    virtual int GetLastStatus() = 0;
    virtual const char* GetErrorText(int code) = 0;
    virtual int GetErrorText(char* out, int code) = 0;
    virtual const char* GetStatusText(unsigned char status) = 0;
    virtual int GetStatusText(char* out, unsigned char status) = 0;

    // Record tables.
    virtual int GetTableData(int index, int table, unsigned int id, int blockAddr, std::string* hexText) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, int blockAddr, unsigned char* out, int size) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, std::string* text) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, char* text, int size) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, std::uint64_t* value) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, std::uint32_t* value) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, unsigned char* out, int size) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, unsigned char* value) = 0;
    virtual int GetTableData(int index, int table, unsigned int id, bool* value) = 0;
    virtual int SetTableData(int index, int table, unsigned int id, int blockAddr, std::string hexText) = 0;
    virtual int SetTableData(int index, int table, unsigned int id, int blockAddr, const unsigned char* data,
                             int size) = 0;
    virtual int SetTableData(int index, int table, unsigned int id, std::string hexText) = 0;
    virtual int SetTableData(int index, int table, unsigned int id, std::uint64_t value) = 0;
    virtual int SetTableData(int index, int table, unsigned int id, std::uint32_t value) = 0;
    virtual int SetTableData(int index, int table, unsigned int id, unsigned char value) = 0;
    virtual int SetTableData(int index, int table, unsigned int id, bool value) = 0;
    virtual int VerifyTableData(int index, int table, int firstBlock, int blockCount) = 0;
    virtual int FindTableIndex(int start, int table, unsigned int id, std::string value) = 0;
    virtual int FindTableIndex(int start, int table, unsigned int id, std::uint64_t value) = 0;
    virtual int FindTableIndex(int start, int table, unsigned int id, std::uint32_t value) = 0;
    virtual int FindTableIndex(int start, int table, unsigned int id, unsigned char value) = 0;
    virtual int FindTableIndex(int start, int table, unsigned int id, bool value) = 0;
    virtual int SetTableSize(int table, int count) = 0;
    virtual int GetTableSize(int table) = 0;
    virtual int GetTableLength(int table) = 0;
    virtual int ResetTable(int table, unsigned int flags) = 0;

protected:
    static constexpr int kTextSize = 32;

    // Gives the image of memId a length of its own, every byte 0; -113 for a
    // memory id outside the table, -104 for a negative length.
    int SizeMemory(int memId, int length);
    // Block count of a memory as the memory-image XML writes it; -113 for a
    // memory id without one.
    int GetBlockCount(int memId) const;
    int SetBlockCount(int memId, int count);
    // Block size with which an access constant of memId is turned into a byte
    // position; -113 for an unknown memory id.
    int GetBlockSize(int memId) const;
    // The image of memId, null for an unknown memory id.
    std::vector<unsigned char>* Memory(int memId);
    const std::vector<unsigned char>* Memory(int memId) const;

    int m_readerHnd = 0;
    unsigned char m_busAddress = 255;
    char m_familyCode[kTextSize] = {};
    char m_readerName[kTextSize] = {};
    std::uint32_t m_readerType = 0;
    std::map<std::string, std::string> m_namespaceTable;
    int m_cfgBlockSize = 16;  // memories 3, 4 and 30
    int m_mem23BlockSize = 4;

private:
    // An access constant resolved to its image, block size and byte address.
    struct Value {
        NLDM_AccessConstant c;
        int memId = 0;
        std::vector<unsigned char>* image = nullptr;
        int blockSize = 0;
        long long address = 0;
        bool configBlocks = false;  // memories 3 to 6
    };

    int PutBytes(int bytePos, const unsigned char* data, int count, int memId);
    int Resolve(const char* accessConstant, Value& v, bool outputGiven = true);
    bool Place(const Value& v, bool stepping, bool backward, int count, long long room,
               std::vector<long long>& positions) const;
    int PlaceBytes(const char* accessConstant, bool dataGiven, int count, Value& v, std::vector<long long>& run);
    int ReadHex(const Value& v, int count, std::string& hexText) const;
    int WriteHex(const Value& v, const char* hexText, int textLength, bool changed);
    int PlaceNumber(const char* accessConstant, bool outputGiven, int width, bool setter, Value& v,
                    std::vector<long long>& lsbFirst);
    int SetNumber(const char* accessConstant, std::uint64_t value, int width);
    int GetByteValue(const Value& v, unsigned char* value) const;
    int GetBoolValue(const Value& v, bool* value) const;
    int SetBoolValue(const Value& v, bool value);
    void ApplyDependentBits(const Value& v);
    void MarkBlocks(int memId, long long firstBlock, long long lastBlock);
    void MarkBlocksOf(int memId, const std::vector<long long>& positions);

    std::array<std::vector<unsigned char>, 14> m_memories;
    std::array<int, 13> m_blockCounts = {};
};
