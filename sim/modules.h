// Modules behind the reader's flash loader that take their image in a form
// of their own and flash it themselves when told to start their internal
// update: the WLAN module (a Kermit file transfer, one packet in each
// upload frame) and the barcode engine (one record of its image in each
// upload frame). The reader answers each upload with what the module says.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/kermit_receiver.h"
#include "sim/wire.h"

namespace nlsim {

class SimWlanModule {
public:
    // An activate begins a new transfer.
    void NewTransfer() { receiver_.Reset(); }
    // The module's answer to one package: the Kermit packet it brought is
    // answered (faults by the packet's place in the transfer, 1-based).
    Bytes OnPackage(const Bytes& package, const std::map<int, KermitFault>& faults);
    // A whole file arrived: the internal update may begin.
    bool FileComplete() const { return receiver_.Complete(); }
    const KermitReceiver& Receiver() const { return receiver_; }

private:
    KermitReceiver receiver_;
};

// What the barcode engine runs and how the reader reports it.
struct BarcodeEngineConfig {
    // The engine's version; unset: mode 0x0B is left as it is.
    std::optional<std::array<std::uint16_t, 3>> version;
    // The version as text; empty: "S<major>-<minor>-R<patch>".
    std::string text;
};

class SimBarcodeEngine {
public:
    void NewTransfer() { records_.clear(); }
    // Whether a package is one record: its length byte, then that many bytes.
    static bool IsRecord(const Bytes& package);
    void TakeRecord(const Bytes& record) { records_.push_back(record); }
    const std::vector<Bytes>& Records() const { return records_; }

private:
    std::vector<Bytes> records_;
};

// Reader-information mode 0x0B (30 bytes) for the engine, in the form of
// the reader's firmware (mode 0x00 bytes 0-2): below 1.99.0 the text at
// byte 4; from 1.99.0 on byte 3 holds the offset of three big-endian 16-bit
// numbers behind byte 4, with the text (and its terminating 0) in front of
// them where it fits.
Bytes BarcodeSection(const BarcodeEngineConfig& engine, const Bytes& readerFirmware);

// The version an image names in its header: the three dot-separated
// decimal numbers behind the first "FIRMWARE " ("... FIRMWARE 01.02.04"
// gives 1 2 4). A module that flashed such an image reports that version;
// nothing when the image names none or a number is above 255.
std::optional<Bytes> VersionNamedIn(const Bytes& image);

}  // namespace nlsim
