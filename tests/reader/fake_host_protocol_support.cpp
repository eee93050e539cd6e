#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "tests/reader/fake_host_protocol.h"

namespace readertest {

// Keeps only hex digits, so spaces, dashes or any separators are skipped, then reads them in
// pairs. For example "0a 1B-c" gives digits "0a1Bc" and bytes 0x0A, 0x1B; a lone trailing digit is
// dropped.
Bytes Hex(const std::string& text) {
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Produces upper-case two-digit bytes separated by single spaces, e.g. {0x0A, 0xFF} gives "0A FF";
// a count of zero gives an empty string.
std::string HexText(const unsigned char* data, int count) {
    std::string text;
    // Four bytes hold the widest piece, a space plus two digits, and the terminating NUL.
    char byte[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(byte, sizeof(byte), i ? " %02X" : "%02X", data[i]);
        text += byte;
    }
    return text;
}

namespace {

// Helpers that render arguments for the recorded call text: N gives plain decimal, B gives
// bracketed hex of a given length, and T gives exactly count characters in quotes. O marks an
// output parameter whose content is not recorded.
std::string N(long long value) { return std::to_string(value); }
std::string B(const unsigned char* data, int count) { return "[" + HexText(data, count) + "]"; }
// The length comes from count rather than a terminator, so the text need not be NUL-terminated.
std::string T(const char* text, int count) { return "\"" + std::string(text, static_cast<std::size_t>(count)) + "\""; }
const std::string O = "out";

// Joins the arguments with commas and no spaces, e.g. Call("0x52_GetBaud", {"3", "0"}) gives
// "0x52_GetBaud(3,0)"; this exact format is what tests compare against.
std::string Call(const std::string& name, std::initializer_list<std::string> args) {
    std::string text = name + "(";
    bool first = true;
    for (const auto& arg : args) {
        if (!first) text += ",";
        text += arg;
        first = false;
    }
    return text + ")";
}

// Copies the next n bytes of a reply's data (zeros when it has fewer).
class Outs {
public:
    explicit Outs(const Bytes& data) : data_(data) {}
    // pos_ only advances while data remains, so once the reply is exhausted every further byte
    // written is zero and Left() stays 0.
    void Next(unsigned char* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out[i] = pos_ < data_.size() ? data_[pos_++] : 0;
    }
    // Tells how many reply bytes are still uncopied; callers pass it to hand the whole remainder
    // to a variable-length buffer.
    std::size_t Left() const { return data_.size() - pos_; }

private:
    // Holds a reference, so an Outs must not outlive the reply it reads; every use here is a local
    // or temporary built from a reply in the same function.
    const Bytes& data_;
    std::size_t pos_ = 0;
};

}  // namespace

// Seeds PORTHND so that reading the port handle parameter returns "1" before any test sets it.
FakeHostProtocol::FakeHostProtocol() { params["PORTHND"] = "1"; }

// Upper-cases the name so "RecDataLen" and "RECDATALEN" reach one entry. try_emplace inserts an
// empty string for an unknown name, so reading a parameter that was never set yields "" and leaves
// the entry in the map.
std::map<std::string, std::string>::iterator FakeHostProtocol::Param(const std::string& name) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return params.try_emplace(upper).first;
}

// Records the call before checking the queue, so a call is logged even when no reply is scripted.
// In that case an empty ScriptedReply {} is returned. Replies are consumed first in, first out.
ScriptedReply FakeHostProtocol::Take(const std::string& call) {
    calls.push_back(call);
    if (replies.empty()) return {};
    ScriptedReply reply = replies.front();
    replies.pop_front();
    return reply;
}

// Writes at most 256 bytes including the terminator, so the caller's buffer must hold 256.
int FakeHostProtocol::NLARL_GetErrorText(int code, char* text) {
    std::snprintf(text, 256, "nlarl %d", code);
    return 0;
}

int FakeHostProtocol::NLARL_GetStatusText(unsigned char status, char* text) {
    std::snprintf(text, 256, "status 0x%02X", status);
    return 0;
}

// Returns whatever the test placed in newReaderResult; the port argument is ignored.
int FakeHostProtocol::NLARL_NewReader(int) { return newReaderResult; }

int FakeHostProtocol::NLARL_DeleteReader(int) {
    ++deletedReaders;
    return 0;
}

// A nonzero paramError is returned before anything is stored, so a failed set leaves the map and
// advancedSwitches unchanged.
int FakeHostProtocol::NLARL_SetReaderPara(int, const char* name, const char* value) {
    if (paramError) return paramError;
    Param(name)->second = value;
    // The comparison uses the name and value exactly as passed, so only the upper-case spelling
    // counts as a switch to the advanced frame format, even though Param stores any spelling.
    if (std::strcmp(name, "FRAMESUPPORT") == 0 && std::strcmp(value, "ADVANCED") == 0) ++advancedSwitches;
    return 0;
}

// Copies the value with its terminator, so the caller's buffer must fit it; an unknown name yields
// "".
int FakeHostProtocol::NLARL_GetReaderPara(int, const char* name, char* value) {
    if (paramError) return paramError;
    const std::string& text = Param(name)->second;
    std::memcpy(value, text.c_str(), text.size() + 1);
    return 0;
}

// Returns the same fixed protocol text whatever was sent; the buffer length argument is ignored.
int FakeHostProtocol::NLARL_GetLastSendProt(int, char* text, int) {
    std::strcpy(text, "02 00 07 FF 52 12 34");
    return 0;
}

// Like GetLastSendProt, this returns one fixed receive text whatever was received.
int FakeHostProtocol::NLARL_GetLastRecProt(int, char* text, int) {
    std::strcpy(text, "02 00 08 00 52 00 AB CD");
    return 0;
}

// ---- command functions ------------------------------------------------------

int FakeHostProtocol::NLARL_0x18_Destroy(int h, unsigned char bus, unsigned char mode, const unsigned char* uid,
                                         const unsigned char* data3) {
    // Chooses how many uid bytes to record. Mode 1 takes 19. Otherwise the top two bits of uid[0]
    // decide: 0x30 has them clear and gives 12, while 0xE0 has them set and gives 8.
    const int uidLength = mode == 1 ? 19 : (uid[0] & 0xC0) == 0 ? 12 : 8;
    return Take(Call("0x18_Destroy", {N(h), N(bus), N(mode), B(uid, uidLength), B(data3, 3)})).status;
}
// Commands without output only log their arguments and return the scripted status; any reply data
// is ignored.
int FakeHostProtocol::NLARL_0x1A_Halt(int h, unsigned char bus) {
    return Take(Call("0x1A_Halt", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x1B_ResetQuietBit(int h, unsigned char bus) {
    return Take(Call("0x1B_ResetQuietBit", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x1C_EASRequest(int h, unsigned char bus) {
    return Take(Call("0x1C_EASRequest", {N(h), N(bus)})).status;
}
// The reply data is laid out as one trData byte, one count byte, then every remaining byte into
// dataSets.
int FakeHostProtocol::NLARL_0x21_ReadBuffer(int h, unsigned char bus, unsigned char sets, unsigned char* trData,
                                            unsigned char* count, unsigned char* dataSets, int reserved) {
    const ScriptedReply reply = Take(Call("0x21_ReadBuffer", {N(h), N(bus), N(sets), O, O, O, N(reserved)}));
    // RecDataLen gets the full data size, header bytes included: a 5-byte reply stores "5" and
    // leaves 3 bytes for dataSets.
    Param("RecDataLen")->second = N(static_cast<long long>(reply.data.size()));
    Outs outs(reply.data);
    outs.Next(trData, 1);
    outs.Next(count, 1);
    outs.Next(dataSets, outs.Left());
    return reply.status;
}
// Reads a one- or two-byte trData, then a big-endian two-byte count, then the rest into dataSets.
int FakeHostProtocol::NLARL_0x22_ReadBuffer(int h, unsigned char bus, unsigned short sets, unsigned char* trData,
                                            int* count, unsigned char* dataSets, int reserved) {
    const ScriptedReply reply = Take(Call("0x22_ReadBuffer", {N(h), N(bus), N(sets), O, O, O, N(reserved)}));
    Param("RecDataLen")->second = N(static_cast<long long>(reply.data.size()));
    Outs outs(reply.data);
    outs.Next(trData, 1);
    // When the first trData byte has its high bit set, a second trData byte follows. For example,
    // data 80 01 00 02 … gives trData 80 01 and a count of 2.
    if (trData[0] & 0x80) outs.Next(trData + 1, 1);
    unsigned char sets2[2] = {};
    outs.Next(sets2, 2);
    *count = sets2[0] << 8 | sets2[1];
    outs.Next(dataSets, outs.Left());
    return reply.status;
}
// Packs reply bytes into big-endian words, 4 bytes each when bit 0 of mode is set and 1 byte
// otherwise.
int FakeHostProtocol::NLARL_0x68_ChannelAnalyze(int h, unsigned char bus, unsigned char mode, unsigned char value1,
                                                unsigned char value2, unsigned char value3, unsigned short value4,
                                                int* words) {
    const ScriptedReply reply =
        Take(Call("0x68_ChannelAnalyze", {N(h), N(bus), N(mode), N(value1), N(value2), N(value3), N(value4), O}));
    Param("RecDataLen")->second = N(static_cast<long long>(reply.data.size()));
    const std::size_t width = (mode & 0x01) ? 4 : 1;
    // The division drops trailing bytes that do not fill a whole word. For example, mode 1 with
    // data 00 00 01 02 07 gives words[0] = 258 and ignores the 07.
    for (std::size_t i = 0; i < reply.data.size() / width; ++i) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < width; ++b) word = word << 8 | reply.data[i * width + b];
        words[i] = static_cast<int>(word);
    }
    return reply.status;
}
// Fills three 2-byte outputs in order from the reply data; a short reply leaves zeros in the later
// ones.
int FakeHostProtocol::NLARL_0x31_ReadDataBufferInfo(int h, unsigned char bus, unsigned char* value1,
                                                    unsigned char* value2, unsigned char* value3, int reserved) {
    const ScriptedReply reply = Take(Call("0x31_ReadDataBufferInfo", {N(h), N(bus), O, O, O, N(reserved)}));
    Outs outs(reply.data);
    outs.Next(value1, 2);
    outs.Next(value2, 2);
    outs.Next(value3, 2);
    return reply.status;
}
int FakeHostProtocol::NLARL_0x32_ClearDataBuffer(int h, unsigned char bus) {
    return Take(Call("0x32_ClearDataBuffer", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x33_InitBuffer(int h, unsigned char bus) {
    return Take(Call("0x33_InitBuffer", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x34_ForceNotifyTrigger(int h, unsigned char bus, int reserved) {
    return Take(Call("0x34_ForceNotifyTrigger", {N(h), N(bus), N(reserved)})).status;
}
int FakeHostProtocol::NLARL_0x35_SoftwareTrigger(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                                 unsigned char value3, unsigned short value4) {
    return Take(Call("0x35_SoftwareTrigger", {N(h), N(bus), N(value1), N(value2), N(value3), N(value4)})).status;
}
int FakeHostProtocol::NLARL_0x3A_AdjustAutoReadMode(int h, unsigned char bus, unsigned char value1, unsigned int value2,
                                                    unsigned short value3) {
    return Take(Call("0x3A_AdjustAutoReadMode", {N(h), N(bus), N(value1), N(value2), N(value3)})).status;
}
int FakeHostProtocol::NLARL_0x52_GetBaud(int h, unsigned char bus) {
    return Take(Call("0x52_GetBaud", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x55_StartFlashLoaderEx(int h, unsigned char bus) {
    return Take(Call("0x55_StartFlashLoaderEx", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x63_CPUReset(int h, unsigned char bus) {
    return Take(Call("0x63_CPUReset", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x64_SystemReset(int h, unsigned char bus, unsigned char mode) {
    return Take(Call("0x64_SystemReset", {N(h), N(bus), N(mode)})).status;
}
// Copies at most 16 bytes and no more than the reply holds, so a short reply leaves the rest of
// version untouched rather than zeroed.
int FakeHostProtocol::NLARL_0x65_SoftVersion(int h, unsigned char bus, unsigned char* version, int reserved) {
    const ScriptedReply reply = Take(Call("0x65_SoftVersion", {N(h), N(bus), O, N(reserved)}));
    Outs(reply.data).Next(version, std::min<std::size_t>(reply.data.size(), 16));
    return reply.status;
}
// Copies the whole reply data, so the caller's buffer must be at least as large as the scripted
// data.
int FakeHostProtocol::NLARL_0x66_ReaderInfo(int h, unsigned char bus, unsigned char mode, unsigned char* info,
                                            int reserved) {
    const ScriptedReply reply = Take(Call("0x66_ReaderInfo", {N(h), N(bus), N(mode), O, N(reserved)}));
    std::copy(reply.data.begin(), reply.data.end(), info);
    return reply.status;
}
int FakeHostProtocol::NLARL_0x69_RFReset(int h, unsigned char bus) {
    return Take(Call("0x69_RFReset", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x6A_RFOnOff(int h, unsigned char bus, unsigned char flags) {
    return Take(Call("0x6A_RFOnOff", {N(h), N(bus), N(flags)})).status;
}
int FakeHostProtocol::NLARL_0x6B_CentralizedRFSync(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                                   unsigned short value3, int reserved1, int reserved2) {
    return Take(Call("0x6B_CentralizedRFSync",
                     {N(h), N(bus), N(value1), N(value2), N(value3), N(reserved1), N(reserved2)}))
        .status;
}
// The level buffer is always recorded as exactly 6 bytes.
int FakeHostProtocol::NLARL_0x6C_SetNoiseLevel(int h, unsigned char bus, const unsigned char* level6, int reserved) {
    return Take(Call("0x6C_SetNoiseLevel", {N(h), N(bus), B(level6, 6), N(reserved)})).status;
}
// Always writes 6 bytes, zero-padded when the reply is shorter.
int FakeHostProtocol::NLARL_0x6D_GetNoiseLevel(int h, unsigned char bus, unsigned char* level6, int reserved) {
    const ScriptedReply reply = Take(Call("0x6D_GetNoiseLevel", {N(h), N(bus), O, N(reserved)}));
    Outs(reply.data).Next(level6, 6);
    return reply.status;
}
int FakeHostProtocol::NLARL_0x6E_RdDiag(int h, unsigned char bus, unsigned char mode, unsigned char* diag) {
    // The request byte of mode 0x21 is the first byte of the buffer.
    const std::string request = mode == 0x21 ? B(diag, 1) : O;
    // The reply then overwrites the same buffer from its start, request byte included, with all
    // the scripted data.
    const ScriptedReply reply = Take(Call("0x6E_RdDiag", {N(h), N(bus), N(mode), request}));
    std::copy(reply.data.begin(), reply.data.end(), diag);
    return reply.status;
}
int FakeHostProtocol::NLARL_0x6F_AntennaTuning(int h, unsigned char bus) {
    return Take(Call("0x6F_AntennaTuning", {N(h), N(bus)})).status;
}
int FakeHostProtocol::NLARL_0x71_SetOutput(int h, unsigned char bus, unsigned short value1, unsigned short value2,
                                           unsigned short value3, unsigned short value4) {
    return Take(Call("0x71_SetOutput", {N(h), N(bus), N(value1), N(value2), N(value3), N(value4)})).status;
}
// Each record is logged as 4 bytes, so count 3 records 12 bytes.
int FakeHostProtocol::NLARL_0x72_SetOutput(int h, unsigned char bus, unsigned char mode, unsigned char count,
                                           const unsigned char* records) {
    return Take(Call("0x72_SetOutput", {N(h), N(bus), N(mode), N(count), B(records, 4 * count)})).status;
}
int FakeHostProtocol::NLARL_0x74_ReadInput(int h, unsigned char bus, unsigned char* input) {
    const ScriptedReply reply = Take(Call("0x74_ReadInput", {N(h), N(bus), O}));
    Outs(reply.data).Next(input, 1);
    return reply.status;
}
int FakeHostProtocol::NLARL_0x75_AdjAntenna(int h, unsigned char bus, unsigned char* value2, int reserved) {
    const ScriptedReply reply = Take(Call("0x75_AdjAntenna", {N(h), N(bus), O, N(reserved)}));
    Outs(reply.data).Next(value2, 2);
    return reply.status;
}
// length reports how many bytes were written, which is the reply size capped at 5. A 7-byte reply
// gives 5, and an empty one gives 0.
int FakeHostProtocol::NLARL_0x76_CheckAntennas(int h, unsigned char bus, unsigned char mode, unsigned char* result5,
                                               int* length) {
    const ScriptedReply reply = Take(Call("0x76_CheckAntennas", {N(h), N(bus), N(mode), O, O}));
    *length = static_cast<int>(std::min<std::size_t>(reply.data.size(), 5));
    Outs(reply.data).Next(result5, static_cast<std::size_t>(*length));
    return reply.status;
}
// Copies the whole reply into block; the caller's buffer must be large enough.
int FakeHostProtocol::NLARL_0x80_ReadConfBlock(int h, unsigned char bus, unsigned char address, unsigned char* block,
                                               int reserved) {
    const ScriptedReply reply = Take(Call("0x80_ReadConfBlock", {N(h), N(bus), N(address), O, N(reserved)}));
    std::copy(reply.data.begin(), reply.data.end(), block);
    return reply.status;
}
// Logs confBlockSize minus 2 bytes of the block, so tests must set confBlockSize to match the
// block they expect; 16 would record 14 bytes.
int FakeHostProtocol::NLARL_0x81_WriteConfBlock(int h, unsigned char bus, unsigned char address,
                                                const unsigned char* block, int reserved) {
    return Take(Call("0x81_WriteConfBlock", {N(h), N(bus), N(address), B(block, confBlockSize - 2), N(reserved)}))
        .status;
}
int FakeHostProtocol::NLARL_0x82_SaveConfBlock(int h, unsigned char bus, unsigned char address) {
    return Take(Call("0x82_SaveConfBlock", {N(h), N(bus), N(address)})).status;
}
int FakeHostProtocol::NLARL_0x83_ResetConfBlock(int h, unsigned char bus, unsigned char address) {
    return Take(Call("0x83_ResetConfBlock", {N(h), N(bus), N(address)})).status;
}
int FakeHostProtocol::NLARL_0x85_SetSysTimer(int h, unsigned char bus, const unsigned char* timer4, int reserved) {
    return Take(Call("0x85_SetSysTimer", {N(h), N(bus), B(timer4, 4), N(reserved)})).status;
}
// Always writes 4 bytes, zero-padded when the reply is shorter.
int FakeHostProtocol::NLARL_0x86_GetSysTimer(int h, unsigned char bus, unsigned char* timer4, int reserved) {
    const ScriptedReply reply = Take(Call("0x86_GetSysTimer", {N(h), N(bus), O, N(reserved)}));
    Outs(reply.data).Next(timer4, 4);
    return reply.status;
}
int FakeHostProtocol::NLARL_0x87_SetSystemDate(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                               unsigned char value3, unsigned char value4, unsigned char value5,
                                               unsigned char value6, unsigned char value7, unsigned short value8) {
    return Take(Call("0x87_SetSystemDate", {N(h), N(bus), N(value1), N(value2), N(value3), N(value4), N(value5),
                                            N(value6), N(value7), N(value8)}))
        .status;
}
// Reads seven date bytes, then a big-endian 16-bit value, e.g. trailing bytes 01 2C give 300.
int FakeHostProtocol::NLARL_0x88_GetSystemDate(int h, unsigned char bus, unsigned char* date7, unsigned short* value8) {
    const ScriptedReply reply = Take(Call("0x88_GetSystemDate", {N(h), N(bus), O, O}));
    Outs outs(reply.data);
    outs.Next(date7, 7);
    unsigned char word[2];
    outs.Next(word, 2);
    *value8 = static_cast<unsigned short>(word[0] << 8 | word[1]);
    return reply.status;
}
// The reply is laid out as a count byte, a size byte, then all remaining bytes as records.
int FakeHostProtocol::NLARL_0x8A_ReadConfiguration(int h, unsigned char bus, unsigned char layout, unsigned char value2,
                                                   unsigned char location, unsigned short value4, unsigned char value5,
                                                   unsigned char* count, unsigned char* size, unsigned char* records) {
    const ScriptedReply reply = Take(Call(
        "0x8A_ReadConfiguration", {N(h), N(bus), N(layout), N(value2), N(location), N(value4), N(value5), O, O, O}));
    Outs outs(reply.data);
    outs.Next(count, 1);
    outs.Next(size, 1);
    outs.Next(records, outs.Left());
    return reply.status;
}
// Each record is logged as 2 bytes plus size, so count 3 with size 4 records 18 bytes.
int FakeHostProtocol::NLARL_0x8B_WriteConfiguration(int h, unsigned char bus, unsigned char layout,
                                                    unsigned char value2, unsigned char location, unsigned char count,
                                                    unsigned char size, const unsigned char* records) {
    return Take(Call("0x8B_WriteConfiguration", {N(h), N(bus), N(layout), N(value2), N(location), N(count), N(size),
                                                 B(records, count * (2 + size))}))
        .status;
}
int FakeHostProtocol::NLARL_0x8C_ResetConfiguration(int h, unsigned char bus, unsigned char value1,
                                                    unsigned char value2, unsigned char value3, unsigned short value4,
                                                    unsigned char value5) {
    return Take(Call("0x8C_ResetConfiguration", {N(h), N(bus), N(value1), N(value2), N(value3), N(value4), N(value5)}))
        .status;
}
int FakeHostProtocol::NLARL_0xA0_RdLogin(int h, unsigned char bus, const unsigned char* password4, int reserved) {
    return Take(Call("0xA0_RdLogin", {N(h), N(bus), B(password4, 4), N(reserved)})).status;
}
// Both texts are logged by their given lengths, together with the lengths themselves, so a length
// that disagrees with the text shows up in the recorded call.
int FakeHostProtocol::NLARL_0xA1_RdLogin(int h, unsigned char bus, int reserved, const char* text1, int length1,
                                         const char* text2, int length2) {
    return Take(Call("0xA1_RdLogin",
                     {N(h), N(bus), N(reserved), T(text1, length1), N(length1), T(text2, length2), N(length2)}))
        .status;
}
int FakeHostProtocol::NLARL_0xA2_WriteMifareKeys(int h, unsigned char bus, unsigned char value1, unsigned char value2,
                                                 const unsigned char* key6, int reserved) {
    return Take(Call("0xA2_WriteMifareKeys", {N(h), N(bus), N(value1), N(value2), B(key6, 6), N(reserved)})).status;
}
// The key is logged with keyLength bytes.
int FakeHostProtocol::NLARL_0xA3_Write_DES_AES_Keys(int h, unsigned char bus, unsigned char value1,
                                                    unsigned char value2, unsigned char value3, unsigned char keyLength,
                                                    const unsigned char* key, int reserved) {
    return Take(Call("0xA3_Write_DES_AES_Keys",
                     {N(h), N(bus), N(value1), N(value2), N(value3), N(keyLength), B(key, keyLength), N(reserved)}))
        .status;
}
int FakeHostProtocol::NLARL_0xA4_SetupReaderPassword(int h, unsigned char bus, unsigned char value1,
                                                     unsigned char value2, const char* text1, int length1,
                                                     const char* text2, int length2) {
    return Take(Call("0xA4_SetupReaderPassword", {N(h), N(bus), N(value1), N(value2), T(text1, length1), N(length1),
                                                  T(text2, length2), N(length2)}))
        .status;
}
int FakeHostProtocol::NLARL_0xAD_WriteReaderAuthentKey(int h, unsigned char bus, unsigned char value1,
                                                       unsigned char value2, unsigned char keyLength,
                                                       const unsigned char* key, int reserved) {
    return Take(Call("0xAD_WriteReaderAuthentKey",
                     {N(h), N(bus), N(value1), N(value2), N(keyLength), B(key, keyLength), N(reserved)}))
        .status;
}
int FakeHostProtocol::NLARL_0xAE_ReaderAuthent(int h, unsigned char bus, unsigned char reserved1, unsigned char keyType,
                                               unsigned char keyLength, const unsigned char* key, int reserved2) {
    return Take(Call("0xAE_ReaderAuthent",
                     {N(h), N(bus), N(reserved1), N(keyType), N(keyLength), B(key, keyLength), N(reserved2)}))
        .status;
}

// ---- port libraries ---------------------------------------------------------

int FakePortLibraries::presentAfter = 1;
// Statics, because IsDevicePresent is a free function reached through a bare pointer and has no
// instance; each FakePortLibraries constructor resets both.
int FakePortLibraries::presenceQuestions = 0;

namespace {

// snprintf returns the number of characters written, so any positive result maps to 0 (success)
// and anything else to -1.
int ComErrorText(int code, char* text) { return std::snprintf(text, 256, "com %d", code) > 0 ? 0 : -1; }
int UsbErrorText(int code, char* text) { return std::snprintf(text, 256, "usb %d", code) > 0 ? 0 : -1; }
int TcpErrorText(int code, char* text) { return std::snprintf(text, 256, "tcp %d", code) > 0 ? 0 : -1; }
// Each question bumps the counter. The device reports present once the count reaches presentAfter:
// with presentAfter 3 the answers are 0, 0, 1, 1, …. A presentAfter of 0 or less never reports
// present.
int IsDevicePresent(int) {
    ++FakePortLibraries::presenceQuestions;
    return FakePortLibraries::presentAfter > 0 &&
           FakePortLibraries::presenceQuestions >= FakePortLibraries::presentAfter;
}

}  // namespace

// Resets the shared counters so that counts from an earlier test do not carry into this one.
FakePortLibraries::FakePortLibraries() : scope_(*this) {
    presentAfter = 1;
    presenceQuestions = 0;
}

FakePortLibraries::~FakePortLibraries() = default;

// Returns this as the library handle when available is set and nullptr otherwise; the library name
// is ignored.
void* FakePortLibraries::Open(const char*) { return available ? this : nullptr; }

// Resolves only the four exact names below and returns nullptr for any other; the handle is
// ignored.
void* FakePortLibraries::Lookup(void*, const char* name) {
    const std::string function = name;
    if (function == "NLCOM_GetErrorText") return reinterpret_cast<void*>(&ComErrorText);
    if (function == "NLUSB_GetErrorText") return reinterpret_cast<void*>(&UsbErrorText);
    if (function == "NLTCP_GetErrorText") return reinterpret_cast<void*>(&TcpErrorText);
    if (function == "NLUSB_IsDevicePresent") return reinterpret_cast<void*>(&IsDevicePresent);
    return nullptr;
}

}  // namespace readertest
