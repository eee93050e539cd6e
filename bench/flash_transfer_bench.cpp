// An ACC update of a 1 MiB image through the flash-loader engine against
// the simulated reader served over a real TCP/IP socket and over a pty
// paced at 115200 baud, on the real clock.
//
// Counters: image bytes per second; on the pty that rate against the line
// ceiling (115200 baud / 10 bits = 11,520 bytes/s), for the whole update
// (of_line_ceiling: with its fixed steps, among them the 500 ms pause before
// the flash update) and for the transfer of the packages alone
// (transfer_of_line_ceiling: from the first upload request to the last, as
// the simulated reader received them); wire bytes (requests and replies) per
// image byte.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "fwupdate/procedures/nldm_flashloader.h"
#include "platform/os/user_dialogs.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "sim/server.h"
#include "sim/sim_reader.h"

namespace {

constexpr std::size_t kImageSize = 1 << 20;
constexpr std::uint32_t kBaud = 115200;
constexpr double kLineCeiling = kBaud / 10.0;
constexpr int kSerialPort = 201;
constexpr std::uint32_t kReaderType = 43;

// The module as far as the engine needs it; shows and logs nothing.
class QuietHost : public FwUpdFlashHost {
public:
    NLDM_ARLReaderModule reader;
    NLDM_FwUpdItemMap items;
    NLDM_ReaderInfoRecord info{};
    int lastError = 0;
    std::string key;
    nlos::SilentDialogs dialogs;
    bool errorFlag = false;

    void NotifyText(std::string&, bool) override {}
    void NotifyBusy(std::string&) override {}
    void NotifyReset() override {}
    void NotifyRange() override {}
    void NotifyProgress() override {}
    void NotifyRangeText(std::string&, bool) override {}
    void WriteLog(std::string&, bool) override {}
    std::string ErrorText(int code) override { return std::to_string(code); }
    void MessageBoxOk(const std::string&) override {}
    nlos::UserDialogs& Dialogs() override { return dialogs; }
    int Mode() override { return NLDM_FWUPD_MODE_SILENT; }
    bool CancelFlag() override { return false; }
    bool ErrorFlag() override { return errorFlag; }
    void SetErrorFlag() override { errorFlag = true; }
    void SetLastError(int code) override { lastError = code; }
    bool WaitForRebootFlag() override { return false; }
    bool BankFlag() override { return false; }
    int BankNumber() override { return 0; }
    int BankCode() override { return NLDM_FWUPD_TARGET_ACC; }
    void SetFactoryDefaultFlag() override {}
    void ClearFactoryDefaultFlag() override {}
    void SetPacketLength(int) override {}
    void SetMaxTimeout(int) override {}
    void SetPackageNumber(int) override {}
    void SetPackageCount(int) override {}
    const NLDM_FwUpdItemMap& Items() override { return items; }
    std::string TcpAddress() override { return "127.0.0.1"; }
    int TcpPort() override { return 0; }
    int SerialPort() override { return kSerialPort; }
    bool KeyGiven() override { return false; }
    int KeyType() override { return 0; }
    const std::string& Key() override { return key; }
    const NLDM_ReaderInfoRecord& ReaderInfo() override { return info; }
    void SetReaderInfoByte(int position, unsigned char value) override { info.data[position] = value; }
    NLDM_ARLReaderModule& Reader() override { return reader; }
};

// The package transfer of the last update against the line ceiling: the
// image bytes of every upload but the last over the time from the first
// upload request to the last one.
double TransferOfLineCeiling(const std::vector<nlsim::TraceEntry>& entries) {
    std::uint64_t first = 0, last = 0;
    std::size_t bytes = 0, lastBytes = 0;
    bool any = false;
    for (const auto& entry : entries) {
        if (entry.command != NLDM_FWUPD_CMD_FLASHLOADER || entry.sub != NLDM_FWUPD_SUB_UPLOAD) continue;
        if (!any) first = entry.timeMs;
        any = true;
        last = entry.timeMs;
        bytes += entry.dataLength;
        lastBytes = entry.dataLength;
    }
    if (!any || last == first) return 0;
    const double seconds = static_cast<double>(last - first) / 1000.0;
    return static_cast<double>(bytes - lastBytes) / seconds / kLineCeiling;
}

void RunAccUpdate(benchmark::State& state, bool pty) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(kReaderType);
    // Measured is the transfer: the reader stays up after its reset, so
    // that the next round finds it connected.
    config.flash[NLDM_FWUPD_TARGET_ACC].rebootsOnReset = false;
    if (pty) {
        config.baud = kBaud;
        config.paceSerial = true;
    }
    nlsim::SimReader sim(config);
    nlsim::SimServer server(sim);
    std::string error;
    if (!(pty ? server.OpenPty(&error) : server.OpenTcp(0, &error))) {
        state.SkipWithError(error.c_str());
        return;
    }
    server.Start();

    QuietHost host;
    int result;
    if (pty) {
        setenv(("NLCOM_PORT_" + std::to_string(kSerialPort)).c_str(), server.PtyPath().c_str(), 1);
        result = host.reader.ConnectCOMM(kSerialPort);
        if (result == 0) result = host.reader.SetPortPara("Baud", static_cast<int>(kBaud));
    } else {
        result = host.reader.ConnectTCP("127.0.0.1", server.TcpPort());
    }
    if (result != 0) {
        state.SkipWithError(("the port did not open: " + std::to_string(result)).c_str());
        return;
    }
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->data.resize(kImageSize);
    for (std::size_t i = 0; i < kImageSize; ++i) item->data[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    item->dataSize = kImageSize;
    item->firmwareVersion = "2.0.0";
    host.items.emplace(NLDM_CTRL_ACC, std::move(item));

    for (auto _ : state) {
        sim.GetTrace().Clear();
        nlfl::UpdateACC(host);
    }
    if (host.lastError != 0) state.SkipWithError(("update failed: " + std::to_string(host.lastError)).c_str());

    std::size_t wire = 0;
    for (const auto& entry : sim.GetTrace().Entries()) wire += entry.request.size() + entry.reply.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kImageSize));
    state.counters["image_B_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kImageSize), benchmark::Counter::kIsRate);
    state.counters["wire_per_image_byte"] = static_cast<double>(wire) / kImageSize;
    if (pty) {
        state.counters["of_line_ceiling"] = benchmark::Counter(
            static_cast<double>(state.iterations() * kImageSize) / kLineCeiling, benchmark::Counter::kIsRate);
        state.counters["transfer_of_line_ceiling"] = TransferOfLineCeiling(sim.GetTrace().Entries());
    }

    host.reader.DisConnect();
    server.Stop();
}

void BM_AccUpdateTcp(benchmark::State& state) { RunAccUpdate(state, false); }
void BM_AccUpdatePty115200(benchmark::State& state) { RunAccUpdate(state, true); }

BENCHMARK(BM_AccUpdateTcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AccUpdatePty115200)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
