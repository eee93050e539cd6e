// The transponders in the simulated reader's field and the reader's answers
// to the transponder commands on them: 0xB0 (inventory, stay quiet, read
// and write blocks, select, reset to ready, system information) and 0xB2
// 0x2B (ISO 14443 protocol information). Written from the reader's side:
// requests are taken apart as a reader reads them, and blocks are kept and
// sent in the byte order in which they were written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/data_buffer.h"
#include "sim/wire.h"

namespace nlsim {

struct SimTransponder {
    std::uint8_t type = 0x03;      // 0x03 ISO 15693, 0x04 ISO 14443-A, 0x84 UHF, ...
    std::uint8_t typeInfo = 0x00;  // DSFID, ISO 14443 information byte, UHF IDD type (2: EPC then TID)
    std::uint8_t optInfo = 0x00;   // second information byte of ISO 14443-A
    Bytes pc = {0x30, 0x00};       // UHF protocol-control word
    Bytes snr;                     // serial number (UHF with IDD type 2: EPC, then TID)
    std::uint8_t afi = 0x00;
    std::uint8_t icRef = 0x01;
    std::uint8_t blockSize = 4;
    Bytes memory = Bytes(64 * 4, 0);   // user memory (bank 3)
    Bytes reserved = Bytes(8, 0);      // bank 0
    Bytes protocolInfo = Bytes(6, 0);  // ISO 14443 protocol information

    bool selected = false;
    bool quiet = false;  // after "stay quiet": not in non-addressed inventories
};

struct TransponderField {
    std::vector<SimTransponder> tags;
};

// 0xB0 with its request data; the status and reply data.
BufferReply IsoCommand(TransponderField& field, const Bytes& request);
// 0xB2 with its request data.
BufferReply IsoCommandB2(TransponderField& field, const Bytes& request);

// A description setting of the field ("tag.<n>.<item>"); nullopt when key is
// none, else whether the value was taken (with a reason in error when not).
std::optional<bool> ApplyTransponderSetting(TransponderField& field, const std::string& key, const std::string& value,
                                            std::string* error);

}  // namespace nlsim
