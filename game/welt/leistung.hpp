// "Leistung", a child of the world root `Stadt` (group "leistung"). On phones and in web builds it
// measures the frame rate once play has begun and steers the 3D render scale and the saving mode
// (fewer cars and pedestrians) by `leistungs_regler`. On every platform it hides, every 0.15 s,
// the pedestrians and bystanders that stand between the camera and the heroine.
// It stops while the game is paused.
//   f["leistung"] = [] { return std::make_unique<spiel::leistung>(); };
#pragma once
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/ref.hpp"
#include "game/welt/leistungs_regler.hpp"

namespace engine {
class node_3d;
}  // namespace engine

namespace spiel {

class leistung : public engine::node {
public:
    static constexpr const char* GRUPPE = "leistung";
    static constexpr float ZIEL_UNTEN = leistungs_regler::ZIEL_UNTEN;
    static constexpr float ZIEL_OBEN = leistungs_regler::ZIEL_OBEN;
    static constexpr float MIN_SKALA = leistungs_regler::MIN_SKALA;

    leistung();

    bool aktiv = false;  // fixed at start: a phone or a web build
    leistungs_regler regler;
    float sicht_takt = 0.f;
    std::vector<engine::ref<engine::node_3d>> versteckt;

    // Shows the people hidden last time again and hides who blocks the view now.
    void sicht_klaeren();

protected:
    void ready() override;
    void process(double dt) override;

private:
    void messen(double dt);
    void spar_anwenden(bool an);
};

}  // namespace spiel
