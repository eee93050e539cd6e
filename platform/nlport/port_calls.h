// The bodies of the functions that the three port libraries share: transfers
// on a handle, closing, the last error and the list of open handles. Each
// checks its arguments, finds the handle among the library's own ports and
// records a failure as the port's and the library's last error.
#pragma once

#include <cstdint>

#include "platform/nlport/errors.h"
#include "platform/nlport/port.h"

namespace nlport {

// Drops stale input, sends, then reads the reply (ReceiveUntilQuiet with the
// port's timeout). The number of reply bytes, or a negative code.
int CallTransceive(ErrorSpace& errors, Kind kind, int handle, const std::uint8_t* send, int sendLength,
                   std::uint8_t* receive, int receiveSize);
// The number of bytes sent, or a negative code.
int CallTransmit(ErrorSpace& errors, Kind kind, int handle, const std::uint8_t* data, int length);
// The number of bytes received within the port's timeout, or a negative code.
int CallReceive(ErrorSpace& errors, Kind kind, int handle, std::uint8_t* buffer, int size);
// Takes the port out of the table and closes it: 0 or a negative code.
int CallClose(ErrorSpace& errors, Kind kind, int handle);
// The code and text of the last failure of a port, or of the library for
// handle 0. text may be null.
int CallGetLastError(ErrorSpace& errors, Kind kind, int handle, int* code, char* text);
// Keeps a failed result of an operation on port as its last error too;
// returns result.
int NoteResult(Port& port, int result);
// Writes a library's version text: 0, or the code of a null buffer.
int CopyVersion(ErrorSpace& errors, const char* version, char* out);

}  // namespace nlport
