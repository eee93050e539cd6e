// Line settings of a serial device in termios terms.
#pragma once

#include <termios.h>

#include <string>

namespace nlcom {

// The baud rates the library offers, fastest first.
constexpr unsigned kBaudRates[] = {921600, 460800, 230400, 115200, 57600, 38400, 19200, 9600, 4800};
// The frames it offers: eight data bits, no/even/odd parity, one stop bit.
constexpr const char* kFrames[] = {"8N1", "8E1", "8O1"};

bool IsBaudRate(unsigned baud);
bool IsFrame(const std::string& frame);

// Turns t into a raw line (no echo, no translation of CR or LF, reads that
// never block) with the baud rate and frame; false when either is not
// offered.
bool MakeLineTermios(termios& t, unsigned baud, const std::string& frame);

}  // namespace nlcom
