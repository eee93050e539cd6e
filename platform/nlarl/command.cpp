/*
 * Runs one reader command from request to stored reply. RequestData builds the request bytes from
 * U8, U16, U32 and Bytes calls, with numbers big-endian, and wipes them when it is destroyed. The
 * RunCommand variants send these bytes through Exchange and pass the reply data, and for
 * RunCommandByStatus also the status, to a store callback. StoreFields, StoreRest and
 * StoreFieldsAndRest copy reply data into the caller's buffers, but only after checking that
 * everything fits. A store error takes the place of the status as the result and is recorded
 * through SetLastState.
 */
#include "platform/nlarl/command.h"

#include "platform/nlarl/errors.h"
#include "platform/nlarl/exchange.h"
#include "platform/proto/secret.h"
#include <algorithm>
#include <cstring>

namespace nlarl {

namespace {

// Room for the requests that carry secrets, so that none is moved (and left
// behind unwiped) while it is built.
constexpr std::size_t kInitialRequestRoom = 64;

// Reader statuses that come with the data asked for.
constexpr std::uint8_t kStatusOk = 0x00;
// These, together with kStatusOk, are the only statuses IsDataStatus accepts.
constexpr std::uint8_t kStatusOk84 = 0x84;
constexpr std::uint8_t kStatusOkF1 = 0xF1;

}  // namespace

RequestData::RequestData() { bytes_.reserve(kInitialRequestRoom); }

// Temporaries built inline, as in RunCommand(..., RequestData().U8(x)), are destroyed at the end
// of the full expression, so they are wiped once the exchange has returned.
RequestData::~RequestData() { nlproto::WipeSecret(bytes_); }

RequestData& RequestData::U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

RequestData& RequestData::U16(std::uint16_t value) {
    // The high byte goes first: 0x1234 gives 0x12, 0x34. U32 builds on this, so 0x11223344 gives
    // 11 22 33 44.
    return U8(static_cast<std::uint8_t>(value >> 8)).U8(static_cast<std::uint8_t>(value));
}

RequestData& RequestData::U32(std::uint32_t value) {
    return U16(static_cast<std::uint16_t>(value >> 16)).U16(static_cast<std::uint16_t>(value));
}

RequestData& RequestData::Bytes(const void* data, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // A zero length never touches data, so a null pointer with length 0 is accepted, as 0x8B and
    // 0xA3 rely on.
    if (length > 0) bytes_.insert(bytes_.end(), bytes, bytes + length);
    return *this;
}

int RunCommandByStatus(int readerHandle, std::uint8_t busAddress, std::uint8_t command, const RequestData& request,
                       const StatusReplyStore& store) {
    Reply reply;
    const int result = Exchange(readerHandle, busAddress, command, request.Span(), reply);
    // An exchange error is returned as is, and without a store the reply's status is the result.
    // The store runs for every status, not only data statuses.
    if (result < 0 || !store) return result;
    const int stored = store(reply.status, reply.Data());
    // A store error is passed to SetLastState for the handle, and what SetLastState returns
    // becomes the command's result.
    return stored < 0 ? SetLastState(readerHandle, stored) : result;
}

int RunCommand(int readerHandle, std::uint8_t busAddress, std::uint8_t command, const RequestData& request,
               const ReplyStore& store) {
    // The wrapping lambda drops the status and holds store by reference, which only works because
    // it runs during this call.
    if (!store) return RunCommandByStatus(readerHandle, busAddress, command, request, nullptr);
    return RunCommandByStatus(readerHandle, busAddress, command, request,
                              [&store](std::uint8_t, std::span<const std::uint8_t> data) { return store(data); });
}

bool IsDataStatus(std::uint8_t status) { return status == kStatusOk || status == kStatusOk84 || status == kStatusOkF1; }

int StoreFields(std::span<const std::uint8_t> data, std::span<const OutField> fields) {
    std::size_t total = 0;
    for (const OutField& field : fields) total += field.size;
    // All field sizes are summed first, so an over-long reply is refused before any byte is
    // copied. With fields of 2, 2 and 2 bytes, a 4-byte reply fills the first two and leaves the
    // third untouched.
    if (data.size() > total) return kErrReplyTooLong;
    for (const OutField& field : fields) {
        const std::size_t n = std::min(field.size, data.size());
        if (n > 0) std::memcpy(field.to, data.data(), n);
        data = data.subspan(n);
    }
    return 0;
}

int RunCommand(int readerHandle, std::uint8_t busAddress, std::uint8_t command, const RequestData& request,
               std::initializer_list<OutField> fields) {
    // The span views the initializer list's array, which lives for this whole call. The lambda
    // copies only the span.
    const std::span<const OutField> out(fields.begin(), fields.size());
    return RunCommand(readerHandle, busAddress, command, request,
                      [out](std::span<const std::uint8_t> data) { return StoreFields(data, out); });
}

int RunSimpleCommand(int readerHandle, std::uint8_t busAddress, std::uint8_t command) {
    return RunCommand(readerHandle, busAddress, command, RequestData());
}

int StoreRest(std::span<const std::uint8_t> data, std::uint8_t* out, std::size_t capacity, int* count) {
    // count is written only on success, so on kErrReplyTooLong both out and *count keep their old
    // contents.
    if (data.size() > capacity) return kErrReplyTooLong;
    if (!data.empty()) std::memcpy(out, data.data(), data.size());
    if (count) *count = static_cast<int>(data.size());
    return 0;
}

int StoreFieldsAndRest(std::span<const std::uint8_t> data, std::initializer_list<OutField> fields, std::uint8_t* out,
                       std::size_t capacity, int* count) {
    std::size_t head = 0;
    for (const OutField& field : fields) head += field.size;
    // Clamping lets a short reply go only to the fields: with fields of 1 and 1 byte and a 1-byte
    // reply, head is 1 and the rest is empty (count 0).
    head = std::min(head, data.size());
    if (data.size() - head > capacity) return kErrReplyTooLong;
    // The rest is checked before this, so nothing is copied on overflow. StoreFields cannot fail
    // here, because head never exceeds the field total.
    StoreFields(data.first(head), std::span<const OutField>(fields.begin(), fields.size()));
    return StoreRest(data.subspan(head), out, capacity, count);
}

}  // namespace nlarl
