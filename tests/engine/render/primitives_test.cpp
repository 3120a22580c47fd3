// Procedural meshes: outward winding, normals, bounds and the shapes' own parameters.
#include <gtest/gtest.h>

#include "engine/render/primitives.hpp"

using namespace engine;
using namespace engine::primitives;

namespace {

// Every triangle's winding must agree with its vertex normals (front faces point outwards).
void expect_consistent(const surface_arrays& a, const char* what) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
    // shapes are still checked.
    ASSERT_EQ(a.normals.size(), a.positions.size()) << what;
    ASSERT_EQ(a.uvs.size(), a.positions.size()) << what;
    ASSERT_EQ(a.indices.size() % 3, 0u) << what;
    int bad = 0;
    for (size_t i = 0; i < a.indices.size(); i += 3) {
        uint32_t i0 = a.indices[i], i1 = a.indices[i + 1], i2 = a.indices[i + 2];
        // The range check comes before the three indices are used to read positions and normals.
        ASSERT_LT(std::max({i0, i1, i2}), a.positions.size()) << what;
        // Points to the side from which the corners run counter-clockwise, and its length is twice
        // the triangle's area, so a length near zero means a collapsed triangle with no direction
        // to test.
        glm::vec3 n = glm::cross(a.positions[i1] - a.positions[i0], a.positions[i2] - a.positions[i0]);
        if (glm::length(n) < 1e-9f) continue;  // degenerate at a pole
        glm::vec3 avg = a.normals[i0] + a.normals[i1] + a.normals[i2];
        // The three normals are summed without dividing, as only the sign matters. A right angle
        // counts as bad too.
        if (glm::dot(n, avg) <= 0.f) ++bad;
    }
    EXPECT_EQ(bad, 0) << what << ": triangles wound against their normals";
    for (auto& n : a.normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-3f) << what;
}

// Starts from an empty box, so the result holds only the mesh's own points and does not take in
// the origin by accident.
aabb bounds(const surface_arrays& a) {
    aabb b;
    for (auto& p : a.positions) b.expand(p);
    return b;
}

