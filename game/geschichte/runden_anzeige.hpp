// The story director's HUD on layer 15 (group "hud_text", which the start page hides): the line
// across the top of the screen and the big banner in the middle, in the title face, wrapping
// words. A banner fades out on its own timer; a newer one replaces the text at once, and the
// first fade that falls due ends what is shown.
//   auto* a = parent->make_child<spiel::runden_anzeige>();
//   a->zeile_setzen("Kapitel 1  ·  Fahr zu: Der Hinterhof");
//   a->banner_setzen("Kampf 2 – Los!");  a->banner_ausblenden(0.6f);   // the director's timing
#pragma once
#include <string>

#include "engine/ui/canvas_layer.hpp"
#include "game/gemeinsam/namen.hpp"

namespace engine {
class label;
}  // namespace engine

namespace spiel {

class runden_anzeige : public engine::canvas_layer {
public:
    static constexpr int EBENE = 15;
    static constexpr const char* GRUPPE = gruppe::HUD_TEXT;
    static constexpr float BANNER_GROESSE = 54.f;
    static constexpr float BANNER_KLEIN = 32.f;

    explicit runden_anzeige(std::string name = "RundenAnzeige");

    void zeile_setzen(const std::string& text);
    const std::string& zeile() const;
    void banner_setzen(const std::string& text);
    const std::string& banner() const;
    // 1 fully shown, 0 gone.
    void banner_deckung(float a);
    float banner_deckung() const;
    void banner_klein(bool klein);
    bool banner_ist_klein() const { return klein_; }

protected:
    void ready() override;

private:
    engine::label* zeile_ = nullptr;
    engine::label* banner_ = nullptr;
    bool klein_ = false;
};

}  // namespace spiel
