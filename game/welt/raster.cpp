#include "game/welt/raster.hpp"

#include <cmath>

namespace spiel {

// std::round, not rint: the street between two blocks belongs to the block further out.
block_index block_von(float x, float z) {
    return {static_cast<int>(std::round(x / RASTER)), static_cast<int>(std::round(z / RASTER))};
}

block_index block_von(const glm::vec3& p) { return block_von(p.x, p.z); }

int seite_im_block(const glm::vec3& p) {
    const glm::vec2 q = glm::vec2(p.x, p.z) - block_mitte(block_von(p));
    if (std::abs(q.y) >= std::abs(q.x)) return q.y < 0.f ? 0 : 1;
    return q.x < 0.f ? 2 : 3;
}

}  // namespace spiel
