// Her home door and who a press of "einsteigen" belongs to there: the door opens the hideout,
// unless a car would take her in.
//   if (spiel::zuhause::nah(s->global_position(), s->im_auto)) ...
//   bool auto_nimmt = spiel::zuhause::auto_nimmt(abstand_zum_auto, wagen->hat_fahrer());
#pragma once
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace spiel {

struct zuhause {
    static constexpr glm::vec3 ZUHAUSE{-160.f, 0.f, 113.6f};
    static constexpr float NAH = 3.5f;       // flat distance from the door
    static constexpr float EINSTIEG = 3.2f;  // a car's own entry reach, from its origin

    static float flach(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    static bool nah(const glm::vec3& ort, bool im_auto) { return !im_auto && flach(ort, ZUHAUSE) <= NAH; }

    // Her own car stands 4.8 m from the door, so deferring to any car within 5 m left a ring
    // where the press did nothing. The door defers only where the car would really take her.
    static bool auto_nimmt(float abstand, bool hat_fahrer) { return !hat_fahrer && abstand <= EINSTIEG; }
};

}  // namespace spiel
