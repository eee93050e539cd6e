// The header of an update log: program version, date and time, reader, port,
// firmware file and the reader-information report, lines ended by CR LF.
#pragma once

#include <string>

#include "fwupdate/engine/nldm_fwupd_lognames.h"

// The program version the header names.
constexpr const char* kUpdateToolVersionText = "08.10.00";

struct FwUpdLogHeaderFields {
    FwUpdLogStamp stamp;
    unsigned readerType = 0;
    std::string modelName;
    FwUpdPortClass port = FwUpdPortClass::None;
    std::string portNumber;   // serial and TCP/IP: "PortNr" ("XX" when unknown)
    int busAddress = 0;       // serial
    std::string deviceId;     // USB: "Device-ID", hexadecimal
    std::string hostAddress;  // TCP/IP: "HostAdr"
    std::string firmwareFile;
    std::string report;  // the reader-information report, written as it is
};

std::string BuildLogHeader(const FwUpdLogHeaderFields& fields);
