// Cost of the heroine's frame on the test ground: one fixed step (input, movement, camera stick,
// assist and follow, move and slide) and one process frame (the camera arm with its ray), while
// she runs; with stand-in enemies around her the fight and assist checks walk the group too.
#include <benchmark/benchmark.h>

#include "bench/summary.hpp"

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/physics_stepper.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "game/haupt_szene.hpp"
#include "game/heldin/spieler.hpp"

namespace {

void heldin_frame(benchmark::State& state) {
    auto ordner = std::filesystem::temp_directory_path() / "vesk_bench_heldin";
    std::filesystem::create_directories(ordner);
    engine::user_data::set_folder_override(ordner);
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    tree.set_service<engine::physics_world>(&physik);
    in.attach(tree);
    tree.root()->make_child<engine::physics_stepper>();
    spiel::haupt_szene_bauen(tree.root());
    for (int i = 0; i < state.range(0); ++i) {
        auto g = std::make_unique<engine::static_body>("Gegner");
        const float winkel = static_cast<float>(i) * 0.8f;
        g->set_position({std::sin(winkel) * 7.f, 0.f, std::cos(winkel) * 7.f});
        g->add_shape(engine::shape::capsule(0.3f, 1.8f), glm::translate(glm::mat4(1.f), {0, 0.9f, 0}));
        g->add_to_group("gegner");
        tree.root()->add_child(std::move(g));
    }
    auto* s = tree.first_in_group_as<spiel::spieler>("spieler");
    in.press_action("vor");
    in.press_action("rechts", 0.4f);
    for (auto _ : state) {
        in.begin_frame();
        tree.physics_frame(1.0 / 60);
        tree.process_frame(1.0 / 60);
        benchmark::DoNotOptimize(s->kamera_dreh);
    }
    tree.root()->remove_child(s).reset();
    tree.set_service<engine::physics_world>(nullptr);
}
BENCHMARK(heldin_frame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCH_MAIN_WITH_SUMMARY("heldin")
