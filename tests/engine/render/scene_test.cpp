// Whole frames through the renderer: lighting, shadows, fog, glow, tone map and ramp.
#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

TEST_F(render_fixture, lit_box_on_ground) {
    add_sun(1.2f, true);
    add_mesh(primitives::plane({40, 40}), {0, 0, 0}, lit({0.5f, 0.5f, 0.5f}));
    add_mesh(primitives::box({2, 2, 2}), {0, 1, 0}, lit({0.8f, 0.2f, 0.2f}));
    look({5, 4, 6}, {0, 0.5f, 0});
    image img = frame("lit_box");
    ASSERT_FALSE(img.empty());
    EXPECT_GT(luma(img.mean()), 0.05f);
    EXPECT_EQ(rend->last_shader_error(), "");
}
TEST_F(render_fixture, debug_stats) {
    add_sun(1.2f, true);
    add_mesh(primitives::plane({40, 40}), {0, 0, 0}, lit({0.5f, 0.5f, 0.5f}));
    add_mesh(primitives::box({2, 2, 2}), {0, 1, 0}, lit({0.8f, 0.2f, 0.2f}));
    look({5, 4, 6}, {0, 0.5f, 0});
    frame();
    auto& s = rend->stats();
    printf("draws %lu scene %lu tris %lu vis %d shadow %d\n", s.draws, s.scene_draws, s.triangles, s.visible_items, s.shadow_items);
}
