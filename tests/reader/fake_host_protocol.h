// A recording stand-in for the host-protocol library: every command function
// is written down with its arguments, answered with the next scripted status
// and fills its out buffers from the scripted data. Reader parameters are
// kept per name; the port libraries' functions that the reader object binds
// at run time come from a fake loader.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "datamodel/nldm_loader.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_host_protocol.h"

namespace readertest {

using Bytes = std::vector<std::uint8_t>;

Bytes Hex(const std::string& text);
std::string HexText(const unsigned char* data, int count);

// One scripted answer: the status the next command function returns, together with the bytes it
// copies into its out buffers.
struct ScriptedReply {
    // A value-initialised reply carries status 0 and no data.
    int status = 0;
    Bytes data;  // the reply data; split over the out arguments in order
};

// Tests queue replies with Reply, run reader code against the fake, then compare calls and params
// with what they expect. The replies deque is read front first, so the order of Reply calls must
// match the order in which the reader issues commands.
class FakeHostProtocol : public nldm::HostProtocolLibrary {
public:
    FakeHostProtocol();

    // Answers the next command function.
    void Reply(int status, const Bytes& data = {}) { replies.push_back({status, data}); }
    // The calls of command functions so far, e.g. "0x6A_RFOnOff(1,255,0)":
    // handle, bus address, then each argument (numbers decimal, input
    // buffers as "[0A 0B]", out buffers as "out").
    std::vector<std::string> calls;
    // Pending replies, oldest first; it is public, so a test can check that every scripted reply
    // was used or clear the leftovers.
    std::deque<ScriptedReply> replies;
    // Reader parameters by name as the reader object writes them;
    // "PortHnd" starts as "1" (a serial port).
    std::map<std::string, std::string> params;
    int paramError = 0;  // GetReaderPara/SetReaderPara fail with this when not 0
    // This knob and the counters below are public, so a test can set or read the fake's state
    // between calls without scripting a reply.
    int newReaderResult = 100;
    int deletedReaders = 0;
    int advancedSwitches = 0;  // "FRAMESUPPORT" := "ADVANCED"
    int confBlockSize = 16;    // the block 0x81 sends is this size - 2 bytes

    int NLARL_GetErrorText(int code, char* text) override;
    int NLARL_GetStatusText(unsigned char status, char* text) override;
    // Creating and deleting a reader go through these two overrides rather than through the
    // command functions' reply queue.
    int NLARL_NewReader(int portHandle) override;
    int NLARL_DeleteReader(int readerHandle) override;
    int NLARL_SetReaderPara(int readerHandle, const char* name, const char* value) override;
    int NLARL_GetReaderPara(int readerHandle, const char* name, char* value) override;
    int NLARL_GetLastSendProt(int readerHandle, char* text, int mode) override;
    int NLARL_GetLastRecProt(int readerHandle, char* text, int mode) override;

