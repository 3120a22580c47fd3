// A directional light: the sun (with the shadow map) or a fill light without shadows.
//   auto* sun = root->make_child<engine::directional_light>("Sonne");
//   sun->set_rotation({glm::radians(-50.f), glm::radians(-35.f), 0});   // pitch, yaw
//   sun->set_shadow(true);  sun->set_shadow_distance(50);
//   auto* fill = root->make_child<engine::directional_light>("Fuelllicht");
//   fill->set_specular(0.3f);
#pragma once
#include "engine/scene3d/light_3d.hpp"

namespace engine {

class directional_light : public light_3d {
public:
    explicit directional_light(std::string name = "") : light_3d(std::move(name), light_kind::directional) {}
    void set_shadow_distance(float metres) { item_.shadow_distance = metres; }
    float shadow_distance() const { return item_.shadow_distance; }
};

}  // namespace engine
