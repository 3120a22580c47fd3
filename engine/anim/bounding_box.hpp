// An axis-aligned box that may be empty; grows by points and boxes, and carries over into
// another frame (the box of the eight moved corners).
//   engine::bounding_box b;
//   b.expand({0, 0, 0}); b.expand({1, 2, 1});
//   engine::bounding_box in_parent = b.transformed(child_to_parent);
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct bounding_box {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    bool empty = true;

    void expand(const glm::vec3& p);
    void merge(const bounding_box& o);
    bounding_box transformed(const glm::mat4& m) const;
    glm::vec3 size() const { return empty ? glm::vec3(0) : max - min; }
    glm::vec3 center() const { return empty ? glm::vec3(0) : (min + max) * 0.5f; }
};

} // namespace engine
