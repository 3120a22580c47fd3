// The light grid: every point a light reaches lies in a cell that lists it (a spot's cells cut
// down to its cone), a cell holds any number of lights, and on screen a lamp's pool stays round
// across the cell edges and a spot added to a scene of omni lights keeps to its cone.
#include <cmath>
#include <vector>

#include "engine/render/light_grid.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

namespace {

grid_light omni_at(glm::vec3 p, float range) {
    grid_light l{};
    l.position = p;
    l.range = range;
    l.color = glm::vec3(1.f);
    l.specular = 0.5f;
    return l;
}

grid_light spot_at(glm::vec3 p, float range, glm::vec3 dir, float degrees) {
    grid_light l = omni_at(p, range);
    l.spot = true;
    l.direction = glm::normalize(dir);
    l.cos_outer = std::cos(glm::radians(degrees));
    l.cos_inner = std::cos(glm::radians(degrees * 0.5f));
    return l;
}

}  // namespace

TEST(light_grid, every_point_a_light_reaches_is_in_a_cell_that_lists_it) {
    struct row {
        const char* name;
        grid_light light;
    };
    const row rows[] = {
        {"omni", omni_at({3.3f, 5.f, -7.1f}, 14.f)},
        {"spot down", spot_at({0.4f, 6.f, 0.7f}, 12.f, {0, -1, 0}, 35.f)},
        {"spot along +x", spot_at({-2.f, 3.f, 1.f}, 20.f, {1, -0.2f, 0}, 25.f)},
        {"spot along -z, tilted", spot_at({5.f, 14.f, 2.f}, 26.f, {0.3f, -1.f, -0.8f}, 40.f)},
        {"wide spot", spot_at({0.f, 4.f, 0.f}, 10.f, {0, -1, 0.2f}, 85.f)},
    };
    for (const row& r : rows) {
        light_grid g;
        // A second light far off, so the cells are small against the first one's reach.
        g.build({r.light, omni_at({150.f, 2.f, 120.f}, 5.f)}, {0, 2, 0}, 260.f);
        ASSERT_EQ(g.light_count(), 2) << r.name;
        const grid_light& l = r.light;
        int reached = 0;
        for (int i = 0; i < 4000; ++i) {
            // Points on a spiral through the light's sphere, at every height.
            const float t = float(i) / 4000.f;
            const float a = float(i) * 2.39996f, rad = l.range * std::sqrt(t);
            const glm::vec3 p =
                l.position +
                glm::vec3(rad * std::cos(a), l.range * (1.f - 2.f * std::fmod(t * 37.f, 1.f)), rad * std::sin(a));
            const glm::vec3 d = p - l.position;
            if (glm::dot(d, d) >= l.range * l.range) continue;
            if (l.spot && glm::dot(glm::normalize(d), l.direction) <= l.cos_outer) continue;
            ++reached;
            EXPECT_EQ(g.cell_count_at(p), 1) << r.name << " at " << p.x << ", " << p.z;
        }
        EXPECT_GT(reached, 50) << r.name;
    }
}

TEST(light_grid, a_spot_pointing_down_takes_the_cells_under_its_cone_only) {
    const grid_light down = spot_at({0.f, 6.f, 0.f}, 12.f, {0, -1, 0}, 30.f);
    const glm::vec4 box = light_grid::reach(down);
    EXPECT_NEAR(box.z - box.x, 12.f, 1e-3f);  // 2 x range x sin 30
    EXPECT_NEAR(box.w - box.y, 12.f, 1e-3f);
    light_grid g;
    g.build({down, omni_at({100.f, 2.f, 100.f}, 5.f)}, {0, 2, 0}, 260.f);
    EXPECT_EQ(g.cell_count_at({0.f, 0.f, 0.f}), 1);
    EXPECT_EQ(g.cell_count_at({10.f, 0.f, 0.f}), 0);  // in range, beside the cone
}

