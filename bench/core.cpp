// Ticks a tree of 10,000 nodes per frame (physics step + process frame).
// Last line: core: ns_per_node=<number>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/core/scene_tree.hpp"

namespace {

// The benchmark and main's own loop tick the same kind of tree, made by build(). Each node adds to
// one number in both callbacks, so the cost is nearly all tree walking and virtual calls. The last
// line comes from main's loop, so it is printed even when the benchmark is filtered out.
struct ticking : engine::node {
    using node::node;
    double acc = 0;
    void process(double dt) override { acc += dt; }
    void physics_process(double dt) override { acc -= dt * 0.5; }
};

constexpr int NODES = 10000;

void build(engine::scene_tree& tree) {
    // 100 parents of 99 children each: a wide, shallow tree like a city's services.
    for (int p = 0; p < NODES / 100; ++p) {
        // 100 parents and 9,900 children make 10,000; the root is not counted.
        auto* parent = tree.root()->make_child<ticking>(std::to_string(p));
        for (int c = 0; c < 99; ++c) parent->make_child<ticking>("c");
    }
}

void bm_tick(benchmark::State& state) {
    engine::scene_tree tree;
    build(tree);
    for (auto _ : state) {
        tree.physics_frame(1.0 / 60);
        tree.process_frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * NODES);
}
BENCHMARK(bm_tick);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    engine::scene_tree tree;
    build(tree);
    const int frames = 2000;
    // Untimed frames first, so first-use costs stay out of the figure.
    for (int i = 0; i < 50; ++i) tree.process_frame(1.0 / 60);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        tree.physics_frame(1.0 / 60);
        tree.process_frame(1.0 / 60);
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    // Both callbacks count as one node: 400 ms over 2,000 frames gives 20 ns.
    std::printf("core: ns_per_node=%.1f\n", ns / frames / NODES);
    return 0;
}
