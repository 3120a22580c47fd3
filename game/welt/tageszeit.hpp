// The day clock `Tageszeit`, a world service of `Stadt` in group "tageszeit": starts at 18:30,
// runs one game hour every 40 s while play is on, and every half second blends sky, fog, grading,
// sun, fill light and lamp heads between the day and the night look, greyed by the rain. At night
// it moves four real point lights to the lamps nearest her, and shows the time top right.
//   auto* t = tree.first_in_group_as<spiel::tageszeit_ziel>(spiel::tageszeit_ziel::GRUPPE);
//   float n = spiel::tageszeit::nacht_anteil(19.75f);   // 0.5: static, no object needed
//   uhr->anwenden(true);                                 // after a flash: redo, skip test aside
// The clock is never saved: every start of the game begins at 18:30.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"
#include "engine/core/ref.hpp"
#include "game/gemeinsam/tageszeit_ziel.hpp"

namespace engine {
class canvas_layer;
class directional_light;
class label;
class omni_light;
class standard_material;
class world_environment;
}  // namespace engine

namespace spiel {

class material_liste;

class tageszeit : public engine::node, public tageszeit_ziel {
public:
    static constexpr float SEKUNDEN_PRO_STUNDE = 40.f;
    static constexpr int LAMPEN_LICHTER = 4;
    static constexpr float START_UHR = 18.5f;
    static constexpr double TAKT = 0.5;         // seconds between applications
    static constexpr float LICHT_WEITE = 60.f;  // a lamp farther from her gets no light
    static constexpr int ANZEIGE_EBENE = 7;

    // The two ends of every blend.
    struct look {
        glm::vec3 oben, horizont, boden, sonne;
        float sonne_kraft, fuell;
        glm::vec3 nebel;
        float belichtung, lampe;
    };
    static constexpr look TAG{{0.3f, 0.45f, 0.7f},
                              {0.85f, 0.66f, 0.52f},
                              {0.5f, 0.48f, 0.47f},
                              {1.0f, 0.812f, 0.604f},
                              1.05f,
                              0.16f,
                              {0.69f, 0.604f, 0.525f},
                              1.0f,
                              2.5f};
    static constexpr look NACHT{{0.02f, 0.025f, 0.05f},
                                {0.34f, 0.15f, 0.2f},
                                {0.08f, 0.06f, 0.07f},
                                {0.5f, 0.62f, 1.0f},
                                0.1f,
                                0.07f,
                                {0.17f, 0.14f, 0.12f},
                                1.35f,
                                10.0f};

    explicit tageszeit(std::string name = "Tageszeit");

    // ---- state
    double takt = 0.0;      // countdown to the next application
    float letzte_n = -1.f;  // night share and rain of the last application that went through
    float letzter_regen = -1.f;
    float nebel_basis = -1.f;    // dry fog density; -1 until first taken
    float nebel_gesetzt = -1.f;  // the density this clock wrote last
    bool handy = false;          // the coarser skip threshold; read at start
    // Lit lamp foot points and the quay floodlights, from the world root (may stay empty).
    const std::vector<glm::vec3>* lampen = nullptr;
    const std::vector<glm::vec3>* flut_orte = nullptr;
    std::shared_ptr<engine::standard_material> lampen_mat;
    std::shared_ptr<material_liste> materialien;
    std::array<engine::omni_light*, LAMPEN_LICHTER> lichter{};
    engine::label* anzeige = nullptr;

    // ---- rules, pure
    static float nacht_anteil(float stunde);
    // How far night share or rain must move before the look is blended again.
    static float schwelle(bool handy) { return handy ? 0.05f : 0.015f; }
    // "18:30": the whole hour and the minutes cut down to tens.
    static std::string text(float stunde);

    struct licht_platz {
        bool an = false;
        glm::vec3 ort{0.f}, farbe{0.f};
        float weite = 0.f, kraft = 0.f;
    };
    // The four lights for her position: the nearest lamps and floodlights within 60 m, lit at
    // night share above 0.3 and graphics level above 0 only. `platz` is scratch room.
    using kandidaten_t = std::vector<std::pair<float, size_t>>;
    static std::array<licht_platz, LAMPEN_LICHTER> lichter_waehlen(const std::vector<glm::vec3>& lampen,
                                                                   const std::vector<glm::vec3>& flut, glm::vec3 sie,
                                                                   float nacht, int stufe, kandidaten_t& platz);

    // Blends the look now; skipped when neither night share nor rain moved past the threshold,
    // unless forced (a flash restores the old light and would undo a blend made meanwhile).
    void anwenden(bool erzwingen = false);
    void lichter_setzen();
    // Advances the clock as a frame of play would (the frame loop calls it).
    void weiter(double dt);

protected:
    void ready() override;
    void process(double dt) override { weiter(dt); }

private:
    engine::world_environment* umwelt() const;
    engine::directional_light* sonne() const;
    engine::directional_light* fuelllicht();
    material_liste* registry() const;

    engine::ref<engine::directional_light> fuell_;
    double genau_ = START_UHR;
    engine::canvas_layer* ebene_ = nullptr;
    kandidaten_t kandidaten_;  // kept, so the search allocates once
};

}  // namespace spiel
