// The weather's own work per frame in heavy rain at graphics level 1: the strength and wetness,
// the 450 falling drops and 60 splashes simulated and written as instances, the lens, the sound
// state and the registry pass over the city's 17 shader materials, with the camera walking.
// Drawing is not part of it (bench_stadt --regen measures the frames).
//   bench_regen [--frames N]
// Last line: regen: cpu_ms=<mean per frame> drops=<alive> splashes=<alive>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/particle_field.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/wetter.hpp"

namespace {

struct regen_welt {
    engine::scene_tree tree;
    engine::camera_3d* kamera = nullptr;
    spiel::wetter* w = nullptr;
    double t = 0;

    regen_welt() {
        spiel::lauf().merker_stufe = 1;
        kamera = tree.root()->make_child<engine::camera_3d>("Kamera");
        kamera->make_current();
        auto wetter = std::make_unique<spiel::wetter>();
        wetter->materialien = std::make_shared<spiel::material_liste>();
        for (int i = 0; i < 17; ++i) {
            auto m = std::make_shared<engine::shader_material>();
            m->set_code(
                "uniform float regen = 0.0;\nuniform float blitz = 0.0;\nvoid fragment() { albedo = vec3(regen); }");
            wetter->materialien->hinzufuegen(m);
        }
        w = tree.root()->add_child(std::move(wetter));
        w->staerke = w->ziel = 1.f;
        w->feucht = 1.f;
        w->wechsel = 1e9;
        w->blitz_warte = 1e9;
        for (int i = 0; i < 120; ++i) frame();  // two seconds: every pool full
    }
    void frame() {
        t += 1.0 / 60;
        kamera->set_position({float(t) * 1.5f, 1.7f, 0.f});
        tree.process_frame(1.0 / 60);
    }
};

void bm_regen_frame(benchmark::State& state) {
    regen_welt r;
    for (auto _ : state) r.frame();
}
BENCHMARK(bm_regen_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int argn = int(rest.size());
    benchmark::Initialize(&argn, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    // Median of five runs: the machine is shared.
    double ms[5];
    size_t tropfen = 0, spritzer = 0;
    for (double& m : ms) {
        regen_welt r;
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) r.frame();
        m = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
        tropfen = r.w->tropfen->alive_count();
        spritzer = r.w->spritzer ? r.w->spritzer->alive_count() : 0;
    }
    std::sort(ms, ms + 5);
    std::printf("regen: cpu_ms=%.3f drops=%zu splashes=%zu\n", ms[2], tropfen, spritzer);
    return 0;
}