    // Every command function takes the handle h and the bus address first, and both lead the
    // recorded call string; pointer arguments marked const are input buffers shown as bytes, and
    // the others are out buffers shown as "out".
    int NLARL_0x18_Destroy(int h, unsigned char bus, unsigned char mode, const unsigned char* uid,
                           const unsigned char* data3) override;
    int NLARL_0x1A_Halt(int h, unsigned char bus) override;
    int NLARL_0x1B_ResetQuietBit(int h, unsigned char bus) override;
    int NLARL_0x1C_EASRequest(int h, unsigned char bus) override;
    // 0x21, 0x22 and 0x68 split the reply data as the library does and
    // leave their size in "RecDataLen".
    int NLARL_0x21_ReadBuffer(int h, unsigned char bus, unsigned char sets, unsigned char* trData, unsigned char* count,
                              unsigned char* dataSets, int reserved) override;
    // This differs from 0x21 only in the widths: sets is 16 bits and count is an int, so the count
    // can exceed 255 data sets.
    int NLARL_0x22_ReadBuffer(int h, unsigned char bus, unsigned short sets, unsigned char* trData, int* count,
                              unsigned char* dataSets, int reserved) override;
    // words is the only out argument here; the five values before it are written into the call
    // string as decimal numbers.
    int NLARL_0x68_ChannelAnalyze(int h, unsigned char bus, unsigned char mode, unsigned char value1,
                                  unsigned char value2, unsigned char value3, unsigned short value4,
                                  int* words) override;
    // The three out values are filled from the reply data in order. For example, reply data 01 02
    // 03 gives value1 = 1, value2 = 2 and value3 = 3.
    int NLARL_0x31_ReadDataBufferInfo(int h, unsigned char bus, unsigned char* value1, unsigned char* value2,
                                      unsigned char* value3, int reserved) override;
    int NLARL_0x32_ClearDataBuffer(int h, unsigned char bus) override;
    int NLARL_0x33_InitBuffer(int h, unsigned char bus) override;
    int NLARL_0x34_ForceNotifyTrigger(int h, unsigned char bus, int reserved) override;
    int NLARL_0x35_SoftwareTrigger(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                   unsigned char value3, unsigned short value4) override;
    int NLARL_0x3A_AdjustAutoReadMode(int h, unsigned char bus, unsigned char value1, unsigned int value2,
                                      unsigned short value3) override;
    int NLARL_0x52_GetBaud(int h, unsigned char bus) override;
    int NLARL_0x55_StartFlashLoaderEx(int h, unsigned char bus) override;
    int NLARL_0x63_CPUReset(int h, unsigned char bus) override;
    int NLARL_0x64_SystemReset(int h, unsigned char bus, unsigned char mode) override;
    // version is an out buffer filled from the reply data; the reserved int is recorded like any
    // other argument.
    int NLARL_0x65_SoftVersion(int h, unsigned char bus, unsigned char* version, int reserved) override;
    int NLARL_0x66_ReaderInfo(int h, unsigned char bus, unsigned char mode, unsigned char* info, int reserved) override;
    int NLARL_0x69_RFReset(int h, unsigned char bus) override;
    int NLARL_0x6A_RFOnOff(int h, unsigned char bus, unsigned char flags) override;
    int NLARL_0x6B_CentralizedRFSync(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                     unsigned short value3, int reserved1, int reserved2) override;
    // This is the set half of a pair with 0x6D: level6 is an input buffer here and is recorded as
    // bytes, while 0x6D fills the same kind of buffer as out.
    int NLARL_0x6C_SetNoiseLevel(int h, unsigned char bus, const unsigned char* level6, int reserved) override;
    int NLARL_0x6D_GetNoiseLevel(int h, unsigned char bus, unsigned char* level6, int reserved) override;
    int NLARL_0x6E_RdDiag(int h, unsigned char bus, unsigned char mode, unsigned char* diag) override;
    int NLARL_0x6F_AntennaTuning(int h, unsigned char bus) override;
    int NLARL_0x71_SetOutput(int h, unsigned char bus, unsigned short value1, unsigned short value2,
                             unsigned short value3, unsigned short value4) override;
    // records is an input buffer holding count records, and it appears in the call string as
    // bytes.
    int NLARL_0x72_SetOutput(int h, unsigned char bus, unsigned char mode, unsigned char count,
                             const unsigned char* records) override;
    int NLARL_0x74_ReadInput(int h, unsigned char bus, unsigned char* input) override;
    int NLARL_0x75_AdjAntenna(int h, unsigned char bus, unsigned char* value2, int reserved) override;
    // result5 and length are both out arguments, so the reply data is split between them in that
    // order.
    int NLARL_0x76_CheckAntennas(int h, unsigned char bus, unsigned char mode, unsigned char* result5,
                                 int* length) override;
    int NLARL_0x80_ReadConfBlock(int h, unsigned char bus, unsigned char address, unsigned char* block,
                                 int reserved) override;
    // The length of the recorded block depends on confBlockSize, so a test that changes the block
    // size must expect a different call string.
    int NLARL_0x81_WriteConfBlock(int h, unsigned char bus, unsigned char address, const unsigned char* block,
                                  int reserved) override;
    int NLARL_0x82_SaveConfBlock(int h, unsigned char bus, unsigned char address) override;
    int NLARL_0x83_ResetConfBlock(int h, unsigned char bus, unsigned char address) override;
    int NLARL_0x85_SetSysTimer(int h, unsigned char bus, const unsigned char* timer4, int reserved) override;
    int NLARL_0x86_GetSysTimer(int h, unsigned char bus, unsigned char* timer4, int reserved) override;
    int NLARL_0x87_SetSystemDate(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                 unsigned char value3, unsigned char value4, unsigned char value5, unsigned char value6,
                                 unsigned char value7, unsigned short value8) override;
    // date7 and value8 are both out arguments and are filled in that order, the 16-bit value8
    // coming after the date bytes.
    int NLARL_0x88_GetSystemDate(int h, unsigned char bus, unsigned char* date7, unsigned short* value8) override;
    // Only count, size and records are out arguments, and they are filled from the reply data in
    // that order; all the arguments before them are recorded as numbers.
    int NLARL_0x8A_ReadConfiguration(int h, unsigned char bus, unsigned char layout, unsigned char value2,
                                     unsigned char location, unsigned short value4, unsigned char value5,
                                     unsigned char* count, unsigned char* size, unsigned char* records) override;
    int NLARL_0x8B_WriteConfiguration(int h, unsigned char bus, unsigned char layout, unsigned char value2,
                                      unsigned char location, unsigned char count, unsigned char size,
                                      const unsigned char* records) override;
    int NLARL_0x8C_ResetConfiguration(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                      unsigned char value3, unsigned short value4, unsigned char value5) override;
    int NLARL_0xA0_RdLogin(int h, unsigned char bus, const unsigned char* password4, int reserved) override;
    // Each text is passed with an explicit length, so the fake has to use length1 and length2
    // rather than look for a terminator.
    int NLARL_0xA1_RdLogin(int h, unsigned char bus, int reserved, const char* text1, int length1, const char* text2,
                           int length2) override;
    int NLARL_0xA2_WriteMifareKeys(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                   const unsigned char* key6, int reserved) override;
    // keyLength states how many bytes of key the reader passes in.
    int NLARL_0xA3_Write_DES_AES_Keys(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                      unsigned char value3, unsigned char keyLength, const unsigned char* key,
                                      int reserved) override;
    int NLARL_0xA4_SetupReaderPassword(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                       const char* text1, int length1, const char* text2, int length2) override;
    int NLARL_0xAD_WriteReaderAuthentKey(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                         unsigned char keyLength, const unsigned char* key, int reserved) override;
    int NLARL_0xAE_ReaderAuthent(int h, unsigned char bus, unsigned char reserved1, unsigned char keyType,
                                 unsigned char keyLength, const unsigned char* key, int reserved2) override;

private:
    // Records a call and takes the next scripted reply.
    ScriptedReply Take(const std::string& call);
    // This looks up a reader parameter by name and returns an iterator into params, so a caller
    // can read or overwrite the value in place.
    std::map<std::string, std::string>::iterator Param(const std::string& name);
};

// A reader object whose handle, type and records a test can set directly.
class TestReader : public NLDM_ARLReader {
public:
    // The handle is set directly, so a test can drive the reader without first creating one
    // through NLARL_NewReader.
    explicit TestReader(int readerHandle = 1) { m_readerHnd = readerHandle; }

