/*
 * Rejects a footprint that overlaps either reserved rectangle; two rectangles overlap when centre
 * distances on both axes are below the summed half extents.
 */
#include "game/welt/heim_frei.hpp"

#include <cmath>

namespace spiel {

bool heim_frei::ueberlappt(glm::vec2 a, glm::vec2 a_halb, glm::vec2 b, glm::vec2 b_halb) {
    return std::abs(a.x - b.x) < a_halb.x + b_halb.x && std::abs(a.y - b.y) < a_halb.y + b_halb.y;
}

bool heim_frei::frei(glm::vec2 mitte, glm::vec2 halb) {
    return !ueberlappt(mitte, halb, PARKPLATZ, PARKPLATZ_HALB) && !ueberlappt(mitte, halb, TUER, TUER_HALB);
}

}  // namespace spiel
