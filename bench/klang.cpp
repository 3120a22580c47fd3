// The sound manager as the game runs it in a fight: both music streams playing (the crossfade
// halfway), all 12 voices of the pool busy on the bus "Effekte" with its reverb, the wind bed.
// The last line gives the share of one core that 48 kHz playback takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/schale/klang.hpp"

namespace {

constexpr size_t CALLBACK_FRAMES = 1024;

struct kampf_klang {
    engine::mixer mix;
    engine::scene_tree tree;
    spiel::klang* k = nullptr;

    kampf_klang() {
        tree.set_service<engine::mixer>(&mix);
        k = tree.root()->make_child<spiel::klang>();
        k->lage = {.heldin = true, .kaempft = true, .in_stadt = true};
        for (int i = 0; i < 36; ++i) tree.process_frame(1.0 / 60);  // the fight music halfway in
        k->lage.kaempft = false;
        for (const char* n : {"sirene", "hubschrauber", "jubel", "gong", "ko", "sieg", "regen", "wind", "knistern",
                              "tropfen", "martinshorn", "hupe"})
            k->spiele(n, -6.f);
    }
};

void BM_fight_sound_mix(benchmark::State& state) {
    kampf_klang s;
    std::vector<float> out(CALLBACK_FRAMES * 2);
    for (auto _ : state) {
        s.mix.render(out.data(), CALLBACK_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(CALLBACK_FRAMES));
}
BENCHMARK(BM_fight_sound_mix);

// Four seconds of audio (the shortest sounds of the pool still play), best of five runs.
double core_percent() {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        kampf_klang s;
        std::vector<float> out(CALLBACK_FRAMES * 2);
        const size_t blocks = size_t(4.0 * engine::mixer::RATE / CALLBACK_FRAMES);
        auto t0 = std::chrono::steady_clock::now();
        for (size_t b = 0; b < blocks; ++b) s.mix.render(out.data(), CALLBACK_FRAMES);
        double sek = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, 100.0 * sek / (double(blocks * CALLBACK_FRAMES) / engine::mixer::RATE));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("klang: core_percent=%.2f\n", core_percent());
    return 0;
}
