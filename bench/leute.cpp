// Sixty animated people of the nine street models around the camera, at 1280x720 with the sun's
// shadow: each plays a kind of its own, the animation level of detail advances them by their
// distance, and the renderer packs their poses into the bone palette and draws people of one
// model and material as one instanced draw. cpu_ms is what the people cost the CPU per frame:
// animation with level of detail and skinning matrices (the tree's frame) plus building the
// draw list with the palette and its upload (the renderer's cull, build and upload).
//   bench_leute [--frames N] [--shot /tmp/leute.png]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/figur/anim_lod.hpp"
#include "game/figur/menschen.hpp"

using namespace engine;

namespace {

constexpr int FIGURES = 60;
const char* const ARTEN[] = {"gehen",   "reden",        "simsen", "plaudern", "rauchen",
                             "umsehen", "telefonieren", "winken", "ruhig"};

double ms_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
            shot = argv[++i];
    }
    if (!spiel::menschen::vorhanden()) {
        std::fprintf(stderr, "the people models are missing\n");
        return 1;
    }
    window win;
    if (!win.open({.width = 1280, .height = 720, .vsync = false})) {
        std::fprintf(stderr, "no window: %s\n", win.error().c_str());
        return 1;
    }
    gl_device dev;
    dev.init(false);
    auto rend = std::make_unique<renderer>(dev);
    auto tree = std::make_unique<scene_tree>();
    tree->set_service<renderer>(rend.get());
    node* root = tree->root();
    root->make_child<spiel::anim_lod>();

    auto* ground = root->make_child<mesh_instance>("Boden");
    auto ground_mat = std::make_shared<standard_material>();
    ground_mat->albedo = {0.3f, 0.3f, 0.32f, 1.f};
    ground_mat->roughness = 0.85f;
    ground->set_mesh(primitives::plane({200, 200}));
    ground->set_material_override(ground_mat);
    ground->set_cast_shadow(false);
    auto* sun = root->make_child<directional_light>("Sonne");
    sun->set_rotation({glm::radians(-50.f), glm::radians(-35.f), 0.f});
    sun->set_shadow(true);
    sun->set_shadow_distance(50);
    auto* env = root->make_child<world_environment>("Umgebung");
    env->settings().ambient_energy = 0.6f;
    auto* cam = root->make_child<camera_3d>("Kamera");
    cam->set_position({0, 1.7f, 0});
    cam->make_current();

    // Rings of people from 3 m to 45 m: the near ones animate every frame, the middle ones at
    // 12 Hz; all within the shadow distance.
    for (int i = 0; i < FIGURES; ++i) {
        auto p = spiel::menschen::bauen(i % 9);
        const float r = 3.f + 42.f * float(i) / float(FIGURES - 1);
        const float a = float(i) * 2.39996f;  // the golden angle spreads them all round
        p->set_position({r * std::sin(a), 0, -r * std::cos(a)});
        p->set_rotation({0, a + 3.14159f, 0});
        auto* person = root->add_child(std::move(p));
        auto* ap = spiel::menschen::bewegen(person, ARTEN[(i / 9 + i) % 9]);
        spiel::anim_lod::melden(tree.get(), ap, static_cast<node_3d*>(person));
    }
    rend->prepare();

    double anim = 0, build = 0, upload = 0, draws = 0, scene = 0, joints = 0;
    const int warm = 30;
    for (int f = 0; f < warm + frames; ++f) {
        // A slow turn, so every ring comes into view.
        const float yaw = float(f) / float(warm + frames) * 6.2832f;
        cam->set_rotation({glm::radians(-6.f), yaw, 0});
        const auto t0 = std::chrono::steady_clock::now();
        tree->process_frame(1.0 / 60.0);
        const double a = ms_since(t0);
        rend->render(1280, 720, 0);
        win.swap();
        if (f < warm) continue;
        anim += a;
        build += rend->stats().cull_build_ms;
        upload += rend->stats().upload_ms;
        draws += double(rend->stats().draws);
        scene += double(rend->stats().scene_draws);
        joints += double(rend->stats().skin_joints);
    }
    const double n = double(frames);
    if (!shot.empty()) {
        // A group in front of the camera: the nine models side by side, two rows deep.
        for (int i = 0; i < 18; ++i) {
            auto p = spiel::menschen::bauen(i % 9);
            p->set_position({-4.f + float(i % 9), 0, i < 9 ? -6.f : -8.5f});
            p->set_rotation({0, float(i) * 0.35f - 1.4f, 0});
            auto* person = root->add_child(std::move(p));
            spiel::menschen::bewegen(person, ARTEN[i % 9]);
        }
        cam->set_position({0, 1.6f, 0});
        cam->set_rotation({glm::radians(-4.f), 0, 0});
        for (int f = 0; f < 20; ++f) {
            tree->process_frame(1.0 / 60.0);
            rend->render(1280, 720, 0);
            if (f < 19) win.swap();
        }
        rend->capture().save_png(shot);
        win.swap();
    }
    tree.reset();
    spiel::menschen::vergessen();
    std::printf(
        "leute-detail: anim_lod_ms=%.3f cull_build_ms=%.3f upload_ms=%.3f scene_draws=%.1f skin_joints=%.0f "
        "frames=%d\n",
        anim / n, build / n, upload / n, scene / n, joints / n, frames);
    std::printf("leute: figures=%d draws=%.1f cpu_ms=%.3f\n", FIGURES, draws / n, (anim + build + upload) / n);
    return 0;
}
