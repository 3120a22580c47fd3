// Cost of driving per fixed step: 30 cars of the pack's models running the driven model on a
// floor among a few boxes (speed, steering, move and slide, look update), one of them with the
// heroine at the wheel and its chase camera, the others kept rolling in circles. The summary
// takes the CPU time: on a shared machine the wall clock counts the other programs too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_stepper.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/clock.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "game/heldin/spieler.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/unterwegs/fahrzeug.hpp"

namespace {

// One course object holds the physics world, the tree, the input and the cars, and schritt() moves
// all of it by one fixed step. The constructor builds the scene, sends the heroine to the first
// car and runs the steps that bring things up to speed, so the timed loop only calls schritt().
// zaehler turns the measured time into a share per car, which main prints after the runs. The
// folders and the clock are process-wide overrides, set in the constructor and undone in the
// destructor.
constexpr int AUTOS = 30;
double g_us_per_car = 0;

struct strecke {
    // Declared before the tree, so it is destroyed after it.
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    // Plain pointers; the tree holds the cars. Index 0 is the car meant for the heroine.
    std::vector<spiel::fahrzeug*> autos;

    strecke() {
        engine::asset_lookup::set_roots_override({VESK_SOURCE_ASSETS});
        engine::user_data::set_folder_override(std::filesystem::temp_directory_path() / "vesk_bench_auto");
        // From here the clock moves by the 16 ms that schritt() adds, so timing in the game code
        // does not depend on how fast the machine is.
        engine::clock::fake_ms_since_start(100000);
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        tree.root()->make_child<engine::physics_stepper>("Physik");
        auto boden = std::make_unique<engine::static_body>("Boden");
        boden->add_shape(engine::shape::box({400.f, 0.5f, 400.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(boden));
        for (int i = 0; i < 12; ++i) {
            auto k = std::make_unique<engine::static_body>("Kiste");
            // A row along z = 0, from x = -60 to x = 61.
            k->set_position({-60.f + 11.f * float(i), 1.5f, 0.f});
            k->add_shape(engine::shape::box({2.f, 1.5f, 2.f}));
            tree.root()->add_child(std::move(k));
        }
        tree.root()->make_child<spiel::steuerung>();
        const char* MODELLE[] = {"kiri86",          "shvan92",         "fairheaven_lt80",
                                 "fairheaven_sw84", "fairheaven_taxi", "fairheaven_polizei"};
        for (int i = 0; i < AUTOS; ++i) {
            auto a = std::make_unique<spiel::fahrzeug>();
            // The column and the model both come from i % 6, so each model fills one column of
            // five. Car 8 is a fairheaven_lt80 at x = -25, z = -35.
            a->modell_pfad = std::string("fahrzeuge/") + MODELLE[i % 6] + ".glb";
            a->set_position({-75.f + 25.f * float(i % 6), 0.f, -60.f + 25.f * float(i / 6)});
            autos.push_back(tree.root()->add_child(std::move(a)));
        }
        auto s = std::make_unique<spiel::spieler>("Spieler");
        s->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        s->make_child<engine::camera_3d>("Kamera");
        // Two units beside car 0, so that it is the near one when einsteigen is pressed.
        s->set_position(autos[0]->global_position() + glm::vec3(2.f, 0, 0));
        tree.root()->add_child(std::move(s));
        // One step with everything in the tree before the first input arrives.
        schritt();
        // Down and up at once make a tap. The two actions after it are never released, so they
        // stay held through all timed steps.
        in.inject_action("einsteigen", true);
        in.inject_action("einsteigen", false);
        in.press_action("vor");
        in.press_action("links", 0.4f);
        // One second of driving, outside the measurement.
        for (int i = 0; i < 60; ++i) schritt();
    }
    ~strecke() {
        // The nodes are taken out and freed from the last child to the first while the physics
        // world and the input are still in place. Only then are those detached.
        auto* root = tree.root();
        while (root->child_count() > 0) root->remove_child(root->child(root->child_count() - 1)).reset();
        in.detach();
        tree.set_service<engine::physics_world>(nullptr);
        engine::asset_lookup::set_roots_override({});
        engine::user_data::set_folder_override({});
        engine::clock::use_real();
    }
    void schritt() {
        // The driverless ones are kept going, so each runs the whole driven model every step.
        for (size_t i = 1; i < autos.size(); ++i) {
            // Set again before every step, since the step itself may change speed and steering.
            // Car 0 is skipped because the held input drives it.
            autos[i]->tempo = 12.f;
            autos[i]->lenk_winkel = 0.3f;
        }
        in.begin_frame();
        tree.physics_frame(1.0 / 60);
        // Whole milliseconds: 60 steps add 960 ms to the clock.
        engine::clock::advance_fake_ms(16);
    }
};

void BM_driven_cars(benchmark::State& state) {
    strecke s;
    // One iteration steps all 30 cars; building and clearing the course are not timed.
    for (auto _ : state) s.schritt();
    state.counters["cars"] = AUTOS;
}
BENCHMARK(BM_driven_cars)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

class zaehler : public benchmark::ConsoleReporter {
public:
    // Takes any run that has iterations, whatever its name, so a second benchmark here would
    // overwrite the figure. 900 microseconds a step give 30 per car, with the floor, boxes,
    // heroine and camera shared in.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.iterations > 0) g_us_per_car = r.GetAdjustedCPUTime() / AUTOS;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zaehler reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("car: us_per_car=%.2f\n", g_us_per_car);
    return 0;
}
