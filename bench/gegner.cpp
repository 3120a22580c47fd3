// Cost of a group fight per fixed step: the heroine and N enemies of the stand-in scene on a
// floor, deciding, circling, taking turns and moving their bodies; and the cost of one hit.
#include <benchmark/benchmark.h>

#include "bench/summary.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_stepper.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/clock.hpp"
#include "game/gegner/gegner.hpp"
#include "game/heldin/spieler.hpp"

namespace {

// Each benchmark builds a kampfplatz, whose constructor sets up floor, heroine and enemies and
// lets them settle before timing starts. clip() supplies animations that have a name and a length
// but no tracks, so the enemies have something to play without any files. gruppenkampf then times
// schritt(), while treffer times only the damage call on a single enemy. Both put the clock on
// fake time before building and return it to real time at the end.
std::shared_ptr<engine::animation_library> clip(float l) {
    auto lib = std::make_shared<engine::animation_library>();
    lib->add("mixamo_com", std::make_shared<engine::animation>("mixamo_com", l));
    return lib;
}

struct kampfplatz {
    engine::physics_world physik;
    engine::scene_tree tree;
    std::vector<spiel::gegner*> gegner;

    explicit kampfplatz(int n) {
        // No asset is to be found here, so the scene is the same on machines with and without the
        // asset pack.
        engine::asset_lookup::set_roots_override({"/nonexistent"});
        tree.set_service<engine::physics_world>(&physik);
        tree.root()->make_child<engine::physics_stepper>("Physik");
        auto boden = std::make_unique<engine::static_body>("Boden");
        boden->add_shape(engine::shape::box({100.f, 0.5f, 100.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(boden));
        auto* s = tree.root()->make_child<spiel::spieler>("Spieler");
        s->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        s->im_auto = true;
        for (int i = 0; i < n; ++i) {
            auto g = spiel::gegner::machen();
            // Evenly spread on a circle of radius 5: with n = 8, enemy 2 stands at x = 5, z = 0.
            // With n = 0 the loop never runs, so nothing is divided by zero.
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            g->set_position({std::sin(a) * 5.f, 0.f, std::cos(a) * 5.f});
            // Staggered as 0.5, 0.8, 1.1 and so on, so the pauses do not all end together.
            g->angriff_pause = 0.5f + 0.3f * static_cast<float>(i);
            // Must come before the move into the tree below, which leaves g empty.
            auto* ap = g->get_node("Figur")->find_child_of_type<engine::animation_player>();
            // The first entry spells out std::pair, which sets the type for the others.
            for (auto [name, l] : {std::pair{"hit", 0.6f}, {"tod", 1.6f}, {"run", 0.67f}, {"punch", 1.0f}})
                ap->add_library(name, clip(l));
            gegner.push_back(tree.root()->add_child(std::move(g)));
        }
        for (int i = 0; i < 120; ++i) schritt();  // close in and settle into the ring
    }
    ~kampfplatz() { engine::asset_lookup::set_roots_override({}); }
    void schritt() {
        tree.physics_frame(1.0 / 60);
        tree.process_frame(1.0 / 60);
        engine::clock::advance_fake_ms(16);
    }
};

void gruppenkampf(benchmark::State& st) {
    // Set before k is made, because its constructor already runs 120 steps that advance the fake
    // clock.
    engine::clock::fake_ms_since_start(100000);
    kampfplatz k(static_cast<int>(st.range(0)));
    for (auto _ : st) k.schritt();
    st.SetLabel(std::to_string(st.range(0)) + " enemies, one step and one frame");
    engine::clock::use_real();
}
// The time is for the whole group, not per enemy.
BENCHMARK(gruppenkampf)->Arg(3)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void treffer(benchmark::State& st) {
    engine::clock::fake_ms_since_start(100000);
    kampfplatz k(1);
    auto* g = k.gegner.front();
    // Enough life for any number of hits. Floats near 1e9 lie 64 apart, so a plain subtraction of
    // 5 rounds back to the same value.
    g->max_leben = g->leben = 1e9f;
    // No step runs between hits and the clock stands still, so the call is timed alone.
    for (auto _ : st) benchmark::DoNotOptimize(g->nehme_schaden(5.f, {0, 0, 1}, 2.f, true));
    engine::clock::use_real();
}
BENCHMARK(treffer)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCH_MAIN_WITH_SUMMARY("gegner")
