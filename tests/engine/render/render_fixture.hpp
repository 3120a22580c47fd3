// A 320x180 offscreen window, a renderer service on a scene tree and helpers to draw a frame.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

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

namespace render_test {

// The tests also derive their aspect ratio and pixel positions from these two, so window, rendered
// frame and projected points stay in step.
constexpr int W = 320;
constexpr int H = 180;

// GoogleTest builds a new fixture for each test, so changes to the environment or render settings
// never reach the next one. Tests add nodes through the helpers, then call frame() to step, draw
// and read back.
class render_fixture : public ::testing::Test {
protected:
    // A failed assertion here returns at once and the test body is skipped. TearDown still runs,
    // and resetting the null pointers does nothing.
    void SetUp() override {
        ASSERT_TRUE(win.open({.width = W, .height = H, .vsync = false})) << win.error();
        ASSERT_TRUE(dev.init(true));
        rend = std::make_unique<engine::renderer>(dev);
        tree = std::make_unique<engine::scene_tree>();
        // The tree gets a raw pointer; rend keeps ownership and has to outlive the tree.
        tree->set_service<engine::renderer>(rend.get());
        cam = tree->root()->make_child<engine::camera_3d>("Kamera");
        cam->set_far(200);
    }
    void TearDown() override {
        // The tree goes first because its nodes unregister from the renderer as they leave.
        tree.reset();
        rend.reset();
    }

    // Camera at `eye` looking at `target`.
    void look(const glm::vec3& eye, const glm::vec3& target) {
        cam->set_position(eye);
        cam->look_at(target);
    }
    // The tree owns the returned node. The mesh may be null and set later; without a material, the
    // mesh's own one applies.
    engine::mesh_instance* add_mesh(std::shared_ptr<engine::mesh> m, const glm::vec3& pos,
                                    std::shared_ptr<engine::material> mat = {}) {
        auto* mi = tree->root()->make_child<engine::mesh_instance>();
        mi->set_mesh(std::move(m));
        mi->set_position(pos);
        if (mat) mi->set_material_override(std::move(mat));
        return mi;
    }
    engine::directional_light* add_sun(float energy = 1.f, bool shadow = false) {
        auto* s = tree->root()->make_child<engine::directional_light>("Sonne");
        // Light travels along the node's -z, here 50 degrees below the horizon: a 4 m high box
        // throws a shadow of 4 / tan(50°), about 3.4 m.
        s->set_rotation({glm::radians(-50.f), glm::radians(-35.f), 0.f});
        s->set_energy(energy);
        s->set_shadow(shadow);
        return s;
    }
    static std::shared_ptr<engine::standard_material> lit(const glm::vec3& c, float rough = 0.8f) {
        auto m = std::make_shared<engine::standard_material>();
        m->albedo = glm::vec4(c, 1.f);
        m->roughness = rough;
        return m;
    }
    // Black sky, no ambient or reflection, no tone mapping: only the scene's lamps light it.
    void only_lamps_light() {
        engine::environment_settings& e = rend->environment();
        e.sky_top = e.sky_horizon = e.ground_horizon = e.ground_bottom = glm::vec3(0.f);
        e.ambient_energy = 0.f;
        e.reflection_energy = 0.f;
        e.tonemap = false;
    }
    // Draws a frame and reads it back; VESK_SHOTS=folder keeps a PNG to look at.
    engine::image frame(const char* name = nullptr) {
        // A fixed step keeps the result independent of real time.
        tree->process_frame(1.0 / 60);
        rend->render(W, H, 0);
        // Read before the swap, which leaves the back buffer undefined.
        engine::image img = rend->capture();
        win.swap();
        if (name)
            if (const char* dir = std::getenv("VESK_SHOTS")) img.save_png(std::string(dir) + "/" + name + ".png");
        return img;
    }
    // The weights add up to 1, so white gives 1; alpha is ignored.
    static float luma(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

    engine::window win;
    engine::gl_device dev;
    std::unique_ptr<engine::renderer> rend;
    std::unique_ptr<engine::scene_tree> tree;
    engine::camera_3d* cam = nullptr;
};

}  // namespace render_test
