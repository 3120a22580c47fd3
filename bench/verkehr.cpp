// Cost of the cars of the street per physics step in the whole city: the traffic at the highest
// graphics level (10 cars on the street AI) and a three-star pursuit (3 cars on the route
// driver), with the heroine driving her own car round a loop of streets. A step is the physics
// world's step and every node's physics tick; the spawner, the wanted level and the city's
// collision streaming run between the timed steps. The summary takes the CPU time of the steps:
// on a shared machine the wall clock counts the other programs too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/clock.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "game/heldin/spieler.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/unterwegs/fahndung.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/verkehr.hpp"
#include "game/welt/stadt.hpp"
#include "tests/game/unterwegs/runden_fahrerin.hpp"

namespace {

constexpr double SCHRITT = 1.0 / 60;
int g_autos = 0;
double g_us = 0;

double cpu_sekunden() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct stadtverkehr {
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    spiel::verkehr* verkehr = nullptr;
    spiel::fahndung* fahndung = nullptr;
    spiel::fahrzeug* ihrs = nullptr;
    tests::runden_fahrerin fahrerin;

    stadtverkehr() {
        engine::asset_lookup::set_roots_override({VESK_SOURCE_ASSETS});
        engine::user_data::set_folder_override(std::filesystem::temp_directory_path() / "vesk_bench_verkehr");
        engine::clock::fake_ms_since_start(100000);
        spiel::karriere::daten_verwerfen();
        spiel::karriere::daten_laden();
        spiel::karriere::daten["liga"] = 2;
        spiel::fahrzeug::fahrten = 10;
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        auto feld = std::make_unique<engine::static_body>("Feld");
        feld->add_shape(engine::shape::box({1000.f, 0.5f, 1000.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(feld));
        tree.root()->make_child<spiel::steuerung>();
        spiel::welt_fabriken f;
        f["verkehr"] = [] { return std::make_unique<spiel::verkehr>(); };
        f["fahndung"] = [] { return std::make_unique<spiel::fahndung>(); };
        auto* welt = tree.root()
                         ->make_child<engine::node_3d>("Umgebung")
                         ->add_child(std::make_unique<spiel::stadt>(std::move(f)));
        verkehr = welt->get_node_as<spiel::verkehr>("Verkehr");
        fahndung = welt->get_node_as<spiel::fahndung>("Fahndung");
        verkehr->anzahl_setzen(10);

        auto s = std::make_unique<spiel::spieler>("Spieler");
        s->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        s->make_child<engine::camera_3d>("Kamera");
        s->set_position(tests::runden_fahrerin::START + glm::vec3(2.f, -0.05f, 0.f));
        tree.root()->add_child(std::move(s));
        auto a = std::make_unique<spiel::fahrzeug>();
        a->add_to_group(spiel::fahrzeug::ZAHRAS_AUTO);
        a->set_position(tests::runden_fahrerin::START);
        a->set_yaw(tests::runden_fahrerin::START_GIER);
        ihrs = tree.root()->add_child(std::move(a));
        schritt();
        in.inject_action("einsteigen", true);
        in.inject_action("einsteigen", false);
        schritt();
        fahndung->vergehen("Polizeiauto gestohlen!", 3);
        // Until the street is full and the pursuit is on.
        for (int i = 0; i < 30 * 60; ++i) schritt();
    }
    ~stadtverkehr() {
        auto* root = tree.root();
        while (root->child_count() > 0) root->remove_child(root->child(root->child_count() - 1)).reset();
        in.detach();
        tree.set_service<engine::physics_world>(nullptr);
        spiel::karriere::daten_verwerfen();
        engine::asset_lookup::set_roots_override({});
        engine::user_data::set_folder_override({});
        engine::clock::use_real();
        spiel::fahrzeug::fahrten = -1;
    }
    // One frame; returns the CPU seconds of its physics step.
    double schritt() {
        in.begin_frame();
        fahrerin.lenken(in, *ihrs, 13.f);
        // The pursuit keeps going at three stars: never lost, never an arrest.
        fahndung->sterne = 3;
        fahndung->ruhe = 0.f;
        fahndung->festnahme = 0.f;
        const double t0 = cpu_sekunden();
        physik.step(SCHRITT);
        tree.physics_frame(SCHRITT);
        const double t1 = cpu_sekunden();
        tree.process_frame(SCHRITT);
        engine::clock::advance_fake_ms(16);
        return t1 - t0;
    }
    int autos() const {
        int n = 0;
        for (engine::node* c : tree.group_view(spiel::fahrzeug::GRUPPE))
            if (auto* a = dynamic_cast<spiel::fahrzeug*>(c); a && (a->ki || !a->renn_route.empty() || a->gefahren()))
                ++n;
        return n;
    }
};

void BM_verkehr_schritt(benchmark::State& state) {
    stadtverkehr s;
    for (auto _ : state) state.SetIterationTime(s.schritt());
    g_autos = s.autos();
    state.counters["cars"] = g_autos;
    state.counters["traffic"] = s.verkehr->fahrende();
    state.counters["pursuit"] = double(s.fahndung->streifen.size());
}
BENCHMARK(BM_verkehr_schritt)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);

class zaehler : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.iterations > 0) g_us = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zaehler reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("verkehr: cars=%d us_per_step=%.0f\n", g_autos, g_us);
    return 0;
}
