/*
 * Sends rays, shape casts and overlap tests into scenes small enough to work out the answers by
 * hand. Bodies are placed with body() and can be found by the next query without a frame in
 * between, while removing them takes a process_frame. A hit's fraction is the share of the cast
 * covered before contact, and its collider is compared with the body placed. An optional filter
 * narrows a query by layer mask and by a list of bodies to look through.
 */
#include <cmath>

#include "engine/physics/collision_shape.hpp"
#include "physics_fixture.hpp"

namespace {

using engine::LAYER_BYSTANDERS;
using engine::LAYER_WORLD;
using engine::shape;

struct query_test : physics_fixture {
    engine::static_body* body(const glm::vec3& at, const shape& s, const glm::vec3& euler = {}) {
        auto* b = tree.root()->make_child<engine::static_body>("body");
        b->set_position(at);
        b->set_rotation(euler);
        b->add_shape(s);
        return b;
    }
};

TEST_F(query_test, ray_fractions_against_known_shapes) {
    struct ray_case {
        const char* name;
        shape s;
        glm::vec3 at, euler;
        float fraction;  // of the ray (0, 1, 0) -> (10, 1, 0)
        glm::vec3 normal;
    };
    // Half the diagonal of a 2 by 2 square. Turned by 45 degrees, the box reaches about 1.414
    // towards the ray, which meets it at x = 3.586, a fraction of 0.359.
    const float r2 = std::sqrt(2.f);
    // The expected fraction is the x of the near surface over the ray's length of 10: the sphere
    // at 3 with radius 0.5 is met at 2.5, so 0.25. The hull's flat side lies in its own x = 0
    // plane, which gives 0.7.
    std::vector<ray_case> cases = {
        {"box face", shape::box({1, 2, 1}), {5, 0, 0}, {}, 0.4f, {-1, 0, 0}},
        {"box turned 45 degrees meets its edge",
         shape::box({1, 2, 1}),
         {5, 1, 0},
         {0, 0.785398f, 0},
         (5 - r2) / 10,
         {-1, 0, 0}},
        {"sphere", shape::sphere(0.5f), {3, 1, 0}, {}, 0.25f, {-1, 0, 0}},
        {"cylinder (barrel)", shape::cylinder(0.32f, 0.9f), {2, 1, 0}, {}, (2 - 0.32f) / 10, {-1, 0, 0}},
        {"capsule (standing person)", shape::capsule(0.28f, 1.7f), {6, 0.85f, 0}, {}, (6 - 0.28f) / 10, {-1, 0, 0}},
        {"convex hull",
         shape::convex_hull({{0, -1, -1}, {0, -1, 1}, {0, 3, 0}, {1, 0, 0}}),
         {7, 0, 0},
         {},
         0.7f,
         {-1, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = body(c.at, c.s, c.euler);
        auto hit = world.ray_cast({0, 1, 0}, {10, 1, 0});
        ASSERT_TRUE(hit);
        // Hulls keep a centimetre of rounding.
        float tol = c.s.type() == shape::kind::convex_hull ? 0.0012f : 1e-4f;
        // On a 10 m ray 0.0012 is 1.2 cm, just enough for the hull's rounding.
        EXPECT_NEAR(hit->fraction, c.fraction, tol);
        // The point lies at ten times the fraction, so its tolerance grows tenfold too.
        EXPECT_NEAR(hit->point.x, 10 * c.fraction, 10 * tol);
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1, 1e-3f);
        EXPECT_EQ(hit->collider.get(), b);
        // The next row's ray must meet its own shape only.
        b->queue_free();
        tree.process_frame(DT);
    }
}

TEST_F(query_test, rays_report_closest_or_all_hits_and_look_through_excluded_bodies) {
    auto* near_box = body({3, 0, 0}, shape::box({0.5f, 2, 2}));
    auto* far_box = body({7, 0, 0}, shape::box({0.5f, 2, 2}));
    auto closest = world.ray_cast({0, 1, 0}, {10, 1, 0});
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->collider.get(), near_box);
    EXPECT_NEAR(closest->fraction, 0.25f, 1e-4f);

    auto all = world.ray_cast_all({0, 1, 0}, {10, 1, 0});
    ASSERT_EQ(all.size(), 2u);
    // The hits must come nearest first.
    EXPECT_EQ(all[0].collider.get(), near_box);
    EXPECT_EQ(all[1].collider.get(), far_box);
    EXPECT_NEAR(all[1].fraction, 0.65f, 1e-4f);

    auto past = world.ray_cast({0, 1, 0}, {10, 1, 0}, {engine::LAYER_ALL, {near_box}});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->collider.get(), far_box);
    EXPECT_FALSE(world.ray_cast({0, 1, 0}, {10, 1, 0}, {engine::LAYER_ALL, {near_box, far_box}}));
    // The ray ends at x = 2, half a metre before the near box's face at 2.5.
    EXPECT_FALSE(world.ray_cast({0, 1, 0}, {2, 1, 0}));  // stops short
}

