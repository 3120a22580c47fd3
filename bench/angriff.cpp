// The heroine's blow in a crowded fight: the hit test over twelve enemies with all its feedback
// (sparks from the pool, meter, hit-stop), and one spark taken from the pool. Each iteration
// also runs one frame, so the tweens and waits a blow starts finish as they would in play; the
// frame alone is measured too.
#include <benchmark/benchmark.h>

#include "bench/summary.hpp"

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"

namespace {

struct koerper : engine::node_3d, spiel::gegner_ziel {
    explicit koerper(std::string n) : engine::node_3d(std::move(n)) { add_to_group("gegner"); }
    bool nehme_schaden(float, const glm::vec3&, float, bool) override { return true; }
};

struct kampf {
    engine::scene_tree tree;
    spiel::spieler* s = nullptr;
    kampf() {
        s = tree.root()->make_child<spiel::spieler>("Spieler");
        for (int i = 0; i < 12; ++i) {
            auto* g = tree.root()->make_child<koerper>(std::to_string(i));
            float a = float(i) / 12.f * 6.2832f;
            g->set_position({std::sin(a) * 1.5f, 0.f, std::cos(a) * 1.5f});
        }
        tree.process_frame(1.0 / 60);
    }
};

void BM_treffer_pruefen_12_gegner(benchmark::State& st) {
    kampf k;
    for (auto _ : st) {
        k.s->treffer_pruefen(17.f, 1.2f, false, 0);
        k.s->ulti = 0.f;
        k.tree.process_frame(1.0 / 60);
    }
}
BENCHMARK(BM_treffer_pruefen_12_gegner);

void BM_funken_aus_dem_vorrat(benchmark::State& st) {
    kampf k;
    k.s->funken({0, 1, 0}, true);  // the pool is built once, before the fight
    for (auto _ : st) {
        k.s->funken({0, 1.3f, 1}, true);
        k.tree.process_frame(1.0 / 60);
    }
}
BENCHMARK(BM_funken_aus_dem_vorrat);

void BM_nur_der_frame(benchmark::State& st) {
    kampf k;
    k.s->funken({0, 1, 0}, true);
    for (auto _ : st) k.tree.process_frame(1.0 / 60);
}
BENCHMARK(BM_nur_der_frame);

}  // namespace

BENCH_MAIN_WITH_SUMMARY("angriff")
