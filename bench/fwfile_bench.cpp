// Opening a firmware update file with every image and checking it: the full
// read (base64 decoded, keyed checksum checked) and the CRC of every image,
// for files with 1, 4 and 16 MiB of images. The baseline decodes the same
// base64 texts from memory and runs the same CRC over them; the listing
// reads the same files without their images.
//
// Counters: peak_MiB is the process's peak resident size during one open,
// extra_MiB its growth over the size before the open.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "datamodel/xml/nldm_base64.h"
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

void OpenAndVerify(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    double peak = 0, extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const std::size_t before = StatusBytes("VmRSS:");
        state.ResumeTiming();
        NLDM_FwUpdBase model;
        if (model.CreateFileParser(sample.path.c_str()) != 0) state.SkipWithError("parser");
        model.parser->SetLoadData(true);
        model.parser->SetVerifyChecksum(true);
        if (model.parser->SerializeIn(sample.path.c_str(), "", "", Key(), 8) != 0) state.SkipWithError("read");
        if (CheckImageChecksums(model.items) != 0) state.SkipWithError("image CRC");
        benchmark::DoNotOptimize(model.items.size());
        state.PauseTiming();
        const std::size_t high = StatusBytes("VmHWM:");
        peak = std::max(peak, static_cast<double>(high) / kMiB);
        extra = std::max(extra, static_cast<double>(high - std::min(high, before)) / kMiB);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.imageBytes));
    state.counters["peak_MiB"] = peak;
    state.counters["extra_MiB"] = extra;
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
BENCHMARK(ListWithoutImages)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
