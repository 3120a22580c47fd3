// The menu layer "Menue" (overlay layer 20, runs while the game is paused): it decides when play
// begins (`gestartet`), shows the loading picture and the start page, owns the pages and the
// switch between them (`zeige`), pauses and resumes (with a 3-2-1 countdown when a fight is on),
// pauses on loss of focus, captures the mouse during play, defines the action "pause", and
// restarts the chapter or goes back to the start page.
//   auto* m = root->make_child<spiel::menue>();
//   m->zeige(spiel::menue::seite::pause);   // paused, veil, focus on "Weiter"
//   m->weiter();                             // in a fight: 3, 2, 1, then play and her grace
//   if (spiel::menue::gestartet()) ...       // play has begun (true without a menu)
// Its pause is one reason among others (pause_gruende): closing a page never lifts the pause
// that the hideout or the portrait blocker holds.
#pragma once
#include <array>
#include <cstdint>
#include "engine/core/ref.hpp"

#include "engine/core/task.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "game/oberflaeche/menue_regeln.hpp"

namespace engine {
class button;
class color_rect;
class control;
class label;
}  // namespace engine

namespace spiel {

class lade_bild;
class spieler;
class start_seite;

class menue : public engine::canvas_layer {
public:
    using seite = menue_regeln::seite;
    static constexpr int EBENE = 20;
    static constexpr const char* AKTION = "pause";
    static constexpr const char* HUD_GRUPPE = "hud_text";

    // Play has begun; a missing menu counts as begun. Outlives a reload of the scene.
    static bool gestartet();
    static void gestartet_setzen(bool an);
    // Adds "pause" (Escape and P by position, Start of any pad) unless it exists.
    static void aktion_anlegen();

    menue();

    void starten();
    void weiter();
    void pausieren();
    void neu_starten();
    void hauptmenue();
    void zeige(seite s);
    // The shop and the fast-travel screen, as the menu's children, one of each at a time.
    engine::node* laden_zeigen();
    engine::node* schnellreise_zeigen();
    // Screens of later parts of the game; until they exist the buttons open nothing.
    void einstellungen_zeigen() {}
    void erfolge_zeigen() {}
    engine::node* unterschlupf_zeigen() { return nullptr; }
    // The window lost focus or the app went to the background.
    void fokus_verloren();

    seite gezeigt() const { return gezeigt_; }
    engine::control* seite_knoten(seite s) const;
    bool countdown_laeuft = false;
    int countdown_ziffer() const { return ziffer_; }
    seite zurueck_zu = seite::start;

    start_seite* startseite() const { return start_; }
    engine::control* pause_seite = nullptr;
    engine::control* pause_mehr_seite = nullptr;
    engine::color_rect* abdunkeln = nullptr;
    engine::button* pause_knopf = nullptr;
    engine::label* countdown_text = nullptr;
    // The loading picture while it covers the screen; nothing once it fades.
    lade_bild* ladebild() const;
    // The chapter the story director plays, 1 without one.
    int kapitel() const;

protected:
    void ready() override;
    void process(double dt) override;
    void unhandled_input(engine::input_event& e) override;

private:
    engine::control* seite_bauen(const char* name, const char* titel);
    engine::button* seiten_knopf(engine::control* seite, const char* text, bool primaer = false);
    void maus_regel();
    void status_melden();
    spieler* heldin() const;
    engine::task countdown(uint64_t lauf);
    engine::task web_bereit();

    seite gezeigt_ = seite::keine;
    start_seite* start_ = nullptr;
    engine::ref<lade_bild> lade_;  // it frees itself once faded out
    int ziffer_ = 0;
    uint64_t countdown_lauf_ = 0;  // a cancelled countdown's task ends quietly
    bool sperre_gesehen_ = false;  // the browser's pointer lock was seen held during play
    std::array<int, 8> gemeldet_{-1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace spiel
