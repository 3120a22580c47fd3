// Where the parked cars and the burnt-out wrecks stand, from the main stream: real cars at the
// kerbs of the nine central blocks (one police car at most, and one always when its model is
// there), wrecks further out. A model that is missing is skipped with its draws. The plan is
// data; the world root turns it into cars and wreck holders.
//   auto autos = park_plan::autos_parken(stroeme.zufall, park_plan::modell_da, moebel_boxen);
//   for (auto& a : autos) stadt->add_child(auto_fabrik(a));
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "game/welt/wand_strom.hpp"

namespace spiel {

struct auto_modell {
    const char* datei;
    bool lackierbar;
    int gewicht;
};

struct park_auto {
    std::string modell;             // file below "fahrzeuge/"
    std::optional<glm::vec4> lack;  // only for the paintable models
    glm::vec3 ort{0.f};
    float gier = 0.f;
};

struct wrack_ort {
    std::string modell;
    glm::vec3 ort{0.f};
    float gier = 0.f;  // with its jitter
};

struct park_plan {
    static constexpr std::array<auto_modell, 6> AUTOS = {{
        {"kiri86.glb", true, 3},
        {"fairheaven_lt80.glb", true, 3},
        {"fairheaven_sw84.glb", true, 3},
        {"shvan92.glb", true, 2},
        {"fairheaven_taxi.glb", false, 1},
        {"fairheaven_polizei.glb", false, 1},
    }};
    static constexpr int GEWICHTE = 13;
    static constexpr size_t POLIZEI = 5;
    static constexpr std::array<glm::vec4, 7> LACKE = {{
        {0.55f, 0.05f, 0.05f, 1.f},
        {0.1f, 0.15f, 0.3f, 1.f},
        {0.75f, 0.73f, 0.68f, 1.f},
        {0.08f, 0.08f, 0.09f, 1.f},
        {0.2f, 0.3f, 0.22f, 1.f},
        {0.45f, 0.38f, 0.25f, 1.f},
        {0.35f, 0.36f, 0.38f, 1.f},
    }};
    static constexpr std::array<const char*, 4> WRACK_MODELLE = {"kiri86.glb", "fairheaven_lt80.glb",
                                                                 "fairheaven_sw84.glb", "shvan92.glb"};
    static constexpr std::array<float, 4> K_STELLEN = {-22.f, -8.f, 9.f, 23.f};
    static constexpr glm::vec3 POLIZEI_ERSATZ{14.f, 0.05f, 43.7f};
    static constexpr float POLIZEI_ERSATZ_GIER = -1.5707963f;
    static constexpr int WRACKS = 14, WRACK_VERSUCHE = 200;
    static constexpr float MUENDUNG_ABSTAND = 14.f;
    // A parked car's footprint on the ground, half length along its kerb and half width.
    static constexpr glm::vec2 AUTO_HALB{2.6f, 1.0f};

    using modell_pruefer = std::function<bool(const std::string& datei)>;
    // True when "fahrzeuge/<datei>" exists.
    static bool modell_da(const std::string& datei);
    // The wreck's build, which takes the draws its model file calls for.
    using wrack_bauer = std::function<void(const wrack_ort&)>;

    // Position and yaw at the kerb of side 0..3 (north, south, west, east), k along the side.
    static void bordstein(glm::vec2 mitte, int seite, float k, float y, glm::vec3& ort, float& gier);
    // The weighted choice: r in 1..13 through the list, the first at which r reaches 0 or less.
    static size_t waehlen(int r);
    // One police car at most: a second police pick becomes the first (paintable) model.
    static size_t polizei_regel(size_t wahl, bool schon_polizei) { return wahl == POLIZEI && schon_polizei ? 0 : wahl; }

    // The cars of the central blocks; a place whose car would stand in an item of furniture
    // stays empty (its draws are made all the same).
    static std::vector<park_auto> autos_parken(engine::pcg32& z, const modell_pruefer& hat,
                                               const std::vector<wand_box>& moebel);
    // Up to 14 wrecks in up to 200 tries; away from the centre, the alley mouths, her car spot
    // and the furniture. Returns the tries used.
    static int wracks_abstellen(engine::pcg32& z, const modell_pruefer& hat, const std::vector<wand_box>& moebel,
                                const wrack_bauer& bauen, int* gebaut = nullptr);
    // True when the footprint overlaps a furniture box.
    static bool im_moebel(glm::vec2 mitte, glm::vec2 halb, const std::vector<wand_box>& moebel);
};

}  // namespace spiel
