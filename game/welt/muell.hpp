// Rubbish along the house fronts: on each side of every block a few heaps of bags, cartons,
// bins and paper, drawn from the main stream, each form one white mesh coloured per instance.
// The alley mouths of the story courtyards stay clear, and so do her door and her car's spot.
//   auto teile = muell::verteilen(stroeme.zufall);
//   muell::zeichnen(teile, stapel);                 // "Muell_Sack_-5_-5", ...
#pragma once
#include <array>
#include <vector>

#include "engine/core/pcg32.hpp"
#include "engine/render/instance_data.hpp"
#include "game/welt/block_stapel.hpp"

namespace spiel {

struct muell_teil {
    int form;  // 0 bag, 1 carton, 2 bin, 3 paper
    engine::instance_data daten;
};

struct muell {
    static constexpr std::array<const char*, 4> FORMEN = {"Sack", "Karton", "Tonne", "Papier"};
    static constexpr std::array<glm::vec3, 4> SACK_FARBEN = {
        {{0.03f, 0.03f, 0.035f}, {0.04f, 0.05f, 0.1f}, {0.05f, 0.09f, 0.05f}, {0.03f, 0.03f, 0.035f}}};
    static constexpr std::array<glm::vec3, 3> TONNEN_FARBEN = {
        {{0.12f, 0.2f, 0.14f}, {0.2f, 0.2f, 0.22f}, {0.1f, 0.13f, 0.25f}}};
    static constexpr glm::vec3 KARTON{0.45f, 0.33f, 0.2f};
    static constexpr glm::vec3 PAPIER{0.4f, 0.38f, 0.33f};
    static constexpr float GASSE_FREI = 5.5f;  // half the pavement kept clear before a courtyard alley

    static std::vector<muell_teil> verteilen(engine::pcg32& z);
    // One batch per form and block; the paper casts no shadow.
    static void zeichnen(const std::vector<muell_teil>& teile, std::vector<block_stapel>& stapel);
};

}  // namespace spiel
