// The portrait blocker: while touch controls are on and the screen is taller than wide, a dark
// panel asks for landscape, with a phone that keeps turning. Shown during play it holds the game
// paused under its own reason, and lets go of only that when it hides, so a menu's pause stays.
// It runs while paused, and looks at the screen every frame, so turning back lifts its pause.
//   auto* s = steuerung->make_child<spiel::hochkant_sperre>();
//   s->pruefen(touch_an, {412, 915});   // shows it; pauses when play has begun
#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/canvas_layer.hpp"

namespace engine {
class color_rect;
class control;
class label;
}  // namespace engine

namespace spiel {

class hochkant_sperre : public engine::canvas_layer {
public:
    static constexpr int EBENE = 90;  // above HUD and menus, under the loading picture
    static constexpr const char* TEXT_OBEN = "Bitte das Handy quer halten";
    static constexpr const char* TEXT_UNTEN =
        "Dreht sich das Bild nicht? Schalte „Automatisch drehen“ in den Schnelleinstellungen ein.";
    // The phone's loop: waits, turns by -90 degrees, holds, snaps back.
    static constexpr float WARTEN = 0.6f, DREHEN = 0.8f, HALTEN = 0.8f;

    hochkant_sperre();

    // The portrait check: shown while touch is on and `bildschirm` is taller than wide.
    void pruefen(bool touch_an, glm::vec2 bildschirm);
    bool gezeigt() const { return gezeigt_; }
    // Whether it holds the game paused now.
    bool pausiert() const { return pausiert_; }
    // The phone's angle in radians `t` seconds into its loop.
    static float winkel(double t);

protected:
    void ready() override;
    void process(double dt) override;
    void exit_tree() override;

private:
    engine::color_rect* grund_ = nullptr;
    engine::label* text_ = nullptr;
    engine::control* handy_ = nullptr;
    bool gezeigt_ = false;
    bool pausiert_ = false;
    bool touch_an_ = false;
    bool gemeldet_ = false, gemeldet_gezeigt_ = false;
    double uhr_ = 0;
    void pause_halten(bool an);
    glm::vec2 bildschirm() const;
};

}  // namespace spiel
