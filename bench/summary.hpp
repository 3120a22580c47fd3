// The closing line of a benchmark program built only from Google Benchmark runs: every run's
// real time per iteration in microseconds, as `<program>: <run>_us=<n> ...`.
//   BENCH_MAIN_WITH_SUMMARY("io")   // in place of BENCHMARK_MAIN()
// Run names lose a leading "BM_" and turn '/' and ':' into '_' (treffer/8 -> treffer_8_us).
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class summary_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const double us = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6;
            figures_.emplace_back(field_name(r.benchmark_name()), us);
        }
    }
    void print_line(const char* program) const {
        std::string line = std::string(program) + ":";
        char buf[64];
        for (const auto& [name, us] : figures_) {
            std::snprintf(buf, sizeof buf, "=%.3f", us);
            line += " " + name + "_us" + buf;
        }
        std::printf("%s\n", line.c_str());
    }

private:
    static std::string field_name(std::string n) {
        if (n.rfind("BM_", 0) == 0) n.erase(0, 3);
        for (char& c : n)
            if (c == '/' || c == ':') c = '_';
        return n;
    }
    std::vector<std::pair<std::string, double>> figures_;
};

inline int run_with_summary(const char* program, int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    summary_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.print_line(program);
    return 0;
}

}  // namespace bench

#define BENCH_MAIN_WITH_SUMMARY(program) \
    int main(int argc, char** argv) { return bench::run_with_summary(program, argc, argv); }
