// Error codes and texts of the host-protocol library, and the texts of the
// reader status bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nlarl {

// This library's codes, -4001 .. -4099.
enum Error : int {
    kErrUnknownHandle = -4001,      // no reader handle of that number
    kErrNullArgument = -4002,       // a required pointer is null
    kErrUnknownParameter = -4003,   // reader parameter name unknown
    kErrBadValue = -4004,           // parameter value or argument out of range
    kErrReadOnlyParameter = -4005,  // "SENDSTR", "RECSTR", "RecBusAdr", "RecDataLen"
    kErrNoPort = -4006,             // "PortHnd" is 0
    kErrPortNotOpen = -4007,        // "PortHnd" names no open port
    kErrRequestTooLong = -4008,     // the data do not fit the handle's frame
    kErrNoReply = -4009,            // nothing frame-like within "Timeout"
    kErrIncompleteReply = -4010,    // a reply began but did not end in time
    kErrBadReplyLength = -4011,     // a reply whose length field is impossible
    kErrBadReplyCrc = -4012,        // a reply whose checksum fails
    kErrWrongAddress = -4013,       // a sound reply from another bus address
    kErrWrongCommand = -4014,       // a sound reply for another command
    kErrReplyTooLong = -4015,       // more reply data than the caller's buffer
    kErrReplyLayout = -4016,        // reply data that do not have the command's layout
    kErrBadFrame = -4017,           // a caller's frame that is no frame
    kErrKeyLength = -4018,          // login key not 16, 24 or 32 bytes
    kErrKeyType = -4019,            // login key type does not match its length
    kErrLoginProof = -4020,         // the reader could not prove it holds the key
    kErrLoginFailed = -4021,        // no random numbers or no AES-CMAC here
    kErrLogFile = -4022,            // log file cannot be opened
    kErrNotSupported = -4023,       // a PI port, which this platform lacks
    kErrTooManyReaders = -4024,     // the handle table is full
    kErrBufferTooSmall = -4025,     // a text does not fit the caller's buffer
};

constexpr int kFirstError = -4001;
constexpr int kLastError = -4099;

// Every text of this library fits this many bytes with its terminator.
constexpr std::size_t kTextSize = 256;

// "Error in Module NLARL: ..." for this library's codes, "NLARL: OK" for 0,
// and a text naming the number for any other code.
void ErrorText(int code, char* text, std::size_t size);

// The meaning of a reader status byte ("0x19: Authentication required").
void StatusText(std::uint8_t status, char* text, std::size_t size);

}  // namespace nlarl
