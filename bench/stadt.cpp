// The city from its seed: the whole build of the world root in a tree without a window (plan,
// ground, batches, collision records, services), and one collision streaming pass while she
// runs through the streets at 30 m/s (a pass every 0.25 s, so 7.5 m apart), bodies made and
// freed included. Both grow as the builders add houses, lamps and props to the city.
// Last line: stadt: build_ms=<median build> stream_us=<mean pass>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/welt/stadt.hpp"

namespace {

struct welt {
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::node_3d* sie = nullptr;
    spiel::stadt* stadt = nullptr;
    double weg = 0;  // metres run along the loop

    welt() {
        tree.set_service<engine::physics_world>(&physik);
        sie = tree.root()->make_child<engine::node_3d>(spiel::knoten::SPIELER);
        sie->add_to_group(spiel::gruppe::SPIELER);
        sie->set_position(spiel::HEIM);
    }
    ~welt() {
        if (stadt) stadt->parent()->remove_child(stadt).reset();
        tree.set_service<engine::physics_world>(nullptr);
    }
    void bauen() { stadt = tree.root()->make_child<engine::node>(spiel::knoten::UMGEBUNG)->add_child(std::make_unique<spiel::stadt>()); }

    // A loop along the streets 40 m off the centre: a square of side 720 m around the city.
    glm::vec3 ort(double s) const {
        const double seite = 720.0, u = std::fmod(s, 4 * seite);
        const float a = float(std::fmod(u, seite)) - 360.f;
        switch (int(u / seite)) {
        case 0: return {a, 0.f, -360.f};
        case 1: return {360.f, 0.f, a};
        case 2: return {-a, 0.f, 360.f};
        default: return {-360.f, 0.f, -a};
        }
    }
    // 0.25 s of running at 30 m/s, then the frame in which the pass runs.
    void schritt() {
        weg += 7.5;
        sie->set_position(ort(weg));
        tree.process_frame(spiel::stadt::WAND_TAKT);
    }
};

double build_ms() {
    welt w;
    const auto t0 = std::chrono::steady_clock::now();
    w.bauen();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void bm_bauen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(build_ms());
}
BENCHMARK(bm_bauen)->Unit(benchmark::kMillisecond);

void bm_strom(benchmark::State& state) {
    welt w;
    w.bauen();
    for (auto _ : state) w.schritt();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_strom)->Unit(benchmark::kMicrosecond);

double stream_us() {
    welt w;
    w.bauen();
    w.schritt();  // the first pass at home makes the first bodies
    const int passes = 2000;  // 15 km: the loop more than five times
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) w.schritt();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / passes;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Medians of five: the machine is shared.
    auto median = [](double (*f)()) {
        double r[5];
        for (double& x : r) x = f();
        std::sort(r, r + 5);
        return r[2];
    };
    const double bau = median(build_ms), strom = median(stream_us);
    std::printf("stadt: build_ms=%.1f stream_us=%.1f\n", bau, strom);
    return 0;
}
