// One instance as the GPU reads it: the affine world transform as three rows (x, y, z of a
// 3x4 matrix), a colour and four floats of custom data. 80 bytes.
//   engine::instance_data d = engine::instance_data::from(model, {1, 0, 0, 1});
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct instance_data {
    glm::vec4 row0{1, 0, 0, 0};
    glm::vec4 row1{0, 1, 0, 0};
    glm::vec4 row2{0, 0, 1, 0};
    glm::vec4 color{1.f};
    glm::vec4 custom{0.f};

    static instance_data from(const glm::mat4& m, const glm::vec4& tint = glm::vec4(1.f),
                              const glm::vec4& extra = glm::vec4(0.f)) {
        instance_data d;
        d.set_transform(m);
        d.color = tint;
        d.custom = extra;
        return d;
    }
    void set_transform(const glm::mat4& m) {
        row0 = {m[0][0], m[1][0], m[2][0], m[3][0]};
        row1 = {m[0][1], m[1][1], m[2][1], m[3][1]};
        row2 = {m[0][2], m[1][2], m[2][2], m[3][2]};
    }
    glm::mat4 transform() const {
        return glm::mat4(glm::vec4(row0.x, row1.x, row2.x, 0), glm::vec4(row0.y, row1.y, row2.y, 0),
                         glm::vec4(row0.z, row1.z, row2.z, 0), glm::vec4(row0.w, row1.w, row2.w, 1));
    }
    glm::vec3 origin() const { return {row0.w, row1.w, row2.w}; }
};
static_assert(sizeof(instance_data) == 80);

}  // namespace engine