void expect_vec(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(primitives, every_kind_is_wound_outwards_with_expected_bounds) {
    struct row {
        const char* name;
        surface_arrays a;
        glm::vec3 size;
    };
    // Each size is the full extent that follows from the parameters. The torus, for example, is 2
    // * 0.42 = 0.84 across and 0.42 - 0.22 = 0.2 high, and the open tube is as wide as its larger
    // end, 2 * 2.4 = 4.8.
    const row rows[] = {
        {"box", box_arrays({2, 1, 3}), {2, 1, 3}},
        {"plane", plane_arrays({4, 6}, 7, 7), {4, 0, 6}},
        {"quad", quad_arrays({2, 1}), {2, 1, 0}},
        {"cylinder",
         cylinder_arrays({.top_radius = 0.5f, .bottom_radius = 0.5f, .height = 2, .radial_segments = 16, .rings = 3}),
         {1, 2, 1}},
        {"cone", cylinder_arrays({.top_radius = 0, .bottom_radius = 1, .height = 2, .radial_segments = 4}), {2, 2, 2}},
        {"open tube",
         cylinder_arrays(
             {.top_radius = 0.18f, .bottom_radius = 2.4f, .height = 5.7f, .cap_top = false, .cap_bottom = false}),
         {4.8f, 5.7f, 4.8f}},
        {"sphere", sphere_arrays({.radius = 1, .height = 2}), {2, 2, 2}},
        {"squashed sphere",
         sphere_arrays({.radius = 0.36f, .height = 0.6f, .radial_segments = 6, .rings = 3}),
         {0.72f, 0.6f, 0.72f}},
        {"torus",
         torus_arrays({.inner_radius = 0.22f, .outer_radius = 0.42f, .rings = 14, .ring_segments = 8}),
         {0.84f, 0.2f, 0.84f}},
        {"capsule", capsule_arrays({.radius = 0.28f, .height = 1.7f}), {0.56f, 1.7f, 0.56f}},
        {"prism", prism_arrays({1, 2, 3}, 0.5f), {1, 2, 3}},
        {"annulus", annulus_arrays(2.7f, 3.f, 32), {6, 0, 6}},
    };
    for (const row& r : rows) {
        expect_consistent(r.a, r.name);
        aabb b = bounds(r.a);
        // Round shapes with few sides do not reach their radius on every axis.
        glm::vec3 s = b.size();
        // Height does not depend on the number of sides, so it must match closely. Width may fall
        // short: a six-sided ring that touches its radius on one axis reaches only 0.866 of it on
        // the other, which the 0.7 bound allows.
        EXPECT_NEAR(s.y, r.size.y, 1e-3f) << r.name;
        EXPECT_LE(s.x, r.size.x + 1e-3f) << r.name;
        EXPECT_GE(s.x, r.size.x * 0.7f) << r.name;
        EXPECT_LE(s.z, r.size.z + 1e-3f) << r.name;
        EXPECT_NEAR(b.center().y, 0.f, 1e-3f) << r.name;  // centred
    }
}

TEST(primitives, cylinder_caps_and_subdivisions_change_the_triangles) {
    // Eight segments with one ring give 8 quads, so 16 triangles for the open side. Each cap adds
    // a fan of 8, which makes 32 when closed and 24 for the cone with its bottom cap alone.
    auto closed = cylinder_arrays({.radial_segments = 8, .rings = 1});
    auto open = cylinder_arrays({.radial_segments = 8, .rings = 1, .cap_top = false, .cap_bottom = false});
    auto no_top = cylinder_arrays({.top_radius = 0, .radial_segments = 8, .rings = 1});
    EXPECT_EQ(open.triangle_count(), 16u);
    EXPECT_EQ(closed.triangle_count(), 32u);
    EXPECT_EQ(no_top.triangle_count(), 24u);  // a cone has no top cap
    EXPECT_EQ(plane_arrays({1, 1}).triangle_count(), 2u);
    // Seven cuts each way divide the plane into 8 x 8 quads of two triangles.
    EXPECT_EQ(plane_arrays({1, 1}, 7, 7).triangle_count(), 128u);  // the 8 x 8 ground
    EXPECT_EQ(box_arrays({1, 1, 1}).triangle_count(), 12u);
}

TEST(primitives, custom_triangles_get_computed_normals_and_bounds) {
    // A flat triangle in XZ wound counter-clockwise seen from above: its normal points up.
    auto m = from_triangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    ASSERT_EQ(m->surface_count(), 1u);
    // The edges from the first corner are (0, 0, 1) and (1, 0, 0), and their cross product is (0,
    // 1, 0).
    for (auto& n : m->arrays(0).normals) expect_vec(n, {0, 1, 0}, "normal");
    expect_vec(m->bounds().max, {1, 0, 1}, "max");
    EXPECT_EQ(m->triangle_count(), 1u);
}

TEST(primitives, multi_surface_mesh_keeps_a_material_per_surface_and_joint_bounds) {
    mesh m;
    // The second argument moves the box: this one spans x from -2.5 to -1.5, the next x from 1.5
    // to 2.5 and y from 0 to 1. The joint bounds therefore take their lowest y from the first and
    // their highest from the second.
    m.add_surface(box_arrays({1, 1, 1}, {-2, 0, 0}));
    m.add_surface(box_arrays({1, 1, 1}, {2, 0.5f, 0}));
    EXPECT_EQ(m.surface_count(), 2u);
    expect_vec(m.bounds().min, {-2.5f, -0.5f, -0.5f}, "min");
    expect_vec(m.bounds().max, {2.5f, 1.f, 0.5f}, "max");
    // No material was given for this surface, so asking for it yields null.
    EXPECT_EQ(m.surface_material(1), nullptr);
    EXPECT_NE(m.id(), mesh().id());
}

TEST(primitives, aabb_transform_covers_rotated_box) {
    aabb b{{-1, -1, -1}, {1, 1, 1}};
    glm::mat4 r = glm::mat4(1.f);
    // glm takes columns, so this is a turn of 45 degrees about y followed by a move of 10 along x.
    // The corner with x = 1 and z = -1 ends at x = 10 + 0.7071 + 0.7071 = 11.4142.
    r = glm::mat4(glm::vec4(0.7071f, 0, 0.7071f, 0), glm::vec4(0, 1, 0, 0), glm::vec4(-0.7071f, 0, 0.7071f, 0),
                  glm::vec4(10, 0, 0, 1));
    aabb t = b.transformed(r);
    EXPECT_NEAR(t.max.x, 10 + 1.4142f, 1e-3f);
    EXPECT_NEAR(t.min.z, -1.4142f, 1e-3f);
    EXPECT_TRUE(aabb{}.empty());
    // An empty box has to stay empty: the move by 10 must not turn it into a box that covers
    // something.
    EXPECT_TRUE(aabb{}.transformed(r).empty());
}
