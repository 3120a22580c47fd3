// The weather `Wetter`, a world service of `Stadt` in group "wetter": dry spells and rain by a
// random cycle; the rain strength follows its target over 25 s and a wetness lingers for three
// minutes after. From both it drives the falling drops and the splashes around the camera, the
// drops on the lens, the rain loop, the wet look of the figures and of the city's materials, and
// in heavy rain lightning with thunder.
//   auto* w = tree.first_in_group_as<spiel::wetter_ziel>(spiel::wetter_ziel::GRUPPE);
//   float r = w ? w->staerke : 0.f;
//   float db = spiel::wetter::lautstaerke_db(0.1f);      // -30: the rules are static
// Nothing of the weather is saved; a reload starts dry.
#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/task.hpp"
#include "game/gemeinsam/wetter_ziel.hpp"

namespace engine {
class audio_player;
class canvas_layer;
class particle_field;
class shader_rect;
}  // namespace engine

namespace spiel {

class material_liste;

class wetter : public engine::node, public wetter_ziel {
public:
    static constexpr std::array<int, 3> MENGE{140, 450, 800};  // falling drops by graphics level
    static constexpr std::array<int, 3> SPRITZER{0, 60, 140};  // ground splashes by level
    static constexpr float WANDEL_SEKUNDEN = 25.f;             // a full change of strength
    static constexpr float TROCKNEN_SEKUNDEN = 180.f;
    static constexpr double REGISTRY_TAKT = 0.25;
    static constexpr float TROPFEN_AB = 0.05f, SPRITZER_AB = 0.25f, BLITZ_AB = 0.6f, TON_AB = 0.02f;
    static constexpr float NASS_SCHRITT = 0.05f;  // the wet look is set again beyond this change
    static constexpr int LINSEN_EBENE = -2;

    explicit wetter(std::string name = "Wetter");

    // ---- state
    float ziel = 0.f;       // 0 dry, 1 rain
    double wechsel = 90.0;  // seconds until the target switches; drawn at start
    float feucht = 0.f;
    double takt = 0.0;
    float nass_letzt = -1.f;
    double blitz_warte = 20.0;
    int stufe = 1;   // graphics level, read once at start
    int blitze = 0;  // flash sequences begun
    std::shared_ptr<material_liste> materialien;
    engine::particle_field* tropfen = nullptr;
    engine::particle_field* spritzer = nullptr;
    engine::canvas_layer* linse_ebene = nullptr;
    engine::shader_rect* linse = nullptr;
    engine::audio_player* ton = nullptr;
    engine::pcg32 zufall;

    // ---- rules, pure
    static float linsen_staerke(float staerke);
    static float lautstaerke_db(float staerke);
    static float tropfen_deckung(float staerke);
    // What the city's materials get as `regen`: the rain, or the lingering wetness.
    static float regen_wert(float staerke, float feucht);
    // Where the emitters stand for a camera: the drops 9 m over it and 6 m ahead along its view,
    // the splashes on the ground 6 m ahead along the view laid flat.
    struct orte_t {
        glm::vec3 tropfen, spritzer;
    };
    static orte_t orte(const glm::vec3& kamera, const glm::vec3& blick);

    // One frame of play (the frame loop calls it while play is on).
    void weiter(double dt);

protected:
    void ready() override;
    void process(double dt) override;

private:
    engine::task blitz_folge();
    void kamera_folgen();
    void ton_fuehren();
    float wuerfeln(float a, float b) { return a + (b - a) * zufall.randf(); }
};

}  // namespace spiel
