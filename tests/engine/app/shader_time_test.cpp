/*
 * Runs the whole application in a small window and samples the middle pixel in two frames at least
 * half a second of tree time apart. on_build sets up the camera and a wall whose grey depends on
 * the shader's time, on_render draws and records, and the checks follow once run() has returned.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/application.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"

// An animated scene shader moves on from frame to frame: the application hands the tree's clock
// to the renderer before each frame.
TEST(application, animated_shaders_follow_the_trees_clock) {
    engine::application app;
    // The grey climbs from 0.1 by 0.4 per second and falls back every 2 s, so two samples 0.5 s
    // apart on the same climb differ by 0.2.
    app.on_build = [](engine::scene_tree& tree) {
        auto* cam = tree.root()->make_child<engine::camera_3d>("Kamera");
        cam->set_position({0.f, 0.f, 3.f});
        auto m = std::make_shared<engine::shader_material>();
        m->set_code("void fragment() { albedo = vec3(0.1 + 0.8 * fract(time * 0.5)); }");
        m->mode.unshaded = true;
        m->mode.fog = false;
        auto* wand = tree.root()->make_child<engine::mesh_instance>("Wand");
        wand->set_mesh(engine::primitives::quad({20.f, 20.f}));
        wand->set_material_override(m);
    };
    // A negative zeit marks a sample not yet taken; on_render and the check after the run both
    // rely on it.
    struct bild {
        double zeit = -1, shader_zeit = -1;
        glm::u8vec4 mitte{0};
    } erstes, zweites;
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    app.on_render = [&] {
        auto& w = app.win();
        auto* r = app.scene_renderer();
        r->render(w.drawable_width(), w.drawable_height());
        const double t = app.tree().real_time();
        // Called after render(), so the captured pixel and the renderer's time belong to the same
        // frame as t.
        auto merken = [&](bild& b) {
            b.zeit = t;
            b.shader_zeit = r->time();
            b.mitte = r->capture().at(w.drawable_width() / 2, w.drawable_height() / 2);
        };
        if (erstes.zeit < 0) {
            merken(erstes);
        } else if (t >= erstes.zeit + 0.5) {
            merken(zweites);
            w.request_close();
        }
        if (std::chrono::steady_clock::now() > frist) w.request_close();
    };
    engine::application_options o;
    o.window.width = 160;
    o.window.height = 90;
    o.window.vsync = false;
    // A count this high leaves it to request_close() to end the run.
    o.max_frames = 1000000;
    ASSERT_EQ(app.run(o), 0);
    ASSERT_GE(zweites.zeit, 0.0) << "the clock did not move on within the deadline";
    EXPECT_DOUBLE_EQ(erstes.shader_zeit, erstes.zeit);
    EXPECT_DOUBLE_EQ(zweites.shader_zeit, zweites.zeit);
    // Half a second later the grey is about a fifth brighter.
    EXPECT_GT(int(zweites.mitte.r) - int(erstes.mitte.r), 20) << int(erstes.mitte.r) << " -> " << int(zweites.mitte.r);
}
