/*
 * Puts static bodies, walkers, areas and debris into one physics world and checks what rays,
 * moves, signals and body counts report. Much of the work is deferred: a queued free or a
 * switched-off shape takes effect in tree.process_frame, so the tests run that before they look
 * again. Tests with areas or debris also add a physics_stepper to the tree and advance it through
 * step(), while walkers are driven by direct calls to move_and_slide.
 */
#include <memory>

#include "engine/physics/area.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_stepper.hpp"
#include "engine/physics/rigid_debris.hpp"
#include "physics_fixture.hpp"

namespace {

using engine::LAYER_BYSTANDERS;
using engine::LAYER_WORLD;
using engine::shape;

struct bodies_test : physics_fixture {
    // Runs the physics half of a frame before the process half. A change queued before step() is
    // therefore still pending during that step's physics and shows its effect in the next one.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.physics_frame(DT);
            tree.process_frame(DT);
        }
    }
};

TEST_F(bodies_test, a_thousand_boxes_come_and_go_without_trace) {
    // Three rounds, because a body left behind by one round would push the next count above 1001.
    for (int round = 0; round < 3; ++round) {
        std::vector<engine::static_body*> boxes;
        // A grid of 40 columns, 3 m apart: i = 410 lands at x = 30, z = 30, where the vertical ray
        // below expects a box.
        for (int i = 0; i < 1000; ++i) boxes.push_back(box({float(i % 40) * 3, 0.5f, float(i / 40) * 3}, {1, 0.5f, 1}));
        // Streamed blocks: many boxes in one body.
        auto block = std::make_unique<engine::static_body>("block");
        // Pillars 0.8 m wide at x = 0 to 20 leave gaps of 0.2 m. They share one body, so the body
        // count grows by one and not by 21.
        for (int i = 0; i < 21; ++i)
            block->add_shape(shape::box({0.4f, 2, 0.4f}), glm::translate(glm::mat4(1.f), glm::vec3(i, 2, -10)));
        auto* b = tree.root()->add_child(std::move(block));
        EXPECT_EQ(world.body_count(), 1001u);
        EXPECT_TRUE(world.ray_cast({30, 5, 30}, {30, -5, 30}));
        // The grid starts at z = 0, so only pillars lie on this ray, and the hit must name the
        // whole block as its collider.
        auto pillar = world.ray_cast({-5, 2, -10}, {30, 2, -10});
        ASSERT_TRUE(pillar);
        EXPECT_EQ(pillar->collider.get(), b);
        // A walker meets the block's pillars like separate boxes.
        auto* w = walker({10, 0, -13}, 0.3f);
        for (int i = 0; i < 60; ++i) {
            w->set_velocity({0, 0, 3});
            w->move_and_slide(DT);
        }
        // Sixty moves at 3 m/s would reach z = -10. The pillar at x = 10 has its near face at
        // -10.4, so the walker stops its radius and the margin short of that, at -10.71.
        EXPECT_NEAR(w->global_position().z, -10.4f - 0.3f - 0.01f, 0.01f);
        EXPECT_TRUE(w->is_on_wall());
        w->queue_free();
        for (auto* x : boxes) x->queue_free();
        b->queue_free();
        // The frees above are only queued; the counts drop once this call has run.
        tree.process_frame(DT);
        EXPECT_EQ(world.body_count(), 0u);
        EXPECT_FALSE(world.ray_cast({30, 5, 30}, {30, -5, 30}));
    }
}

TEST_F(bodies_test, bodies_moved_by_position_block_walkers_where_they_are) {
    ground();
    auto* passant = tree.root()->make_child<engine::static_body>("passant");
    passant->set_collision_layer(LAYER_BYSTANDERS);
    // The capsule is raised by half its height, which puts the body's origin at the feet.
    passant->add_shape(shape::capsule(0.28f, 1.7f), glm::translate(glm::mat4(1.f), glm::vec3(0, 0.85f, 0)));
    passant->set_position({10, 0, 0});
    auto* w = walker({0, 0, 0}, 0.3f);
    w->set_collision_mask(LAYER_WORLD | LAYER_BYSTANDERS);
    walk(w, {0, 0, 0}, 3);
    // The walker has already moved with the body at x = 10, so a stale place in the world would
    // let it walk straight through x = 2.
    passant->set_position({2, 0, 0});
    tree.physics_frame(DT);  // no world step: the next frame's first move picks the move up
    walk(w, {3, 0, 0}, 60);
    // One second at 3 m/s would reach x = 3; contact halts the walker at 2 minus both radii and
    // the margin, 1.41.
    EXPECT_NEAR(w->global_position().x, 2 - 0.28f - 0.3f - 0.01f, 0.01f);
    bool touched = false;
    for (auto& c : w->slide_collisions()) touched |= c.collider.get() == passant;
    EXPECT_TRUE(touched);

    // Two walkers do not pass through each other even at 30 m/s on a 30 Hz step.
    auto* car = walker({-10, 0, 5}, 0.5f);
    auto* other = walker({-2, 0, 5}, 0.5f);
    // The two start 8 m apart and each wants 1 m per step. With radii adding up to 1 m they meet
    // during the fourth step, and the remaining steps keep pressing them together.
    for (int i = 0; i < 20; ++i) {
        car->set_velocity({30, -1, 0});
        car->move_and_slide(1.0 / 30);
        other->set_velocity({-30, -1, 0});
        other->move_and_slide(1.0 / 30);
    }
    EXPECT_LT(car->global_position().x, other->global_position().x - 0.99f);

    // Two bodies spawned into each other come apart on their first moves.
    auto* rival = walker({20, 0, 0}, 0.5f);
    // Centres 0.4 m apart with radii of 0.5 m: the capsules start 0.6 m inside each other.
    auto* beside = walker({20.4f, 0, 0}, 0.5f);
    for (int i = 0; i < 3; ++i) {
        // The wanted velocity has no sideways part, so any distance gained comes from resolving
        // the overlap.
        rival->set_velocity({0, -0.1f, 0});
        rival->move_and_slide(DT);
        beside->set_velocity({0, -0.1f, 0});
        beside->move_and_slide(DT);
    }
    EXPECT_GE(beside->global_position().x - rival->global_position().x, 1.f);
    // They must part sideways; one climbing onto the other would show in the height.
    EXPECT_NEAR(rival->global_position().y, 0.01f, 0.01f);
}

TEST_F(bodies_test, switching_a_shape_off_waits_for_the_end_of_the_frame) {
    auto* b = tree.root()->make_child<engine::static_body>("door");
    auto* cs = b->make_child<engine::collision_shape>("shape", shape::box({0.5f, 2, 2}));
    // The body stays at the origin; the child node's own position carries the shape to x = 3, into
    // the path of the ray.
    cs->set_position({3, 0, 0});
    ASSERT_TRUE(world.ray_cast({0, 1, 0}, {10, 1, 0}));
    cs->set_disabled(true);
    // The getter keeps the old state as well, so it agrees with what rays still hit in this frame.
    EXPECT_FALSE(cs->disabled());
    EXPECT_TRUE(world.ray_cast({0, 1, 0}, {10, 1, 0}));  // still there during this frame
    tree.process_frame(DT);
    EXPECT_TRUE(cs->disabled());
    EXPECT_FALSE(world.ray_cast({0, 1, 0}, {10, 1, 0}));
    cs->set_disabled(false);
    tree.process_frame(DT);
    EXPECT_TRUE(world.ray_cast({0, 1, 0}, {10, 1, 0}));

    // A walker with its only shape off moves freely and is not seen.
    ground();
    auto* w = walker({0, 0, 0});
    auto* form = w->make_child<engine::collision_shape>("form", shape::sphere(0.3f));
    // Drops the capsule that walker() added, which leaves the child node's sphere as the only
    // shape to switch off.
    w->clear_shapes();
    form->set_disabled(true);
    tree.process_frame(DT);
    w->set_velocity({0, -10, 0});
    w->move_and_slide(DT);
    // One step at 10 m/s sinks about 0.17 m below the ground's top face at y = 0, where a shape
    // would have held it.
    EXPECT_LT(w->global_position().y, 0.f);

    // Freeing a shape node takes its part away at once.
    cs->queue_free();
    tree.process_frame(DT);
    EXPECT_FALSE(world.ray_cast({0, 1, 0}, {10, 1, 0}, {LAYER_WORLD, {w}}));
}

TEST_F(bodies_test, areas_notice_bodies_entering_and_leaving_by_mask) {
    tree.root()->make_child<engine::physics_stepper>();
    ground();
    auto* zone = tree.root()->make_child<engine::area>("zone");
    zone->add_shape(shape::box({1, 1, 1}));
    // With a half height of 1 the zone spans y = 0.5 to 2.5. Touching the ground, which is on
    // LAYER_WORLD too, would put an extra entry in the log.
    zone->set_position({5, 1.5f, 0});  // clear of the ground
    zone->set_collision_mask(LAYER_WORLD);
    std::vector<std::string> log;
    zone->body_entered.connect([&](engine::collision_object* b) { log.push_back("in " + b->name()); });
    zone->body_exited.connect([&](engine::collision_object* b) { log.push_back("out " + b->name()); });

    auto* w = walker({0, 0, 0}, 0.3f);
    w->set_name("held");
    auto* person = box({5, 1, 3}, {0.3f, 1, 0.3f}, {}, LAYER_BYSTANDERS);
    person->set_name("person");
    step();
    EXPECT_TRUE(log.empty());
    log.clear();
    person->set_position({5, 1, 0.5f});  // inside, but on a layer the zone ignores
    // At 3 m/s, 200 steps cover 10 m: from x = 0 through the zone at x = 4 to 6 and out on the far
    // side.
    for (int i = 0; i < 200; ++i) {
        w->set_velocity({3, -1, 0});
        w->move_and_slide(DT);
        step();
    }
    // Exactly two entries: staying inside for many steps must not repeat the entry, and the person
    // must not appear.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "in held");
    EXPECT_EQ(log[1], "out held");

    // A body freed inside says goodbye.
    log.clear();
    w->teleport({5, 0, 0});
    step();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(zone->overlaps(w));
    w->queue_free();
    // No physics frame follows, so the exit has to come from the freeing itself and not from a
    // later overlap check.
    tree.process_frame(DT);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "out held");
    EXPECT_TRUE(zone->overlapping_bodies().empty());
    zone->body_entered.disconnect_all();  // `log` goes before the tree does
    zone->body_exited.disconnect_all();
}

TEST_F(bodies_test, an_area_whose_shape_is_switched_off_lets_go) {
    tree.root()->make_child<engine::physics_stepper>();
    auto* zone = tree.root()->make_child<engine::area>("zone");
    auto* form = zone->make_child<engine::collision_shape>("form", shape::sphere(2));
    auto* w = walker({0, 0, 0});
    step();
    EXPECT_TRUE(zone->overlaps(w));
    int exits = 0;
    zone->body_exited.connect([&](engine::collision_object*) { ++exits; });
    form->set_disabled(true);
    step();  // off at the end of this frame
    EXPECT_EQ(exits, 0);
    step();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(zone->overlaps(w));
    form->queue_free();
    step(2);  // freed, then a step with no shape at all
    EXPECT_FALSE(zone->overlaps(w));
    form = zone->make_child<engine::collision_shape>("form", shape::sphere(0.5f));
    // Half a metre around y = 1 lies within the walker's height of 1.8 m, so the new shape must
    // find it again.
    form->set_position({0, 1, 0});
    step();
    EXPECT_TRUE(zone->overlaps(w));
    zone->body_exited.disconnect_all();  // `exits` goes before the tree does
}

TEST_F(bodies_test, debris_flies_lands_sleeps_and_goes) {
    tree.root()->make_child<engine::physics_stepper>();
    ground();
    // The top of this box is at y = 2, right where the plank starts, so a plank that heeded the
    // bystander layer would be blocked at once.
    box({0, 1, 0}, {0.3f, 1, 0.3f}, {}, LAYER_BYSTANDERS);  // debris ignores people
    auto* chip = tree.root()->make_child<engine::rigid_debris>(
        "chip", shape::convex_hull({{-0.1f, 0, -0.1f}, {0.1f, 0, -0.1f}, {0, 0, 0.1f}, {0, 0.15f, 0}}), 0.5f);
    auto piece = std::make_unique<engine::rigid_debris>("plank", shape::box({0.2f, 0.05f, 0.1f}), 2.f);
    // Place and velocities are set before the piece joins the tree and must carry over when it
    // does; the chip is placed after joining, which covers the other order.
    piece->set_position({0, 2, 0});
    piece->set_linear_velocity({2, 3, 0});
    piece->set_angular_velocity({0, 0, 8});
    auto* plank = tree.root()->add_child(std::move(piece));
    chip->set_position({-3, 1, 0});
    EXPECT_EQ(world.debris_count(), 2u);

    step(10);
    // Ten steps are a sixth of a second: 2 m/s gives about 0.33 m and 8 rad/s about 1.3 rad, so
    // both limits leave some room.
    EXPECT_GT(plank->global_position().x, 0.2f);      // thrown along +x
    EXPECT_GT(glm::length(plank->rotation()), 0.5f);  // and spun
    step(600);
    EXPECT_TRUE(plank->is_sleeping());
    EXPECT_TRUE(chip->is_sleeping());
    EXPECT_NEAR(plank->global_position().y, 0.05f, 0.03f);  // lying flat on the ground
    // The hull's origin lies in its base, so resting on that gives a height near 0; the window up
    // to 0.1 also admits another side.
    EXPECT_GT(chip->global_position().y, -0.02f);
    EXPECT_LT(chip->global_position().y, 0.1f);

    plank->queue_free();
    chip->queue_free();
    tree.process_frame(DT);
    EXPECT_EQ(world.debris_count(), 0u);
}

// In the fixture the tree is destroyed before the world. Here the world goes first, while a static
// body and a piece of debris are still in the tree.
TEST(physics_world_lifetime, bodies_outliving_their_world_stay_harmless) {
    engine::scene_tree tree;
    {
        engine::physics_world world;
        tree.set_service<engine::physics_world>(&world);
        auto* b = tree.root()->make_child<engine::static_body>("box");
        b->add_shape(shape::box({1, 1, 1}));
        auto* d = tree.root()->make_child<engine::rigid_debris>("chip");
        EXPECT_EQ(world.body_count(), 1u);
        EXPECT_EQ(world.debris_count(), 1u);
        (void)d;
        // Withdrawn before the world goes out of scope, so the walker added below does not find a
        // dangling service pointer.
        tree.set_service<engine::physics_world>(nullptr);
    }
    auto* c = tree.root()->make_child<engine::character_body>("walker");
    c->add_shape(shape::sphere(0.3f));
    c->set_velocity({1, 0, 0});
    // With no world there is nothing to hit, and the move is plain velocity times time: 1 m/s for
    // 0.5 s.
    c->move_and_slide(0.5);
    EXPECT_NEAR(c->global_position().x, 0.5f, 1e-6f);
}

}  // namespace
