// Street life keeps her home clear: nothing the city scatters stands on her hideout door or on
// her car's spot at the kerb in front of it. Footprints are rectangles on the ground plane.
//   if (!heim_frei::frei({x, z}, {0.9f, 0.3f})) continue;   // keep the draws, drop the item
#pragma once
#include <glm/glm.hpp>

namespace spiel {

struct heim_frei {
    // Her car's spot, the same the world set-up parks her car on, and the footprint kept for it.
    static constexpr glm::vec2 PARKPLATZ{-156.f, 116.3f};
    static constexpr glm::vec2 PARKPLATZ_HALB{3.0f, 1.4f};  // the car lies along x
    // The door and the pavement before it.
    static constexpr glm::vec2 TUER{-160.f, 113.6f};
    static constexpr glm::vec2 TUER_HALB{2.5f, 2.5f};

    // True when the footprint (centre, half extents) touches neither.
    static bool frei(glm::vec2 mitte, glm::vec2 halb);
    // Two footprints overlap (touching edges do not).
    static bool ueberlappt(glm::vec2 a, glm::vec2 a_halb, glm::vec2 b, glm::vec2 b_halb);
};

}  // namespace spiel
