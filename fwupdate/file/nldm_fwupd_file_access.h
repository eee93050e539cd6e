// Whether a firmware file can be opened at all: what lies at its name must
// be a regular file within the firmware file cap (a pipe would hold the
// reader, a device would never end). The check before a run connects and
// the read of the file for the update name such a file alike, so that a file
// removed or replaced in between is said with its own cause.
#pragma once

#include <string>

// "" when the file at path can be opened; else the cause with the path:
// "cannot open new.vexa.fw.xml: No such file or directory", "cannot open
// new.vexa.fw.xml: it is not a regular file". Control characters of the
// path are shown escaped ("\x1B").
std::string FirmwareFileRefusal(const std::string& path);
