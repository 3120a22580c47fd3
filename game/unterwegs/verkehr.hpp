// `Verkehr`, the traffic under the world root: keeps `anzahl` street AI cars driving around the
// heroine. Every 0.4 s it drops driverless cars far behind her and, while too few drive, places
// one new car on a street 60 to 160 m from her (25 m in the first 3 s), in its right-hand lane.
// The graphics level writes `anzahl` through `anzahl_setzen`; the street events add their
// patrol as a child, and it counts and is dropped like traffic.
//   f["verkehr"] = [] { return std::make_unique<spiel::verkehr>(); };   // a world service
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/schale/grafik_ziel.hpp"

namespace engine {
class model_prototype;
}  // namespace engine

namespace spiel {

class fahrzeug;

class verkehr : public engine::node_3d, public grafik_ziel {
public:
    struct modell_zeile {
        const char* datei;  // in the asset folder "fahrzeuge"
        bool lackiert;
        int gewicht;
    };
    static constexpr std::array<modell_zeile, 5> MODELLE{{
        {"kiri86.glb", true, 3},
        {"fairheaven_lt80.glb", true, 3},
        {"fairheaven_sw84.glb", true, 3},
        {"shvan92.glb", true, 2},
        {"fairheaven_taxi.glb", false, 3},
    }};
    static constexpr std::array<glm::vec3, 8> LACKE{{
        {0.55f, 0.05f, 0.05f},
        {0.1f, 0.15f, 0.3f},
        {0.75f, 0.73f, 0.68f},
        {0.08f, 0.08f, 0.09f},
        {0.2f, 0.3f, 0.22f},
        {0.45f, 0.38f, 0.25f},
        {0.35f, 0.36f, 0.38f},
        {0.6f, 0.45f, 0.1f},
    }};
    static constexpr float WEG = 210.f;
    static constexpr float NEU_MIN = 60.f;
    static constexpr float NEU_MAX = 160.f;
    static constexpr float NEU_ANFANG = 25.f;  // the least distance in the first seconds
    static constexpr float ANFANG = 3.f;
    static constexpr float TAKT = 0.4f;
    static constexpr float FREI = 10.f;  // no other car this close to a new one
    static constexpr int VERSUCHE = 14;
    static constexpr float START_TEMPO = 9.0f * 0.6f;

    verkehr();

    int anzahl = 7;
    float takt = 0.f;
    float laufzeit = 0.f;
    std::vector<std::shared_ptr<engine::model_prototype>> behalten;
    engine::pcg32 zufall;

    void anzahl_setzen(int n) override { anzahl = n; }

    // A place found for a new car: the crossing behind it, its direction and its point.
    struct platz {
        glm::ivec2 kreuzung{0};
        glm::ivec2 richtung{0};
        glm::vec3 lage{0.f};
    };
    // Up to 14 random tries around `heldin`; `autos` are the cars standing now.
    static std::optional<platz> platz_suchen(engine::pcg32& r, const glm::vec3& heldin, float mindestens,
                                             std::span<const glm::vec3> autos);
    // The row of MODELLE for a draw z of 1 .. the sum of the weights.
    static size_t modell_waehlen(int z);
    // A new traffic car at the place, not yet in the tree.
    std::unique_ptr<fahrzeug> auto_setzen(const platz& p);

    // The cars that now count as driving traffic.
    int fahrende() const;

protected:
    void enter_tree() override;
    void process(double dt) override;

private:
    std::vector<glm::vec3> lagen_;  // reused for the car positions of each pass
};

}  // namespace spiel
