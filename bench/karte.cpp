// The minimap with a route and 20 markers, each frame: its update (visibility, view, route and
// turn text) and its shapes drawn into the overlay's draw list, then submitted on the offscreen
// driver beside two plain HUD lines. The last line reports the CPU time of the map's part of a
// frame and the draw calls it adds to the overlay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/oberflaeche/minikarte.hpp"

using namespace engine;

namespace {

struct karten_bank {
    window win;
    gl_device dev;
    std::unique_ptr<renderer> rend;
    scene_tree tree;
    font_library fonts;
    std::unique_ptr<gui> ui;
    std::unique_ptr<ui_renderer> gl_ui;
    node_3d* heldin = nullptr;
    spiel::minikarte* karte = nullptr;
    int frame = 0;

    bool open() {
        if (!win.open({.width = 1280, .height = 720, .vsync = false, .hidden = true}) || !dev.init()) return false;
        rend = std::make_unique<renderer>(dev);
        tree.set_service<renderer>(rend.get());
        ui = std::make_unique<gui>(tree, &fonts);
        ui->set_viewport_size({1280, 720});
        gl_ui = std::make_unique<ui_renderer>(dev);
        if (!gl_ui->init()) return false;
        // The HUD lines around the map, so its draws are counted against a real neighbourhood.
        auto* unten = tree.root()->make_child<canvas_layer>("Meldung", 1);
        unten->make_child<label>("Bereit.")->set_position({600, 500});
        auto* oben = tree.root()->make_child<canvas_layer>("Credits", 7);
        oben->make_child<label>("$ 1.500 Credits")->set_position({16, 200});

        heldin = tree.root()->make_child<node_3d>("Spieler");
        heldin->add_to_group("spieler");
        heldin->set_position({40, 0, 95});
        heldin->set_yaw(2.8f);
        auto* kamera = heldin->make_child<camera_3d>("Kamera");
        kamera->set_position({0, 6, -11});
        kamera->make_current();
        karte = tree.root()->make_child<spiel::minikarte>();
        karte->ziel_quelle = [] { return std::optional(glm::vec3(-300, 0, -40)); };
        karte->auto_quelle = [] { return std::optional(glm::vec3(20, 0, 120)); };
        // 20 markers: enemies, photos, landmarks and side-job points, most within the disc.
        const char* gruppen[] = {"gegner", "gegner", "sammel", "wahrzeichen", "auftrag_punkt"};
        for (int i = 0; i < 20; ++i) {
            auto* n = tree.root()->make_child<node_3d>("Punkt");
            n->add_to_group(gruppen[i % 5]);
            n->set_position({40.f + float((i * 37) % 160) - 80.f, 0, 95.f + float((i * 53) % 180) - 90.f});
        }
        return true;
    }

    // The map's share of a frame: its update and its shapes, as the overlay builds them.
    void karte_bauen() {
        heldin->set_yaw(2.8f + 0.01f * float(++frame % 100));
        tree.process_frame(1.0 / 60);
        benchmark::DoNotOptimize(ui->build_frame().indices.size());
    }

    int draws() {
        dev.bind_framebuffer(0);
        dev.clear(0.1f, 0.1f, 0.2f, 1);
        gl_ui->render(ui->build_frame(), ui->atlas(), {1280, 720});
        return gl_ui->draws();
    }

    ~karten_bank() {
        tree.root()->remove_child(heldin);
        tree.set_service<renderer>(nullptr);
    }
};

karten_bank* bank = nullptr;

void BM_karte_frame(benchmark::State& st) {
    for (auto _ : st) bank->karte_bauen();
}
BENCHMARK(BM_karte_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    spiel::lauf().zuruecksetzen();
    karten_bank b;
    if (!b.open()) {
        std::fprintf(stderr, "map bench: no window or GL\n");
        return 1;
    }
    bank = &b;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (int i = 0; i < 20; ++i) b.karte_bauen();
    const int N = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < N; ++i) b.karte_bauen();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / N;
    const int mit = b.draws();
    b.karte->set_process_mode(process_mode::disabled);
    b.karte->hide();
    const int ohne = b.draws();
    std::printf("map: overlay draws %d with the map, %d without\n", mit, ohne);
    std::printf("map: cpu_ms=%.3f draws=%d\n", ms, mit - ohne);
    return 0;
}
