// A mesh read from a model file: the renderer's mesh (surfaces with their vertex arrays and
// standard materials; skinned surfaces carry 4 joint indices and 4 weights per vertex) and
// the skin those joint indices point into (bone names with inverse bind matrices).
// All instances of a model share one imported_mesh.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/aabb.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

struct skin_joint {
    std::string bone;             // "" for the joint of unweighted vertices, which follows no bone
    glm::mat4 inverse_bind{1.f};  // mesh space to the bone's space at bind time
};

struct imported_mesh {
    std::string name;
    std::shared_ptr<mesh> geometry;
    std::vector<skin_joint> joints;
    bool skinned() const { return !joints.empty(); }
    // Rest-pose box in mesh space.
    aabb box() const { return geometry ? geometry->bounds() : aabb{}; }
};

}  // namespace engine