TEST(light_grid, a_cell_lists_every_light_that_reaches_it) {
    std::vector<grid_light> lights;
    for (int i = 0; i < 40; ++i) lights.push_back(omni_at({0.1f * float(i % 7), 5.f, 0.1f * float(i / 7)}, 8.f));
    light_grid g;
    g.build(lights, {0, 2, 0}, 260.f);
    EXPECT_EQ(g.light_count(), 40);
    EXPECT_EQ(g.cell_count_at({0.3f, 0.f, 0.2f}), 40);
    EXPECT_EQ(g.cell_count_at({30.f, 0.f, 0.f}), 0);
    // Dark lights and lights out of the radius are left out.
    lights.push_back(omni_at({0.f, 5.f, 0.f}, 8.f));
    lights.back().color = glm::vec3(0.f);
    lights.push_back(omni_at({400.f, 5.f, 0.f}, 8.f));
    g.build(lights, {0, 2, 0}, 260.f);
    EXPECT_EQ(g.light_count(), 40);
}

TEST_F(render_fixture, a_lamps_pool_stays_round_across_the_grid_cells) {
    only_lamps_light();
    rend->environment().fog = false;
    add_mesh(primitives::plane({300, 300}), {0, 0, 0}, lit({0.6f, 0.6f, 0.6f}, 1.f));
    // The far lamp spreads the grid over 100 m: cells of about a metre cut the near pool.
    const glm::vec3 lamp(0.37f, 1.5f, -0.21f);
    for (const glm::vec3& p : {lamp, glm::vec3(90.f, 1.5f, -60.f)}) {
        auto* l = tree->root()->make_child<omni_light>();
        l->set_position(p);
        l->set_range(4.f);
        l->set_energy(3.f);
    }
    look({lamp.x, 14.f, lamp.z + 0.01f}, {lamp.x, 0.f, lamp.z});
    image img = frame("pool_across_cells");
    EXPECT_EQ(rend->last_shader_error(), "");
    auto lum = [&](glm::vec3 p) {
        glm::vec2 q;
        cam->unproject_to_screen(p, float(W) / H, q);
        return luma(glm::vec4(img.at(int(q.x * W), int(q.y * H))) / 255.f);
    };
    // On a ring at 3.2 m of the 3.7 m the pool reaches on the ground: every direction alike.
    const float centre = lum({lamp.x, 0.f, lamp.z});
    EXPECT_GT(centre, 0.3f);
    float lo = 1.f, hi = 0.f;
    for (int k = 0; k < 48; ++k) {
        const float a = float(k) * 6.2831853f / 48.f;
        const float v = lum({lamp.x + 3.2f * std::cos(a), 0.f, lamp.z + 3.2f * std::sin(a)});
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    EXPECT_GT(lo, 0.01f);
    EXPECT_LT(hi - lo, 0.25f * hi) << lo << " to " << hi;
}

TEST_F(render_fixture, a_spot_added_to_omni_lights_keeps_to_its_cone) {
    only_lamps_light();
    add_mesh(primitives::plane({60, 60}), {0, 0, 0}, lit({0.8f, 0.8f, 0.8f}, 1.f));
    auto* omni = tree->root()->make_child<omni_light>();
    omni->set_position({-6, 1.5f, 0});
    omni->set_range(4);
    omni->set_energy(2);
    look({0, 16, 0.01f}, {0, 0, 0});
    auto lum = [&](const image& img, glm::vec3 p) {
        glm::vec2 q;
        cam->unproject_to_screen(p, float(W) / H, q);
        return luma(img.mean(int(q.x * W) - 1, int(q.y * H) - 1, 3, 3));
    };
    image img = frame();
    EXPECT_GT(lum(img, {-6, 0, 0}), 0.2f);
    EXPECT_LT(lum(img, {0, 0, 0}), 0.02f);
    auto* s = tree->root()->make_child<spot_light>();
    s->set_position({0, 4, 0});
    s->set_rotation({glm::radians(-90.f), 0, 0});  // straight down
    s->set_range(10);
    s->set_spot_angle(20);
    s->set_energy(3);
    img = frame("spot_beside_omni");
    EXPECT_EQ(rend->last_shader_error(), "");
    EXPECT_GT(lum(img, {0, 0, 0}), 0.3f);      // inside the cone
    EXPECT_LT(lum(img, {3.5f, 0, 0}), 0.02f);  // in range, outside the cone
    EXPECT_GT(lum(img, {-6, 0, 0}), 0.2f);     // the omni light still lights its pool
}
