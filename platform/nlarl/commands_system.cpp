// Reader system commands: baud probe, flash loader, resets, versions,
// reader information, diagnostics, RF and I/O: 0x52 .. 0x76.
#include "platform/nlarl.h"
#include "platform/nlarl/command.h"
#include "platform/nlarl/errors.h"

using namespace nlarl;

namespace {

// The version text is stored into a field of this many bytes, so the caller's version buffer must
// hold 16 bytes.
constexpr std::size_t kSoftVersionSize = 16;
// 0x66 and 0x6E: one mode is 30 bytes; mode 0xFF is a count and up to 255
// entries of a mode byte and its 30 bytes.
constexpr std::uint8_t kAllModes = 0xFF;
// The size of one mode's reply. It is also the whole field for every mode except 0xFF.
constexpr std::size_t kModeSize = 30;
// The largest all-modes reply: the count byte plus 255 entries of 31 bytes, 1 + 31 * 255 = 7906
// bytes.
constexpr std::size_t kAllModesSize = 1 + (1 + kModeSize) * 255;
// Only for this 0x6E mode does the request carry a second byte, taken from diag[0] before the
// reply overwrites diag.
constexpr std::uint8_t kDiagModeWithByte = 0x21;
// 0x68: the caller's buffer holds this many 32-bit words.
constexpr std::size_t kChannelWords = 516;
// With bit 0 of the 0x68 mode set, each reply word is 4 big-endian bytes. Otherwise each reply
// byte becomes one word of its own.
constexpr std::uint8_t kChannelWordMode = 0x01;
constexpr std::size_t kNoiseLevelSize = 6;
// 0x72 takes from 0 to 8 records of 4 bytes, so its record data is at most 32 bytes.
constexpr std::uint8_t kMaxOutputRecords = 8;
constexpr std::size_t kOutputRecordSize = 4;
constexpr std::size_t kCheckAntennasSize = 5;

// Gives 7906 for mode 0xFF and 30 for any other mode. The caller's info or diag buffer must be at
// least that big.
std::size_t InfoCap(std::uint8_t mode) { return mode == kAllModes ? kAllModesSize : kModeSize; }

// The reply of 0x66 and 0x6E. With the data asked for, a reply to all modes
// must hold as many entries as its count says: a shorter list would be
// decoded with zeros for the missing entries (an entry of mode 0x00 with a
// reader type of 0), a longer one is no list of that count either.
int StoreModes(std::uint8_t mode, std::uint8_t status, std::span<const std::uint8_t> data, unsigned char* out) {
    // The count check runs only for mode 0xFF, only for a status that carries data, and only for
    // data that fits the field. An empty reply and an oversize one go straight to StoreFields.
    const std::size_t cap = InfoCap(mode);
    // Example: a count byte of 2 needs 1 + 31 * 2 = 63 bytes, so 62 or 64 bytes give
    // kErrReplyLayout.
    if (mode == kAllModes && IsDataStatus(status) && !data.empty() && data.size() <= cap &&
        data.size() != 1 + (1 + kModeSize) * data[0])
        return kErrReplyLayout;
    // The whole reply goes into one field of InfoCap(mode) bytes at the caller's buffer.
    const OutField field{out, cap};
    return StoreFields(data, std::span<const OutField>(&field, 1));
}

}  // namespace

// Sends command 0x52 with no request data; like the other RunSimpleCommand calls here (0x55, 0x63,
// 0x69, 0x6F), the result is whatever that helper returns.
int NLARL_0x52_GetBaud(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x52);
}

int NLARL_0x55_StartFlashLoaderEx(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x55);
}

int NLARL_0x63_CPUReset(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x63);
}

// The mode byte goes to the reader as it stands. No range is checked on this side.
int NLARL_0x64_SystemReset(int readerHandle, unsigned char busAddress, unsigned char mode) {
    return RunCommand(readerHandle, busAddress, 0x64, RequestData().U8(mode));
}

// The reserved argument is ignored. The reply is stored through a single 16-byte field.
int NLARL_0x65_SoftVersion(int readerHandle, unsigned char busAddress, unsigned char* version, int /*reserved*/) {
    if (!version) return kErrNullArgument;
    return RunCommand(readerHandle, busAddress, 0x65, RequestData(), {{version, kSoftVersionSize}});
}

// info must hold 30 bytes, or 7906 when mode is 0xFF.
int NLARL_0x66_ReaderInfo(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char* info,
                          int /*reserved*/) {
    if (!info) return kErrNullArgument;
    // RunCommandByStatus hands the status to the lambda, so StoreModes can apply the count check
    // only to data-carrying replies.
    return RunCommandByStatus(
        readerHandle, busAddress, 0x66, RequestData().U8(mode),
        [=](std::uint8_t status, std::span<const std::uint8_t> data) { return StoreModes(mode, status, data, info); });
}

