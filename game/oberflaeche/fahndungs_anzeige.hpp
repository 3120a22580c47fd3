// The wanted level on the HUD, top right on layer 7 in group "hud_text": the stars (large, gold)
// and below them the police message line (smaller, light blue) with its fade. The heroine's HUD
// makes it; each frame it shows what the wanted level of group "fahndung" holds, or nothing.
//   auto* f = hud->make_child<fahndungs_anzeige>();
#pragma once
#include "engine/ui/canvas_layer.hpp"
#include "game/gemeinsam/pause_ecke.hpp"

namespace engine {
class label;
}  // namespace engine

namespace spiel {

class fahndungs_anzeige : public engine::canvas_layer {
public:
    static constexpr int EBENE = 7;
    static constexpr float RAND = 22.f;
    static constexpr float OBEN = pause_ecke::DARUNTER + 42.f;  // below the pause button and the clock under it

    fahndungs_anzeige();

    engine::label* sterne() const { return sterne_; }
    engine::label* meldung() const { return meldung_; }

protected:
    void process(double dt) override;

private:
    engine::label* sterne_ = nullptr;
    engine::label* meldung_ = nullptr;
};

}  // namespace spiel
