// The check of the closed libraries' versions at start-up: each library the
// program was built against must report at least the version it needs.
#pragma once

#include <span>
#include <string>

struct NLDM_LibraryVersion {
    const char* name;               // as the shortfall line names it: "NLARL"
    const char* minimum;            // "07.09.01"
    int (*getVersion)(char* text);  // writes the reported text (256 bytes)
};

// The five libraries in the order they are checked: host protocol, function
// unit, serial port, USB, TCP/IP.
std::span<const NLDM_LibraryVersion> CheckedLibraries();

// A version text "a.b.c" read with "%d.%d.%d" (missing fields 0), packed as
// ((a * 256) + b) * 256 + c.
unsigned PackVersion(const char* text);

// Compares each library's reported version with its minimum. For each one
// that falls short, "<name>: V<reported> detected, but at least V<minimum>
// expected" goes into message, lines joined by "\n" (the first replaces what
// message held). Returns 0, or NLDM_ERR_VERSION_CONFLICT when any fell short.
int CheckLibraryVersions(std::span<const NLDM_LibraryVersion> libraries, std::string& message);
