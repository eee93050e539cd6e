// Opening a firmware update file with every image and checking it: the full
// read (base64 decoded, keyed checksum checked) and the CRC of every image,
// for files with 1, 4 and 16 MiB of images. The baseline decodes the same
// base64 texts from memory and runs the same CRC over them; the floor reads
// the file's bytes into a buffer and does nothing else; the listing reads
// the same files without their images.
//
// The timed opens follow one another in one process, as when the wizard
// opens file after file: memory freed by one open is at hand for the next.
// After them, one more open starts from memory given back to the system:
// its peak resident size (peak_MiB), its growth over the size before it
// (extra_MiB) and its time, page faults included (first_open_ms).
//
// At the end of a run a summary prints these side by side per size: open
// and baseline throughput of image bytes, their ratio, the floor, and the
// peak growth per image byte.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "bench/bench_summary.h"

#include "datamodel/fileheader/nldm_base64.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "platform/proto/crc16.h"

namespace {

constexpr int kImagesPerFile = 4;
constexpr std::size_t kMiB = 1024 * 1024;

struct Sample {
    std::string path;
    std::vector<std::string> base64;  // the image texts as the file holds them
    std::size_t imageBytes = 0;
};

const FirmwareFileKeys& Keys() {
    static const FirmwareFileKeys keys = [] {
        FirmwareFileKeys loaded;
        std::string error;
        if (LoadFirmwareFileKeys(loaded, &error) != 0) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return loaded;
    }();
    return keys;
}

const unsigned char* Key() { return reinterpret_cast<const unsigned char*>(Keys().key.data()); }

// A folder for the sample files, removed when the program ends.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/fwfile_bench_XXXXXX";
        m_path = mkdtemp(pattern) ? pattern : "";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& SampleFolder() {
    static const TempFolder folder;
    return folder.Path();
}

// A version-2.0 file with kImagesPerFile images of mebibytes MiB in all,
// written by our writer once per size.
const Sample& SampleOf(int mebibytes) {
    static std::map<int, Sample> samples;
    auto found = samples.find(mebibytes);
    if (found != samples.end()) return found->second;
    Sample& sample = samples[mebibytes];
    NLDM_FwUpdBase model;
    model.fileInfo.readerType = 43;
    model.fileInfo.readerRevisions = {0};
    model.fileInfo.readerAssemblies = {0};
    model.fileInfo.hasReaderRevision = model.fileInfo.hasReaderAssembly = true;
    std::uint32_t state = 12345;
    for (int i = 0; i < kImagesPerFile; ++i) {
        auto item = std::make_unique<NLDM_FwUpdItem>();
        item->controllerCode = NLDM_CTRL_RFC;
        item->data.resize(static_cast<std::size_t>(mebibytes) * kMiB / kImagesPerFile);
        for (auto& b : item->data) {
            state = state * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(state >> 16);
        }
        item->dataSize = static_cast<std::uint32_t>(item->data.size());
        item->checksum = nlproto::Crc16(nlproto::kCrc16Preset, item->data.data(), item->data.size());
        item->firmwareVersion = "01.00.00";
        sample.imageBytes += item->data.size();
        std::string text(4 * ((item->data.size() + 2) / 3) + 1, '\0');
        text.resize(Base64Encode(item->data.data(), text.data(), item->dataSize, static_cast<unsigned>(text.size())));
        sample.base64.push_back(text);
        model.items.emplace(NLDM_CTRL_RFC, std::move(item));
        model.controllerCodes.push_back(NLDM_CTRL_RFC);
    }
    model.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&model);
    model.parser->SetToolVersion(kUpdateToolVersion);
    sample.path = SampleFolder() + "/bench_" + std::to_string(mebibytes) + ".vexa.fw.xml";
    if (model.parser->SerializeOut(sample.path.c_str(), "", "", Key(), 8) != 0) {
        std::fprintf(stderr, "cannot write %s\n", sample.path.c_str());
        std::exit(1);
    }
    return sample;
}

