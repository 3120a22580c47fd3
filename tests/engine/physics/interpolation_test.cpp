// Drawing between fixed steps: a body moved at 30 Hz and drawn at 60 frames lands on evenly
// spaced places, a teleport is drawn at once without a smear, a chase camera tracked by its
// owner follows the same way, and everything is back in its true place after the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/main_loop.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/character_body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/draw_interpolation.hpp"

namespace {

// Moves along +x at a constant speed each step, without anything to hit; turns as it goes.
struct laeufer : engine::character_body {
    float speed = 6.f;
    float turn = 0.f;
    engine::node_3d* follower = nullptr;
    explicit laeufer() : engine::character_body("Laeufer") {}
    void physics_process(double dt) override {
        set_velocity({speed, 0.f, 0.f});
        move_and_slide(dt);
        rotate_y(turn * float(dt));
        if (follower) follower->set_global_position(global_position() + glm::vec3(0, 3, -7));
    }
};

struct interpolation_fixture : testing::Test {
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::draw_interpolation interp;
    engine::main_loop loop{tree};
    laeufer* body = nullptr;
    std::vector<glm::vec3> drawn;
    std::vector<float> drawn_yaw;

    void SetUp() override {
        tree.set_service<engine::physics_world>(&physik);
        tree.set_service<engine::draw_interpolation>(&interp);
        loop.set_interpolation(&interp);
        loop.set_physics_hz(30);
        body = tree.root()->add_child(std::make_unique<laeufer>());
        loop.render = [this] {
            drawn.push_back(body->global_position());
            drawn_yaw.push_back(body->rotation().y);
        };
    }
    void TearDown() override {
        auto* root = tree.root();
        while (root->child_count() > 0) root->remove_child(root->child(0)).reset();
        tree.set_service<engine::physics_world>(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.iteration(1.0 / 60);
    }
};

}  // namespace

TEST_F(interpolation_fixture, a_body_stepped_at_30_hz_is_drawn_evenly_at_60_frames) {
    EXPECT_TRUE(interp.tracks(body));
    body->turn = 1.2f;
    frames(4);
    drawn.clear();
    drawn_yaw.clear();
    frames(24);
    ASSERT_EQ(drawn.size(), 24u);
    // 6 m/s over a 60th of a second: 0.1 m between frames, every frame, not 0.2 then 0.
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].x - drawn[i - 1].x, 0.1f, 1e-3f) << "frame " << i;
        EXPECT_NEAR(drawn_yaw[i] - drawn_yaw[i - 1], 1.2f / 60, 1e-4f) << "frame " << i;
    }
    // Drawing leaves the body where physics put it.
    const glm::vec3 before = body->global_position();
    loop.iteration(0.0);
    EXPECT_EQ(body->global_position(), before);
}

TEST_F(interpolation_fixture, a_teleport_is_drawn_at_its_new_place_without_a_smear) {
    frames(6);
    body->speed = 0.f;
    frames(4);  // standing
    drawn.clear();
    // The step moves it 100 m away through teleport: no frame between the two places.
    body->speed = 0.f;
    loop.iteration(1.0 / 60);
    body->teleport({100.f, 0.f, 0.f});
    frames(3);
    for (const auto& p : drawn) EXPECT_TRUE(p.x < 2.f || std::abs(p.x - 100.f) < 1e-4f) << p.x;
    EXPECT_NEAR(drawn.back().x, 100.f, 1e-4f);
}

TEST_F(interpolation_fixture, a_top_level_camera_tracked_by_its_owner_follows_as_evenly) {
    auto* cam = body->make_child<engine::camera_3d>("Kamera");
    cam->set_top_level(true);
    engine::draw_interpolation::follow(cam);
    body->follower = cam;
    std::vector<float> cam_x;
    loop.render = [&] { cam_x.push_back(cam->global_position().x - body->global_position().x); };
    frames(4);
    cam_x.clear();
    frames(12);
    // Body and camera are drawn at the same fraction: the distance between them holds still.
    for (float d : cam_x) EXPECT_NEAR(d, 0.f, 1e-3f);
    // Top level: its world place is its own, not shifted by the body's.
    EXPECT_NEAR(cam->position().x, body->global_position().x, 1e-4f);
}
