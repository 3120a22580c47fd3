// 30 figures of 65 bones, each frame: the clip sampled into the pose, the global pose built,
// and the skinning matrices made and packed into the bone texture rows the GPU reads.
// Also the cost of placing one more figure of a loaded model.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"
#include "tests/fixtures/anim/test_figure.hpp"

namespace {

// Two benchmarks share one generated figure file format: one steps a whole crowd through a frame,
// the other only makes and drops single figures. crowd::build() writes and loads the file and
// fills the list of figures. crowd::frame() walks that list and writes the packed matrices into
// one shared float array. During the runs, capture copies the crowd's time per figure into
// g_us_per_figure, which main prints last.
constexpr int FIGURES = 30;
constexpr int BONES = 65;
// Stays 0 when the crowd benchmark is filtered out or fails, so a printed 0.00 means nothing was
// measured.
double g_us_per_figure = 0;

struct crowd {
    engine::scene_tree tree;
    struct figure {
        engine::animation_player* ap;
        engine::skeleton* sk;
        engine::model_mesh* body;
    };
    std::vector<figure> figures;
    std::vector<float> texture;  // 3 rows of vec4 per bone (a 4x3 matrix), all figures

    // Gives false at the first thing that fails; the crowd may then be half filled and must not be
    // stepped.
    bool build() {
        auto dir = fixture::temp_folder("bench");
        std::string path = (dir / "figur65.glb").string();
        fixture::figure_options o;
        o.bones = BONES;
        o.sway_keys = 31;
        o.full_tracks = true;
        if (!fixture::write_figure(path, o)) return false;
        auto proto = engine::model_importer::load(path);
        // Removed before the null check, so a failed load clears the folder too.
        std::filesystem::remove_all(dir);
        if (!proto) return false;
        for (int i = 0; i < FIGURES; ++i) {
            auto* fig = tree.root()->add_child(proto->instantiate());
            // Rows of six, 2 apart: figure 13 stands at x = 2, z = 4.
            fig->set_position({float(i % 6) * 2.f, 0, float(i / 6) * 2.f});
            figure f{fig->get_node_as<engine::animation_player>("AnimationPlayer"),
                     fig->get_node_as<engine::skeleton>("Armature/Skeleton"),
                     fig->get_node_as<engine::model_mesh>("Armature/Body")};
            // frame() writes through a bare pointer and relies on the bone count the texture is
            // sized for, so a figure with another count ends the build.
            if (!f.ap || !f.sk || !f.body || f.sk->bone_count() != BONES) return false;
            f.ap->get_animation("mixamo_com")->set_loop_mode(engine::loop_mode::linear);
            // The player is stepped by frame() through advance(), which keeps that work inside the
            // measured call.
            f.ap->set_callback_mode(engine::animation_callback::manual);
            f.ap->play("mixamo_com");
            // Staggered starts: figure 10 begins at 0.31 s, so the figures sample different places
            // in the clip.
            f.ap->seek(i * 0.031);
            figures.push_back(f);
        }
        // 12 floats are 3 rows of 4, so 30 * 65 * 12 = 23,400 in all.
        texture.resize(size_t(FIGURES) * BONES * 12);
        return true;
    }

    // The order matters: advance() sets the pose, update() works from it, and the skin matrices
    // come last. Swapped, the texture would hold the pose of the frame before.
    void frame(double dt) {
        float* out = texture.data();
        for (auto& f : figures) {
            f.ap->advance(dt);
            f.sk->update(dt);
            for (const glm::mat4& m : f.body->skin_matrices()) {
                // glm stores columns first, so m[col][row] writes the matrix row by row: the first
                // four floats are m[0][0], m[1][0], m[2][0], m[3][0]. The fourth row is left out.
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 4; ++col) *out++ = m[col][row];
            }
        }
    }
};

void BM_crowd_frame(benchmark::State& state) {
    crowd c;
    if (!c.build()) {
        state.SkipWithError("could not build the figures");
        return;
    }
    for (auto _ : state) {
        c.frame(1.0 / 60);
        benchmark::DoNotOptimize(c.texture.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * FIGURES);
    // Rate and invert together give seconds per figure: 1,000 iterations in 0.6 s are 30,000
    // figures, so 20 microseconds each.
    state.counters["us_per_figure"] = benchmark::Counter(double(state.iterations()) * FIGURES,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_crowd_frame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Placing one more figure of a loaded model (people and spectators come in dozens).
void BM_instantiate_figure(benchmark::State& state) {
    auto dir = fixture::temp_folder("bench_inst");
    std::string path = (dir / "figur.glb").string();
    fixture::figure_options o;
    o.bones = BONES;
    bool written = fixture::write_figure(path, o);
    // A failed write ends as a null proto too, so one check below covers both cases.
    auto proto = written ? engine::model_importer::load(path) : nullptr;
    std::filesystem::remove_all(dir);
    if (!proto) {
        state.SkipWithError("could not load the figure");
        return;
    }
    for (auto _ : state) {
        // The figure is freed at the end of each pass, so the time includes taking it down.
        auto fig = proto->instantiate();
        benchmark::DoNotOptimize(fig.get());
    }
}
BENCHMARK(BM_instantiate_figure)->Unit(benchmark::kMicrosecond);

class capture : public benchmark::ConsoleReporter {
public:
    capture() : ConsoleReporter(OO_Tabular) {}  // no colours: the last line is read by scripts
    void ReportRuns(const std::vector<Run>& runs) override {
        // The time is per iteration, and one iteration is 30 figures: 600 microseconds give 20. A
        // later matching run overwrites an earlier one.
        for (auto& r : runs)
            if (r.run_name.function_name == "BM_crowd_frame" && !r.error_occurred)
                g_us_per_figure = r.GetAdjustedRealTime() / FIGURES;  // time unit: microseconds
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    capture rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    std::printf("anim: us_per_figure=%.2f\n", g_us_per_figure);
    return 0;
}