TEST_F(query_test, layers_and_masks_filter_rays_and_moves) {
    auto* wall = body({3, 0, 0}, shape::box({0.5f, 2, 2}));  // layer 1
    auto* person = body({1.5f, 0.85f, 0}, shape::capsule(0.28f, 1.7f));
    person->set_collision_layer(LAYER_BYSTANDERS);

    struct mask_case {
        uint32_t mask;
        engine::collision_object* first;
    };
    // The person stands in front of the wall, so the combined mask must report the person. An
    // empty mask matches nothing, and null stands for no hit.
    for (auto c : {mask_case{LAYER_WORLD, wall}, mask_case{LAYER_BYSTANDERS, person},
                   mask_case{LAYER_WORLD | LAYER_BYSTANDERS, person}, mask_case{0, nullptr}}) {
        SCOPED_TRACE(c.mask);
        auto hit = world.ray_cast({0, 1, 0}, {10, 1, 0}, {c.mask});
        EXPECT_EQ(hit ? hit->collider.get() : nullptr, c.first);
    }

    // The heroine's camera arm looks at the world only; she walks into people only with mask 1|2.
    ground();
    auto* w = walker({0, 0, 0}, 0.3f);
    w->set_collision_mask(LAYER_WORLD);
    // 60 steps at 3 m/s would reach x = 3. The way leads through the person, who is not in the
    // mask, to the wall's face at 2.5.
    walk(w, {3, 0, 0}, 60);
    EXPECT_NEAR(w->global_position().x, 2.5f - 0.3f - 0.01f, 0.01f);  // stopped by the wall only
    w->teleport({0, 0, 0});
    w->set_collision_mask(LAYER_WORLD | LAYER_BYSTANDERS);
    walk(w, {3, 0, 0}, 40);
    // 40 steps would cover 2 m; both radii and the margin halt her at 0.91.
    EXPECT_NEAR(w->global_position().x, 1.5f - 0.28f - 0.3f - 0.01f, 0.01f);

    // While driving she is on no layer: rays and other bodies pass through her.
    w->set_collision_layer(0);
    auto hit = world.ray_cast({w->global_position().x, 1, -5}, {w->global_position().x, 1, 5});
    // A hit on some other body would be fine here; only one on the walker counts as a failure.
    EXPECT_FALSE(hit && hit->collider.get() == w);
}

TEST_F(query_test, shape_casts_find_the_first_contact_and_all_contacts) {
    auto* wall = body({4.5f, 0, 0}, shape::box({0.5f, 3, 3}));  // face at x = 4
    auto* post = body({8, 1, 0}, shape::cylinder(0.5f, 4));
    const glm::mat4 from = glm::translate(glm::mat4(1.f), glm::vec3(0, 1, 0));
    auto hit = world.shape_cast(shape::capsule(0.4f, 1.8f), from, {10, 0, 0});
    ASSERT_TRUE(hit);
    // The capsule's front starts 0.4 ahead of its centre, so it travels 3.6 of 10 m to the face at
    // x = 4.
    EXPECT_NEAR(hit->fraction, 0.36f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
    // The point is where the surfaces touch, not the capsule's centre, which is at x = 3.6 by
    // then.
    EXPECT_NEAR(hit->point.x, 4, 1e-3f);
    EXPECT_EQ(hit->collider.get(), wall);

    auto all = world.shape_cast_all(shape::capsule(0.4f, 1.8f), from, {10, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider.get(), post);
    // The cast does not end at the wall: the post's surface is at x = 7.5, which the capsule
    // reaches after 7.1 m.
    EXPECT_NEAR(all[1].fraction, (8 - 0.5f - 0.4f) / 10, 1e-3f);

    auto past = world.shape_cast(shape::capsule(0.4f, 1.8f), from, {10, 0, 0}, {engine::LAYER_ALL, {wall}});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->collider.get(), post);
    EXPECT_FALSE(world.shape_cast(shape::sphere(0.2f), from, {0, 0, 5}));  // sideways: nothing
}

TEST_F(query_test, overlap_lists_each_touching_body_once) {
    auto* a = body({0, 0, 0}, shape::box({1, 1, 1}));
    auto* b = body({2.5f, 0, 0}, shape::box({1, 1, 1}));
    body({10, 0, 0}, shape::box({1, 1, 1}));
    // The sphere spans x = 0.6 to 1.8. The first box ends at 1 and the second begins at 1.5, so it
    // touches both, and the third, starting at 9, stays out.
    auto hits = world.overlap(shape::sphere(0.6f), glm::translate(glm::mat4(1.f), glm::vec3(1.2f, 0, 0)));
    ASSERT_EQ(hits.size(), 2u);
    // Either order is accepted, as the test asks only for the set of bodies.
    EXPECT_TRUE((hits[0].collider.get() == a && hits[1].collider.get() == b) ||
                (hits[0].collider.get() == b && hits[1].collider.get() == a));
    EXPECT_TRUE(world.overlap(shape::sphere(0.2f), glm::translate(glm::mat4(1.f), glm::vec3(5, 0, 0))).empty());
}

TEST_F(query_test, shape_offsets_place_parts_within_a_body) {
    auto* b = tree.root()->make_child<engine::static_body>("car");
    b->set_position({5, 0, 0});
    b->set_yaw(1.5707963f);  // local +x now points along world -z
    b->add_shape(shape::box({0.5f, 0.5f, 0.5f}), glm::translate(glm::mat4(1.f), glm::vec3(2, 1, 0)));
    // Parts can come from a matrix or from a child node; both are placed relative to the body.
    // This one sits on the yaw axis, so the turn does not shift it.
    auto* node_shape = b->make_child<engine::collision_shape>("roof", shape::sphere(0.5f));
    node_shape->set_position({0, 3, 0});
    // The box sits at world (5, 1, -2), the sphere at (5, 3, 0).
    auto box_hit = world.ray_cast({0, 1, -2}, {10, 1, -2});
    ASSERT_TRUE(box_hit);
    EXPECT_NEAR(box_hit->point.x, 4.5f, 1e-3f);
    auto sphere_hit = world.ray_cast({0, 3, 0}, {10, 3, 0});
    ASSERT_TRUE(sphere_hit);
    EXPECT_NEAR(sphere_hit->point.x, 4.5f, 1e-3f);
    // Without the yaw the box would be at x = 7 and stop this ray at 6.5. The sphere reaches down
    // only to y = 2.5.
    EXPECT_FALSE(world.ray_cast({0, 1, 0}, {10, 1, 0}));
}

}  // namespace
