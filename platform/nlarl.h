/* Host-protocol library nlarl (libnlarl.so).
 *
 * Frames host-protocol commands and exchanges them with a reader over a port
 * that the serial, USB or TCP/IP library opened. The library keeps reader
 * handles, each with name/value parameters; every call is synchronous.
 *
 * Results: 0 or a positive reader status byte, or a negative error: this
 * library's own codes are -4001 .. -4099 (text by NLARL_GetErrorText); the
 * port libraries' codes pass through unchanged.
 *
 * Exchanges. A command function builds the request frame chosen by the
 * handle's "FRAMESUPPORT", drops unread input of the port, sends, and waits
 * up to the port's "Timeout" for the reply of that command. It never sends a
 * command again by itself. The reply must come from the request's bus
 * address, except when the request went to 255 or the port is USB or
 * TCP/IP. Reply data are copied into the out buffers whatever the status,
 * within the reply cap of each command (below); a reply longer than its cap
 * is an error and nothing is copied. With the statuses that bring the data
 * asked for (0x00, 0x84, 0xF1), a reply that holds less or more than its
 * head announces (0x66/0x6E mode 0xFF, 0x8A) or less than a whole block
 * (0x80) is an error too (-4016), and nothing is copied.
 *
 * Reader parameters (names in any case):
 *   "PortHnd"       the port handle, decimal ("0": no port)
 *   "FRAMESUPPORT"  "STANDARD" (default) or "ADVANCED", taken in any case
 *                   and kept upper case
 *   "ReaderType"    the reader type, decimal; gives the configuration block
 *                   size of 0x80/0x81 (16, 32 or 64 bytes)
 *   "LOGPROT"       "1": keep the last frame sent and received as text,
 *                   "0" (default): keep nothing
 *   "SENDSTR", "RECSTR"  read only: the last frame sent / received as
 *                   hexadecimal text ("02 00 0C FF 0F ..."), at most 1023
 *                   characters
 *   "LogFile"       "1": append one line per frame to "LogFilename",
 *                   "0" (default): no log file
 *   "LogFilename"   path of the log file, below 1024 characters
 *                   (default "nlarl_log.txt")
 *   "RecBusAdr"     read only: bus address of the last reply, decimal
 *                   (255 before any reply)
 *   "RecDataLen"    read only: number of data bytes (between status and
 *                   checksum) of the last reply, decimal (0 before any
 *                   reply); tells how much of a reply without a length of
 *                   its own (0x21, 0x22, 0x68) the out buffers hold
 * A value read back fits 16 bytes with its terminator, except "SENDSTR",
 * "RECSTR" and "LogFilename", which fit 1024.
 *
 * Secrets never appear in a text or log of this library: the data of
 * requests that carry passwords or keys (0xA0 .. 0xA4, 0xAD) are masked, and
 * the login 0xAE is a challenge and response that never sends the key.
 *
 * Text buffers without a size argument must hold 256 bytes (error, status,
 * state and version texts) or 1024 bytes (parameters and frame texts as
 * above). platform/nlarl/nlarl_sized.h has forms with sizes.
 */
#ifndef PLATFORM_NLARL_H
#define PLATFORM_NLARL_H

