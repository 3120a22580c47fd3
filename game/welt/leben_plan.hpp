// Where the street life stands, from its own seeded stream: burning oil barrels on the
// pavements (some with a rough sleepers' camp), and the spots where groups stand and talk. All
// of it plain data, the same in every run; the people come and go by the rules here.
//   engine::pcg32 z(leben_plan::SAAT);
//   auto faesser = leben_plan::faesser_setzen(z);    // the home barrel last
//   auto gruppen = leben_plan::gruppen_setzen(z);
#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"

namespace spiel {

struct fass_platz {
    glm::vec3 pos{0.f};
    int anzahl = 1;  // people it gets, 1..3
};

struct gruppen_platz {
    glm::vec3 pos{0.f};
    int anzahl = 2;  // 2..4
};

// The things a camp is made of: a box, a mattress, a blue sheet, a bag.
struct lager_art {
    glm::vec3 groesse, farbe;
    float rauheit;
};
inline constexpr std::array<lager_art, 4> LAGER_ARTEN = {{
    {{1.f, 0.5f, 0.7f}, {0.45f, 0.33f, 0.2f}, 0.9f},
    {{1.9f, 0.16f, 0.9f}, {0.5f, 0.47f, 0.4f}, 0.95f},
    {{1.6f, 0.05f, 1.3f}, {0.15f, 0.25f, 0.45f}, 0.5f},
    {{0.6f, 0.35f, 0.5f}, {0.4f, 0.3f, 0.18f}, 0.9f},
}};

struct lager_teil {
    size_t art;     // into LAGER_ARTEN
    glm::vec3 ort;  // on the ground, from the barrel
    float gier;
};

inline constexpr glm::vec3 WAGEN{0.55f, 0.5f, 0.85f};  // the shopping trolley

struct lager_plan {
    bool da = false;
    std::vector<lager_teil> teile;
    bool wagen = false;
    glm::vec3 wagen_ort{0.f};
    float wagen_gier = 0.f;
};

struct leben_plan {
    static constexpr uint64_t SAAT = 3418;
    static constexpr float HALB = 32.f;
    static constexpr glm::vec3 START_FREI{-160.f, 0.f, 113.6f};
    static constexpr glm::vec3 HEIM_FASS{-150.f, 0.f, 113.5f};
    // Courtyards whose alley mouths stay clear; the factory's is not among them (see the notes).
    static constexpr std::array<glm::vec2, 4> STORY = {{{0.f, 0.f}, {160.f, 240.f}, {-320.f, 240.f}, {400.f, -400.f}}};
    static constexpr float BRENNT = 75.f;     // a barrel burns while she is this close
    static constexpr float LICHT_NAH = 45.f;  // candidates for the fire lights
    static constexpr float ABSTAND = 25.f;    // people go only this far beyond `nah`
    static constexpr float ZU_NAH = 3.f;      // nobody appears right on top of her

    // A pavement point: `entlang` -1..1 along the side less 3 m at each end, `aus` outward.
    static glm::vec3 gehweg(int bx, int bz, int seite, float entlang, float aus);
    // In the mouth of a courtyard's alley on the south pavement.
    static bool story_gasse(const glm::vec3& p);

    // Two tries per block, then the barrel beside her home. The camps use their own generators.
    static std::vector<fass_platz> faesser_setzen(engine::pcg32& z);
    static std::vector<gruppen_platz> gruppen_setzen(engine::pcg32& z);
    // The camp beside a barrel, from a generator seeded by the barrel's place.
    static lager_plan lager(const glm::vec3& p);

    // The cap and reach of the standing people by graphics level.
    static int max_leute(int stufe);
    static float nah(int stufe);

    // What a ring of people does at distance d: come, go or stay as it is.
    enum class wechsel { bleibt, kommen, gehen };
    static wechsel leute_wechsel(float d, float nah, bool hat_leute, int leute_jetzt, int max_leute);

    // Fire light i goes to the i-th nearest of the candidates (distances d, index into the barrels).
    static std::vector<size_t> lichter_verteilen(std::vector<std::pair<float, size_t>> kandidaten, size_t lichter);
};

}  // namespace spiel
