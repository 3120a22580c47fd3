// What the career does to play: it applies the four skills and the fighting style to the
// heroine, spends skill points, switches difficulty and chapter, pays every enemy knocked out
// anywhere once, and settles each outcome of her fights once (a chapter won, the story's end, a
// knock-out). It is the node "Wirkung" under the career and runs while the game is paused too.
//   auto* w = tree.root()->get_node_as<spiel::karriere_wirkung>(spiel::karriere_wirkung::PFAD);
//   if (w) w->steigern("kraft");
//   w->zuruecksetzen();   // the story director, at every soft restart
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace spiel {

class karriere;
class spieler;

class karriere_wirkung : public engine::node {
public:
    static constexpr const char* NAME = "Wirkung";
    static constexpr const char* PFAD = "Karriere/Wirkung";

    struct faehigkeit {
        std::string_view schluessel, name, beschreibung;
    };
    static constexpr std::array<faehigkeit, 4> FAEHIGKEITEN{{
        {"kraft", "Kraft", "+10 % Schaden je Stufe"},
        {"tempo", "Tempo", "+6 % Laufgeschwindigkeit je Stufe"},
        {"ausdauer", "Ausdauer", "+15 Leben je Stufe"},
        {"konter", "Konter", "längeres Zeitfenster, härterer Konter"},
    }};
    static constexpr int64_t KLICK_SPERRE_MS = 400;

    // The heroine's values for given skill levels and style, as applied to her.
    struct werte {
        float schaden_faktor, tempo, max_leben, konter_fenster, konter_faktor, trick_pause_max, roll_faktor;
    };
    static werte berechnen(int kraft, int tempo, int ausdauer, int konter, int stil);

    explicit karriere_wirkung(std::string name = NAME);

    void werte_anwenden();
    void steigern(std::string_view schluessel);
    void schwierigkeit_wechseln();
    void liga_wechseln();
    void zuruecksetzen();
    bool klick_ok();
    // Settles her outcome now if it is due and not settled yet: a continue pressed in the very
    // frame of the outcome must not beat the settlement.
    void abrechnen_falls_offen();

    // Fight state, reset with zuruecksetzen (not saved).
    std::unordered_set<uint64_t> gegner_tot;  // enemies already paid for
    bool abgerechnet = false;
    bool neue_liga = false;

    // What the board, the result line and the story director listen to (each may be unconnected).
    engine::signal<> akte_auffrischen;     // refresh the career board
    engine::signal<bool> ergebnis_zeigen;  // the result line: true after a win
    engine::signal<> ergebnis_verbergen;
    engine::signal<std::string_view, std::string_view> beacon;  // usage beacon: event, text

    // The mark the closing sequence leaves when it has already unlocked chapter 5.
    static constexpr const char* FINALE = "finale";

protected:
    void ready() override;
    void process(double dt) override;

private:
    karriere* akte() const;
    spieler* heldin() const;
    void ko_lohn(spieler& s);
    void abrechnen(spieler& s);
};

}  // namespace spiel
