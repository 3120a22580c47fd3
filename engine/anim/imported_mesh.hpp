// Mesh data read from a model file: surfaces of triangles with a material each, and the
// skin (joint names with inverse bind matrices) the joint indices of the vertices point into.
// Instances share one imported_mesh.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/bounding_box.hpp"
#include "engine/anim/imported_material.hpp"

namespace engine {

struct imported_surface {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::array<uint16_t, 4>> joints;  // empty when not skinned
    std::vector<glm::vec4> weights;               // sum 1, up to 4 influences
    std::vector<uint32_t> indices;
    std::shared_ptr<imported_material> material;
    bounding_box box;
};

struct skin_joint {
    std::string bone;
    glm::mat4 inverse_bind{1.f};  // mesh space to the bone's space at bind time
};

struct imported_mesh {
    std::string name;
    std::vector<imported_surface> surfaces;
    std::vector<skin_joint> joints;
    bounding_box box;  // union of the surfaces, in mesh space, at rest
    bool skinned() const { return !joints.empty(); }
};

} // namespace engine