// Resident set size and its peak, in bytes, from /proc/self/status.
std::size_t StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::size_t kib = 0;
    while (status >> name) {
        if (name == field) {
            status >> kib;
            return kib * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Starts a new peak measurement: memory freed before goes back to the
// system, and the peak becomes the current size.
void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// One full open with every image checked; false when any step fails.
bool OpenAndCheck(const Sample& sample) {
    NLDM_FwUpdBase model;
    if (model.CreateFileParser(sample.path.c_str()) != 0) return false;
    model.parser->SetLoadData(true);
    model.parser->SetVerifyChecksum(true);
    if (model.parser->SerializeIn(sample.path.c_str(), "", "", Key(), 8) != 0) return false;
    if (CheckImageChecksums(model.items) != 0) return false;
    benchmark::DoNotOptimize(model.items.size());
    return true;
}

void OpenAndVerify(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!OpenAndCheck(sample)) state.SkipWithError("open");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.imageBytes));

    ResetPeak();
    const std::size_t before = StatusBytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    if (!OpenAndCheck(sample)) state.SkipWithError("open");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const std::size_t high = StatusBytes("VmHWM:");
    state.counters["peak_MiB"] = static_cast<double>(high) / kMiB;
    state.counters["extra_MiB"] = static_cast<double>(high - std::min(high, before)) / kMiB;
    state.counters["first_open_ms"] = took.count();
}

void DecodeAndCrcBaseline(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    std::vector<unsigned char> image;
    for (auto _ : state) {
        for (const std::string& text : sample.base64) {
            image.resize(text.size() + 1);
            const unsigned size = Base64Decode(text.data(), image.data(), static_cast<unsigned>(text.size()),
                                               static_cast<unsigned>(image.size()));
            benchmark::DoNotOptimize(nlproto::Crc16(nlproto::kCrc16Preset, image.data(), size));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.imageBytes));
}

// The floor: the file's bytes read into a buffer (kept from round to round)
// with plain reads, nothing else.
void ReadFileBytes(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    std::vector<char> buffer(static_cast<std::size_t>(std::filesystem::file_size(sample.path)));
    for (auto _ : state) {
        const int fd = open(sample.path.c_str(), O_RDONLY);
        if (fd < 0) {
            state.SkipWithError("open");
            break;
        }
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        close(fd);
        if (got != buffer.size()) state.SkipWithError("read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.imageBytes));
}

void ListWithoutImages(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        NLDM_FwUpdBase model;
        model.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&model);
        if (model.parser->SerializeIn(sample.path.c_str(), "", "", Key(), 8, false) != 0) state.SkipWithError("list");
        benchmark::DoNotOptimize(model.items.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.imageBytes));
}

BENCHMARK(OpenAndVerify)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeAndCrcBaseline)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadFileBytes)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListWithoutImages)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// Image megabytes (10^6 bytes) per second of a run of seconds over mebibytes.
double MBPerSecond(int mebibytes, double seconds) { return seconds > 0 ? mebibytes * 1.048576 / seconds : 0; }

void PrintSummary(const benchsummary::Results& results, std::ostream& out) {
    out << "Opening a file with every image checked, per MiB of images (MB/s of image bytes):\n"
        << " MiB   open MB/s  baseline MB/s  open/baseline time  read floor MB/s  peak extra B per image B"
           "  first open ms\n";
    for (const int mebibytes : {1, 4, 16}) {
        const std::string args = std::to_string(mebibytes);
        const auto* open = benchsummary::Find(results, "OpenAndVerify", args);
        const auto* baseline = benchsummary::Find(results, "DecodeAndCrcBaseline", args);
        const auto* floor = benchsummary::Find(results, "ReadFileBytes", args);
        if (!open || !baseline || !floor) continue;
        const double extra = open->counters.count("extra_MiB") ? open->counters.at("extra_MiB") : 0;
        const double first = open->counters.count("first_open_ms") ? open->counters.at("first_open_ms") : 0;
        out << std::fixed << std::setprecision(1) << std::setw(4) << mebibytes << std::setw(12)
            << MBPerSecond(mebibytes, open->seconds) << std::setw(15) << MBPerSecond(mebibytes, baseline->seconds)
            << std::setprecision(2) << std::setw(20) << open->seconds / baseline->seconds << std::setprecision(1)
            << std::setw(17) << MBPerSecond(mebibytes, floor->seconds) << std::setprecision(2) << std::setw(26)
            << extra / mebibytes << std::setprecision(1) << std::setw(15) << first << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) { return benchsummary::Main(argc, argv, PrintSummary); }
