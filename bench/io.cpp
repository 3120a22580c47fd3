// Cost of the save-file paths that run often: the settings are read afresh on every use (music
// every frame, the car's throttle help every physics step), and every write is atomic.
#include <benchmark/benchmark.h>

#include "bench/summary.hpp"

#include <cstdio>
#include <filesystem>

#include "engine/io/config_file.hpp"
#include "engine/io/json_store.hpp"
#include "engine/io/user_data.hpp"
#include "game/schale/einstellungen.hpp"

namespace {

std::filesystem::path bench_folder() {
    static std::filesystem::path p = [] {
        auto f = std::filesystem::temp_directory_path() / "vesk_bench_io";
        std::filesystem::create_directories(f);
        engine::user_data::set_folder_override(f);
        // A full settings file, as after a player has touched every page.
        using spiel::einstellungen;
        for (const auto& e : einstellungen::SCHLUESSEL)
            std::visit([&](auto d) { einstellungen::speichern(e.abschnitt, e.schluessel, d); },
                       einstellungen::standard(e.abschnitt, e.schluessel));
        return f;
    }();
    return p;
}

void settings_read(benchmark::State& state) {
    bench_folder();
    for (auto _ : state) benchmark::DoNotOptimize(spiel::einstellungen::musik_an());
}
BENCHMARK(settings_read);

void settings_write_one_key(benchmark::State& state) {
    bench_folder();
    double v = 0;
    for (auto _ : state) spiel::einstellungen::einstellung_speichern("kamera", v += 0.25);
}
BENCHMARK(settings_write_one_key);

void config_parse_settings_text(benchmark::State& state) {
    engine::config_file c;
    c.load(bench_folder() / "einstellungen.cfg");
    const std::string text = c.to_text();
    for (auto _ : state) benchmark::DoNotOptimize(c.parse(text));
}
BENCHMARK(config_parse_settings_text);

void json_store_round_trip(benchmark::State& state) {
    engine::json_store s;
    for (int i = 0; i < 40; ++i) s.data()["schluessel_" + std::to_string(i)] = i * 1.5;
    const auto file = bench_folder() / "karriere.json";
    for (auto _ : state) {
        s.save(file);
        benchmark::DoNotOptimize(s.load(file));
    }
}
BENCHMARK(json_store_round_trip);

}  // namespace

BENCH_MAIN_WITH_SUMMARY("io")
