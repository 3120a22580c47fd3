// Cost of the career paths that run often: a key read (the credits label reads the balance every
// frame), the knock-out reward with its level loop (in memory), and a credit in with its atomic
// save of a well-filled record.
#include <benchmark/benchmark.h>

#include "bench/summary.hpp"

#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "game/spielstand/karriere.hpp"

namespace {

using spiel::karriere;

void record_filled() {
    static bool done = [] {
        auto f = std::filesystem::temp_directory_path() / "vesk_bench_karriere";
        std::filesystem::create_directories(f);
        engine::user_data::set_folder_override(f);
        karriere::daten_verwerfen();
        karriere::daten_laden();
        for (int i = 0; i < 18; ++i) karriere::daten["erfolge"].push_back("erfolg_" + std::to_string(i));
        for (int i = 0; i < 12; ++i) karriere::daten["zaehler"]["zaehler_" + std::to_string(i)] = i * 7;
        return true;
    }();
    (void)done;
}

void key_read(benchmark::State& state) {
    record_filled();
    for (auto _ : state) benchmark::DoNotOptimize(karriere::zahl("credits", 0));
}
BENCHMARK(key_read);

void credits_label_text(benchmark::State& state) {
    record_filled();
    karriere k;
    karriere::daten["credits"] = 1234567;
    for (auto _ : state) benchmark::DoNotOptimize(k.credits_text());
}
BENCHMARK(credits_label_text);

void knock_out_reward(benchmark::State& state) {
    record_filled();
    engine::scene_tree tree;
    auto* k = tree.root()->make_child<karriere>();
    for (auto _ : state) {
        k->belohnen(20, 15);
        if (karriere::zahl("stufe", 1) > 40) karriere::daten["stufe"] = 1;
    }
}
BENCHMARK(knock_out_reward);

void credit_in_with_save(benchmark::State& state) {
    record_filled();
    engine::scene_tree tree;
    auto* k = tree.root()->make_child<karriere>();
    for (auto _ : state) k->gutschreiben(10, "Auftrag");
}
BENCHMARK(credit_in_with_save)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_SUMMARY("karriere")
