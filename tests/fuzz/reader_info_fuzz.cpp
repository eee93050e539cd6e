// Whatever a reader answers while it is identified: the reader object reads
// its information (every mode its type offers, in either frame) and the
// report of the log header is made of it, every section at once and mode by
// mode; nothing is read or written outside the records.
//
// Input: byte 0 picks the frame support and the serial probe, the rest is
// the reader's answers (tests/fuzz/fuzzed_reader.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fwupdate/engine/nldm_fwupd_module.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/report/nldm_report_reader_info.h"
#include "tests/fuzz/fuzzed_reader.h"

namespace {

// Time the probe waits for one answer.
constexpr int kProbeTimeoutMs = 50;
// The reader information modes a report may be asked for one by one.
constexpr int kLastMode = 0xFF;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzreader::Bench& bench = fuzzreader::TheBench();
    if (size < 1) return 0;
    bench.answers->Reset(data + 1, size - 1);
    NLDM_ARLReaderModule reader;
    if (reader.ConnectCOMM(fuzzreader::kPortNumber) != 0) return 0;
    if (data[0] & 0x04) reader.FindBaudRate(nullptr, kProbeTimeoutMs, 3, nullptr, nullptr);
    reader.ReadReaderInfo((data[0] & 0x01) ? NLDM_FRAME_ADVANCED : NLDM_FRAME_STANDARD);
    std::string report = ReaderInfoReport(&reader);
    NldmArlReport_ReaderInfo single(&reader);
    for (int mode = 0; mode <= kLastMode; mode += (data[0] & 0x02) ? 1 : 0x11) {
        single.BuildReport(static_cast<unsigned char>(mode), report);
    }
    reader.DisConnect();
    return 0;
}
