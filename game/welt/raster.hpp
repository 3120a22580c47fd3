// The street grid of the city: 11 x 11 blocks of 64 m on an 80 m pitch around the origin, the
// streets between them, and the block index every builder sorts its points by.
//   block_index b = block_von({120.f, 0.f, 0.f});   // (2, 0): halves go away from zero
//   glm::vec2 m = block_mitte(b);                   // (160, 0)
#pragma once
#include <array>
#include <compare>

#include <glm/glm.hpp>

namespace spiel {

inline constexpr unsigned SAAT = 3417;          // seed of the main stream
inline constexpr int BLOECKE_RADIUS = 5;        // block indices run from -5 to 5
inline constexpr float RASTER = 80.f;           // block pitch
inline constexpr float BLOCK = 64.f;            // side of a block; streets are 16 m wide
inline constexpr float TIEFE = 12.f;            // depth of the house strip along each block edge
inline constexpr float ETAGE = 3.2f;            // one storey
inline constexpr float GASSE_HEIM = 3.f;        // half width of the alley into a courtyard
inline constexpr float KOLLISION_NAH = 170.f;   // a block's collision is made within this
inline constexpr float KOLLISION_FERN = 260.f;  // ... and removed beyond this
inline constexpr float KAI = 468.f;             // quay line: x = 468 east, z = -468 north
inline constexpr float MUELL_SICHT = 95.f;      // view distance of litter
// Block centres (x, z) of the story courtyards, chapters 1 to 5.
inline constexpr std::array<glm::vec2, 5> STORY_BLOECKE = {glm::vec2{0.f, 0.f}, glm::vec2{160.f, 240.f},
                                                           glm::vec2{-320.f, 240.f}, glm::vec2{400.f, -400.f},
                                                           glm::vec2{-320.f, -240.f}};

// Her home: the hideout door and the story's start, kept clear by street life.
inline constexpr glm::vec3 HEIM{-160.f, 0.f, 113.6f};

// Distances off a block centre, along the block's own axis.
inline constexpr float LAMPEN_LINIE = 33.6f;
inline constexpr float BORD_LINIE = 36.3f;
inline constexpr float STRASSEN_MITTE = 40.f;

struct block_index {
    int x = 0;
    int z = 0;
    auto operator<=>(const block_index&) const = default;
};

// Nearest whole block of a world point on the ground plane; x.5 goes away from zero.
block_index block_von(const glm::vec3& p);
block_index block_von(float x, float z);
// The side of its block a point lies on, by its larger offset from the block centre: 0 north
// (-z), 1 south, 2 west (-x), 3 east; on a diagonal north or south.
int seite_im_block(const glm::vec3& p);
inline glm::vec2 block_mitte(block_index b) { return {RASTER * float(b.x), RASTER * float(b.z)}; }
inline bool im_raster(block_index b) {
    return b.x >= -BLOECKE_RADIUS && b.x <= BLOECKE_RADIUS && b.z >= -BLOECKE_RADIUS && b.z <= BLOECKE_RADIUS;
}

}  // namespace spiel
