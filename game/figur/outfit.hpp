// The heroine's shirt outfits: the table, the unlock rule by best daily streak, and dressing
// a model (every mesh whose name holds "Shirt" gets the outfit shader over its own texture).
//   if (spiel::outfit::frei(nr, serie_max)) spiel::outfit::anwenden(figur, nr);
//   spiel::outfit::anwenden(figur, 0);             // the model's own shirt again
#pragma once
#include <array>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class node;
}  // namespace engine

namespace spiel {

class outfit {
public:
    outfit() = delete;

    struct eintrag {
        int nr;
        std::string_view name;
        glm::vec3 farbe;  // unused by outfit 0, which keeps the model's own material
        int tage;         // best daily streak needed
        float glanz;
    };
    static constexpr std::array<eintrag, 6> LISTE{{
        {0, "Original", {0.f, 0.f, 0.f}, 0, 0.0f},
        {1, "Schwarz", {0.1f, 0.1f, 0.11f}, 2, 0.0f},
        {2, "Militär", {0.28f, 0.33f, 0.2f}, 3, 0.0f},
        {3, "Weiß", {0.82f, 0.82f, 0.78f}, 4, 0.0f},
        {4, "Blau", {0.14f, 0.24f, 0.58f}, 5, 0.0f},
        {5, "VESK-Neon", {0.62f, 0.18f, 1.0f}, 7, 2.5f},
    }};

    // Outfit `nr` is unlocked once the best streak reaches its days (unknown numbers never are).
    static bool frei(int nr, int serie_max);
    // Dresses the model's "Shirt" meshes in outfit `nr`; 0 (or an unknown number) restores the
    // model's own shirt. No model: nothing.
    static void anwenden(engine::node* figur, int nr);
};

}  // namespace spiel
