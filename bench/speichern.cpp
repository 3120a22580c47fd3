// The cost of saving on the game thread during a fight: every knock-out pays and saves the
// career. Twenty enemies go down, one every few frames; the last line gives the slowest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/io/save_writer.hpp"
#include "engine/io/user_data.hpp"
#include "game/gegner/gegner.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/heldin/spieler.hpp"
#include "game/spielstand/karriere.hpp"

namespace {

// One complete fight per object. The user data folder override, the career data and the save
// writer are shared by the whole process, so two of these must not live at once.
struct kampf {
    std::filesystem::path ordner;
    engine::scene_tree tree;
    std::vector<spiel::gegner*> feinde;

    kampf() {
        ordner = std::filesystem::temp_directory_path() / "vesk_bench_speichern";
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        // The override must stand before the career is discarded and the nodes are made, so that
        // files resolved through it land in the emptied temporary folder.
        engine::user_data::set_folder_override(ordner);
        spiel::karriere::daten_verwerfen();
        tree.root()->make_child<spiel::spieler>();
        tree.root()->make_child<spiel::karriere>()->make_child<spiel::karriere_wirkung>();
        for (int i = 0; i < 20; ++i) {
            auto g = spiel::gegner::machen();
            g->set_position({float(i), 0.f, 5.f});
            // The tree owns the enemy from here on; feinde only borrows the pointer.
            feinde.push_back(tree.root()->add_child(std::move(g)));
        }
        // One frame outside the measurement, so first-frame work does not count as the slowest.
        tree.process_frame(1.0 / 60);
    }
    ~kampf() {
        // Flushed while the folder still exists and the override still points to it.
        engine::save_writer::shared().flush();
        engine::user_data::set_folder_override({});
        // With an error code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    // Frames of the fight; one enemy goes down every fourth frame. The slowest frame in ms.
    double spielen() {
        double schlimmst = 0;
        for (int f = 0; f < 80; ++f) {
            // Frame 0 fells enemy 0 and frame 76 enemy 19; frames 77 to 79 run after the last one.
            if (f % 4 == 0 && f / 4 < int(feinde.size())) feinde[size_t(f / 4)]->tot = true;
            auto t0 = std::chrono::steady_clock::now();
            tree.process_frame(1.0 / 60);
            schlimmst = std::max(
                schlimmst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        return schlimmst;
    }
};

void BM_fight_with_knock_outs(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        kampf k;
        state.ResumeTiming();
        benchmark::DoNotOptimize(k.spielen());
    }
}
BENCHMARK(BM_fight_with_knock_outs)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The benchmark above times whole fights and drops the returned value, so three more fights
    // supply the slowest frame.
    double schlimmst = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        kampf k;
        schlimmst = std::max(schlimmst, k.spielen());
    }
    std::printf("save: worst_frame_ms=%.3f\n", schlimmst);
    return 0;
}