// The request is mode, three single bytes and a 16-bit value. words must have room for up to 516
// ints.
int NLARL_0x68_ChannelAnalyze(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char value1,
                              unsigned char value2, unsigned char value3, unsigned short value4, int* words) {
    if (!words) return kErrNullArgument;
    RequestData request;
    request.U8(mode).U8(value1).U8(value2).U8(value3).U16(value4);
    return RunCommand(readerHandle, busAddress, 0x68, request, [=](std::span<const std::uint8_t> data) {
        const bool fourBytes = (mode & kChannelWordMode) != 0;
        const std::size_t width = fourBytes ? 4 : 1;
        // Example: in 4-byte mode a 6-byte reply is not a whole number of words, so it is refused
        // before anything is written.
        if (data.size() % width != 0) return static_cast<int>(kErrReplyLayout);
        // More than 516 words is refused before any word is stored, so words is never written past
        // its 516th entry.
        if (data.size() / width > kChannelWords) return static_cast<int>(kErrReplyTooLong);
        for (std::size_t i = 0; i < data.size() / width; ++i) {
            std::uint32_t word = 0;
            // Bytes are shifted in most significant first. Example: 00 00 01 02 in 4-byte mode
            // gives 0x0102 = 258.
            for (std::size_t b = 0; b < width; ++b) word = word << 8 | data[i * width + b];
            // Words above 0x7FFFFFFF are stored through the cast to int.
            words[i] = static_cast<int>(word);
        }
        return 0;
    });
}

int NLARL_0x69_RFReset(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x69);
}

int NLARL_0x6A_RFOnOff(int readerHandle, unsigned char busAddress, unsigned char flags) {
    return RunCommand(readerHandle, busAddress, 0x6A, RequestData().U8(flags));
}

// Both reserved ints are ignored. The request is two bytes followed by a 16-bit value.
int NLARL_0x6B_CentralizedRFSync(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                                 unsigned short value3, int /*reserved1*/, int /*reserved2*/) {
    return RunCommand(readerHandle, busAddress, 0x6B, RequestData().U8(value1).U8(value2).U16(value3));
}

int NLARL_0x6C_SetNoiseLevel(int readerHandle, unsigned char busAddress, const unsigned char* level6,
                             int /*reserved*/) {
    if (!level6) return kErrNullArgument;
    // Exactly 6 bytes are read from level6 and sent.
    return RunCommand(readerHandle, busAddress, 0x6C, RequestData().Bytes(level6, kNoiseLevelSize));
}

int NLARL_0x6D_GetNoiseLevel(int readerHandle, unsigned char busAddress, unsigned char* level6, int /*reserved*/) {
    if (!level6) return kErrNullArgument;
    return RunCommand(readerHandle, busAddress, 0x6D, RequestData(), {{level6, kNoiseLevelSize}});
}

// With mode 0x21, diag is read before the command goes out, so it must hold that input byte on
// entry. It must also have room for InfoCap(mode) bytes.
int NLARL_0x6E_RdDiag(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char* diag) {
    if (!diag) return kErrNullArgument;
    RequestData request;
    request.U8(mode);
    if (mode == kDiagModeWithByte) request.U8(diag[0]);
    return RunCommandByStatus(
        readerHandle, busAddress, 0x6E, request,
        [=](std::uint8_t status, std::span<const std::uint8_t> data) { return StoreModes(mode, status, data, diag); });
}

int NLARL_0x6F_AntennaTuning(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x6F);
}

int NLARL_0x71_SetOutput(int readerHandle, unsigned char busAddress, unsigned short value1, unsigned short value2,
                         unsigned short value3, unsigned short value4) {
    // The request is four 16-bit values in argument order.
    return RunCommand(readerHandle, busAddress, 0x71, RequestData().U16(value1).U16(value2).U16(value3).U16(value4));
}

int NLARL_0x72_SetOutput(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char count,
                         const unsigned char* records) {
    // The count is checked before the null test, so a count of 9 gives kErrBadValue even with null
    // records.
    if (count > kMaxOutputRecords) return kErrBadValue;
    // Null records are accepted only with a count of 0, when no record bytes are sent.
    if (!records && count > 0) return kErrNullArgument;
    // count * 4 record bytes are sent, for example 3 records send 12 bytes after the mode and
    // count bytes.
    return RunCommand(readerHandle, busAddress, 0x72,
                      RequestData().U8(mode).U8(count).Bytes(records, count * kOutputRecordSize));
}

int NLARL_0x74_ReadInput(int readerHandle, unsigned char busAddress, unsigned char* input) {
    if (!input) return kErrNullArgument;
    // The reply is stored through one field of a single byte.
    return RunCommand(readerHandle, busAddress, 0x74, RequestData(), {{input, 1}});
}

int NLARL_0x75_AdjAntenna(int readerHandle, unsigned char busAddress, unsigned char* value2, int /*reserved*/) {
    if (!value2) return kErrNullArgument;
    // The reply is stored through one field of 2 bytes at value2.
    return RunCommand(readerHandle, busAddress, 0x75, RequestData(), {{value2, 2}});
}

int NLARL_0x76_CheckAntennas(int readerHandle, unsigned char busAddress, unsigned char mode, unsigned char* result5,
                             int* length) {
    // *length is zeroed before the exchange, so it reads 0 whenever the lambda never runs.
    if (!result5 || !length) return kErrNullArgument;
    *length = 0;
    return RunCommand(readerHandle, busAddress, 0x76, RequestData().U8(mode), [=](std::span<const std::uint8_t> data) {
        // StoreRest takes the reply data into result5, which holds at most 5 bytes, and reports
        // the stored count through length.
        return StoreRest(data, result5, kCheckAntennasSize, length);
    });
}
