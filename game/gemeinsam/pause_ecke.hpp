// Where the pause button stands in the top right corner, in pixels from the window's right and
// top edges; the clock, the wanted stars and a scene's skip button keep clear of it.
//   label->set_offsets(-200, pause_ecke::OBEN, -pause_ecke::DANEBEN, pause_ecke::UNTEN);
#pragma once

namespace spiel::pause_ecke {

constexpr float RECHTS = 16.f;  // its right edge
constexpr float LINKS = 72.f;   // its left edge
constexpr float OBEN = 16.f;
constexpr float UNTEN = 68.f;
// The right edge of whatever stands beside it, a 12 px gap apart.
constexpr float DANEBEN = LINKS + 12.f;

}  // namespace spiel::pause_ecke
