/*
 * Checks how a walker driven by move_and_slide meets walls, slopes, steps, ceilings and bodies it
 * overlaps. Most scenes are rows of a table: run() builds one, lets the walker settle, walks it
 * and hands it to the row's check, and the stage is emptied before the next row. Behaviour that
 * has to be watched step by step or compared between two walks has its own test. The walker's
 * vertical velocity carries over from step to step, since walk() replaces x and z but only adds
 * gravity to y.
 */
#include <cmath>
#include <functional>

#include "physics_fixture.hpp"

namespace {

using engine::character_body;

constexpr float R = 0.4f;        // walker radius
constexpr float MARGIN = 0.01f;  // default safe margin
constexpr float PI = 3.14159265f;

// A ramp rising along +x from the ground at x = x0, `angle` radians steep, `length` long.
void ramp(physics_fixture& f, float x0, float angle, float length) {
    const float t = 0.5f;  // half thickness
    glm::vec3 dir(std::cos(angle), std::sin(angle), 0);
    glm::vec3 up_n(-std::sin(angle), std::cos(angle), 0);
    // The walking surface, not the middle of the box, has to pass through (x0, 0), so the centre
    // is moved back by half the thickness along the surface normal. With x0 = 2, angle 0 and
    // length 10 the centre is (7, -0.5, 0) and the top runs from x = 2 to 12 at y = 0. A negative
    // angle makes the ramp descend from x0.
    glm::vec3 center = glm::vec3(x0, 0, 0) + dir * (length / 2) - up_n * t;
    f.box(center, {length / 2, t, 3}, {0, 0, angle});
}

// One row of the table. `build` runs before the walker exists, `check` after its last step. The
// last two fields have defaults, and a row that sets the initial velocity must spell out the snap
// length before it.
struct slide_case {
    const char* name;
    std::function<void(physics_fixture&)> build;
    glm::vec3 start;
    glm::vec3 wanted;  // horizontal walking velocity
    int steps;
    std::function<void(physics_fixture&, character_body*)> check;
    float snap = 0.1f;
    glm::vec3 initial_velocity{0.f};
};

class move_and_slide_table : public physics_fixture {
public:
    void run(const slide_case& c) {
        SCOPED_TRACE(c.name);
        c.build(*this);
        character_body* w = walker(c.start);
        w->set_floor_snap_length(c.snap);
        walk(w, {0, 0, 0}, 5);  // settle onto the ground
        // Added once, after settling. The next walk() overwrites x and z, so only a vertical part
        // such as the jump's 6 m/s has an effect.
        w->set_velocity(w->velocity() + c.initial_velocity);
        walk(w, c.wanted, c.steps);
        c.check(*this, w);
        w->queue_free();
        tree.process_frame(DT);
    }
};

TEST_F(move_and_slide_table, cases) {
    // 3 - 0.4 - 0.01 = 2.59.
    const float stop_x = 3 - R - MARGIN;  // where the walker's axis halts before a face at x = 3
    std::vector<slide_case> cases = {
        {"wall head-on",
         [](auto& f) {
             f.ground(), f.box({3.5f, 1, 0}, {0.5f, 1, 5});
         },
         {0, 0, 0},
         {4, 0, 0},
         60,
         [&](auto&, character_body* w) {
             // Unhindered, 60 steps at 4 m/s would end at x = 4, well past the face.
             EXPECT_NEAR(w->global_position().x, stop_x, 0.01f);
             EXPECT_NEAR(w->global_position().z, 0, 1e-3f);
             EXPECT_TRUE(w->is_on_wall());
             EXPECT_TRUE(w->is_on_floor());
             EXPECT_NEAR(w->wall_normal().x, -1, 1e-3f);
             EXPECT_NEAR(glm::length(w->real_velocity()), 0, 0.05f);
             EXPECT_NEAR(w->velocity().x, 0, 1e-3f);  // the wall took the speed into it
         }},
        {"wall at an angle slides along",
         [](auto& f) {
             f.ground(), f.box({3.5f, 1, 0}, {0.5f, 1, 20});
         },
         {0, 0, 0},
         {4, 0, 2},
         90,
         [&](auto&, character_body* w) {
             EXPECT_NEAR(w->global_position().x, stop_x, 0.01f);
             // 90 steps at 2 m/s make 3 m along z, so the wall may cost the sideways motion next
             // to nothing.
             EXPECT_GT(w->global_position().z, 2.8f);
             EXPECT_TRUE(w->is_on_wall());
             EXPECT_NEAR(w->real_velocity().z, 2, 0.05f);
             EXPECT_NEAR(w->real_velocity().x, 0, 0.05f);
         }},
        {"into a corner stops",
         [](auto& f) {
             f.ground(), f.box({3.5f, 1, 0}, {0.5f, 1, 5}), f.box({0, 1, 3.5f}, {5, 1, 0.5f});
         },
         {0, 0, 0},
         {3, 0, 3},
         120,
         [&](auto&, character_body* w) {
             // Each axis would reach 6 in two seconds; the two faces at x = 3 and z = 3 hold both
             // at 2.59.
             EXPECT_NEAR(w->global_position().x, stop_x, 0.01f);
             EXPECT_NEAR(w->global_position().z, stop_x, 0.01f);
             EXPECT_NEAR(glm::length(w->real_velocity()), 0, 0.05f);
         }},
        {"up a slope below the floor angle",
         [](auto& f) { f.ground(), ramp(f, 2, PI / 6, 10); },
         {0, 0, 0},
         {3, 0, 0},
         120,
         [&](auto&, character_body* w) {
             glm::vec3 p = w->global_position();
             EXPECT_GT(p.x, 4.5f);
             // The round bottom touches the slope beside the axis, so the feet hover above the
             // surface: 0.4 * (1 / cos 30° - 1) is about 0.06, plus the margin about 0.07, within
             // the tolerance of 0.1.
             EXPECT_NEAR(p.y, (p.x - 2) * std::tan(PI / 6), 0.1f);
             EXPECT_TRUE(w->is_on_floor());
             EXPECT_NEAR(w->floor_normal().y, std::cos(PI / 6), 1e-3f);
         }},
        {"up a slope above the floor angle",
         [](auto& f) { f.ground(), ramp(f, 2, PI / 3, 6); },
         {0, 0, 0},
         {3, 0, 0},
         120,
         [&](auto&, character_body* w) {
             // A 60 degree face counts as a wall. The walker stays on the flat ground before the
             // ramp's foot at x = 2 and touches both, hence both flags.
             EXPECT_LT(w->global_position().y, 0.05f);
             EXPECT_LT(w->global_position().x, 2.f);
             EXPECT_TRUE(w->is_on_wall());
             EXPECT_TRUE(w->is_on_floor());
         }},
        {"over a step",
         [](auto& f) {
             f.ground(), f.box({4, 0.05f, 0}, {1, 0.05f, 3});
         },
         {0, 0, 0},
         {2, 0, 0},
         120,
         [&](auto&, character_body* w) {
             // The box spans x = 3 to 5 and is 0.1 m high. Two seconds at 2 m/s aim at its middle,
             // and the walker has to get up there without any jump.
             EXPECT_GT(w->global_position().x, 3.f);
             EXPECT_NEAR(w->global_position().y, 0.1f + MARGIN, 0.005f);
             EXPECT_TRUE(w->is_on_floor());
         }},
        {"floor snap keeps it on a slope going down",
         [](auto& f) {
             f.box({-2, -0.5f, 0}, {2, 0.5f, 3}), ramp(f, 0, -PI / 9, 12);
         },
         {-1, 0, 0},
         {5, 0, 0},
         60,
         [&](auto&, character_body* w) {
             glm::vec3 p = w->global_position();
             EXPECT_GT(p.x, 3.f);
             // The slope falls by 20 degrees from x = 0, so the expected height is negative. The
             // hover of the round bottom is only about 0.04 here, which permits the tighter
             // tolerance.
             EXPECT_NEAR(p.y, p.x * std::tan(-PI / 9), 0.05f);
             EXPECT_TRUE(w->is_on_floor());
         }},
        {"ceiling stops a jump",
         [](auto& f) {
             f.ground(), f.box({0, 2.7f, 0}, {5, 0.5f, 5});
         },
         {0, 0, 0},
         {0, 0, 0},
         12,
         [&](auto&, character_body* w) {
             // The underside is at 2.7 - 0.5 = 2.2, leaving 0.4 m above a 1.8 m walker. In 12
             // steps the jump would otherwise rise about 1 m.
             EXPECT_LE(w->global_position().y + 1.8f, 2.2f);
             EXPECT_LE(w->velocity().y, 0.f);
         },
         0.1f,
         {0, 6, 0}},
        {"high speed into a thin box",
         [](auto& f) {
             f.ground(), f.box({5, 1, 0}, {0.025f, 1, 5});
         },
         {0, 0, 0},
         {600, 0, 0},
         3,
         [&](auto&, character_body* w) {
             // One step at 600 m/s is 10 m, far beyond a box 0.05 m thick, so testing only the end
             // of the move would miss it.
             EXPECT_NEAR(w->global_position().x, 4.975f - R - MARGIN, 0.01f);
             // ASSERT leaves the lambda here, before back() is called on an empty list.
             ASSERT_FALSE(w->slide_collisions().empty());
             EXPECT_NEAR(w->slide_collisions().back().normal.x, -1, 1e-3f);
         }},
    };
    for (auto& c : cases) {
        run(c);
        // Next case on an empty stage.
        for (auto& n : tree.root()->children()) n->queue_free();
        tree.process_frame(DT);
        // A leftover body would stand in the next scene and spoil its numbers, so the table stops
        // here.
        ASSERT_EQ(world.body_count(), 0u);
    }
}

TEST_F(move_and_slide_table, resting_on_the_floor_holds_still) {
    ground();
    auto* w = walker({0, 0.3f, 0});
    walk(w, {0, 0, 0}, 30);
    // Every later step is compared with this height and not with the step before, so a slow creep
    // cannot hide in the tolerance.
    const float y = w->global_position().y;
    EXPECT_NEAR(y, MARGIN, 2e-3f);
    for (int i = 0; i < 120; ++i) {
        walk(w, {0, 0, 0}, 1);
        ASSERT_TRUE(w->is_on_floor()) << "step " << i;
        ASSERT_NEAR(w->global_position().y, y, 1e-5f) << "step " << i;
        ASSERT_NEAR(w->velocity().y, 0, 1e-6f);
    }
    EXPECT_NEAR(glm::length(w->real_velocity()), 0, 1e-3f);
}

TEST_F(move_and_slide_table, walking_without_gravity_keeps_the_floor) {
    ground();
    auto* w = walker({0, 0, 0});
    walk(w, {0, 0, 0}, 5);
    // Without snapping, and with no downward velocity in the loop, nothing presses the walker
    // down; the floor must be noticed from resting at the margin.
    w->set_floor_snap_length(0);
    for (int i = 0; i < 30; ++i) {
        w->set_velocity({3, 0, 0});
        w->move_and_slide(DT);
        ASSERT_TRUE(w->is_on_floor()) << "step " << i;
    }
}

TEST_F(move_and_slide_table, standing_on_a_slope_does_not_slide_down) {
    ramp(*this, -5, PI / 6, 10);
    // The slope is at 5 * tan 30°, about 2.89, below x = 0, so the walker first drops some 0.6 m.
    // The first 60 steps cover landing, the second 60 must not move it.
    auto* w = walker({0, 3.5f, 0});
    walk(w, {0, 0, 0}, 60);
    glm::vec3 p = w->global_position();
    walk(w, {0, 0, 0}, 60);
    EXPECT_TRUE(w->is_on_floor());
    EXPECT_NEAR(glm::distance(w->global_position(), p), 0, 1e-3f);
}

TEST_F(move_and_slide_table, without_snap_it_leaves_a_slope_going_down) {
    box({-2, -0.5f, 0}, {2, 0.5f, 3});
    ramp(*this, 0, -PI / 9, 12);
    auto* w = walker({-1, 0, 0});
    w->set_floor_snap_length(0);
    walk(w, {0, 0, 0}, 5);
    int airborne = 0;
    for (int i = 0; i < 60; ++i) {
        walk(w, {5, 0, 0}, 1);
        airborne += w->is_on_floor() ? 0 : 1;
    }
    // The counterpart to the table's snapping row on the same slope: running off the edge at 5 m/s
    // has to leave the floor.
    EXPECT_GT(airborne, 10);
}

TEST_F(move_and_slide_table, pushes_itself_out_of_a_box_it_was_left_in) {
    ground();
    auto* b = box({1, 1, 0}, {0.5f, 1, 0.5f});  // faces at x = 0.5 and x = 1.5
    auto* w = walker({0.3f, 0, 0});             // capsule reaches x = 0.7: 0.2 m inside
    w->set_velocity({0, 0, 0});
    w->move_and_slide(DT);
    w->move_and_slide(DT);
    // It leaves through the nearest face, from x = 0.3 back to 0.09. The checks on z and y rule
    // out being pushed sideways or up instead.
    EXPECT_NEAR(w->global_position().x, 0.5f - R - MARGIN, 2e-3f);
    EXPECT_NEAR(w->global_position().z, 0, 1e-3f);
    EXPECT_NEAR(w->global_position().y, 0, 0.02f);
    (void)b;
}

TEST_F(move_and_slide_table, collisions_name_the_body_hit) {
    ground();
    auto* wall = box({3.5f, 1, 0}, {0.5f, 1, 5});
    auto* w = walker({0, 0, 0});
    walk(w, {0, 0, 0}, 5);
    bool hit_wall = false;
    for (int i = 0; i < 60 && !hit_wall; ++i) {
        walk(w, {4, 0, 0}, 1);
        for (auto& c : w->slide_collisions())
            if (c.collider.get() == wall) {
                // The ground can be in the list as well, so the contact is picked by its collider.
                hit_wall = true;
                EXPECT_EQ(c.collider_id, wall->id());
                EXPECT_NEAR(c.point.x, 3, 0.01f);
                EXPECT_NEAR(c.normal.x, -1, 1e-3f);
            }
    }
    EXPECT_TRUE(hit_wall);
}

TEST_F(move_and_slide_table, teleport_resets_interpolation) {
    ground();
    auto* w = walker({0, 0, 0});
    walk(w, {3, 0, 0}, 10);
    // The two places must differ beforehand, or the check at fraction 0 after the teleport would
    // prove nothing.
    EXPECT_NE(w->previous_position(), w->global_position());
    w->teleport({20, 0, 5});
    EXPECT_EQ(w->interpolated_position(0.f), glm::vec3(20, 0, 5));
    EXPECT_EQ(w->real_velocity(), glm::vec3(0.f));
    // Its body moved at once: a ray sees it at the new place.
    auto hit = world.ray_cast({20, 1, -5}, {20, 1, 5});
    // The ray ends on the walker's axis at z = 5, so it enters the capsule at z = 4.6.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), w);
}

}  // namespace
