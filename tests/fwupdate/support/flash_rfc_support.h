// Readers and views of the trace shared by the tests of the RFC procedures.
#pragma once

#include <cstdint>
#include <string>

#include "tests/fwupdate/support/flash_support.h"

namespace rfctest {

// A reader of the type with RFC firmware 1.0.0 whose RFC loader grants 256
// bytes and 300 ms (so that a silent reader costs little virtual time).
nlsim::ReaderConfig RfcReader(std::uint32_t type);

// What the reader saw, in order: "55" for a host command, "0F/01" for a
// flash-loader frame (target left out), and the events between the frames
// ("usb opened", "restart into the flash loader for 1500 ms", ...), each
// followed by " | ".
std::string Story(flashtest::FlashBench& bench);

}  // namespace rfctest
