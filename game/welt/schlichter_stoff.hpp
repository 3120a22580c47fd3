// A plain lit material of one colour, as most props of the city use.
//   auto stahl = schlichter_stoff({0.12f, 0.12f, 0.13f}, 0.6f, 0.5f);   // colour, metallic, roughness
//   auto rost = benannter_stoff("hof_rost", {0.32f, 0.18f, 0.1f}, 0.9f, 0.3f);   // roughness, metallic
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

// The same with a name (for the material lists) and roughness before metallic, as the
// courtyards, the street furniture and the wrecks list them.
inline std::shared_ptr<engine::standard_material> benannter_stoff(const char* name, glm::vec3 farbe, float rau,
                                                                  float metall = 0.f) {
    auto m = schlichter_stoff(farbe, metall, rau);
    m->name = name;
    return m;
}

}  // namespace spiel
