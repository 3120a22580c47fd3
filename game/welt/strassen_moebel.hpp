// Benches, electrical cabinets, bus shelters, construction fences and shopping carts on the kerb
// lines, drawn from the furniture stream: a few tries per block and kind, each item with its
// back to the block. Every item records its collision box for the block streaming, and the
// parked cars keep out of those boxes. Nothing stands on her door or her car's spot.
//   auto stuecke = strassen_moebel::setzen(stroeme.moebel);
//   for (auto& s : stuecke) wand.aufzeichnen(s.box.groesse, s.box.mitte);
//   strassen_moebel::zeichnen(stuecke, stapel);               // "Moebel_Bank_0_1", ...
#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "game/welt/block_stapel.hpp"
#include "game/welt/wand_strom.hpp"

namespace engine {
class mesh;
}  // namespace engine

namespace spiel {

struct moebel_art {
    const char* name;
    int versuche;        // tries per block
    wand_box kollision;  // in the item's own frame
    bool wackelt;        // fences and carts stand a little askew
};

struct moebel_stueck {
    size_t art;
    glm::vec3 ort;
    float gier;
    wand_box box;  // world space, unturned
};

struct strassen_moebel {
    static constexpr std::array<moebel_art, 5> ARTEN = {{
        {"Bank", 2, {{1.8f, 1.0f, 0.5f}, {0.f, 0.5f, -0.05f}}, false},
        {"Stromkasten", 2, {{0.72f, 1.3f, 0.42f}, {0.f, 0.65f, 0.f}}, false},
        {"Haltestelle", 1, {{3.2f, 2.4f, 0.2f}, {0.f, 1.2f, -0.65f}}, false},
        {"Bauzaun", 2, {{3.4f, 2.0f, 0.2f}, {0.f, 1.0f, 0.f}}, true},
        {"Wagen", 1, {{0.95f, 1.0f, 0.6f}, {0.f, 0.5f, 0.f}}, true},
    }};
    static constexpr float SICHT = 110.f;
    static constexpr float LEER = 0.45f;  // below this a try places nothing

    // Every kind in order, every block, every try. An item whose box touches her door or car
    // spot is dropped after its draws, so the rest of the stream stays where it was.
    static std::vector<moebel_stueck> setzen(engine::pcg32& z);
    // The collision box of an item of kind `art` at `ort` turned by `gier`: the centre turned,
    // width and depth exchanged when the item stands across.
    static wand_box box(size_t art, const glm::vec3& ort, float gier);
    // The kind's mesh: one surface per box, with its material.
    static std::shared_ptr<engine::mesh> gitter(size_t art);
    static void zeichnen(const std::vector<moebel_stueck>& stuecke, std::vector<block_stapel>& stapel);
};

}  // namespace spiel
