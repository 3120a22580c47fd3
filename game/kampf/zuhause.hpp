// Her home door and who a press of "einsteigen" belongs to there: a free car within 5 m takes
// her in, else the door opens the hideout.
//   if (spiel::zuhause::nah(s->global_position(), s->im_auto)) ...
//   bool auto_nimmt = spiel::zuhause::auto_nimmt(abstand_zum_auto, wagen->hat_fahrer(), an_der_tuer);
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

    static constexpr float AN_DER_TUER = 5.f;  // a car's reach while she stands at the door

    // Away from home a car takes the press within its own reach. Her own car stands 4.8 m from
    // the door, beyond that reach, so at the door one within 5 m takes it: the door hands her
    // over (a press there did nothing before, with no hideout to open either).
    static bool auto_nimmt(float abstand, bool hat_fahrer, bool an_der_tuer = false) {
        return !hat_fahrer && abstand <= (an_der_tuer ? AN_DER_TUER : EINSTIEG);
    }
};

}  // namespace spiel
