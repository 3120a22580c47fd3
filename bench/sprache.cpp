// Cost of the English lookup: a HUD text asked for again (answered by the memo), a new text that a
// pattern answers, a composite settings line cut into pieces, and building the patterns at start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "game/schale/sprache.hpp"

namespace {

using spiel::sprache;

void BM_memo_hit(benchmark::State& state) {
    sprache s;
    (void)s.translate("Kapitel 2  ·  Kampf 1 / 3  ·  Die Lagerhalle");
    for (auto _ : state) benchmark::DoNotOptimize(s.translate("Kapitel 2  ·  Kampf 1 / 3  ·  Die Lagerhalle"));
}
BENCHMARK(BM_memo_hit);

// A counter that changes every time: each text is new and runs the patterns.
void BM_new_pattern_text(benchmark::State& state) {
    sprache s;
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.translate("In " + std::to_string(++n) + " m rechts abbiegen"));
}
BENCHMARK(BM_new_pattern_text);

void BM_new_composite_text(benchmark::State& state) {
    sprache s;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            s.translate("Musik: An  ·  Grafik: Hoch  ·  Tastengröße: " + std::to_string(++n) + " %"));
}
BENCHMARK(BM_new_composite_text);

void BM_build(benchmark::State& state) {
    for (auto _ : state) {
        sprache s;
        benchmark::DoNotOptimize(s.muster().size());
    }
}
BENCHMARK(BM_build);

// Microseconds per new pattern text, best of five runs of 2000.
double neu_us() {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        sprache s;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 2000; ++i) benchmark::DoNotOptimize(s.translate("Ziel in " + std::to_string(i) + " m"));
        best = std::min(
            best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 2000);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("sprache: new_text_us=%.2f\n", neu_us());
    return 0;
}
