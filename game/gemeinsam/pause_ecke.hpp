// Where the pause button stands in the top right corner, in pixels from the window's right and
// top edges; the clock and the wanted stars stand below it, a scene's skip button beside it.
// Below, not beside: on a phone the touch Roll button reaches the top edge left of it.
//   label->set_offsets(-200, pause_ecke::DARUNTER, -pause_ecke::RECHTS, pause_ecke::DARUNTER + 34);
#pragma once

namespace spiel::pause_ecke {

constexpr float RECHTS = 16.f;  // its right edge
constexpr float LINKS = 72.f;   // its left edge
constexpr float OBEN = 16.f;
constexpr float UNTEN = 68.f;
// The right edge of whatever stands beside it, and the top of what stands below it.
constexpr float DANEBEN = LINKS + 12.f;
constexpr float DARUNTER = UNTEN + 8.f;

}  // namespace spiel::pause_ecke
