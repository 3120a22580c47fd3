#include "game/welt/raster.hpp"

#include <cmath>

namespace spiel {

// std::round, not rint: the street between two blocks belongs to the block further out.
block_index block_von(float x, float z) {
    return {static_cast<int>(std::round(x / RASTER)), static_cast<int>(std::round(z / RASTER))};
}

block_index block_von(const glm::vec3& p) { return block_von(p.x, p.z); }

}  // namespace spiel