#ifdef __cplusplus
extern "C" {
#endif

/* --- library, handles, parameters, texts --- */

int NLARL_GetDLLVersion(char* version);
int NLARL_GetErrorText(int errorCode, char* text);
int NLARL_GetStatusText(unsigned char status, char* text);

/* A new reader handle (above 0) on portHandle (0: no port yet). */
int NLARL_NewReader(int portHandle);
int NLARL_DeleteReader(int readerHandle);
/* The next reader handle after previous in creation order (0 starts); 0 at
 * the end. */
int NLARL_GetReaderList(int previous);
int NLARL_SetReaderPara(int readerHandle, const char* name, const char* value);
int NLARL_GetReaderPara(int readerHandle, const char* name, char* value);
/* The last frame sent / received as text; mode must be 1. */
int NLARL_GetLastSendProt(int readerHandle, char* text, int mode);
int NLARL_GetLastRecProt(int readerHandle, char* text, int mode);
/* Text of the result of the handle's last exchange (a status or an error). */
int NLARL_GetLastState(int readerHandle, char* text);
/* There is no PI port on this platform: always the "not supported" error. */
int NLARL_PI_SetPortPara(int readerHandle, const char* name, const char* value);

/* --- frames of the caller --- */

/* Sends the caller's whole frame (its length field already set); with
 * appendCrc 1 the library appends the two checksum bytes, with 0 they are
 * the frame's last two bytes. Receives one reply frame for the frame's
 * command and copies it whole, checksum included, into reply. Result: the
 * number of reply bytes, or an error (also when the reply is longer than
 * replySize, or when none came). reserved must be 0. */
int NLARL_SendTransparent(int readerHandle, const unsigned char* frame, int length, unsigned char* reply, int replySize,
                          int appendCrc, int reserved);
/* Builds a request frame of the handle's frame kind for busAddress, command
 * and data into frame, which must hold dataLength + 7 bytes. Result: the
 * frame length, or an error. */
int NLARL_BuildSendProtocol(int readerHandle, unsigned char busAddress, unsigned char command,
                            const unsigned char* data, int dataLength, unsigned char* frame, int reserved);
/* Command 0x9F: the reader at readerBusAddress carries frame to the
 * peripheral bus (target 0x0D, 0x0E or 0x0F; protocol 1 or 2). *replyLength
 * is the capacity of replyFrame on entry. Result 0: replyFrame holds the
 * peripheral's whole reply frame and *replyLength its size; a positive
 * result is the reader's own status (*replyLength 0); or an error. */
int NLARL_0x9F_Piggyback_Command(int readerHandle, unsigned char readerBusAddress, int reserved, unsigned char target,
                                 unsigned char protocol, const unsigned char* frame, int frameLength,
                                 unsigned char* replyFrame, int* replyLength);
/* Checks a reply frame of either kind and splits it: *command, *status, the
 * data between status and checksum into data (which must hold
 * frameLength - 6 bytes) and their count into *dataLength. Result: the
 * status byte, or an error for a malformed frame. */
int NLARL_SplitRecProtocol(int readerHandle, const unsigned char* frame, int frameLength, unsigned char* command,
                           unsigned char* status, unsigned char* data, int* dataLength, int reserved);

/* --- command functions ---
 * Request data on the wire are the arguments in order, numbers big-endian.
 * Arguments named reserved are not sent and should be 0. Reply caps are
 * given where a command returns data. */

int NLARL_0x18_Destroy(int readerHandle, unsigned char busAddress, unsigned char mode, const unsigned char* uid,
                       const unsigned char* data3);
int NLARL_0x1A_Halt(int readerHandle, unsigned char busAddress);
int NLARL_0x1B_ResetQuietBit(int readerHandle, unsigned char busAddress);
int NLARL_0x1C_EASRequest(int readerHandle, unsigned char busAddress);
/* Reply: trData, count, then the data sets into dataSets (cap 65535). */
int NLARL_0x21_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned char sets, unsigned char* trData,
                          unsigned char* count, unsigned char* dataSets, int reserved);
/* Reply: trData[0], trData[1] when bit 7 of trData[0] is set (else 0), a
 * 2-byte count, the data sets into dataSets (cap 65535). */
int NLARL_0x22_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned short sets, unsigned char* trData,
                          int* count, unsigned char* dataSets, int reserved);
int NLARL_0x31_ReadDataBufferInfo(int readerHandle, unsigned char busAddress, unsigned char* value1,
                                  unsigned char* value2, unsigned char* value3, int reserved);
