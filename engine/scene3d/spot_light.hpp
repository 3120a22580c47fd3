// A spot light shining along -z: range, cone half-angle and edge softness.
//   auto* s = car->make_child<engine::spot_light>("Scheinwerfer");
//   s->set_range(30);  s->set_spot_angle(28);  s->set_energy(2);
#pragma once
#include "engine/scene3d/light_3d.hpp"

namespace engine {

class spot_light : public light_3d {
public:
    explicit spot_light(std::string name = "") : light_3d(std::move(name), light_kind::spot) {}
    void set_range(float r) { item_.range = r; }
    float range() const { return item_.range; }
    void set_spot_angle(float half_angle_degrees) { item_.spot_angle_degrees = half_angle_degrees; }
    float spot_angle() const { return item_.spot_angle_degrees; }
    void set_spot_attenuation(float softness) { item_.spot_attenuation = softness; }
};

}  // namespace engine
