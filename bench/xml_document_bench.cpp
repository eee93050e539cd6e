// Reading and searching in-house XML documents of 1, 4 and 16 MiB shaped
// like firmware update files: a header, then many controller elements, each
// with a few leaves and a base64 data line. The search walks every
// controller and its leaves in document order with the level finder, the
// way the file readers do; the time must grow linearly with the size.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "datamodel/xml/nldm_xml_base.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
// Base64 characters of one controller's data line.
constexpr std::size_t kDataChars = 900;

std::string MakeDocument(std::size_t bytes) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n\r\n<!-- bench -->\r\n\r\n<VEXA>\r\n"
        "<file-header>\r\n<document-type>Reader Firmware Update File</document-type>\r\n"
        "<document-version>1.3</document-version>\r\n</file-header>\r\n";
    const std::string data(kDataChars, 'Q');
    for (int n = 0; text.size() < bytes; ++n) {
        text += "<controller>\r\n<controller-type>" + std::to_string(n % 11 + 1) + "</controller-type>\r\n<checksum>" +
                std::to_string(n * 7 % 65536) + "</checksum>\r\n<data-length>900</data-length>\r\n<data>" + data +
                "</data>\r\n</controller>\r\n";
    }
    text += "</VEXA>\r\n";
    return text;
}

// One file per size, written once and removed at exit.
const std::string& DocumentFile(std::size_t mib) {
    static std::map<std::size_t, std::string> files;
    auto it = files.find(mib);
    if (it != files.end()) return it->second;
    char pattern[] = "/tmp/xml_document_bench_XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    const std::string text = MakeDocument(mib * kMiB);
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    close(fd);
    static bool cleanup = (std::atexit([] {
                               for (const auto& [size, path] : files) std::remove(path.c_str());
                           }),
                           true);
    (void)cleanup;
    return files.emplace(mib, pattern).first->second;
}

void Load(NLDM_XMLBase& xml, const std::string& path) {
    if (xml.OpenDocument(path.c_str(), "r", false) != 0 || xml.IsXmlDocument() != 0 || xml.HasRootElement() != 0 ||
        xml.ReadDocument() != 0)
        std::abort();
    xml.CloseDocument();
}

// Walks every controller and its leaves; returns the number of elements.
long Walk(NLDM_XMLBase& xml) {
    long found = 0;
    auto take = [&](NLDM_XMLElement* element) {
        if (!element) return false;
        ++found;
        xml.DeleteElement(element);
        return true;
    };
    if (!take(xml.FindElement(L"VEXA", 0, false))) std::abort();
    take(xml.FindElement(L"file-header", 1, false));
    while (take(xml.FindElement(L"controller", 1, true))) {
        take(xml.FindElement(L"controller-type", 2, false));
        take(xml.FindElement(L"checksum", 2, true));
        take(xml.FindElement(L"data-length", 2, true));
        if (!take(xml.FindElement(L"data", 2, true))) std::abort();
    }
    return found;
}

void BM_ReadDocument(benchmark::State& state) {
    const auto mib = static_cast<std::size_t>(state.range(0));
    const std::string& path = DocumentFile(mib);
    for (auto _ : state) {
        NLDM_XMLBase xml;
        Load(xml, path);
        benchmark::DoNotOptimize(xml.DocumentBytes().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mib * kMiB));
}

void BM_SearchDocument(benchmark::State& state) {
    const auto mib = static_cast<std::size_t>(state.range(0));
    NLDM_XMLBase xml;
    Load(xml, DocumentFile(mib));
    long elements = 0;
    for (auto _ : state) elements = Walk(xml);
    state.counters["elements"] = static_cast<double>(elements);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mib * kMiB));
}

void BM_ReadAndSearchDocument(benchmark::State& state) {
    const auto mib = static_cast<std::size_t>(state.range(0));
    const std::string& path = DocumentFile(mib);
    for (auto _ : state) {
        NLDM_XMLBase xml;
        Load(xml, path);
        benchmark::DoNotOptimize(Walk(xml));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mib * kMiB));
}

}  // namespace

BENCHMARK(BM_ReadDocument)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchDocument)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSearchDocument)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
