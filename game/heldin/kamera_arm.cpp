/*
 * Shortens the arm to the first hit and moves the children there; the result holds until the next
 * call.
 */
#include "game/heldin/kamera_arm.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"

namespace spiel {

void kamera_arm::aktualisieren() {
    float l = std::max(laenge, 0.f);
    aktuell_ = l;
    auto* welt = tree() ? tree()->service<engine::physics_world>() : nullptr;
    if (welt && l > 0.f) {
        glm::vec3 von = global_position();
        glm::vec3 bis = to_global({0.f, 0.f, l});
        // With a 6 m arm, a hit at fraction 0.5 gives 3 - 0.2 = 2.8 m.
        if (auto hit = welt->ray_cast(von, bis, engine::query_filter(maske, ausnahmen)))
            aktuell_ = std::max(0.f, hit->fraction * glm::length(bis - von) - rand);
    }
    for (auto& c : children())
        if (auto* n = c->as_node_3d()) n->set_position({versatz.x, versatz.y, aktuell_});
}

}  // namespace spiel
