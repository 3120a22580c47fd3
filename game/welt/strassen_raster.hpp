// The street grid in the few numbers that routing and the map need: blocks 64 m square on an
// 80 m pitch, so the street centre lines lie at 40 + 80 k on both axes and streets are 16 m wide.
//   float s = spiel::strassen_raster::VERSATZ + spiel::strassen_raster::RASTER * k;
#pragma once

namespace spiel::strassen_raster {

inline constexpr float RASTER = 80.f;          // block pitch
inline constexpr float BLOCK = 64.f;           // side of a block
inline constexpr float VERSATZ = RASTER / 2;   // the centre line next to the origin
inline constexpr float BREITE = RASTER - BLOCK; // street width
inline constexpr int LINIE_MIN = -6;           // centre lines k = -6 .. 5 (-440 .. 440)
inline constexpr int LINIE_MAX = 5;

} // namespace spiel::strassen_raster
