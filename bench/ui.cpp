// A HUD of 200 controls (labels with outlines, panels, bars, buttons, custom-drawn rings)
// laid out, drawn into the draw list and submitted each frame on the offscreen driver.
// The last line reports draw calls per frame and the CPU time of one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/ui_renderer.hpp"

using namespace engine;

namespace {

// Members are destroyed in reverse order, so gl_ui and ui go before the fonts, the tree and the
// device they were built with, and the window goes last. Keep that order when adding members.
struct hud {
    window win;
    gl_device dev;
    scene_tree tree;
    font_library fonts;
    std::unique_ptr<gui> ui;
    std::unique_ptr<ui_renderer> gl_ui;
    std::vector<label*> counters;
    int controls = 0;
    int frame = 0;

    // Each stage needs the one before: the || skips dev.init() when the window fails to open, and
    // the renderer is created only on an initialised device. On false, ui and gl_ui may still be
    // null, so step() must not be called.
    bool open() {
        if (!win.open({.width = 640, .height = 360, .vsync = false, .hidden = true}) || !dev.init()) return false;
        ui = std::make_unique<gui>(tree, &fonts);
        ui->set_viewport_size({640, 360});
        gl_ui = std::make_unique<ui_renderer>(dev);
        if (!gl_ui->init()) return false;
        build();
        return true;
    }

    void build() {
        // Ten HUD layers, as the game has them; each with a panel of rows.
        for (int l = 0; l < 10; ++l) {
            // Layers fill a grid of five columns and two rows. Layer 7 gets x = 4 + 2 * 126 = 256
            // and y = 4 + 1 * 178 = 182, and its panel ends at 378 by 354, inside the 640 by 360
            // viewport.
            auto* layer = tree.root()->make_child<canvas_layer>("hud" + std::to_string(l), l + 1);
            auto* p = layer->make_child<panel>();
            p->set_rect({{4.f + float(l % 5) * 126.f, 4.f + float(l / 5) * 178.f}, {122, 172}});
            p->style().bg = rgba8(20, 16, 36, 0.8f);
            p->style().set_corner_radius_all(8);
            p->style().set_border_width_all(2);
            p->style().border_color = rgba8(150, 90, 255);
            p->style().shadow_color = {0, 0, 0, 0.5f};
            p->style().shadow_size = 4;
            ++controls;
            auto* col = p->make_child<vbox>();
            col->set_position({6, 6});
            col->set_separation(2);
            ++controls;
            // The count is kept by hand, so a new control needs its own increment. Six rows give
            // 18, and with panel, column and the four controls below a layer has 24, or 240 over
            // ten layers. The canvas layers are not counted.
            for (int i = 0; i < 6; ++i) {
                auto* row = col->make_child<hbox>();
                ++controls;
                auto* name = row->make_child<label>("Stufe " + std::to_string(i));
                name->set_font_size(12);
                name->set_outline(2, BLACK);
                auto* value = row->make_child<label>("0 Cr ✓");
                value->set_font(fonts.title());
                value->set_font_size(14);
                // step() rewrites these labels through plain pointers, so a label removed from the
                // tree must leave this list too.
                counters.push_back(value);
                controls += 2;
            }
            auto* bar = col->make_child<progress_bar>();
            bar->set_custom_minimum_size({100, 6});
            bar->set_value(30 + l * 5);
            auto* b = col->make_child<button>("Weiter");
            b->set_font_size(11);
            auto* ring = col->make_child<control>();
            ring->set_custom_minimum_size({100, 12});
            ring->on_draw = [](canvas& c) {
                c.draw_circle({6, 6}, 5, rgba8(255, 80, 80));
                c.draw_arc({20, 6}, 5, 0, 4.5f, 0, rgba8(80, 255, 80), 2);
            };
            auto* strip = col->make_child<color_rect>(rgba8(255, 255, 255, 0.2f));
            strip->set_custom_minimum_size({100, 2});
            controls += 4;
        }
    }

    void step() {
        // Counters change every frame, as HUD clocks and credit lines do.
        ++frame;
        // The offset of 7 per label gives neighbours different numbers, and the modulo keeps them
        // to three digits: in frame 990 label 2 shows (990 + 14) % 1000 = 4.
        for (size_t i = 0; i < counters.size(); ++i)
            counters[i]->set_text(std::to_string((frame + int(i) * 7) % 1000) + " Cr ✓");
        dev.bind_framebuffer(0);
        dev.clear(0.1f, 0.1f, 0.2f, 1);
        gl_ui->render(ui->build_frame(), ui->atlas(), {640, 360});
    }
};

// Benchmark functions receive only the State, so the HUD reaches them through this pointer. It is
// null until main() has opened the HUD.
hud* the_hud = nullptr;

void BM_hud_frame(benchmark::State& st) {
    for (auto _ : st) {
        the_hud->step();
        benchmark::DoNotOptimize(the_hud->gl_ui->draws());
    }
    // Set once after the loop, so this is the draw count of the last frame and not a sum over
    // iterations.
    st.counters["draws"] = the_hud->gl_ui->draws();
    st.counters["controls"] = the_hud->controls;
}
BENCHMARK(BM_hud_frame)->Unit(benchmark::kMillisecond);

// Only the draw list is built here, with no GL submission. The texts stay as they were, so the
// difference to BM_hud_frame also contains the cost of changing the counters.
void BM_hud_build_only(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(the_hud->ui->build_frame().indices.size());
}
BENCHMARK(BM_hud_build_only)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already set in the environment. Both variables must be set before
    // open() creates the window and the GL device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    hud h;
    if (!h.open()) {
        std::fprintf(stderr, "ui bench: no window or GL\n");
        return 1;
    }
    the_hud = &h;
    std::printf("ui bench: %d controls\n", h.controls);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Our own figure: mean CPU time of a whole frame (layout, draw list, upload, draw calls).
    for (int i = 0; i < 10; ++i) h.step();
    // Ten untimed steps come first, then the total of N steps is divided by N: 500 ms over 200
    // steps prints 2.500.
    const int N = 200;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < N; ++i) h.step();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / N;
    std::printf("ui: draws=%d cpu_ms=%.3f\n", h.gl_ui->draws(), ms);
    return 0;
}
