// Whatever a reader answers to each step: every update procedure family
// beyond the flash-loader engine's own (the RFC loader members, the
// bootloader terminal with XModem, the bootloader members, the peripherals
// behind piggyback frames, the WLAN module with Kermit, the barcode engine,
// the module banks) ends (every loop bounded, on the virtual clock), reads
// and writes only within its buffers, and a procedure that reports no error
// and had to transfer its image has negotiated the packages of it.
//
// Input: byte 0 picks the procedure, byte 1 the run state (the flags of
// tests/fuzz/update_procedures.h), byte 2 the port (serial, TCP/IP, USB),
// byte 3 is the image's length N (0: a fixed image) and the next N bytes
// the image; the rest is the reader's answers to every frame it receives,
// its information first (tests/fuzz/fuzzed_reader.h).
// tests/fuzz/record_update_seeds.cpp records the seeds from the simulated
// reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/update_procedures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzprocedures;
    fuzzreader::Bench& bench = fuzzreader::TheBench();
    constexpr std::size_t kHeadSize = 4;
    if (size < kHeadSize || size - kHeadSize < data[3]) return 0;
    const Choice& choice = kProcedures[data[0] % std::size(kProcedures)];
    const Port port = static_cast<Port>(data[2] % kPortCount);
    const std::size_t imageLength = data[3];
    const std::size_t head = kHeadSize + imageLength;
    bench.answers->Reset(data + head, size - head);
    const Outcome outcome = RunProcedure(choice, data[1], port, data + kHeadSize, imageLength);
    // Success of an update that had to transfer its image needs a loader
    // that granted the transfer.
    if (!choice.mayNotTransfer && outcome.Success() && outcome.packageCount == 0) std::abort();
    return 0;
}