    using NLDM_ARLReader::GetBlockCount;
    using NLDM_ARLReader::GetBlockSize;
    using NLDM_ARLReader::Memory;
    using NLDM_ARLReader::SizeMemory;
    // These setters stand in for the setup the reader would otherwise do itself, so a test can fix
    // the reader type and block size before calling reader methods.
    void UseReaderType(unsigned int type) { m_readerType = type; }
    void UseBlockSize(int size) { m_cfgBlockSize = size; }
    // The returned references point into the reader itself, so a test's edits are seen by later
    // reader calls.
    std::map<std::string, std::string>& Names() { return m_namespaceTable; }
    std::map<unsigned int, std::string>& NameOverrides() { return m_nameOverrides; }
    std::map<unsigned int, std::string>& VariantNameOverrides() { return m_variantNameOverrides; }
    unsigned char TransponderOption() const { return m_transponderOption; }
    int BaseLastError() const { return m_lastError; }
    // pos must lie inside the image that Memory(memId) returns, because operator[] does not check
    // bounds; the reference allows a test to poke single bytes.
    unsigned char& At(int memId, int pos) { return (*Memory(memId))[static_cast<std::size_t>(pos)]; }
    // Records and valid lengths of the record tables.
    NLDM_BufferedReadRecord& Buffered(int i) { return *m_bufferedReadTable.at(static_cast<std::size_t>(i)); }
    NLDM_TransponderRecord& Transponder(int i) { return *m_transponderTable.at(static_cast<std::size_t>(i)); }
    // The valid lengths are set separately from the tables, so a test can mark only part of a
    // table as filled.
    void SetTransponderLength(int length) { m_transponderLength = length; }
    void SetBufferedReadLength(int length) { m_bufferedReadLength = length; }
    // This copies count bytes starting at pos, so Range(id, 4, 3) returns bytes 4, 5 and 6; pos +
    // count must not run past the end of the image.
    Bytes Range(int memId, int pos, int count) {
        const auto& image = *Memory(memId);
        return Bytes(image.begin() + pos, image.begin() + pos + count);
    }
};

// The port libraries as the reader object binds them at run time: error
// texts ("com -1000" and the like) and the USB presence query, which says
// "present" from the presentAfter-th question on (0: never).
class FakePortLibraries : public nldm::LibraryLoader {
public:
    // The loader is set up once per test through this constructor and torn down through the
    // destructor.
    FakePortLibraries();
    ~FakePortLibraries() override;
    // Open and Lookup stand in for loading a module and finding a function in it by name.
    void* Open(const char* fileName) override;
    void* Lookup(void* module, const char* functionName) override;
    void Close(void*) override {}

    // This is public so a test can switch the loader's result between runs.
    bool available = true;
    // Both counters are static, so they are shared by every instance and keep their values across
    // tests unless a test resets them.
    static int presentAfter;
    static int presenceQuestions;

private:
    // This is a member, so it lives as long as the fake and is destroyed after the destructor body
    // has run.
    nldm::ScopedLibraryLoader scope_;
};

}  // namespace readertest
