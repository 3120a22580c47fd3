// A bone's local transform as position, rotation and scale, the form clips animate.
//   engine::bone_transform t{{0, 1, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}};
//   glm::mat4 m = t.matrix();
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct bone_transform {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};

    glm::mat4 matrix() const {
        glm::mat3 r = glm::mat3_cast(rotation);
        glm::mat4 m(1.f);
        m[0] = glm::vec4(r[0] * scale.x, 0.f);
        m[1] = glm::vec4(r[1] * scale.y, 0.f);
        m[2] = glm::vec4(r[2] * scale.z, 0.f);
        m[3] = glm::vec4(position, 1.f);
        return m;
    }
    // Splits a matrix without shear into position, rotation and scale.
    static bone_transform from_matrix(const glm::mat4& m);
};

}  // namespace engine
