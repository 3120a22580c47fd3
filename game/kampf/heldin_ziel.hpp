// The heroine as the enemies see her: where she stands and faces, whether she is down, and her
// damage entry. The heroine derives from it, so the enemy code never needs her whole class.
//   auto* s = tree()->first_in_group_as<spiel::heldin_ziel>(spiel::heldin_ziel::GRUPPE);
//   if (s && !s->tot) s->nehme_schaden(12, richtung, 6, this);
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/character_body.hpp"
#include "game/gemeinsam/namen.hpp"

namespace engine {
class node_3d;
}  // namespace engine

namespace spiel {

class heldin_ziel : public engine::character_body {
public:
    static constexpr const char* GRUPPE = gruppe::SPIELER;

    explicit heldin_ziel(std::string name) : engine::character_body(std::move(name)) {}

    engine::node_3d* figur = nullptr;  // its yaw is her facing: (sin a, 0, cos a)
    bool tot = false;

    // A blow from `angreifer`: `richtung` points from it to her and is the push direction,
    // `kraft` the push speed in m/s.
    virtual void nehme_schaden(float menge, const glm::vec3& richtung, float kraft, engine::node* angreifer) = 0;
    virtual glm::vec3 blickrichtung() const = 0;  // her facing on the ground plane
};

}  // namespace spiel
