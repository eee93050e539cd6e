// Error codes and texts of the port libraries.
//
// Each library owns a range of 100 negative codes (serial -1000.., USB
// -1100.., TCP/IP -1200..); a failure kind has the same offset in every
// range, so one table of texts serves all three.
#pragma once

#include <atomic>

namespace nlport {

enum class Fault : int {
    kUnknownHandle = 1,
    kNullArgument = 2,
    kUnknownParameter = 3,
    kBadValue = 4,
    kReadOnlyParameter = 5,
    kBadPortNumber = 6,
    kNoDevice = 7,
    kAlreadyOpen = 8,
    kOpenFailed = 9,
    kNotSerialDevice = 10,
    kSettingsFailed = 11,
    kWriteFailed = 12,
    kReadFailed = 13,
    kTimeout = 14,
    kConnectionClosed = 15,
    kBadLength = 16,
    kUnknownCommand = 17,
    kLogFile = 18,
    kDeviceAbsent = 19,
    kUnknownInterface = 20,
    kScanIndex = 21,
    kBusUnsafe = 22,
    kForeignPeer = 23,
    kHostNotFound = 24,
    kConnectRefused = 25,
    kConnectTimeout = 26,
    kUnknownEvent = 27,
    kBadMode = 28,
    kPortInUse = 29,
};

// Bytes of the caller's text buffers: error texts and version texts.
constexpr int kTextBufferSize = 256;

// One library's range of codes and its last error.
class ErrorSpace {
public:
    // module: the name in the texts ("NLCOM"); base: the first code (-1000).
    constexpr ErrorSpace(const char* module, int base) : module_(module), base_(base) {}

    int Code(Fault fault) const { return base_ - static_cast<int>(fault); }
    // Records the failure as the library's last error and returns its code.
    int Fail(Fault fault);
    void Record(int code) { last_.store(code); }
    int Last() const { return last_.load(); }
    bool InRange(int code) const { return code <= base_ && code > base_ - 100; }

    // Writes the text of code (fits kTextBufferSize with its NUL): the
    // library's own codes, 0, or an unknown code. Returns 0, or the code of
    // kNullArgument when text is null.
    int Text(int code, char* text) const;

private:
    const char* module_;
    int base_;
    std::atomic<int> last_{0};
};

}  // namespace nlport
