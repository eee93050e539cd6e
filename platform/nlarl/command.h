// The common shape of the command functions: request data built from the
// arguments in order (numbers big-endian), one exchange, and the reply data
// stored into the caller's out buffers within the command's reply cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace nlarl {

// Request data may carry a key or a password: the buffer is wiped when it
// goes.
class RequestData {
public:
    RequestData();
    ~RequestData();
    RequestData(const RequestData&) = delete;
    RequestData& operator=(const RequestData&) = delete;

    RequestData& U8(std::uint8_t value);
    RequestData& U16(std::uint16_t value);
    RequestData& U32(std::uint32_t value);
    RequestData& Bytes(const void* data, std::size_t length);
    std::span<const std::uint8_t> Span() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Stores the reply data of a command; 0, or an error that replaces the
// command's status as its result and as the handle's last state.
using ReplyStore = std::function<int(std::span<const std::uint8_t> data)>;

// Sends the command; when a reply came, whatever its status, hands its data
// to store. Result: the reply's status, or an error.
int RunCommand(int readerHandle, std::uint8_t busAddress, std::uint8_t command, const RequestData& request,
               const ReplyStore& store = nullptr);

// The same for replies whose layout depends on their status.
using StatusReplyStore = std::function<int(std::uint8_t status, std::span<const std::uint8_t> data)>;
int RunCommandByStatus(int readerHandle, std::uint8_t busAddress, std::uint8_t command, const RequestData& request,
                       const StatusReplyStore& store);

// The statuses with which a reader sends the data a command asked for (other
// statuses may carry an error code instead).
bool IsDataStatus(std::uint8_t status);

// An out buffer of a fixed number of bytes.
struct OutField {
    std::uint8_t* to;
    std::size_t size;
};

// Copies reply data into fields in order; a short reply fills the first
// bytes and leaves the rest as it was. More data than the fields hold:
// kErrReplyTooLong, nothing copied.
int StoreFields(std::span<const std::uint8_t> data, std::span<const OutField> fields);

// The same with a store of fixed fields.
int RunCommand(int readerHandle, std::uint8_t busAddress, std::uint8_t command, const RequestData& request,
               std::initializer_list<OutField> fields);

// A command that returns no data and has no arguments beyond the address.
int RunSimpleCommand(int readerHandle, std::uint8_t busAddress, std::uint8_t command);

// Reply caps of the commands whose replies have no fixed size.
constexpr std::size_t kLongReplyCap = 65535;

// Copies reply data: the fields first, then the rest into out of capacity
// bytes with its size in *count. Nothing is copied when the rest does not
// fit (kErrReplyTooLong).
int StoreFieldsAndRest(std::span<const std::uint8_t> data, std::initializer_list<OutField> fields, std::uint8_t* out,
                       std::size_t capacity, int* count = nullptr);

// Copies the data into out of capacity bytes; kErrReplyTooLong when they do
// not fit (nothing copied), else 0 and count := their size.
int StoreRest(std::span<const std::uint8_t> data, std::uint8_t* out, std::size_t capacity, int* count = nullptr);

}  // namespace nlarl
