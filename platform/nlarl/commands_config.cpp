// Configuration commands: blocks, system timer and date, configuration
// lists: 0x80 .. 0x8C.
#include "platform/nlarl.h"
#include "platform/nlarl/command.h"
#include "platform/nlarl/errors.h"
#include "platform/nlarl/reader.h"

using namespace nlarl;

namespace {

// A configuration block carries data in all but its last two bytes.
constexpr std::size_t kBlockOverhead = 2;
// 0x85 sends and 0x86 receives the timer as four bytes, in the order the caller gives them.
constexpr std::size_t kTimerSize = 4;
// The bytes that 0x88 copies into date7, ahead of the 2-byte value8.
constexpr std::size_t kDateBytes = 7;
// Each record of 0x8A and 0x8B is a 2-byte block number followed by size data bytes.
constexpr std::size_t kBlockNumberSize = 2;
// 0x8A replies: block count and data size, then the records.
constexpr std::size_t kConfigurationHeadSize = 2;

}  // namespace

int NLARL_0x80_ReadConfBlock(int readerHandle, unsigned char busAddress, unsigned char address, unsigned char* block,
                             int /*reserved*/) {
    if (!block) return kErrNullArgument;
    const std::size_t blockSize = ConfigBlockSizeOf(readerHandle);
    // A size of 0 is taken as an unknown handle, so nothing is sent.
    if (blockSize == 0) return kErrUnknownHandle;
    // With the data asked for, the block comes whole: a shorter one would be
    // kept as a block read in full, zeros for the bytes that did not come.
    const std::size_t dataSize = blockSize - kBlockOverhead;
    return RunCommandByStatus(readerHandle, busAddress, 0x80, RequestData().U8(address),
                              [=](std::uint8_t status, std::span<const std::uint8_t> data) {
                                  // With a 16-byte block, dataSize is 14. A data-status reply of
                                  // 10 bytes gives kErrReplyLayout, one of 15 bytes gives
                                  // kErrReplyTooLong. Replies with other statuses are copied as
                                  // they come.
                                  if (IsDataStatus(status) && data.size() < dataSize) return int{kErrReplyLayout};
                                  const OutField field{block, dataSize};
                                  return StoreFields(data, std::span<const OutField>(&field, 1));
                              });
}

int NLARL_0x81_WriteConfBlock(int readerHandle, unsigned char busAddress, unsigned char address,
                              const unsigned char* block, int /*reserved*/) {
    if (!block) return kErrNullArgument;
    const std::size_t blockSize = ConfigBlockSizeOf(readerHandle);
    if (blockSize == 0) return kErrUnknownHandle;
    // The caller's block must hold blockSize - 2 bytes; all of them are sent after the address.
    return RunCommand(readerHandle, busAddress, 0x81,
                      RequestData().U8(address).Bytes(block, blockSize - kBlockOverhead));
}

int NLARL_0x82_SaveConfBlock(int readerHandle, unsigned char busAddress, unsigned char address) {
    // The request is only the block address.
    return RunCommand(readerHandle, busAddress, 0x82, RequestData().U8(address));
}

int NLARL_0x83_ResetConfBlock(int readerHandle, unsigned char busAddress, unsigned char address) {
    return RunCommand(readerHandle, busAddress, 0x83, RequestData().U8(address));
}

int NLARL_0x85_SetSysTimer(int readerHandle, unsigned char busAddress, const unsigned char* timer4, int /*reserved*/) {
    if (!timer4) return kErrNullArgument;
    // The four timer bytes are sent unchanged.
    return RunCommand(readerHandle, busAddress, 0x85, RequestData().Bytes(timer4, kTimerSize));
}

int NLARL_0x86_GetSysTimer(int readerHandle, unsigned char busAddress, unsigned char* timer4, int /*reserved*/) {
    if (!timer4) return kErrNullArgument;
    // A reply shorter than four bytes fills only the first timer bytes.
    return RunCommand(readerHandle, busAddress, 0x86, RequestData(), {{timer4, kTimerSize}});
}

