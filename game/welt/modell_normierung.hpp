// What a car model reads from a model file's node names, for a driven car or a wreck: the head
// lamps that mark the front, the outermost wheel nodes, the lamp meshes, the light bar and the
// paint materials; and the measures it takes (boxes in the body's frame, the turn to +z, the
// length factor).
//   if (auto* vorn = spiel::modell_normierung::front_knoten(*modell)) ...
//   for (auto* rad : spiel::modell_normierung::raeder(*modell)) ...
//   float k = spiel::modell_normierung::laengen_faktor(5.1f, box);
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/aabb.hpp"

namespace engine {
class node_3d;
}  // namespace engine

namespace spiel {

class modell_normierung {
public:
    modell_normierung() = delete;

    enum class lampen_art { keine, bremse, licht };

    // The union of the mesh boxes below `teil` (itself included) in the frame of `bezug`.
    static engine::aabb box_in(const engine::node_3d& teil, const engine::node_3d& bezug);
    // The first node below the root whose name holds "Headlights" and not "glass".
    static engine::node_3d* front_knoten(const engine::node_3d& modell);
    // The turn about the up axis that points `d` (head lamps from the model's centre) to +z.
    static float front_drehung(const glm::vec3& d);
    // Scale factor to the target length from the box along z.
    static float laengen_faktor(float ziel, const engine::aabb& box);
    // Wheel nodes: names with "Wheel", not steering wheels, only the outermost of each wheel.
    static std::vector<engine::node_3d*> raeder(const engine::node_3d& modell);
    // Brake lamp before head lamp; glass covers are neither.
    static lampen_art lampe(std::string_view mesh_name);
    // The first node whose name ends with "Lightbar".
    static engine::node_3d* lichtleiste(const engine::node_3d& modell);
    // A paint material: "bodymat" in its name, any letter case.
    static bool ist_bodymat(std::string_view material_name);
};

}  // namespace spiel
