// Procedural meshes, all with normals and UVs, centred on the origin unless said otherwise.
//   auto box  = engine::primitives::box({2, 1, 1}, mat);
//   auto cone = engine::primitives::cylinder({.top_radius = 0, .bottom_radius = 1, .height = 2});
//   auto ball = engine::primitives::sphere({.radius = 0.36f, .height = 0.6f});   // squashed
#pragma once
#include <memory>

#include "engine/render/mesh.hpp"

namespace engine::primitives {

struct cylinder_options {
    float top_radius = 0.5f;
    float bottom_radius = 0.5f;
    float height = 1.f;
    int radial_segments = 16;
    int rings = 1;
    bool cap_top = true;
    bool cap_bottom = true;
};
struct sphere_options {
    float radius = 0.5f;
    float height = 1.f;  // full height; 2 * radius for a round ball
    int radial_segments = 16;
    int rings = 8;
};
struct torus_options {
    float inner_radius = 0.25f;
    float outer_radius = 0.5f;
    int rings = 16;         // around the main circle
    int ring_segments = 8;  // around the tube
};
struct capsule_options {
    float radius = 0.5f;
    float height = 2.f;  // full height including both caps
    int radial_segments = 16;
    int rings = 4;  // per hemisphere
};

// Arrays only, for building multi-surface meshes.
surface_arrays box_arrays(const glm::vec3& size, const glm::vec3& offset = glm::vec3(0.f));
surface_arrays plane_arrays(const glm::vec2& size, int subdivide_width = 0, int subdivide_depth = 0);
surface_arrays quad_arrays(const glm::vec2& size);
surface_arrays cylinder_arrays(const cylinder_options& o);
surface_arrays sphere_arrays(const sphere_options& o);
surface_arrays torus_arrays(const torus_options& o);
surface_arrays capsule_arrays(const capsule_options& o);
surface_arrays prism_arrays(const glm::vec3& size, float left_to_right = 0.5f);
surface_arrays annulus_arrays(float inner_radius, float outer_radius, int segments = 32);

// Box of the given size.
std::shared_ptr<mesh> box(const glm::vec3& size = glm::vec3(1.f), std::shared_ptr<material> m = {});
// Flat plane on XZ facing +y.
std::shared_ptr<mesh> plane(const glm::vec2& size, int subdivide_width = 0, int subdivide_depth = 0,
                            std::shared_ptr<material> m = {});
// Upright quad in XY facing +z.
std::shared_ptr<mesh> quad(const glm::vec2& size = glm::vec2(1.f), std::shared_ptr<material> m = {});
// Cylinder along y; a radius of 0 makes a cone, caps off an open tube.
std::shared_ptr<mesh> cylinder(const cylinder_options& o, std::shared_ptr<material> m = {});
std::shared_ptr<mesh> sphere(const sphere_options& o, std::shared_ptr<material> m = {});
std::shared_ptr<mesh> torus(const torus_options& o, std::shared_ptr<material> m = {});
std::shared_ptr<mesh> capsule(const capsule_options& o, std::shared_ptr<material> m = {});
// Triangular prism; the apex sits at left_to_right across the width.
std::shared_ptr<mesh> prism(const glm::vec3& size, float left_to_right = 0.5f, std::shared_ptr<material> m = {});
// Flat ring on XZ facing +y.
std::shared_ptr<mesh> annulus(float inner_radius, float outer_radius, int segments = 32,
                              std::shared_ptr<material> m = {});
// Triangles from raw positions (three per triangle, or indexed); normals are computed.
std::shared_ptr<mesh> from_triangles(std::vector<glm::vec3> positions, std::vector<uint32_t> indices = {},
                                     std::shared_ptr<material> m = {});

}  // namespace engine::primitives
