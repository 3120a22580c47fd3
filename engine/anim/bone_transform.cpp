#include "engine/anim/bone_transform.hpp"

namespace engine {

bone_transform bone_transform::from_matrix(const glm::mat4& m) {
    bone_transform t;
    t.position = glm::vec3(m[3]);
    glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    t.scale = {glm::length(c0), glm::length(c1), glm::length(c2)};
    // A mirrored basis keeps its handedness in the scale, so the rotation stays proper.
    if (glm::dot(glm::cross(c0, c1), c2) < 0) t.scale.x = -t.scale.x;
    glm::mat3 r(t.scale.x != 0 ? c0 / t.scale.x : c0, t.scale.y != 0 ? c1 / t.scale.y : c1,
                t.scale.z != 0 ? c2 / t.scale.z : c2);
    t.rotation = glm::normalize(glm::quat_cast(r));
    return t;
}

}  // namespace engine
