// Stains on the asphalt and the kerbs: oil, dirt, leaves and chewing gum, a few of each kind per
// block from the decal stream, each kind a flat square with its own picture. A kind whose
// picture is missing is left out without using the stream, so the later kinds move.
//   auto orte = bodendreck::setzen(stroeme.dreck, grafik::handy(), bodendreck::bild_da);
//   bodendreck::zeichnen(orte, stapel);                   // "Dreck_fleck_oel_0_0", ...
#pragma once
#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "game/welt/block_stapel.hpp"

namespace spiel {

struct dreck_art {
    const char* name;
    float groesse;  // side of the square
    float rauheit;
};

struct dreck_fleck {
    size_t art;
    glm::vec3 ort;
    float gier;
};

struct bodendreck {
    static constexpr std::array<dreck_art, 4> ARTEN = {{
        {"fleck_oel", 3.2f, 0.25f},
        {"fleck_dreck", 2.6f, 0.9f},
        {"fleck_laub", 1.8f, 0.95f},
        {"fleck_kaugummi", 1.6f, 0.6f},
    }};
    static constexpr float SICHT = 70.f;
    static constexpr int DICHTE = 6, DICHTE_HANDY = 3;  // per block and kind

    using bild_pruefer = std::function<bool(const char* art)>;
    // True when "texturen/<art>.png" exists.
    static bool bild_da(const char* art);

    // Every block, every kind in order; the kinds without a picture use no draws.
    static std::vector<dreck_fleck> setzen(engine::pcg32& z, bool handy, const bild_pruefer& hat_bild);
    // One family "Dreck_<art>" per kind that has stains, batched per block.
    static void zeichnen(const std::vector<dreck_fleck>& flecken, std::vector<block_stapel>& stapel);
};

}  // namespace spiel
