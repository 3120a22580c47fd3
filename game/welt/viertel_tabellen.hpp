// The five districts and their landmarks as constant tables, and the district of any world
// point. Usable without the district service, from any code that knows a position:
//   int d = spiel::viertel_tabellen::viertel_von(pos);          // 0..4, only x and z count
//   glm::vec3 farbe = spiel::viertel_tabellen::VIERTEL[d].farbe;
//   for (const auto& w : spiel::viertel_tabellen::WAHRZEICHEN) ... w.ort, w.name
// The service `viertel` inherits them, so viertel::viertel_von reads the same.
#pragma once
#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace spiel {

struct viertel_zeile {
    std::string_view name;
    std::string_view unter;  // the banner's second line
    glm::vec3 farbe;         // banner title, map tint, respect panels
};

struct wahrzeichen_zeile {
    int viertel;
    glm::vec3 ort;  // on the ground, always a block centre
    std::string_view art;
    std::string_view name;
};

struct viertel_tabellen {
    static constexpr int ANZAHL = 5;
    static constexpr int ZENTRUM_HALB = 120;  // the central square of 3 x 3 blocks, edges included

    static constexpr std::array<viertel_zeile, ANZAHL> VIERTEL{{
        {"NEON-MITTE", "Hier glüht die Stadt noch", {0.95f, 0.35f, 0.95f}},
        {"ROSTGÜRTEL", "Alte Fabriken, neue Gangs", {0.95f, 0.5f, 0.2f}},
        {"SCHATTENHÖFE", "Zahras Viertel", {0.55f, 0.42f, 1.0f}},
        {"HAFENKANTE", "Wo die Container nie leer sind", {0.3f, 0.75f, 1.0f}},
        {"KANALBEZIRK", "Hier hört dich niemand schreien", {0.4f, 1.0f, 0.55f}},
    }};

    static constexpr std::array<wahrzeichen_zeile, ANZAHL> WAHRZEICHEN{{
        {0, {80.f, 0.f, 80.f}, "turm", "VESK-Turm"},
        {1, {-240.f, 0.f, -240.f}, "wasserturm", "Der alte Wasserturm"},
        {2, {-240.f, 0.f, 240.f}, "kirche", "Die Kirchenruine"},
        {3, {320.f, 0.f, -240.f}, "kran", "Der Hafenkran"},
        {4, {240.f, 0.f, 240.f}, "mast", "Der Funkmast"},
    }};

    // The centre square first; then the quarter by the signs, where 0 counts as not negative.
    static constexpr int viertel_von(const glm::vec3& p) {
        const float ax = p.x < 0 ? -p.x : p.x, az = p.z < 0 ? -p.z : p.z;
        if (ax <= ZENTRUM_HALB && az <= ZENTRUM_HALB) return 0;
        if (p.x < 0 && p.z < 0) return 1;
        if (p.x < 0) return 2;
        if (p.z < 0) return 3;
        return 4;
    }

    // Whether i names a row of the tables; the tables are never read with any other index.
    static constexpr bool gueltig(long long i) { return i >= 0 && i < ANZAHL; }
};

}  // namespace spiel
