// A concrete data container for tests: the images sized as the reader object
// sizes them, the reader's own operations answering "not supported".
#pragma once

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_database.h"

// Concrete NLDM_DataBase for tests. The constructor sizes six memory images, and UseReaderType and
// UseConfigBlockSize set the base class fields that the data paths consult. At, Length and Image
// reach the images directly. Device, serialization, text and table operations are overridden to
// return NLDM_ERR_UNSUPPORTED, so a test reaches only the base class's own logic and the images.
class FakeDatabase : public NLDM_DataBase {
public:
    // Image sizes in bytes. A reader configuration image holds 576 blocks of 16 bytes or 288
    // blocks of 32, which covers every position the dependent-bit tests touch.
    static constexpr int kConfigLength = 9216;
    static constexpr int kAccLength = 8192;
    static constexpr int kProtocolLength = 6144;

    // Every image a test touches must be sized here or through Resize, because At indexes the
    // vector with operator[] and does no bounds check.
    FakeDatabase() {
        SizeMemory(NLDM_MEM_READER_EEPROM_PARA, kConfigLength);
        SizeMemory(NLDM_MEM_READER_RAM_PARA, kConfigLength);
        SizeMemory(NLDM_MEM_ACC_EEPROM_PARA, kAccLength);
        SizeMemory(NLDM_MEM_ACC_RAM_PARA, kAccLength);
        SizeMemory(NLDM_MEM_TMP_PROTOCOL_DATA, kProtocolLength);
        SizeMemory(NLDM_MEM_PROFILE_MASK, kConfigLength);
    }

    // Both setters write base class fields directly. The dependent-bit rules depend on the reader
    // type, and block positions follow from the block size, so set both before writing data.
    void UseConfigBlockSize(int size) { m_cfgBlockSize = size; }
    void UseReaderType(std::uint32_t type) { m_readerType = type; }
    // Returns whatever SizeMemory returns, which lets a test change an image's length after
    // construction.
    int Resize(int memId, int length) { return SizeMemory(memId, length); }
    using NLDM_DataBase::GetBlockCount;
    using NLDM_DataBase::GetBlockSize;
    using NLDM_DataBase::SetBlockCount;

    // Direct views of an image, bypassing the checks under test.
    unsigned char& At(int memId, int pos) { return (*Memory(memId))[static_cast<std::size_t>(pos)]; }
    // Gives the current byte count of an image, useful for checking a position before calling At.
    std::size_t Length(int memId) const { return Memory(memId)->size(); }
    const std::vector<unsigned char>& Image(int memId) const { return *Memory(memId); }

    int NotSupported(int) override { return NLDM_ERR_UNSUPPORTED; }
    // Overriding one overload hides the base class's other overloads of that name. The
    // using-declaration below keeps them callable on FakeDatabase.
    int Serialize(bool, const char*) override { return NLDM_ERR_UNSUPPORTED; }
    using NLDM_DataBase::Serialize;
    int SendProtocol(int) override { return NLDM_ERR_UNSUPPORTED; }
    int FindBaudRate(bool*, int, int, NLDM_BaudRateCallback, void*) override { return NLDM_ERR_UNSUPPORTED; }
    int GetLastProtocol(const char*, char*) override { return NLDM_ERR_UNSUPPORTED; }
    int SetPortHnd(int) override { return NLDM_ERR_UNSUPPORTED; }
    int GetPortHnd() override { return NLDM_ERR_UNSUPPORTED; }
    int SetProtocolFrameSupport(int) override { return NLDM_ERR_UNSUPPORTED; }
    int GetProtocolFrameSupport() override { return NLDM_ERR_UNSUPPORTED; }
    int SetReaderType(unsigned int) override { return NLDM_ERR_UNSUPPORTED; }
    // The same hiding rule applies here, and the using-declarations after these two restore the
    // base overloads of SerializeIn and SerializeOut.
    int SerializeIn(NLDM_XMLBase*, NLDM_XMLElement*) override { return NLDM_ERR_UNSUPPORTED; }
    int SerializeOut(NLDM_XMLBase*, NLDM_XMLElement*) override { return NLDM_ERR_UNSUPPORTED; }
    using NLDM_DataBase::SerializeIn;
    using NLDM_DataBase::SerializeOut;
    // Reports the base class's m_lastError, so errors recorded by the base code stay visible to
    // tests. The status is always 0.
    int GetLastError() override { return m_lastError; }
    int GetLastStatus() override { return 0; }
    const char* GetErrorText(int) override { return ""; }
    int GetErrorText(char*, int) override { return NLDM_ERR_UNSUPPORTED; }
    const char* GetStatusText(unsigned char) override { return ""; }
    int GetStatusText(char*, unsigned char) override { return NLDM_ERR_UNSUPPORTED; }
    // There is one override for each value type of the table accessors, and each one refuses, so
    // table data never reaches these images.
    int GetTableData(int, int, unsigned int, int, std::string*) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, int, unsigned char*, int) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, std::string*) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, char*, int) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, std::uint64_t*) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, std::uint32_t*) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, unsigned char*, int) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, unsigned char*) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableData(int, int, unsigned int, bool*) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableData(int, int, unsigned int, int, std::string) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableData(int, int, unsigned int, int, const unsigned char*, int) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableData(int, int, unsigned int, std::string) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableData(int, int, unsigned int, std::uint64_t) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableData(int, int, unsigned int, std::uint32_t) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableData(int, int, unsigned int, unsigned char) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableData(int, int, unsigned int, bool) override { return NLDM_ERR_UNSUPPORTED; }
    int VerifyTableData(int, int, int, int) override { return NLDM_ERR_UNSUPPORTED; }
    int FindTableIndex(int, int, unsigned int, std::string) override { return NLDM_ERR_UNSUPPORTED; }
    int FindTableIndex(int, int, unsigned int, std::uint64_t) override { return NLDM_ERR_UNSUPPORTED; }
    int FindTableIndex(int, int, unsigned int, std::uint32_t) override { return NLDM_ERR_UNSUPPORTED; }
    int FindTableIndex(int, int, unsigned int, unsigned char) override { return NLDM_ERR_UNSUPPORTED; }
    int FindTableIndex(int, int, unsigned int, bool) override { return NLDM_ERR_UNSUPPORTED; }
    int SetTableSize(int, int) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableSize(int) override { return NLDM_ERR_UNSUPPORTED; }
    int GetTableLength(int) override { return NLDM_ERR_UNSUPPORTED; }
    int ResetTable(int, unsigned int) override { return NLDM_ERR_UNSUPPORTED; }
};
