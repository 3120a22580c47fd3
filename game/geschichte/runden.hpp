// The story director, the node "Runden" in group "runden": for the chapter being played it sends
// the heroine to the chapter's place, starts the series of fights when she arrives, spawns each
// fight's enemies from the chapter tables scaled by the difficulty, sees a fight won, shows the
// result card, heals her, stores the resume point, offers the next fight and ends the chapter;
// its soft restart is the one way play goes on after an outcome. It owns the story HUD line and
// the big banner other parts show through `zeige_banner`.
//   auto* r = root->make_child<spiel::runden>();
//   r->zeige_banner("Kampf 2 – Los!");
//   r->weich_neustarten(true);   // after a knock-out: the same fight again
// The first-run introduction, the closing sequence and the street squads join later; until
// then their steps are skipped.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "game/kampf/kapitel_tabellen.hpp"
#include "game/kampf/runden_ziel.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

class fahrzeug;
class runden_anzeige;
class spieler;
class ziel;

class runden : public engine::node, public kapitel_tabellen, public runden_ziel {
public:
    static constexpr const char* GRUPPE = gruppe::RUNDEN;
    static constexpr float ANKUNFT = 19.f;     // metres from the place that start the first fight
    static constexpr float WEITER_ZEIT = 8.f;  // the next-fight button's longest wait
    static constexpr float HEILUNG = 60.f;

    // One enemy of a fight, as it is configured before it enters the world.
    struct aufstellung {
        float max_leben, schaden, lauf_tempo, groesse;
        std::string modell, typ;
        float angriff_pause;
        glm::vec3 lage;
    };
    // The enemies of fight `runde` (1-based) of chapter `liga`; `gang_zaehler` counts the gang
    // models given out since the chapter began and is advanced.
    static std::vector<aufstellung> aufstellen(int liga, int runde, const schwierigkeit_zeile& faktor,
                                               int& gang_zaehler, const glm::vec3& ort);
    // Stars of the result card from her health share: 3 above 70 %, 2 above 40 %, else 1.
    static int sterne(float leben, float max_leben);

    explicit runden(std::string name = knoten::RUNDEN);

    // ---- fields others read (and two they write: `faktor` the career, `zuhause_starten` the menu)
    int liga = 1;
    int runde = 0;
    glm::vec3 ort{0.f};
    bool ziel_aktiv = false;
    bool wartet = false;
    int gang_zaehler = 0;
    schwierigkeit_zeile faktor = karriere::SCHWIERIGKEIT[1];
    bool zuhause_starten = false;
    bool weiter_hinweis = false;
    bool szenen_aktiv = true;
    int64_t cr_start = 0;

    void weich_neustarten(bool war_ko) override;
    void zeige_banner(const std::string& text, float dauer = 1.6f) override;
    void einfuehrung_zeigen(bool erzwingen = false);
    void neu_aufstellen();
    void anzeige_setzen();
    std::span<const kampf_zeilen> runden_liste() const { return kaempfe(liga); }

    // A usage beacon: event ("fight", "win", "chapter") and "chapter:fight:seconds".
    engine::signal<std::string_view, const std::string&> beacon;

    runden_anzeige* anzeige() const { return anzeige_; }
    // The objective marker, the child "Ziel"; set while she is on her way to the place.
    ziel* marker() const { return ziel_; }
    // True while the next-fight button waits.
    bool knopf_wartet() const { return knopf_; }

protected:
    void ready() override;
    void process(double dt) override;

private:
    void starten();
    spieler* heldin() const;
    karriere* akte() const;
    void kapitel_beginnen();
    // Her car when nobody drives it, and putting it down at a place, standing still.
    fahrzeug* wartendes_auto() const;
    static void abstellen(fahrzeug& wagen, const glm::vec3& ort, float gier);
    void auto_neben(spieler& s);
    void auto_zuhause();
    void aus_dem_auto(spieler& s);
    void starte_runde();
    void gegner_entfernen();
    void wirkung_zuruecksetzen();
    void faktor_holen();
    void melden(std::string_view ereignis);
    std::string tr(std::string_view text) const;
    engine::task einleitung_zeigen(uint64_t gen);
    // Plays a scene of the chapter tables; `modell` picks the opposite: "-" none, "" the nearest
    // enemy, else the nearest enemy with that model.
    engine::task szene_abspielen(szene_zeilen zeilen, std::string modell, uint64_t gen);
    void szenen_entfernen();
    engine::task gewonnen_folge(uint64_t gen);
    engine::task banner_folge(std::string text, float dauer);
    engine::task warte_solange_pausiert();
    engine::task warte(double sekunden, uint64_t gen, bool& abbruch);
    engine::task weiter_knopf_abwarten(std::string text, float max_zeit, uint64_t gen);

    runden_anzeige* anzeige_ = nullptr;
    ziel* ziel_ = nullptr;
    uint64_t generation_ = 1;  // a soft restart abandons every sequence of the earlier one
    bool knopf_ = false;
    bool vorher_offen_ = false;  // the chapter's opening scene is yet to end
};

}  // namespace spiel
