// A console reporter that also keeps what each benchmark measured and, at
// the end of the run, hands it to a summary that prints the figures side by
// side. Shared by the benchmark programs (header only: every *_bench.cpp is
// a program of its own).
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace benchsummary {

struct Result {
    double seconds = 0;  // real time of one iteration
    std::map<std::string, double> counters;
};
// By benchmark function, then by its argument ("1", "16").
using Results = std::map<std::string, std::map<std::string, Result>>;
using Summary = std::function<void(const Results&, std::ostream&)>;

class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(Summary summary) : m_summary(std::move(summary)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            Result& result = m_results[run.run_name.function_name][run.run_name.args];
            result.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        GetOutputStream() << '\n';
        m_summary(m_results, GetOutputStream());
    }

private:
    Summary m_summary;
    Results m_results;
};

// The figure of function at args, or null when it did not run.
inline const Result* Find(const Results& results, const std::string& function, const std::string& args) {
    const auto f = results.find(function);
    if (f == results.end()) return nullptr;
    const auto a = f->second.find(args);
    return a == f->second.end() ? nullptr : &a->second;
}

// Whether the command line asks for another output than the console's
// (--benchmark_format=json or csv): the library's own reporter then writes
// it, without the summary.
inline bool AsksForAnotherFormat(int argc, char** argv) {
    constexpr std::string_view kFormat = "--benchmark_format=";
    bool other = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind(kFormat, 0) == 0) other = arg.substr(kFormat.size()) != "console";
    }
    return other;
}

// Runs the benchmarks: on the console with the summary at the end, or in
// the format asked for. A --benchmark_out file is written by the library
// in its --benchmark_out_format (JSON by default) either way.
inline int Main(int argc, char** argv, Summary summary) {
    const bool otherFormat = AsksForAnotherFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (otherFormat) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        Reporter reporter(std::move(summary));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsummary
