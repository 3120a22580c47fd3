/*
 * Steps a particle emitter by hand in slices of 1/64 s, which add up exactly in binary, and checks
 * how many bits live, where they are and whether their storage moves. feld() hangs the emitter in
 * the caller's tree, fills its settings, then seeds it and calls set_up(). Emission is left to the
 * tests, which switch it on before the first advance().
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/scene3d/particle_field.hpp"

namespace {

engine::particle_field* feld(engine::scene_tree& tree, int menge, float leben) {
    auto* f = tree.root()->make_child<engine::particle_field>("Feld");
    auto& s = f->settings();
    s.amount = menge;
    s.lifetime = leben;
    s.box_half = {2.f, 0.5f, 2.f};
    s.direction = {0.f, -1.f, 0.f};
    s.speed_min = s.speed_max = 10.f;
    s.gravity = {0.f, 0.f, 0.f};
    s.quad_size = {0.1f, 0.5f};
    f->seed(7);
    f->set_up();
    return f;
}

}  // namespace

TEST(particle_field, fills_its_pool_over_one_lifetime_and_keeps_it_without_reallocating) {
    engine::scene_tree tree;
    auto* f = feld(tree, 100, 1.f);
    f->set_emitting(true);
    for (int i = 0; i < 32; ++i) f->advance(1.0 / 64);
    EXPECT_NEAR(double(f->alive_count()), 50.0, 2.0);  // half the pool after half a life
    for (int i = 0; i < 64; ++i) f->advance(1.0 / 64);
    // After 1.5 lifetimes the pool is full; ten more lifetimes of deaths and births must leave the
    // buffer in place.
    const auto* daten = f->item().instances.data();
    for (int i = 0; i < 640; ++i) {
        f->advance(1.0 / 64);
        ASSERT_LE(f->alive_count(), 100u);
        ASSERT_GE(f->alive_count(), 95u);
    }
    EXPECT_EQ(f->item().instances.data(), daten);
    EXPECT_EQ(f->item().instances.size(), f->alive_count());
}

TEST(particle_field, born_bits_stay_in_the_world_and_die_out_when_emission_stops) {
    engine::scene_tree tree;
    auto* f = feld(tree, 40, 0.5f);
    f->set_position({100.f, 10.f, 0.f});
    f->set_emitting(true);
    for (int i = 0; i < 64; ++i) f->advance(1.0 / 64);
    // Moving the emitter leaves the living where they were born, falling at 10 m/s.
    f->set_position({-100.f, 10.f, 0.f});
    f->set_emitting(false);
    f->advance(1.0 / 64);
    ASSERT_GT(f->alive_count(), 0u);
    for (const auto& d : f->item().instances) {
        // Births spread 2 m either way from x = 100; the rest is rounding slack.
        EXPECT_NEAR(d.origin().x, 100.f, 2.01f);
        EXPECT_LE(d.origin().y, 10.5f);
        EXPECT_FLOAT_EQ(d.color.a, 1.f);
    }
    const auto& box = *f->item().custom_aabb;
    EXPECT_GT(box.min.x, 97.f);
    // Another 0.5 s is a full lifetime, so even the youngest is gone.
    for (int i = 0; i < 32; ++i) f->advance(1.0 / 64);
    EXPECT_EQ(f->alive_count(), 0u);
    EXPECT_TRUE(f->item().instances.empty());
}
