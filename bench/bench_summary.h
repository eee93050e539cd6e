// A console reporter that also keeps what each benchmark measured and, at
// the end of the run, hands it to a summary that prints the figures side by
// side. Shared by the benchmark programs (header only: every *_bench.cpp is
// a program of its own).
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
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

inline int Main(int argc, char** argv, Summary summary) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsummary
