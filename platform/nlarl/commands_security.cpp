// Commands that carry passwords and keys to the reader: 0xA0 .. 0xAD. Their
// request data are masked in every text and log of the library.
#include "platform/nlarl.h"
#include "platform/nlarl/command.h"
#include "platform/nlarl/errors.h"

using namespace nlarl;

namespace {

// 0xA0 sends exactly this many password bytes.
constexpr std::size_t kPasswordSize = 4;
// Each text of 0xA1 and 0xA4 is 0 to 16 characters; its length goes in one byte.
constexpr int kMaxLoginText = 16;
constexpr std::size_t kMifareKeySize = 6;
// The largest keyLength 0xA3 accepts, and below it the largest 0xAD accepts. A larger length gives
// kErrBadValue and nothing is sent.
constexpr std::uint8_t kMaxDesAesKey = 24;
constexpr std::uint8_t kMaxAuthentKey = 32;

// Appends a text of 0xA1 and 0xA4 as its length and its characters.
int AppendText(RequestData& request, const char* text, int length) {
    // The length is checked before the pointer, so an out-of-range length with a null text gives
    // kErrBadValue. No terminator is sent.
    if (length < 0 || length > kMaxLoginText) return kErrBadValue;
    if (!text && length > 0) return kErrNullArgument;
    request.U8(static_cast<std::uint8_t>(length)).Bytes(text, static_cast<std::size_t>(length));
    return 0;
}

int SendTexts(int readerHandle, unsigned char busAddress, unsigned char command, RequestData& request,
              const char* text1, int length1, const char* text2, int length2) {
    // The second text is appended only when the first was accepted. On any error nothing is sent,
    // and the caller's request is still wiped when it goes.
    int checked = AppendText(request, text1, length1);
    if (checked == 0) checked = AppendText(request, text2, length2);
    return checked < 0 ? checked : RunCommand(readerHandle, busAddress, command, request);
}

}  // namespace

int NLARL_0xA0_RdLogin(int readerHandle, unsigned char busAddress, const unsigned char* password4, int /*reserved*/) {
    if (!password4) return kErrNullArgument;
    return RunCommand(readerHandle, busAddress, 0xA0, RequestData().Bytes(password4, kPasswordSize));
}

int NLARL_0xA1_RdLogin(int readerHandle, unsigned char busAddress, int /*reserved*/, const char* text1, int length1,
                       const char* text2, int length2) {
    RequestData request;
    // Request: length1, text1, length2, text2. For example, "ab" with 2 and null with 0 give 02
    // 'a' 'b' 00.
    return SendTexts(readerHandle, busAddress, 0xA1, request, text1, length1, text2, length2);
}

int NLARL_0xA2_WriteMifareKeys(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                               const unsigned char* key6, int /*reserved*/) {
    if (!key6) return kErrNullArgument;
    // An 8-byte request: two single bytes, then the six key bytes.
    return RunCommand(readerHandle, busAddress, 0xA2, RequestData().U8(value1).U8(value2).Bytes(key6, kMifareKeySize));
}

int NLARL_0xA3_Write_DES_AES_Keys(int readerHandle, unsigned char busAddress, unsigned char value1,
                                  unsigned char value2, unsigned char value3, unsigned char keyLength,
                                  const unsigned char* key, int /*reserved*/) {
    // The length is checked before the pointer, so a null key with length 0 sends an empty key.
    if (keyLength > kMaxDesAesKey) return kErrBadValue;
    if (!key && keyLength > 0) return kErrNullArgument;
    return RunCommand(readerHandle, busAddress, 0xA3,
                      RequestData().U8(value1).U8(value2).U8(value3).U8(keyLength).Bytes(key, keyLength));
}

int NLARL_0xA4_SetupReaderPassword(int readerHandle, unsigned char busAddress, unsigned char value1,
                                   unsigned char value2, const char* text1, int length1, const char* text2,
                                   int length2) {
    RequestData request;
    // The two bytes go ahead of the texts, so the request reads value1, value2, then the two
    // length-prefixed texts.
    request.U8(value1).U8(value2);
    return SendTexts(readerHandle, busAddress, 0xA4, request, text1, length1, text2, length2);
}

int NLARL_0xAD_WriteReaderAuthentKey(int readerHandle, unsigned char busAddress, unsigned char value1,
                                     unsigned char value2, unsigned char keyLength, const unsigned char* key,
                                     int /*reserved*/) {
    // The same checks as 0xA3, with a cap of 32 bytes; the request has no third value byte.
    if (keyLength > kMaxAuthentKey) return kErrBadValue;
    if (!key && keyLength > 0) return kErrNullArgument;
    return RunCommand(readerHandle, busAddress, 0xAD,
                      RequestData().U8(value1).U8(value2).U8(keyLength).Bytes(key, keyLength));
}
