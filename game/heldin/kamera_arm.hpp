// The heroine's camera arm: a node that holds its children at the end of an arm along its
// local +z, pulled in where a wall stands between its root and that end. Collision is a ray
// against the given layers, keeping a margin in front of what it hits.
//   auto* arm = drehpunkt->make_child<spiel::kamera_arm>("KameraArm");
//   arm->laenge = 6;  arm->ausnahmen = {koerper};
//   arm->versatz = {0.7f, 0};        // the end's sideways and upward offset, in metres
//   arm->aktualisieren();            // after turning the pivot: children move to the end
//   float l = arm->aktuelle_laenge();
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collision_layers.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {
class collision_object;
}  // namespace engine

namespace spiel {

class kamera_arm : public engine::node_3d {
public:
    explicit kamera_arm(std::string name = "KameraArm") : engine::node_3d(std::move(name)) {}

    float laenge = 6.f;  // wanted length
    float rand = 0.2f;   // kept free in front of a hit
    uint32_t maske = engine::LAYER_WORLD;
    std::vector<const engine::collision_object*> ausnahmen;
    // Offset of the end across the arm (right and up of its root); it does not bend the cast.
    glm::vec2 versatz{0.f};

    // Casts the arm and places every 3D child at the reachable end, moved by the offset.
    void aktualisieren();
    float aktuelle_laenge() const { return aktuell_; }

private:
    float aktuell_ = 6.f;
};

}  // namespace spiel
