// Builds one landmark of the district table out of plain boxes and cylinders: the tower, the
// water tower, the church ruin, the harbour crane or the radio mast, each with one static
// collision box on the ground and red warning lights that the district service blinks.
//   std::vector<engine::node_3d*> blinker;
//   auto turm = spiel::wahrzeichen_bau::bauen(viertel_tabellen::WAHRZEICHEN[0], blinker);
#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/welt/viertel_tabellen.hpp"

namespace engine {
class node_3d;
}  // namespace engine

namespace spiel::wahrzeichen_bau {

inline constexpr float SICHT = 600.f;  // every part is visible up to this distance
inline constexpr glm::vec3 WARNROT{1.0f, 0.1f, 0.05f};

// The root stands at the row's position; the warning lights are appended to `blinker`.
std::unique_ptr<engine::node_3d> bauen(const wahrzeichen_zeile& w, std::vector<engine::node_3d*>& blinker);

// Width, height and depth of the collision box of a kind ("turm" ...); zero for an unknown one.
glm::vec3 kollision(std::string_view art);

}  // namespace spiel::wahrzeichen_bau