int NLARL_0x32_ClearDataBuffer(int readerHandle, unsigned char busAddress);
int NLARL_0x33_InitBuffer(int readerHandle, unsigned char busAddress);
int NLARL_0x34_ForceNotifyTrigger(int readerHandle, unsigned char busAddress, int reserved);
int NLARL_0x35_SoftwareTrigger(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                               unsigned char value3, unsigned short value4);
int NLARL_0x3A_AdjustAutoReadMode(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned int value2,
                                  unsigned short value3);
int NLARL_0x52_GetBaud(int readerHandle, unsigned char busAddress);
int NLARL_0x55_StartFlashLoaderEx(int readerHandle, unsigned char busAddress);
int NLARL_0x63_CPUReset(int readerHandle, unsigned char busAddress);
int NLARL_0x64_SystemReset(int readerHandle, unsigned char busAddress, unsigned char mode);
/* Reply cap 16 bytes. */
int NLARL_0x65_SoftVersion(int readerHandle, unsigned char busAddress, unsigned char* version, int reserved);
/* Reply cap: 30 bytes for a single mode; 1 + 31 x 255 for mode 0xFF. */
int NLARL_0x66_ReaderInfo(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char* info,
                          int reserved);
/* Reply into 32-bit words (cap 516): with mode bit 0x01 each 4 reply bytes
 * (big-endian) are one word, otherwise each reply byte is one word. */
int NLARL_0x68_ChannelAnalyze(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char value1,
                              unsigned char value2, unsigned char value3, unsigned short value4, int* words);
int NLARL_0x69_RFReset(int readerHandle, unsigned char busAddress);
int NLARL_0x6A_RFOnOff(int readerHandle, unsigned char busAddress, unsigned char flags);
int NLARL_0x6B_CentralizedRFSync(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                                 unsigned short value3, int reserved1, int reserved2);
int NLARL_0x6C_SetNoiseLevel(int readerHandle, unsigned char busAddress, const unsigned char* level6, int reserved);
int NLARL_0x6D_GetNoiseLevel(int readerHandle, unsigned char busAddress, unsigned char* level6, int reserved);
/* Mode 0x21 sends diag[0] as a second request byte. Reply caps as 0x66. */
int NLARL_0x6E_RdDiag(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char* diag);
int NLARL_0x6F_AntennaTuning(int readerHandle, unsigned char busAddress);
int NLARL_0x71_SetOutput(int readerHandle, unsigned char busAddress, unsigned short value1, unsigned short value2,
                         unsigned short value3, unsigned short value4);
/* count records of 4 bytes, count at most 8. */
int NLARL_0x72_SetOutput(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char count,
                         const unsigned char* records);
int NLARL_0x74_ReadInput(int readerHandle, unsigned char busAddress, unsigned char* input);
int NLARL_0x75_AdjAntenna(int readerHandle, unsigned char busAddress, unsigned char* value2, int reserved);
/* Reply cap 5 bytes; *length := the number of reply bytes. */
int NLARL_0x76_CheckAntennas(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char* result5,
                             int* length);
/* Block data: block size - 2 bytes, the block size following "ReaderType". */
int NLARL_0x80_ReadConfBlock(int readerHandle, unsigned char busAddress, unsigned char address, unsigned char* block,
                             int reserved);
int NLARL_0x81_WriteConfBlock(int readerHandle, unsigned char busAddress, unsigned char address,
                              const unsigned char* block, int reserved);
int NLARL_0x82_SaveConfBlock(int readerHandle, unsigned char busAddress, unsigned char address);
int NLARL_0x83_ResetConfBlock(int readerHandle, unsigned char busAddress, unsigned char address);
int NLARL_0x85_SetSysTimer(int readerHandle, unsigned char busAddress, const unsigned char* timer4, int reserved);
int NLARL_0x86_GetSysTimer(int readerHandle, unsigned char busAddress, unsigned char* timer4, int reserved);
int NLARL_0x87_SetSystemDate(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                             unsigned char value3, unsigned char value4, unsigned char value5, unsigned char value6,
                             unsigned char value7, unsigned short value8);
