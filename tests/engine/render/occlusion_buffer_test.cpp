// The occlusion picture: a box is left out only when walls nearer than all of it cover it, and
// a box anyone could see past, over or through an opening stays, however narrow the opening.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/occlusion_buffer.hpp"
#include "engine/render/view_params.hpp"

using namespace engine;

namespace {

struct wand {
    glm::vec3 mitte, groesse;
    float gier = 0.f;  // degrees about +y
};

aabb box(glm::vec3 mitte, glm::vec3 groesse) { return {mitte - groesse * 0.5f, mitte + groesse * 0.5f}; }

const aabb EINHEIT = box(glm::vec3(0.f), glm::vec3(1.f));

// At eye height 2 m, looking down -z, as a camera in a street at 1280x720.
occlusion_buffer mit_waenden(const std::vector<wand>& waende, glm::vec3 auge = {0.f, 2.f, 0.f}) {
    view_params v;
    v.transform = glm::inverse(glm::lookAt(auge, auge + glm::vec3(0.f, 0.f, -1.f), glm::vec3(0.f, 1.f, 0.f)));
    v.far_plane = 260.f;
    occlusion_buffer o;
    o.begin(v.projection(16.f / 9.f) * v.view(), auge);
    for (const wand& w : waende) {
        glm::mat4 m = glm::translate(glm::mat4(1.f), w.mitte);
        m = glm::rotate(m, glm::radians(w.gier), {0.f, 1.f, 0.f});
        o.add_box(glm::scale(m, w.groesse), EINHEIT);
    }
    o.finish();
    return o;
}

}  // namespace

TEST(occlusion_buffer, leaves_out_only_what_walls_wholly_cover) {
    // A 20 m wide, 10 m high house front 18 m ahead.
    const wand FRONT{{0.f, 5.f, -20.f}, {20.f, 10.f, 4.f}};
    struct fall {
        const char* was;
        std::vector<wand> waende;
        aabb ziel;
        bool sichtbar;
    };
    const fall FAELLE[] = {
        {"behind the front", {FRONT}, box({0.f, 2.f, -40.f}, glm::vec3(4.f)), false},
        {"a big block far behind (tested coarse first)",
         {{{0.f, 15.f, -20.f}, {80.f, 30.f, 4.f}}},
         box({0.f, 10.f, -80.f}, {40.f, 20.f, 40.f}),
         false},
        {"a tower over the front", {FRONT}, box({0.f, 12.5f, -40.f}, {4.f, 25.f, 4.f}), true},
        {"beside it", {FRONT}, box({30.f, 2.f, -40.f}, glm::vec3(2.f)), true},
        {"one end sticking out", {FRONT}, box({15.f, 2.f, -40.f}, {40.f, 4.f, 4.f}), true},
        {"in front of it", {FRONT}, box({0.f, 2.f, -10.f}, glm::vec3(2.f)), true},
        {"from behind it through to its front", {FRONT}, box({0.f, 1.5f, -31.f}, {2.f, 1.f, 38.f}), true},
        {"round the camera", {FRONT}, box({0.f, 2.f, 0.f}, glm::vec3(2.f)), true},
        {"through a 2 m gap between two houses",
         {{{-5.5f, 5.f, -20.f}, {9.f, 10.f, 4.f}}, {{5.5f, 5.f, -20.f}, {9.f, 10.f, 4.f}}},
         box({0.f, 2.f, -40.f}, glm::vec3(1.f)),
         true},
        {"through a 5 cm seam between two houses",
         {{{-5.025f, 5.f, -20.f}, {10.f, 10.f, 4.f}}, {{5.025f, 5.f, -20.f}, {10.f, 10.f, 4.f}}},
         box({0.f, 2.f, -40.f}, glm::vec3(1.f)),
         true},
        {"behind two houses wall to wall",
         {{{-5.f, 5.f, -20.f}, {10.f, 10.f, 4.f}}, {{5.f, 5.f, -20.f}, {10.f, 10.f, 4.f}}},
         box({0.f, 2.f, -40.f}, glm::vec3(4.f)),
         false},
        {"behind a house turned 45 degrees",
         {{{0.f, 5.f, -20.f}, {20.f, 10.f, 4.f}, 45.f}},
         box({0.f, 2.f, -40.f}, glm::vec3(2.f)),
         false},
        {"behind a house the camera stands in",
         {{{0.f, 5.f, 0.f}, {20.f, 10.f, 20.f}}},
         box({0.f, 2.f, -40.f}, glm::vec3(2.f)),
         true},
        {"behind a wall the near plane cuts",
         {{{0.f, 5.f, -0.03f}, {40.f, 10.f, 0.02f}}},
         box({0.f, 2.f, -40.f}, glm::vec3(2.f)),
         true},
        {"behind a wall just past the near plane",
         {{{0.f, 5.f, -0.2f}, {40.f, 10.f, 0.1f}}},
         box({0.f, 2.f, -40.f}, glm::vec3(2.f)),
         false},
        {"nothing drawn", {}, box({0.f, 2.f, -40.f}, glm::vec3(2.f)), true},
    };
    for (const fall& f : FAELLE) EXPECT_EQ(mit_waenden(f.waende).visible(f.ziel), f.sichtbar) << f.was;
}

TEST(occlusion_buffer, a_face_counts_only_from_its_outer_side) {
    // From inside a long hall its walls are back faces the driver does not draw either.
    const occlusion_buffer innen = mit_waenden({{{0.f, 5.f, -20.f}, {20.f, 10.f, 60.f}}}, {0.f, 2.f, -20.f});
    EXPECT_EQ(innen.boxes(), 0);
    EXPECT_TRUE(innen.visible(box({0.f, 2.f, -80.f}, glm::vec3(2.f))));
    // From outside the same hall hides what stands behind it; its near face is drawn nearest.
    const occlusion_buffer aussen = mit_waenden({{{0.f, 5.f, -40.f}, {20.f, 10.f, 20.f}}});
    EXPECT_EQ(aussen.boxes(), 1);
    const float mitte = aussen.inverse_depth(occlusion_buffer::WIDTH / 2, occlusion_buffer::HEIGHT / 2);
    EXPECT_NEAR(1.f / mitte, 30.f, 0.05f);
    EXPECT_FALSE(aussen.visible(box({0.f, 2.f, -80.f}, glm::vec3(2.f))));
}
