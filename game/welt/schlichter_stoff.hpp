// A plain lit material of one colour, as most props of the city use.
//   auto stahl = schlichter_stoff({0.12f, 0.12f, 0.13f}, 0.6f, 0.5f);   // colour, metallic, roughness
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/standard_material.hpp"

namespace spiel {

inline std::shared_ptr<engine::standard_material> schlichter_stoff(glm::vec3 farbe, float metall, float rau) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->metallic = metall;
    m->roughness = rau;
    return m;
}

}  // namespace spiel