int NLARL_0x88_GetSystemDate(int readerHandle, unsigned char busAddress, unsigned char* date7, unsigned short* value8);
/* Reply: block count, data size, then count records of a 2-byte block number
 * and size data bytes into records (cap 65535). */
int NLARL_0x8A_ReadConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout, unsigned char value2,
                                 unsigned char location, unsigned short value4, unsigned char value5,
                                 unsigned char* count, unsigned char* size, unsigned char* records);
/* Sends count records of 2 + size bytes. */
int NLARL_0x8B_WriteConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout,
                                  unsigned char value2, unsigned char location, unsigned char count, unsigned char size,
                                  const unsigned char* records);
int NLARL_0x8C_ResetConfiguration(int readerHandle, unsigned char busAddress, unsigned char value1,
                                  unsigned char value2, unsigned char value3, unsigned short value4,
                                  unsigned char value5);
int NLARL_0xA0_RdLogin(int readerHandle, unsigned char busAddress, const unsigned char* password4, int reserved);
/* Two texts of at most 16 characters; sent as length, text, length, text. */
int NLARL_0xA1_RdLogin(int readerHandle, unsigned char busAddress, int reserved, const char* text1, int length1,
                       const char* text2, int length2);
int NLARL_0xA2_WriteMifareKeys(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                               const unsigned char* key6, int reserved);
/* keyLength at most 24. */
int NLARL_0xA3_Write_DES_AES_Keys(int readerHandle, unsigned char busAddress, unsigned char value1,
                                  unsigned char value2, unsigned char value3, unsigned char keyLength,
                                  const unsigned char* key, int reserved);
int NLARL_0xA4_SetupReaderPassword(int readerHandle, unsigned char busAddress, unsigned char value1,
                                   unsigned char value2, const char* text1, int length1, const char* text2,
                                   int length2);
/* keyLength at most 32. */
int NLARL_0xAD_WriteReaderAuthentKey(int readerHandle, unsigned char busAddress, unsigned char value1,
                                     unsigned char value2, unsigned char keyLength, const unsigned char* key,
                                     int reserved);
/* Login by challenge and response; the key is never sent. keyType 0, 1, 2
 * with keyLength 16, 24, 32; anything else is refused before sending.
 * Result 0: logged in; a positive reader status (0x19: wrong key); or an
 * error (also when the reader cannot prove that it holds the key). */
int NLARL_0xAE_ReaderAuthent(int readerHandle, unsigned char busAddress, unsigned char reserved1, unsigned char keyType,
                             unsigned char keyLength, const unsigned char* key, int reserved2);
/* Transponder family: the request as given; the raw reply data into reply
 * (cap 65535) and their count into *replyLength. request and reply may be
 * the same buffer. */
int NLARL_0xB0_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request, int requestLength,
                      unsigned char* reply, int* replyLength, int reserved);
int NLARL_0xB1_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                 const unsigned char* request, int requestLength, unsigned char* reply,
                                 int* replyLength, int reserved);
int NLARL_0xB2_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request, int requestLength,
                      unsigned char* reply, int* replyLength, int reserved);
int NLARL_0xB3_EPCCmd(int readerHandle, unsigned char busAddress, const unsigned char* request, int requestLength,
                      unsigned char* reply, int* replyLength, int reserved);
int NLARL_0xB4_EPC_UHF_Cmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                           const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength,
                           int reserved);
int NLARL_0xB5_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                 const unsigned char* request, int requestLength, unsigned char* reply,
                                 int* replyLength, int reserved);
int NLARL_0xC1_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command, unsigned char byte0,
                          const unsigned char* bytes1to3, unsigned char byte4, const unsigned char* request,
                          int requestLength, unsigned char* reply, int* replyLength, int reserved);
int NLARL_0xC2_MifarePlusCmd(int readerHandle, unsigned char busAddress, unsigned char command, unsigned char byte0,
                             const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength,
                             int reserved);
int NLARL_0xC3_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command, unsigned char byte0,
                          const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength,
                          int reserved);

#ifdef __cplusplus
}
#endif

#endif
