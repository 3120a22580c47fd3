// Cost of the character look paths that run when characters appear: refining a model of the
// asset pack, loading one clip file into a library, loading an enemy's clip set, and the rain
// moving the wetness of many registered materials.
#include <benchmark/benchmark.h>

#include "bench/summary.hpp"

#include "engine/anim/model_importer.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/standard_material.hpp"
#include "game/figur/figur_look.hpp"

namespace {

using spiel::figur_look;

std::shared_ptr<engine::model_prototype> figur_proto() {
    static auto p = [] {
        auto f = engine::asset_lookup::find("figuren/gegner.fbx");
        return f ? engine::model_importer::load(f->string()) : nullptr;
    }();
    return p;
}

void veredeln(benchmark::State& s) {
    auto proto = figur_proto();
    if (!proto) return s.SkipWithError("asset pack not present");
    // One refined figure stays, as in the game, so the shared grain picture and shadow stay made.
    auto bleibt = proto->instantiate();
    figur_look::veredeln(bleibt.get());
    for (auto _ : s) {
        auto fig = proto->instantiate();
        figur_look::veredeln(fig.get());
        benchmark::DoNotOptimize(fig);
    }
    bleibt.reset();
    figur_look::nass_setzen(0.f);  // drops the freed copies
}
BENCHMARK(veredeln)->Unit(benchmark::kMicrosecond);

void bibliothek(benchmark::State& s) {
    if (!engine::asset_lookup::exists("figuren/run.fbx")) return s.SkipWithError("asset pack not present");
    for (auto _ : s) benchmark::DoNotOptimize(figur_look::bibliothek("figuren/run.fbx"));
}
BENCHMARK(bibliothek)->Unit(benchmark::kMillisecond);

void bewegungen_laden_gegner(benchmark::State& s) {
    auto proto = figur_proto();
    if (!proto) return s.SkipWithError("asset pack not present");
    for (auto _ : s) {
        auto fig = proto->instantiate();
        benchmark::DoNotOptimize(figur_look::bewegungen_laden(fig.get(), {"hit", "tod", "run", "punch"}));
    }
}
BENCHMARK(bewegungen_laden_gegner)->Unit(benchmark::kMillisecond);

void nass_setzen(benchmark::State& s) {
    std::vector<std::shared_ptr<engine::standard_material>> mats(size_t(s.range(0)));
    for (auto& m : mats) {
        m = std::make_shared<engine::standard_material>();
        figur_look::nass_merken(m);
    }
    float w = 0.f;
    for (auto _ : s) {
        w = w > 0.9f ? 0.f : w + 0.06f;
        figur_look::nass_setzen(w);
    }
    mats.clear();
    figur_look::nass_setzen(0.f);
}
BENCHMARK(nass_setzen)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN_WITH_SUMMARY("figur_look")
