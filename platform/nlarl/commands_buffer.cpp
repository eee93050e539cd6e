// Commands of the transponder field and the reader's data buffer: 0x18 ..
// 0x3A.
#include "platform/nlarl.h"
#include "platform/nlarl/command.h"
#include "platform/nlarl/errors.h"

using namespace nlarl;

namespace {

// UID sizes of 0x18 by mode; mode 0 has two, told by the UID's top bits.
constexpr std::size_t kDestroyUidLongMode1 = 19;
// Mode 0 uses 12 UID bytes when the top two bits of uid[0] are clear, else 8. For example, uid[0]
// = 0x40 gives 0x40 & 0xC0 != 0, so 8 bytes.
constexpr std::size_t kDestroyUidMode0 = 12;
constexpr std::size_t kDestroyUidShortMode0 = 8;
constexpr std::uint8_t kUidShortBits = 0xC0;
constexpr std::size_t kDestroyTrailerSize = 3;

// Bit 7 of the first TR-DATA byte of 0x22: a second TR-DATA byte follows.
constexpr std::uint8_t kSecondTrDataBit = 0x80;

}  // namespace

int NLARL_0x18_Destroy(int readerHandle, unsigned char busAddress, unsigned char mode, const unsigned char* uid,
                       const unsigned char* data3) {
    if (!uid || !data3) return kErrNullArgument;
    // Any mode other than 0 or 1 gives kErrBadValue and nothing is sent. The caller's uid must
    // hold the chosen number of bytes.
    std::size_t uidSize = 0;
    if (mode == 1) uidSize = kDestroyUidLongMode1;
    else if (mode == 0) uidSize = (uid[0] & kUidShortBits) == 0 ? kDestroyUidMode0 : kDestroyUidShortMode0;
    else return kErrBadValue;
    // Request: the mode byte, the UID, then the three trailer bytes from data3.
    return RunCommand(readerHandle, busAddress, 0x18,
                      RequestData().U8(mode).Bytes(uid, uidSize).Bytes(data3, kDestroyTrailerSize));
}

int NLARL_0x1A_Halt(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x1A);
}

int NLARL_0x1B_ResetQuietBit(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x1B);
}

int NLARL_0x1C_EASRequest(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x1C);
}

int NLARL_0x21_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned char sets, unsigned char* trData,
                          unsigned char* count, unsigned char* dataSets, int /*reserved*/) {
    if (!trData || !count || !dataSets) return kErrNullArgument;
    // The reply is one TR-DATA byte, one count byte, then the data sets. Up to kLongReplyCap bytes
    // are copied into dataSets, and a longer rest leaves all three outputs untouched.
    return RunCommand(readerHandle, busAddress, 0x21, RequestData().U8(sets), [=](std::span<const std::uint8_t> data) {
        return StoreFieldsAndRest(data, {{trData, 1}, {count, 1}}, dataSets, kLongReplyCap);
    });
}

int NLARL_0x22_ReadBuffer(int readerHandle, unsigned char busAddress, unsigned short sets, unsigned char* trData,
                          int* count, unsigned char* dataSets, int /*reserved*/) {
    if (!trData || !count || !dataSets) return kErrNullArgument;
    return RunCommand(readerHandle, busAddress, 0x22, RequestData().U16(sets), [=](std::span<const std::uint8_t> data) {
        // An empty reply leaves every output as it was and is not an error.
        if (data.empty()) return 0;
        const bool second = (data[0] & kSecondTrDataBit) != 0;
        // For example, data[0] = 0x85 has bit 7 set, so head is 4: two TR-DATA bytes, then the
        // count from data[2] and data[3].
        const std::size_t head = second ? 4 : 3;  // TR-DATA (1 or 2), count (2)
        // The cap is checked before anything is written, so an over-long reply changes no output.
        if (data.size() > head && data.size() - head > kLongReplyCap) return static_cast<int>(kErrReplyTooLong);
        trData[0] = data[0];
        // trData needs two bytes: the second is zeroed when no second TR-DATA byte came.
        trData[1] = second && data.size() > 1 ? data[1] : 0;
        // The count is big-endian and is set only when the whole head arrived.
        if (data.size() >= head) *count = data[head - 2] << 8 | data[head - 1];
        return data.size() > head ? StoreRest(data.subspan(head), dataSets, kLongReplyCap) : 0;
    });
}

int NLARL_0x31_ReadDataBufferInfo(int readerHandle, unsigned char busAddress, unsigned char* value1,
                                  unsigned char* value2, unsigned char* value3, int /*reserved*/) {
    if (!value1 || !value2 || !value3) return kErrNullArgument;
    // The reply is three 2-byte fields, 6 bytes in all; a longer reply gives kErrReplyTooLong.
    return RunCommand(readerHandle, busAddress, 0x31, RequestData(), {{value1, 2}, {value2, 2}, {value3, 2}});
}

int NLARL_0x32_ClearDataBuffer(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x32);
}

int NLARL_0x33_InitBuffer(int readerHandle, unsigned char busAddress) {
    return RunSimpleCommand(readerHandle, busAddress, 0x33);
}

int NLARL_0x34_ForceNotifyTrigger(int readerHandle, unsigned char busAddress, int /*reserved*/) {
    return RunSimpleCommand(readerHandle, busAddress, 0x34);
}

int NLARL_0x35_SoftwareTrigger(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                               unsigned char value3, unsigned short value4) {
    // A 5-byte request: three single bytes, then value4 big-endian.
    return RunCommand(readerHandle, busAddress, 0x35, RequestData().U8(value1).U8(value2).U8(value3).U16(value4));
}

int NLARL_0x3A_AdjustAutoReadMode(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned int value2,
                                  unsigned short value3) {
    // A 7-byte request: value1, then value2 as four big-endian bytes, then value3 as two.
    return RunCommand(readerHandle, busAddress, 0x3A, RequestData().U8(value1).U32(value2).U16(value3));
}
