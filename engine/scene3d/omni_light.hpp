// A point light with a smooth cut-off at its range.
//   auto* l = lamp->make_child<engine::omni_light>("Licht");
//   l->set_range(14);  l->set_energy(2);  l->set_color({1, 0.8f, 0.55f});
#pragma once
#include "engine/scene3d/light_3d.hpp"

namespace engine {

class omni_light : public light_3d {
public:
    explicit omni_light(std::string name = "") : light_3d(std::move(name), light_kind::omni) {}
    void set_range(float r) { item_.range = r; }
    float range() const { return item_.range; }
};

}  // namespace engine
