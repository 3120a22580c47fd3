// The touch controls on screen (layer 10): the floating stick, the eight round buttons in their
// foot or car layout, the swipe camera, the quarter-second visibility rules with their pulses and
// the Trick and ULTI cooldown rings. Made by the input layer, which switches it with setze_touch.
// It stops while the game is paused, like the play it steers.
//   auto* t = steuerung->touch();   // may be none: skip
//   t->pulsieren("blocken", 1.2f);  // the Block button beats
//   t->einstellungen_laden();       // after the menu changed size, opacity or handedness
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/ui/canvas_layer.hpp"
#include "game/steuerung/stick.hpp"
#include "game/steuerung/touch_anordnung.hpp"
#include "game/steuerung/touch_lage.hpp"

namespace engine {
class control;
class label;
class texture_rect;
class touch_button;
class input_server;
}  // namespace engine

namespace spiel {

class touch_bedienung : public engine::canvas_layer {
public:
    static constexpr int EBENE = 10;
    static constexpr float TAKT = 0.25f;      // visibility rules
    static constexpr float RING_TAKT = 0.1f;  // cooldown rings
    static constexpr float SCHWELLE = 0.05f;  // a movement action below this is let go
    static constexpr float TEXT_GROESSE = 22.f, KLEIN = 13.f;
    static constexpr const char* SYMBOLE = "texturen/symbole/";

    touch_bedienung();

    Stick stick;
    bool auto_modus = false;
    bool szene_modus = false;
    // Settings: size factor, opacity ("deckkraft", 0.55 is the buttons' own) and left-handed.
    float faktor = 1.2f;
    float deckkraft = 0.55f;
    bool linkshaendig = false;
    std::vector<int> kamera_finger;

    // Reads "tasten", "deckkraft" and "links" and lays everything out again.
    void einstellungen_laden();
    void anordnen();
    // The visible buttons of `aktion` beat for `dauer` seconds (only while touch is on).
    void pulsieren(std::string_view aktion, float dauer);
    void setze_touch(bool an);
    bool touch_an() const { return an_; }
    // The quarter-second update, at once.
    void aktualisieren();

    engine::touch_button* knopf_von(knopf k) const { return k_[static_cast<size_t>(k)].knopf; }
    bool knopf_sichtbar(knopf k) const;
    const std::string& knopf_text(knopf k) const;
    // The scale a pulse gives a button now (1 at rest).
    float puls_groesse(knopf k) const;
    // The ring shares as last drawn.
    float trick_ring() const { return trick_anteil_; }
    float ulti_ring() const { return ulti_anteil_; }
    // The screen in layer units.
    glm::vec2 bildschirm() const;

protected:
    void ready() override;
    void process(double dt) override;
    void input(engine::input_event& e) override;
    void exit_tree() override;

private:
    struct knopf_stand {
        engine::touch_button* knopf = nullptr;
        engine::label* text = nullptr;
        engine::texture_rect* symbol = nullptr;
        glm::vec2 punkt{0, 0};
        float puls_zeit = -1.f;  // seconds into its pulse, -1 none
        int puls_schlaege = 0;
    };
    std::array<knopf_stand, 8> k_{};
    engine::control* zeichnung_ = nullptr;
    bool an_ = false;
    float takt_ = 0.f, ring_takt_ = 0.f;
    float trick_anteil_ = 1.f, ulti_anteil_ = 0.f;
    std::array<bool, 4> haelt_{};  // which movement action the stick holds
    touch_lage lage_;
    nlohmann::json gemeldet_;

    friend class touch_zeichnung;
    engine::input_server* server() const;
    touch_quelle* quelle() const;
    void zeigen(knopf k, bool an);
    void stick_anwenden();
    void stick_loslassen();
    void beschriften();
    void pulse_schritt(float dt);
    void ringe_schritt();
    // What the page's status query shows of the controls ("touch"), when it changed.
    void melden();
    glm::vec2 in_ebene(glm::vec2 fenster) const;
};

}  // namespace spiel
