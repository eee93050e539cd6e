// One request and its reply on the port of a reader handle.
//
// The port is the one "PortHnd" names in the port libraries' table; while an
// exchange runs it holds the port. Unread input is dropped before the
// request goes out, the reply is waited for up to the port's "Timeout", and
// nothing is ever sent a second time. Garbage before the reply and replies
// of other commands are passed over; replies of other bus addresses too,
// unless the request went to every reader (255) or the port is USB or
// TCP/IP, where only one reader answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/nlarl/reader.h"
#include "platform/proto/frame.h"

namespace nlarl {

struct Reply {
    std::vector<std::uint8_t> frame;  // the whole frame, checksum included
    std::uint8_t busAddress = 0;
    std::uint8_t command = 0;
    std::uint8_t status = 0;
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;

    std::span<const std::uint8_t> Data() const {
        return std::span<const std::uint8_t>(frame).subspan(dataOffset, dataSize);
    }
};

// Sends a whole request frame and receives the reply of command. Result 0
// with reply filled, or an error. Keeps the reply's address as "RecBusAdr"
// and the status or error as the handle's last state.
int Transfer(Reader& reader, std::span<const std::uint8_t> request, std::uint8_t busAddress, std::uint8_t command,
             Reply& reply);

// Builds the request in the handle's frame kind and transfers it. Result:
// the reply's status byte, or an error.
int Exchange(int readerHandle, std::uint8_t busAddress, std::uint8_t command, std::span<const std::uint8_t> data,
             Reply& reply);

// Keeps code as the last state of the handle (when it exists) and returns it.
int SetLastState(int readerHandle, int code);
int SetLastState(Reader& reader, int code);

}  // namespace nlarl
