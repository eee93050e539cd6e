// The one seam between the reader object and the host-protocol library: a
// class with one virtual function per library function, named and typed as
// the library's own (platform/nlarl.h). The default forwards every call to
// the library; a test installs its own to record the calls and script the
// replies. The reader object, its peripheral devices and everything else
// that talks to a reader through the library call it through
// nldm::HostProtocol().
#pragma once

#include "platform/nlarl.h"

namespace nldm {

// Every member is virtual but none is pure, so a test subclass overrides only the calls it wants
// to record or script and inherits the base bodies for the rest. Each member takes the reader
// handle first and returns an int, matching the library's own signature so that callers change
// only the prefix nldm::HostProtocol().
class HostProtocolLibrary {
public:
    // The destructor is virtual because a test object is reached through a HostProtocolLibrary
    // reference, and this lets a derived object be destroyed through a base pointer.
    virtual ~HostProtocolLibrary() = default;

    // These three text calls take no buffer size, so each caller's buffer must be at least as
    // large as whatever the library writes.
    virtual int NLARL_GetDLLVersion(char* version);
    virtual int NLARL_GetErrorText(int errorCode, char* text);
    virtual int NLARL_GetStatusText(unsigned char status, char* text);
    // The port handle carries its kind in its high bits (see NLDM_PortTypeOfHandle): 0x10000005 is
    // a USB port, and 5 with no kind bits is a serial port.
    virtual int NLARL_NewReader(int portHandle);
    virtual int NLARL_DeleteReader(int readerHandle);
    virtual int NLARL_GetReaderList(int previous);
    virtual int NLARL_SetReaderPara(int readerHandle, const char* name, const char* value);
    // Like the text calls, the value buffer has no size argument, so the caller must allow for the
    // longest value the named parameter can have.
    virtual int NLARL_GetReaderPara(int readerHandle, const char* name, char* value);
    virtual int NLARL_GetLastSendProt(int readerHandle, char* text, int mode);
    virtual int NLARL_GetLastRecProt(int readerHandle, char* text, int mode);
    virtual int NLARL_GetLastState(int readerHandle, char* text);
    virtual int NLARL_PI_SetPortPara(int readerHandle, const char* name, const char* value);
    // This is one of the few calls that passes the reply capacity (replySize); appendCrc is passed
    // on as an int flag.
    virtual int NLARL_SendTransparent(int readerHandle, const unsigned char* frame, int length, unsigned char* reply,
                                      int replySize, int appendCrc, int reserved);
    // The frame output has no size argument, so the buffer must hold the header and the dataLength
    // data bytes together.
    virtual int NLARL_BuildSendProtocol(int readerHandle, unsigned char busAddress, unsigned char command,
                                        const unsigned char* data, int dataLength, unsigned char* frame, int reserved);
    virtual int NLARL_0x9F_Piggyback_Command(int readerHandle, unsigned char readerBusAddress, int reserved,
                                             unsigned char target, unsigned char protocol, const unsigned char* frame,
                                             int frameLength, unsigned char* replyFrame, int* replyLength);
    // This mirrors BuildSendProtocol: it takes a whole received frame and writes back the command,
    // the status and the data with its length. The data buffer has no size argument.
    virtual int NLARL_SplitRecProtocol(int readerHandle, const unsigned char* frame, int frameLength,
                                       unsigned char* command, unsigned char* status, unsigned char* data,
                                       int* dataLength, int reserved);
    virtual int NLARL_0x18_Destroy(int readerHandle, unsigned char busAddress, unsigned char mode,
                                   const unsigned char* uid, const unsigned char* data3);
    virtual int NLARL_0x1A_Halt(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x1B_ResetQuietBit(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x1C_EASRequest(int readerHandle, unsigned char busAddress);
    // The 0x21 form takes its set count as one byte, so one request asks for at most 255 data
    // sets; this matches the 1-byte NLDM_FIELD_BUFFER21_SETS field.
    virtual int NLARL_0x21_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned char sets,
                                      unsigned char* trData, unsigned char* count, unsigned char* dataSets,
                                      int reserved);
    // The 0x22 form widens the requested sets to 16 bits (up to 65535) and reports the count
    // through an int. This matches the 2-byte NLDM_FIELD_BUFFER22_SETS and
    // NLDM_FIELD_BUFFER22_COUNT fields.
    virtual int NLARL_0x22_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned short sets,
                                      unsigned char* trData, int* count, unsigned char* dataSets, int reserved);
    virtual int NLARL_0x31_ReadDataBufferInfo(int readerHandle, unsigned char busAddress, unsigned char* value1,
                                              unsigned char* value2, unsigned char* value3, int reserved);
    virtual int NLARL_0x32_ClearDataBuffer(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x33_InitBuffer(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x34_ForceNotifyTrigger(int readerHandle, unsigned char busAddress, int reserved);
    virtual int NLARL_0x35_SoftwareTrigger(int readerHandle, unsigned char busAddress, unsigned char value1,
                                           unsigned char value2, unsigned char value3, unsigned short value4);
    virtual int NLARL_0x3A_AdjustAutoReadMode(int readerHandle, unsigned char busAddress, unsigned char value1,
                                              unsigned int value2, unsigned short value3);
    virtual int NLARL_0x52_GetBaud(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x55_StartFlashLoaderEx(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x63_CPUReset(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x64_SystemReset(int readerHandle, unsigned char busAddress, unsigned char mode);
    // The protocol fields keep a 0x65 reply as 16 bytes at NLDM_FIELD_SOFT_VERSION. The same bytes
    // also begin a 0x66 mode 0x00 reply.
    virtual int NLARL_0x65_SoftVersion(int readerHandle, unsigned char busAddress, unsigned char* version,
                                       int reserved);
    // The single-mode reply is stored from NLDM_FIELD_READER_INFO_DATA, which covers its first 31
    // bytes; info itself has no size argument.
    virtual int NLARL_0x66_ReaderInfo(int readerHandle, unsigned char busAddress, unsigned char mode,
                                      unsigned char* info, int reserved);
    virtual int NLARL_0x68_ChannelAnalyze(int readerHandle, unsigned char busAddress, unsigned char mode,
                                          unsigned char value1, unsigned char value2, unsigned char value3,
                                          unsigned short value4, int* words);
    virtual int NLARL_0x69_RFReset(int readerHandle, unsigned char busAddress);
    // A flags value of 0 switches RF off, as recorded in NLDM_FIELD_RF_FLAGS.
    virtual int NLARL_0x6A_RFOnOff(int readerHandle, unsigned char busAddress, unsigned char flags);
    virtual int NLARL_0x6B_CentralizedRFSync(int readerHandle, unsigned char busAddress, unsigned char value1,
                                             unsigned char value2, unsigned short value3, int reserved1, int reserved2);
    virtual int NLARL_0x6C_SetNoiseLevel(int readerHandle, unsigned char busAddress, const unsigned char* level6,
                                         int reserved);
    virtual int NLARL_0x6D_GetNoiseLevel(int readerHandle, unsigned char busAddress, unsigned char* level6,
                                         int reserved);
    virtual int NLARL_0x6E_RdDiag(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char* diag);
    virtual int NLARL_0x6F_AntennaTuning(int readerHandle, unsigned char busAddress);
    virtual int NLARL_0x71_SetOutput(int readerHandle, unsigned char busAddress, unsigned short value1,
                                     unsigned short value2, unsigned short value3, unsigned short value4);
    // Unlike 0x71, which takes four fixed 16-bit values, 0x72 takes a mode and a count of records
    // passed as one byte array.
    virtual int NLARL_0x72_SetOutput(int readerHandle, unsigned char busAddress, unsigned char mode,
                                     unsigned char count, const unsigned char* records);
    // The input state comes back as a single byte, the one stored at NLDM_FIELD_INPUT.
    virtual int NLARL_0x74_ReadInput(int readerHandle, unsigned char busAddress, unsigned char* input);
    virtual int NLARL_0x75_AdjAntenna(int readerHandle, unsigned char busAddress, unsigned char* value2, int reserved);
    virtual int NLARL_0x76_CheckAntennas(int readerHandle, unsigned char busAddress, unsigned char mode,
                                         unsigned char* result5, int* length);
    // The address byte holds the block number in bits 0-5 and the location in bit 7. For example,
    // 0x83 is block 3 in EEPROM and 0x03 is block 3 in RAM.
    virtual int NLARL_0x80_ReadConfBlock(int readerHandle, unsigned char busAddress, unsigned char address,
                                         unsigned char* block, int reserved);
    virtual int NLARL_0x81_WriteConfBlock(int readerHandle, unsigned char busAddress, unsigned char address,
                                          const unsigned char* block, int reserved);
    // Save and reset take the same address byte as read and write, with the block in bits 0-5 and
    // the location in bit 7.
    virtual int NLARL_0x82_SaveConfBlock(int readerHandle, unsigned char busAddress, unsigned char address);
    virtual int NLARL_0x83_ResetConfBlock(int readerHandle, unsigned char busAddress, unsigned char address);
    virtual int NLARL_0x85_SetSysTimer(int readerHandle, unsigned char busAddress, const unsigned char* timer4,
                                       int reserved);
    virtual int NLARL_0x86_GetSysTimer(int readerHandle, unsigned char busAddress, unsigned char* timer4, int reserved);
    // The seven single bytes and the trailing 16-bit value mirror the date7 array and value8 that
    // NLARL_0x88_GetSystemDate returns.
    virtual int NLARL_0x87_SetSystemDate(int readerHandle, unsigned char busAddress, unsigned char value1,
                                         unsigned char value2, unsigned char value3, unsigned char value4,
                                         unsigned char value5, unsigned char value6, unsigned char value7,
                                         unsigned short value8);
    virtual int NLARL_0x88_GetSystemDate(int readerHandle, unsigned char busAddress, unsigned char* date7,
                                         unsigned short* value8);
    // The request bytes follow the NLDM_FIELD_READ_CFG_* layout, with the location in bit 0. The
    // reply gives the number of blocks in count and the size in size, and the records buffer has
    // no size argument.
    virtual int NLARL_0x8A_ReadConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout,
                                             unsigned char value2, unsigned char location, unsigned short value4,
                                             unsigned char value5, unsigned char* count, unsigned char* size,
                                             unsigned char* records);
    // The block count and data size are inputs here. The stored request keeps the block numbers as
    // a list of 2-byte entries at NLDM_FIELD_WRITE_CFG_BLOCK_LIST.
    virtual int NLARL_0x8B_WriteConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout,
                                              unsigned char value2, unsigned char location, unsigned char count,
                                              unsigned char size, const unsigned char* records);
    // Its five request values have the same shape as the 0x8A request: three bytes, a 16-bit value
    // and a last byte.
    virtual int NLARL_0x8C_ResetConfiguration(int readerHandle, unsigned char busAddress, unsigned char value1,
                                              unsigned char value2, unsigned char value3, unsigned short value4,
                                              unsigned char value5);
    // The 0xA0 login sends a fixed byte array.
    virtual int NLARL_0xA0_RdLogin(int readerHandle, unsigned char busAddress, const unsigned char* password4,
                                   int reserved);
    // The 0xA1 login sends two texts, each with an explicit length, so neither text needs to be
    // null-terminated for the call.
    virtual int NLARL_0xA1_RdLogin(int readerHandle, unsigned char busAddress, int reserved, const char* text1,
                                   int length1, const char* text2, int length2);
    virtual int NLARL_0xA2_WriteMifareKeys(int readerHandle, unsigned char busAddress, unsigned char value1,
                                           unsigned char value2, const unsigned char* key6, int reserved);
    virtual int NLARL_0xA3_Write_DES_AES_Keys(int readerHandle, unsigned char busAddress, unsigned char value1,
                                              unsigned char value2, unsigned char value3, unsigned char keyLength,
                                              const unsigned char* key, int reserved);
    virtual int NLARL_0xA4_SetupReaderPassword(int readerHandle, unsigned char busAddress, unsigned char value1,
                                               unsigned char value2, const char* text1, int length1, const char* text2,
                                               int length2);
    virtual int NLARL_0xAD_WriteReaderAuthentKey(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                 unsigned char value2, unsigned char keyLength,
                                                 const unsigned char* key, int reserved);
    // The stored 0xAE request is laid out as a first byte of 0, the key type, the key length in
    // bytes and then the key. The key field has room for 32 bytes.
    virtual int NLARL_0xAE_ReaderAuthent(int readerHandle, unsigned char busAddress, unsigned char reserved1,
                                         unsigned char keyType, unsigned char keyLength, const unsigned char* key,
                                         int reserved2);
    // The ISO, EPC and card commands from here on share one pattern: a request with its length
    // goes out, and the reply comes back through a pointer. The reply buffer has no capacity
    // argument, and its length is reported through replyLength.
    virtual int NLARL_0xB0_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request,
                                  int requestLength, unsigned char* reply, int* replyLength, int reserved);
    virtual int NLARL_0xB1_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                             const unsigned char* request, int requestLength, unsigned char* reply,
                                             int* replyLength, int reserved);
    virtual int NLARL_0xB2_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request,
                                  int requestLength, unsigned char* reply, int* replyLength, int reserved);
    virtual int NLARL_0xB3_EPCCmd(int readerHandle, unsigned char busAddress, const unsigned char* request,
                                  int requestLength, unsigned char* reply, int* replyLength, int reserved);
    virtual int NLARL_0xB4_EPC_UHF_Cmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                       const unsigned char* request, int requestLength, unsigned char* reply,
                                       int* replyLength, int reserved);
    virtual int NLARL_0xB5_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                             const unsigned char* request, int requestLength, unsigned char* reply,
                                             int* replyLength, int reserved);
    // The 0xC1 form sends byte0, a three-byte group from bytes1to3 and byte4 around the request.
    // The 0xC3 form below has only byte0.
    virtual int NLARL_0xC1_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command,
                                      unsigned char byte0, const unsigned char* bytes1to3, unsigned char byte4,
                                      const unsigned char* request, int requestLength, unsigned char* reply,
                                      int* replyLength, int reserved);
    virtual int NLARL_0xC2_MifarePlusCmd(int readerHandle, unsigned char busAddress, unsigned char command,
                                         unsigned char byte0, const unsigned char* request, int requestLength,
                                         unsigned char* reply, int* replyLength, int reserved);
    virtual int NLARL_0xC3_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command,
                                      unsigned char byte0, const unsigned char* request, int requestLength,
                                      unsigned char* reply, int* replyLength, int reserved);
};

// The library in use: the forwarding default unless a test installed another.
HostProtocolLibrary& HostProtocol();
// Installs library for the process; null puts the default back. The caller
// keeps ownership.
void InstallHostProtocol(HostProtocolLibrary* library);

// This is the RAII form of InstallHostProtocol. The library must outlive the scope because the
// caller keeps ownership. The destructor always installs the default, not whatever was installed
// before, so when an inner scope ends inside an outer one the default is back in place.
class ScopedHostProtocol {
public:
    explicit ScopedHostProtocol(HostProtocolLibrary& library) { InstallHostProtocol(&library); }
    ~ScopedHostProtocol() { InstallHostProtocol(nullptr); }
    // Copying is deleted so that each install is paired with exactly one reset to the default.
    ScopedHostProtocol(const ScopedHostProtocol&) = delete;
    ScopedHostProtocol& operator=(const ScopedHostProtocol&) = delete;
};

}  // namespace nldm
