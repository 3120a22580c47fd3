/*
 * Grows a box by points or boxes, with the empty flag marking that min and max mean nothing yet.
 */
#include "engine/anim/bounding_box.hpp"

namespace engine {

void bounding_box::expand(const glm::vec3& p) {
    if (empty) {
        // The first point replaces both corners; growing from their zero defaults would pull in
        // the origin.
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void bounding_box::merge(const bounding_box& o) {
    if (o.empty) return;
    expand(o.min);
    expand(o.max);
}

bounding_box bounding_box::transformed(const glm::mat4& m) const {
    bounding_box out;
    if (empty) return out;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        out.expand(glm::vec3(m * glm::vec4(c, 1.f)));
    }
    return out;
}

} // namespace engine
