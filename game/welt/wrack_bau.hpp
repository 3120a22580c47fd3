// A burnt-out wreck from a car model: turned with its head lamps forward, scaled to its length,
// some wheels gone, no glass, every part rusted or sooted, sunk onto its rims, a little askew,
// with one static box. Its draws depend on the model's wheels and meshes.
//   auto holder = wrack_bau::bauen(*proto, "shvan92.glb", ort, gier, stroeme.zufall);
//   stadt->add_child(std::move(holder));
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"

namespace engine {
class node_3d;
class model_prototype;
class standard_material;
}  // namespace engine

namespace spiel {

struct wrack_bau {
    static constexpr float SICHT = 110.f;
    static constexpr float SENKEN = 0.22f;
    // Length along z by file name; any other 4.3 m.
    static float laenge(const std::string& datei);
    static const std::shared_ptr<engine::standard_material>& rost();
    static const std::shared_ptr<engine::standard_material>& russ();

    static std::unique_ptr<engine::node_3d> bauen(const engine::model_prototype& modell, const std::string& datei,
                                                  const glm::vec3& ort, float gier, engine::pcg32& z);
};

}  // namespace spiel