int NLARL_0x87_SetSystemDate(int readerHandle, unsigned char busAddress, unsigned char value1, unsigned char value2,
                             unsigned char value3, unsigned char value4, unsigned char value5, unsigned char value6,
                             unsigned char value7, unsigned short value8) {
    // A 9-byte request: seven single bytes, then value8 big-endian.
    return RunCommand(
        readerHandle, busAddress, 0x87,
        RequestData().U8(value1).U8(value2).U8(value3).U8(value4).U8(value5).U8(value6).U8(value7).U16(value8));
}

int NLARL_0x88_GetSystemDate(int readerHandle, unsigned char busAddress, unsigned char* date7, unsigned short* value8) {
    if (!date7 || !value8) return kErrNullArgument;
    return RunCommand(readerHandle, busAddress, 0x88, RequestData(), [=](std::span<const std::uint8_t> data) {
        // last takes the two bytes after the date. value8 is set only when exactly 9 bytes came,
        // so a short reply fills part of date7 and leaves value8 as it was. For example, last =
        // {0x01, 0x02} gives 0x0102.
        std::uint8_t last[2];
        const OutField fields[] = {{date7, kDateBytes}, {last, 2}};
        const int stored = StoreFields(data, fields);
        if (stored == 0 && data.size() == kDateBytes + 2) *value8 = static_cast<unsigned short>(last[0] << 8 | last[1]);
        return stored;
    });
}

int NLARL_0x8A_ReadConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout, unsigned char value2,
                                 unsigned char location, unsigned short value4, unsigned char value5,
                                 unsigned char* count, unsigned char* size, unsigned char* records) {
    if (!count || !size || !records) return kErrNullArgument;
    RequestData request;
    // A 6-byte request: three single bytes, value4 big-endian, then value5.
    request.U8(layout).U8(value2).U8(location).U16(value4).U8(value5);
    // With the data asked for, the records are as many and as long as the
    // head says: missing records would be taken as block 0 read as zeros.
    return RunCommandByStatus(readerHandle, busAddress, 0x8A, request,
                              [=](std::uint8_t status, std::span<const std::uint8_t> data) {
                                  // For example, data[0] = 2 records and data[1] = 4 bytes gives
                                  // an expected size of 2 + 2 × (2 + 4) = 14, so a 13-byte
                                  // data-status reply is a layout error. An empty reply passes,
                                  // and so does any reply with a non-data status.
                                  if (IsDataStatus(status) && !data.empty() &&
                                      (data.size() < kConfigurationHeadSize ||
                                       data.size() != kConfigurationHeadSize + data[0] * (kBlockNumberSize + data[1])))
                                      return int{kErrReplyLayout};
                                  // count and size take the two head bytes; records takes the
                                  // rest, up to kLongReplyCap.
                                  return StoreFieldsAndRest(data, {{count, 1}, {size, 1}}, records, kLongReplyCap);
                              });
}

int NLARL_0x8B_WriteConfiguration(int readerHandle, unsigned char busAddress, unsigned char layout,
                                  unsigned char value2, unsigned char location, unsigned char count, unsigned char size,
                                  const unsigned char* records) {
    // At the largest values the record bytes are 255 × (2 + 255) = 65535. A null records pointer
    // is accepted only when this is 0.
    const std::size_t recordBytes = static_cast<std::size_t>(count) * (kBlockNumberSize + size);
    if (!records && recordBytes > 0) return kErrNullArgument;
    RequestData request;
    request.U8(layout).U8(value2).U8(location).U8(count).U8(size).Bytes(records, recordBytes);
    return RunCommand(readerHandle, busAddress, 0x8B, request);
}

int NLARL_0x8C_ResetConfiguration(int readerHandle, unsigned char busAddress, unsigned char value1,
                                  unsigned char value2, unsigned char value3, unsigned short value4,
                                  unsigned char value5) {
    // A 6-byte request laid out like the request of 0x8A.
    return RunCommand(readerHandle, busAddress, 0x8C,
                      RequestData().U8(value1).U8(value2).U8(value3).U16(value4).U8(value5));
}
