/*
 * Routes the program's host-protocol calls through one library object. HostProtocol() returns an
 * installed object when one is set and otherwise a built-in static one. Each member of
 * HostProtocolLibrary passes its arguments, in the same order, to the global function of the same
 * name and returns that function's result unchanged, so return codes and output buffers mean what
 * the global functions make them mean. A peripheral device's Send fetches the reference once and
 * uses it for all three steps of an exchange: building the frame, the piggyback command and
 * splitting the reply. An install made in the middle of an exchange therefore does not reach it.
 */
#include "reader/protocol/nldm_host_protocol.h"

#include <atomic>

namespace nldm {

namespace {

// Built-in library object, returned whenever nothing is installed. It has static storage, so it
// lives for the whole program, and a reference to it never dangles.
HostProtocolLibrary g_library;
// Installed library, or null for the built-in one. The atomic makes the pointer's load and store
// whole even across threads. It does not order the calls made through an object: a caller that
// already holds a reference keeps using the object it got.
std::atomic<HostProtocolLibrary*> g_installed{nullptr};

}  // namespace

// Reads the installed pointer once, so the null test and the returned reference refer to the same
// object even if another thread installs a library between them.
HostProtocolLibrary& HostProtocol() {
    HostProtocolLibrary* installed = g_installed.load();
    return installed ? *installed : g_library;
}

// Stores the pointer as given and takes no ownership. The object must outlive its installation and
// every reference already handed out by HostProtocol(). Passing null brings back the built-in
// library on the next HostProtocol() call. A second install replaces the first without notice.
void InstallHostProtocol(HostProtocolLibrary* library) { g_installed.store(library); }

// The :: prefix is what makes each wrapper reach the global function: without it, the name would
// resolve to the member itself and the call would recurse. This holds for every wrapper below.
int HostProtocolLibrary::NLARL_GetDLLVersion(char* version) { return ::NLARL_GetDLLVersion(version); }

int HostProtocolLibrary::NLARL_GetErrorText(int errorCode, char* text) { return ::NLARL_GetErrorText(errorCode, text); }

int HostProtocolLibrary::NLARL_GetStatusText(unsigned char status, char* text) {
    return ::NLARL_GetStatusText(status, text);
}

// A peripheral device calls this with port handle 0 and keeps the result as a handle only when it
// is greater than 0; it treats 0 or a negative value as no handle.
int HostProtocolLibrary::NLARL_NewReader(int portHandle) { return ::NLARL_NewReader(portHandle); }

// A peripheral device's destructor calls this only for a handle greater than 0, the same test it
// used when it kept the handle from NLARL_NewReader.
int HostProtocolLibrary::NLARL_DeleteReader(int readerHandle) { return ::NLARL_DeleteReader(readerHandle); }

int HostProtocolLibrary::NLARL_GetReaderList(int previous) { return ::NLARL_GetReaderList(previous); }

// A peripheral device sets the parameter "FrameSupport" to "Advanced" on its own new handle right
// after creating it and ignores the return value.
int HostProtocolLibrary::NLARL_SetReaderPara(int readerHandle, const char* name, const char* value) {
    return ::NLARL_SetReaderPara(readerHandle, name, value);
}

int HostProtocolLibrary::NLARL_GetReaderPara(int readerHandle, const char* name, char* value) {
    return ::NLARL_GetReaderPara(readerHandle, name, value);
}

int HostProtocolLibrary::NLARL_GetLastSendProt(int readerHandle, char* text, int mode) {
    return ::NLARL_GetLastSendProt(readerHandle, text, mode);
}

int HostProtocolLibrary::NLARL_GetLastRecProt(int readerHandle, char* text, int mode) {
    return ::NLARL_GetLastRecProt(readerHandle, text, mode);
}

int HostProtocolLibrary::NLARL_GetLastState(int readerHandle, char* text) {
    return ::NLARL_GetLastState(readerHandle, text);
}

int HostProtocolLibrary::NLARL_PI_SetPortPara(int readerHandle, const char* name, const char* value) {
    return ::NLARL_PI_SetPortPara(readerHandle, name, value);
}

// Both the frame and the reply buffer are passed as raw pointers with their lengths. replySize is
// the caller's room for the reply; the wrapper forwards it without comparing it to anything.
int HostProtocolLibrary::NLARL_SendTransparent(int readerHandle, const unsigned char* frame, int length,
                                               unsigned char* reply, int replySize, int appendCrc, int reserved) {
    return ::NLARL_SendTransparent(readerHandle, frame, length, reply, replySize, appendCrc, reserved);
}

// A peripheral device reads a negative return as an error code and any other return as the length
// of the frame written to frame. It passes a one-byte data block holding the mode and a 128-byte
// frame buffer.
int HostProtocolLibrary::NLARL_BuildSendProtocol(int readerHandle, unsigned char busAddress, unsigned char command,
                                                 const unsigned char* data, int dataLength, unsigned char* frame,
                                                 int reserved) {
    return ::NLARL_BuildSendProtocol(readerHandle, busAddress, command, data, dataLength, frame, reserved);
}

// replyLength is in and out. A peripheral device sets it to its room of 128 bytes before the call
// and, after a return of 0, clamps the value that comes back to 0..128 before using it. Any
// non-zero return counts as a failure there. readerBusAddress is the carrying reader's address,
// while the inner frame already holds the peripheral's own bus address.
int HostProtocolLibrary::NLARL_0x9F_Piggyback_Command(int readerHandle, unsigned char readerBusAddress, int reserved,
                                                      unsigned char target, unsigned char protocol,
                                                      const unsigned char* frame, int frameLength,
                                                      unsigned char* replyFrame, int* replyLength) {
    return ::NLARL_0x9F_Piggyback_Command(readerHandle, readerBusAddress, reserved, target, protocol, frame,
                                          frameLength, replyFrame, replyLength);
}

// A peripheral device sets dataLength to 0 before the call and reads it back as the count of bytes
// written to data. Only a return of 0 counts as success there, and the split command and status
// bytes are not used.
int HostProtocolLibrary::NLARL_SplitRecProtocol(int readerHandle, const unsigned char* frame, int frameLength,
                                                unsigned char* command, unsigned char* status, unsigned char* data,
                                                int* dataLength, int reserved) {
    return ::NLARL_SplitRecProtocol(readerHandle, frame, frameLength, command, status, data, dataLength, reserved);
}

int HostProtocolLibrary::NLARL_0x18_Destroy(int readerHandle, unsigned char busAddress, unsigned char mode,
                                            const unsigned char* uid, const unsigned char* data3) {
    return ::NLARL_0x18_Destroy(readerHandle, busAddress, mode, uid, data3);
}

int HostProtocolLibrary::NLARL_0x1A_Halt(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x1A_Halt(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x1B_ResetQuietBit(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x1B_ResetQuietBit(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x1C_EASRequest(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x1C_EASRequest(readerHandle, busAddress);
}

// Takes a count of sets and writes a count back, both as single bytes. The 0x22 form below widens
// them to an unsigned short and an int.
int HostProtocolLibrary::NLARL_0x21_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned char sets,
                                               unsigned char* trData, unsigned char* count, unsigned char* dataSets,
                                               int reserved) {
    return ::NLARL_0x21_ReadBuffer(readerHandle, busAddress, sets, trData, count, dataSets, reserved);
}

// Same argument order as the 0x21 form, but with a 16-bit set count and an int count written back.
int HostProtocolLibrary::NLARL_0x22_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned short sets,
                                               unsigned char* trData, int* count, unsigned char* dataSets,
                                               int reserved) {
    return ::NLARL_0x22_ReadBuffer(readerHandle, busAddress, sets, trData, count, dataSets, reserved);
}

int HostProtocolLibrary::NLARL_0x31_ReadDataBufferInfo(int readerHandle, unsigned char busAddress,
                                                       unsigned char* value1, unsigned char* value2,
                                                       unsigned char* value3, int reserved) {
    return ::NLARL_0x31_ReadDataBufferInfo(readerHandle, busAddress, value1, value2, value3, reserved);
}

int HostProtocolLibrary::NLARL_0x32_ClearDataBuffer(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x32_ClearDataBuffer(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x33_InitBuffer(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x33_InitBuffer(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x34_ForceNotifyTrigger(int readerHandle, unsigned char busAddress, int reserved) {
    return ::NLARL_0x34_ForceNotifyTrigger(readerHandle, busAddress, reserved);
}

int HostProtocolLibrary::NLARL_0x35_SoftwareTrigger(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                    unsigned char value2, unsigned char value3, unsigned short value4) {
    return ::NLARL_0x35_SoftwareTrigger(readerHandle, busAddress, value1, value2, value3, value4);
}

int HostProtocolLibrary::NLARL_0x3A_AdjustAutoReadMode(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                       unsigned int value2, unsigned short value3) {
    return ::NLARL_0x3A_AdjustAutoReadMode(readerHandle, busAddress, value1, value2, value3);
}

int HostProtocolLibrary::NLARL_0x52_GetBaud(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x52_GetBaud(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x55_StartFlashLoaderEx(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x55_StartFlashLoaderEx(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x63_CPUReset(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x63_CPUReset(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x64_SystemReset(int readerHandle, unsigned char busAddress, unsigned char mode) {
    return ::NLARL_0x64_SystemReset(readerHandle, busAddress, mode);
}

// Passes the caller's buffer straight through. Its size is whatever the global function writes;
// the wrapper neither knows nor checks it.
int HostProtocolLibrary::NLARL_0x65_SoftVersion(int readerHandle, unsigned char busAddress, unsigned char* version,
                                                int reserved) {
    return ::NLARL_0x65_SoftVersion(readerHandle, busAddress, version, reserved);
}

// The direct form of the information request that a peripheral device instead sends inside a
// piggyback frame. Here the mode is an argument and the answer goes to info.
int HostProtocolLibrary::NLARL_0x66_ReaderInfo(int readerHandle, unsigned char busAddress, unsigned char mode,
                                               unsigned char* info, int reserved) {
    return ::NLARL_0x66_ReaderInfo(readerHandle, busAddress, mode, info, reserved);
}

int HostProtocolLibrary::NLARL_0x68_ChannelAnalyze(int readerHandle, unsigned char busAddress, unsigned char mode,
                                                   unsigned char value1, unsigned char value2, unsigned char value3,
                                                   unsigned short value4, int* words) {
    return ::NLARL_0x68_ChannelAnalyze(readerHandle, busAddress, mode, value1, value2, value3, value4, words);
}

int HostProtocolLibrary::NLARL_0x69_RFReset(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x69_RFReset(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x6A_RFOnOff(int readerHandle, unsigned char busAddress, unsigned char flags) {
    return ::NLARL_0x6A_RFOnOff(readerHandle, busAddress, flags);
}

int HostProtocolLibrary::NLARL_0x6B_CentralizedRFSync(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                      unsigned char value2, unsigned short value3, int reserved1,
                                                      int reserved2) {
    return ::NLARL_0x6B_CentralizedRFSync(readerHandle, busAddress, value1, value2, value3, reserved1, reserved2);
}

int HostProtocolLibrary::NLARL_0x6C_SetNoiseLevel(int readerHandle, unsigned char busAddress,
                                                  const unsigned char* level6, int reserved) {
    return ::NLARL_0x6C_SetNoiseLevel(readerHandle, busAddress, level6, reserved);
}

int HostProtocolLibrary::NLARL_0x6D_GetNoiseLevel(int readerHandle, unsigned char busAddress, unsigned char* level6,
                                                  int reserved) {
    return ::NLARL_0x6D_GetNoiseLevel(readerHandle, busAddress, level6, reserved);
}

// The direct form of the diagnostic request that a peripheral device sends inside a piggyback
// frame, with the mode as an argument.
int HostProtocolLibrary::NLARL_0x6E_RdDiag(int readerHandle, unsigned char busAddress, unsigned char mode,
                                           unsigned char* diag) {
    return ::NLARL_0x6E_RdDiag(readerHandle, busAddress, mode, diag);
}

int HostProtocolLibrary::NLARL_0x6F_AntennaTuning(int readerHandle, unsigned char busAddress) {
    return ::NLARL_0x6F_AntennaTuning(readerHandle, busAddress);
}

int HostProtocolLibrary::NLARL_0x71_SetOutput(int readerHandle, unsigned char busAddress, unsigned short value1,
                                              unsigned short value2, unsigned short value3, unsigned short value4) {
    return ::NLARL_0x71_SetOutput(readerHandle, busAddress, value1, value2, value3, value4);
}

int HostProtocolLibrary::NLARL_0x72_SetOutput(int readerHandle, unsigned char busAddress, unsigned char mode,
                                              unsigned char count, const unsigned char* records) {
    return ::NLARL_0x72_SetOutput(readerHandle, busAddress, mode, count, records);
}

int HostProtocolLibrary::NLARL_0x74_ReadInput(int readerHandle, unsigned char busAddress, unsigned char* input) {
    return ::NLARL_0x74_ReadInput(readerHandle, busAddress, input);
}

int HostProtocolLibrary::NLARL_0x75_AdjAntenna(int readerHandle, unsigned char busAddress, unsigned char* value2,
                                               int reserved) {
    return ::NLARL_0x75_AdjAntenna(readerHandle, busAddress, value2, reserved);
}

int HostProtocolLibrary::NLARL_0x76_CheckAntennas(int readerHandle, unsigned char busAddress, unsigned char mode,
                                                  unsigned char* result5, int* length) {
    return ::NLARL_0x76_CheckAntennas(readerHandle, busAddress, mode, result5, length);
}

// The read, write, save and reset wrappers of a configuration block all take the block's address
// as a single byte. Read and write pass the block buffer through as given.
int HostProtocolLibrary::NLARL_0x80_ReadConfBlock(int readerHandle, unsigned char busAddress, unsigned char address,
                                                  unsigned char* block, int reserved) {
    return ::NLARL_0x80_ReadConfBlock(readerHandle, busAddress, address, block, reserved);
}

int HostProtocolLibrary::NLARL_0x81_WriteConfBlock(int readerHandle, unsigned char busAddress, unsigned char address,
                                                   const unsigned char* block, int reserved) {
    return ::NLARL_0x81_WriteConfBlock(readerHandle, busAddress, address, block, reserved);
}

int HostProtocolLibrary::NLARL_0x82_SaveConfBlock(int readerHandle, unsigned char busAddress, unsigned char address) {
    return ::NLARL_0x82_SaveConfBlock(readerHandle, busAddress, address);
}

int HostProtocolLibrary::NLARL_0x83_ResetConfBlock(int readerHandle, unsigned char busAddress, unsigned char address) {
    return ::NLARL_0x83_ResetConfBlock(readerHandle, busAddress, address);
}

int HostProtocolLibrary::NLARL_0x85_SetSysTimer(int readerHandle, unsigned char busAddress, const unsigned char* timer4,
                                                int reserved) {
    return ::NLARL_0x85_SetSysTimer(readerHandle, busAddress, timer4, reserved);
}

int HostProtocolLibrary::NLARL_0x86_GetSysTimer(int readerHandle, unsigned char busAddress, unsigned char* timer4,
                                                int reserved) {
    return ::NLARL_0x86_GetSysTimer(readerHandle, busAddress, timer4, reserved);
}

int HostProtocolLibrary::NLARL_0x87_SetSystemDate(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                  unsigned char value2, unsigned char value3, unsigned char value4,
                                                  unsigned char value5, unsigned char value6, unsigned char value7,
                                                  unsigned short value8) {
    return ::NLARL_0x87_SetSystemDate(readerHandle, busAddress, value1, value2, value3, value4, value5, value6, value7,
                                      value8);
}

int HostProtocolLibrary::NLARL_0x88_GetSystemDate(int readerHandle, unsigned char busAddress, unsigned char* date7,
                                                  unsigned short* value8) {
    return ::NLARL_0x88_GetSystemDate(readerHandle, busAddress, date7, value8);
}

// Reads several records at once. count, size and records are outputs filled by the global
// function; the wrapper forwards the pointers as given.
int HostProtocolLibrary::NLARL_0x8A_ReadConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout,
                                                      unsigned char value2, unsigned char location,
                                                      unsigned short value4, unsigned char value5, unsigned char* count,
                                                      unsigned char* size, unsigned char* records) {
    return ::NLARL_0x8A_ReadConfiguration(readerHandle, busAddress, layout, value2, location, value4, value5, count,
                                          size, records);
}

// The write counterpart of 0x8A. It takes count and size by value instead of by pointer, and the
// records as a const buffer.
int HostProtocolLibrary::NLARL_0x8B_WriteConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout,
                                                       unsigned char value2, unsigned char location,
                                                       unsigned char count, unsigned char size,
                                                       const unsigned char* records) {
    return ::NLARL_0x8B_WriteConfiguration(readerHandle, busAddress, layout, value2, location, count, size, records);
}

int HostProtocolLibrary::NLARL_0x8C_ResetConfiguration(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                       unsigned char value2, unsigned char value3,
                                                       unsigned short value4, unsigned char value5) {
    return ::NLARL_0x8C_ResetConfiguration(readerHandle, busAddress, value1, value2, value3, value4, value5);
}

int HostProtocolLibrary::NLARL_0xA0_RdLogin(int readerHandle, unsigned char busAddress, const unsigned char* password4,
                                            int reserved) {
    return ::NLARL_0xA0_RdLogin(readerHandle, busAddress, password4, reserved);
}

int HostProtocolLibrary::NLARL_0xA1_RdLogin(int readerHandle, unsigned char busAddress, int reserved, const char* text1,
                                            int length1, const char* text2, int length2) {
    return ::NLARL_0xA1_RdLogin(readerHandle, busAddress, reserved, text1, length1, text2, length2);
}

int HostProtocolLibrary::NLARL_0xA2_WriteMifareKeys(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                    unsigned char value2, const unsigned char* key6, int reserved) {
    return ::NLARL_0xA2_WriteMifareKeys(readerHandle, busAddress, value1, value2, key6, reserved);
}

int HostProtocolLibrary::NLARL_0xA3_Write_DES_AES_Keys(int readerHandle, unsigned char busAddress, unsigned char value1,
                                                       unsigned char value2, unsigned char value3,
                                                       unsigned char keyLength, const unsigned char* key,
                                                       int reserved) {
    return ::NLARL_0xA3_Write_DES_AES_Keys(readerHandle, busAddress, value1, value2, value3, keyLength, key, reserved);
}

int HostProtocolLibrary::NLARL_0xA4_SetupReaderPassword(int readerHandle, unsigned char busAddress,
                                                        unsigned char value1, unsigned char value2, const char* text1,
                                                        int length1, const char* text2, int length2) {
    return ::NLARL_0xA4_SetupReaderPassword(readerHandle, busAddress, value1, value2, text1, length1, text2, length2);
}

int HostProtocolLibrary::NLARL_0xAD_WriteReaderAuthentKey(int readerHandle, unsigned char busAddress,
                                                          unsigned char value1, unsigned char value2,
                                                          unsigned char keyLength, const unsigned char* key,
                                                          int reserved) {
    return ::NLARL_0xAD_WriteReaderAuthentKey(readerHandle, busAddress, value1, value2, keyLength, key, reserved);
}

int HostProtocolLibrary::NLARL_0xAE_ReaderAuthent(int readerHandle, unsigned char busAddress, unsigned char reserved1,
                                                  unsigned char keyType, unsigned char keyLength,
                                                  const unsigned char* key, int reserved2) {
    return ::NLARL_0xAE_ReaderAuthent(readerHandle, busAddress, reserved1, keyType, keyLength, key, reserved2);
}

// The command wrappers from here on share one shape. A request buffer with its length goes in, and
// a reply buffer with an int pointer for its length is passed through unchanged, so the caller
// decides the room and reads back the length the global function reports.
int HostProtocolLibrary::NLARL_0xB0_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request,
                                           int requestLength, unsigned char* reply, int* replyLength, int reserved) {
    return ::NLARL_0xB0_ISOCmd(readerHandle, busAddress, request, requestLength, reply, replyLength, reserved);
}

// Like the 0xB0 form, with a manufacturer byte passed ahead of the request.
int HostProtocolLibrary::NLARL_0xB1_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress,
                                                      unsigned char manufacturer, const unsigned char* request,
                                                      int requestLength, unsigned char* reply, int* replyLength,
                                                      int reserved) {
    return ::NLARL_0xB1_ISOCustAndPropCmd(readerHandle, busAddress, manufacturer, request, requestLength, reply,
                                          replyLength, reserved);
}

int HostProtocolLibrary::NLARL_0xB2_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request,
                                           int requestLength, unsigned char* reply, int* replyLength, int reserved) {
    return ::NLARL_0xB2_ISOCmd(readerHandle, busAddress, request, requestLength, reply, replyLength, reserved);
}

int HostProtocolLibrary::NLARL_0xB3_EPCCmd(int readerHandle, unsigned char busAddress, const unsigned char* request,
                                           int requestLength, unsigned char* reply, int* replyLength, int reserved) {
    return ::NLARL_0xB3_EPCCmd(readerHandle, busAddress, request, requestLength, reply, replyLength, reserved);
}

int HostProtocolLibrary::NLARL_0xB4_EPC_UHF_Cmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                                const unsigned char* request, int requestLength, unsigned char* reply,
                                                int* replyLength, int reserved) {
    return ::NLARL_0xB4_EPC_UHF_Cmd(readerHandle, busAddress, manufacturer, request, requestLength, reply, replyLength,
                                    reserved);
}

int HostProtocolLibrary::NLARL_0xB5_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress,
                                                      unsigned char manufacturer, const unsigned char* request,
                                                      int requestLength, unsigned char* reply, int* replyLength,
                                                      int reserved) {
    return ::NLARL_0xB5_ISOCustAndPropCmd(readerHandle, busAddress, manufacturer, request, requestLength, reply,
                                          replyLength, reserved);
}

// Takes the command and byte0 by value, bytes1to3 as a pointer, and byte4 by value ahead of the
// request and reply buffers. The 0xC3 form below drops the pointer and byte4.
int HostProtocolLibrary::NLARL_0xC1_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command,
                                               unsigned char byte0, const unsigned char* bytes1to3, unsigned char byte4,
                                               const unsigned char* request, int requestLength, unsigned char* reply,
                                               int* replyLength, int reserved) {
    return ::NLARL_0xC1_DESFireCmd(readerHandle, busAddress, command, byte0, bytes1to3, byte4, request, requestLength,
                                   reply, replyLength, reserved);
}

int HostProtocolLibrary::NLARL_0xC2_MifarePlusCmd(int readerHandle, unsigned char busAddress, unsigned char command,
                                                  unsigned char byte0, const unsigned char* request, int requestLength,
                                                  unsigned char* reply, int* replyLength, int reserved) {
    return ::NLARL_0xC2_MifarePlusCmd(readerHandle, busAddress, command, byte0, request, requestLength, reply,
                                      replyLength, reserved);
}

// Same shape as the 0xC2 wrapper: command and byte0 by value, then the request and reply buffers.
int HostProtocolLibrary::NLARL_0xC3_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command,
                                               unsigned char byte0, const unsigned char* request, int requestLength,
                                               unsigned char* reply, int* replyLength, int reserved) {
    return ::NLARL_0xC3_DESFireCmd(readerHandle, busAddress, command, byte0, request, requestLength, reply, replyLength,
                                   reserved);
}

}  // namespace nldm
