// An axis-aligned bounding box; empty until something is added.
//   engine::aabb b;  b.expand({0,0,0});  b.expand({1,2,3});
//   engine::aabb w = b.transformed(model);      // box around the moved box
#pragma once
#include <algorithm>
#include <cfloat>

#include <glm/glm.hpp>

namespace engine {

struct aabb {
    glm::vec3 min{FLT_MAX};
    glm::vec3 max{-FLT_MAX};

    bool empty() const { return min.x > max.x; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.f) : max - min; }
    void expand(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void expand(const aabb& b) {
        if (b.empty()) return;
        expand(b.min);
        expand(b.max);
    }
    aabb grown(float margin) const {
        if (empty()) return *this;
        return {min - glm::vec3(margin), max + glm::vec3(margin)};
    }
    aabb transformed(const glm::mat4& m) const {
        if (empty()) return *this;
        // Centre and extent form: the new extent is |M| times the old one.
        glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.f));
        glm::vec3 e = (max - min) * 0.5f;
        glm::mat3 a = glm::mat3(m);
        glm::vec3 ne = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
        return {c - ne, c + ne};
    }
    bool intersects(const aabb& b) const {
        return !(b.min.x > max.x || b.max.x < min.x || b.min.y > max.y || b.max.y < min.y || b.min.z > max.z ||
                 b.max.z < min.z);
    }
};

}  // namespace engine
