// Tips an enemy's upper body in the direction of a blow for a third of a second, after the
// clip pose, in real time. A child of the figure's skeleton.
//   auto* b = skelett->make_child<spiel::treffer_biegung>();
//   b->stoss(richtung_welt, 0.42f);   // a new push restarts the bend
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/anim/skeleton_modifier.hpp"

namespace spiel {

class treffer_biegung : public engine::skeleton_modifier {
public:
    static constexpr float DAUER = 0.32f;

    treffer_biegung() : engine::skeleton_modifier("TrefferBiegung") {}

    int knochen = -1;                // spine bone, -1: inactive
    glm::vec3 achse{1.f, 0.f, 0.f};  // in skeleton space
    float winkel = 0.f;              // radians, 0: idle
    int64_t start_ms = 0;

    void stoss(const glm::vec3& richtung_welt, float staerke);
    // The spine bone of a skeleton by the usual names, else the first "spine", else -1.
    static int wirbel_finden(const engine::skeleton& s);

    void skeleton_entered(engine::skeleton& s) override;
    void modify(engine::skeleton& s, double dt) override;
};

}  // namespace spiel
