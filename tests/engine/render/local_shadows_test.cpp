// Shadows of omni and spot lights: a small box between a lamp and the ground darkens the ground
// behind it only when the settings and the light both ask for shadows, and the ground without a
// caster looks the same with shadows on (no acne from the lamp's own map). Seen from above, so
// the box never hides the spot that is checked.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/light_grid.hpp"
#include "engine/render/local_shadows.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

namespace {

class local_shadow_fixture : public render_fixture {
protected:
    void SetUp() override {
        render_fixture::SetUp();
        environment_settings& e = rend->environment();
        e.fog = false;
        e.glow = false;
        e.ambient_energy = 0.05f;
        e.reflection_energy = 0.f;
        rend->settings().set_msaa(0);
        rend->settings().set_fxaa(false);
        rend->settings().set_render_scale(1.f);
        add_mesh(primitives::plane({60, 60}), {0, 0, 0}, lit({0.6f, 0.6f, 0.6f}, 0.9f));
    }
    // Luma of the frame at a world point.
    float luma_at(const image& img, const glm::vec3& p) {
        const view_params v = rend->current_view();
        const glm::vec4 c = v.projection(float(W) / float(H)) * v.view() * glm::vec4(p, 1.f);
        const int x = int((c.x / c.w * 0.5f + 0.5f) * float(W)), y = int((0.5f - c.y / c.w * 0.5f) * float(H));
        const glm::u8vec4 px = img.at(std::clamp(x, 0, W - 1), std::clamp(y, 0, H - 1));
        return luma(glm::vec4(px) / 255.f);
    }
};

}  // namespace

TEST_F(local_shadow_fixture, a_box_between_lamp_and_ground_casts_a_shadow_when_asked) {
    struct row {
        const char* name;
        bool spot;
        glm::vec3 light, ground;  // the ground point behind the box, seen from the light
    };
    const row rows[] = {
        {"omni_below", false, {0, 3, 0}, {2, 0, 0}},         // the cube's -Y face
        {"omni_sideways", false, {0, 1, 0}, {4, 0, 0}},      // the +X face
        {"omni_diagonal", false, {0, 2, 0}, {-2, 0, 2.2f}},  // near the seam of -X, -Y and +Z
        {"spot", true, {0, 3, 0}, {2, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        light_3d* lamp = nullptr;
        if (r.spot) {
            auto* s = tree->root()->make_child<spot_light>("Spot");
            s->set_range(12);
            s->set_spot_angle(70);
            lamp = s;
        } else {
            auto* o = tree->root()->make_child<omni_light>("Lampe");
            o->set_range(12);
            lamp = o;
        }
        lamp->set_position(r.light);
        if (r.spot) lamp->look_at(r.light + glm::vec3(0, -1, 0.01f));
        lamp->set_energy(6);
        lamp->set_shadow(true);
        look(r.ground + glm::vec3(0, 14, 0.5f), r.ground);
        // Only the lamp lights the ground here.
        auto set = [&](bool omni_on, bool spot_on) {
            rend->settings().set_point_light_shadows(omni_on);
            rend->settings().set_spot_light_shadows(spot_on);
        };
        set(false, false);
        const float bare_off = luma_at(frame(), r.ground);
        set(true, true);
        const float bare_on = luma_at(frame(), r.ground);
        EXPECT_GT(bare_off, 0.15f) << "the lamp does not reach the ground point";
        EXPECT_NEAR(bare_on, bare_off, 0.03f) << "shadows on darken the ground without a caster";

        auto* caster =
            add_mesh(primitives::box(glm::vec3(0.5f)), glm::mix(r.light, r.ground, 0.5f), lit({0.5f, 0.5f, 0.5f}));
        set(true, true);
        const float shadowed = luma_at(frame(std::string("lokal_" + std::string(r.name)).c_str()), r.ground);
        EXPECT_LT(shadowed, bare_off * 0.5f) << "no shadow behind the box";
        EXPECT_GT(rend->stats().shadow_tiles, 0);
        // The other kind's switch alone leaves this light unshadowed; so does the light's own flag.
        set(r.spot, !r.spot);
        EXPECT_NEAR(luma_at(frame(), r.ground), bare_off, 0.03f) << "shadow drawn although its kind is off";
        EXPECT_EQ(rend->stats().shadow_tiles, 0);
        set(true, true);
        lamp->set_shadow(false);
        EXPECT_NEAR(luma_at(frame(), r.ground), bare_off, 0.03f) << "shadow drawn for a light without shadows";

        caster->queue_free();
        lamp->queue_free();
        tree->process_frame(0);
    }
}

TEST_F(render_fixture, the_shadow_atlas_gives_six_tiles_to_an_omni_light_and_one_to_a_spot_until_full) {
    local_shadows s(dev);
    grid_light omni{};
    omni.position = {1, 2, 3};
    omni.range = 10;
    grid_light spot = omni;
    spot.spot = true;
    spot.direction = {0, -1, 0};
    spot.cos_outer = std::cos(glm::radians(30.f));
    EXPECT_EQ(s.reserve(omni), 0);
    EXPECT_EQ(s.reserve(spot), 6);
    EXPECT_EQ(s.tile_count(), 7);
    // A point just off each face's axis lands in the middle of that face's tile.
    const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 d = axes[f] * 4.f + glm::vec3(0.3f, -0.2f, 0.1f) * (1.f - glm::abs(axes[f]));
        EXPECT_EQ(local_shadows::cube_face(d), f);
        const glm::vec4 c = s.matrix(f) * glm::vec4(omni.position + d, 1.f);
        EXPECT_LT(glm::abs(c.x / c.w), 0.2f) << f;
        EXPECT_LT(glm::abs(c.y / c.w), 0.2f) << f;
        EXPECT_GT(c.w, 0.f) << f;
    }
    const glm::vec4 c = s.matrix(6) * glm::vec4(spot.position + glm::vec3(0, -5, 0), 1.f);
    EXPECT_NEAR(c.x / c.w, 0.f, 1e-4f);
    EXPECT_NEAR(c.y / c.w, 0.f, 1e-4f);
    // Full: an omni light no longer fits, a spot still does, then nothing.
    while (s.tile_count() + 6 <= local_shadows::TILES) s.reserve(omni);
    EXPECT_EQ(s.reserve(omni), -1);
    const int free_tiles = local_shadows::TILES - s.tile_count();
    for (int i = 0; i < free_tiles; ++i) EXPECT_GE(s.reserve(spot), 0);
    EXPECT_EQ(s.reserve(spot), -1);
}
