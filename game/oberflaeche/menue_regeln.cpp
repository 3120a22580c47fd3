/*
 * Answers the menu's questions from plain values: what a page shows, what the pause key does, when
 * loading ends, how the texts read. It touches no node and keeps no state; menue passes in the
 * current state and carries out the answer.
 */
#include "game/oberflaeche/menue_regeln.hpp"

#include <algorithm>
#include <cmath>

#include "game/figur/outfit.hpp"

namespace spiel::menue_regeln {

seiten_wirkung wirkung(seite s) {
    seiten_wirkung w;
    // keine has no slot, so the values move down by one and start lands in slot 0.
    if (s != seite::keine) w.sichtbar[static_cast<size_t>(s) - 1] = true;
    w.schleier = s != seite::keine && s != seite::start;
    w.pause_knopf = s == seite::keine;
    w.hud_text = s != seite::start;
    w.pausiert = s != seite::keine;
    return w;
}

pause_folge pause_taste(seite s, bool countdown) {
    if (countdown) return pause_folge::pausieren;
    switch (s) {
    case seite::start: return pause_folge::nichts;
    case seite::pause: return pause_folge::weiter;
    case seite::hilfe: return pause_folge::zurueck;
    // Covers keine, where the key opens the pause page, and pause_mehr and the settings, where it
    // leads back to it.
    default: return pause_folge::pausieren;
    }
}

bool pausieren_erlaubt(bool tot, bool gewonnen) { return !tot && !gewonnen; }

bool fokus_pause(bool gestartet, bool pausiert, bool im_baum, bool tot, bool gewonnen) {
    return gestartet && !pausiert && im_baum && pausieren_erlaubt(tot, gewonnen);
}

int countdown_ziffer(double sekunden) {
    if (sekunden < 0) sekunden = 0;
    // The small addend absorbs rounding: 1.9999999999 steps count as 2, so with three digits the 1
    // appears on time.
    const int stufe = static_cast<int>(std::floor(sekunden / STUFE + 1e-9));
    return stufe >= ZIFFERN ? 0 : ZIFFERN - stufe;
}

// Three changes a second: 0.7 s gives floor(2.1) = 2 and so three dots, 1.0 s starts again at one.
int lade_punkte(double sekunden) { return 1 + static_cast<int>(std::floor(3.0 * std::max(0.0, sekunden))) % 3; }

std::string lade_text(double sekunden) {
    return "Die Stadt erwacht " + std::string(static_cast<size_t>(lade_punkte(sekunden)), '.');
}

bool lade_ende(int bilder, double sekunden, double letzter_schritt) {
    // Both minimums must be passed first. Then the first quick frame ends the loading, or LADE_MAX
    // does if frames stay slow.
    return bilder > LADE_BILDER && sekunden > LADE_MIN && (letzter_schritt < LADE_SCHNELL || sekunden > LADE_MAX);
}

bool maus_fangen(bool handy, bool touch_aktiv, bool pausiert, bool heldin, bool tot, bool gewonnen) {
    if (handy || touch_aktiv) return false;
    return !pausiert && heldin && !tot && !gewonnen;
}

neustart_weg neustart(bool regie_da) { return regie_da ? neustart_weg::weich : neustart_weg::neu_laden; }

std::string credits_chip(int64_t credits) { return "$ " + std::to_string(credits); }
std::string stufe_chip(int64_t stufe) { return "Stufe " + std::to_string(stufe); }
std::string serie_chip(int64_t tag) { return "Serie: Tag " + std::to_string(std::max<int64_t>(1, tag)); }

float xp_anteil(int64_t xp, int64_t noetig) {
    if (noetig <= 0) return 0.f;
    return std::clamp(static_cast<float>(xp) / static_cast<float>(noetig), 0.f, 1.f);
}

std::string kapitel_zeile(int liga) {
    const int k = std::clamp(liga, 1, static_cast<int>(ORTE.size()));
    return "Kapitel " + std::to_string(k) + " · " + std::string(ORTE[static_cast<size_t>(k) - 1]);
}

int naechstes_outfit(int jetzt, int serie_max) {
    const int n = static_cast<int>(outfit::LISTE.size());
    // The remainder of a negative number is negative in C++; with 5 outfits -1 becomes 4, not an
    // invalid index.
    int nr = ((jetzt % n) + n) % n;
    for (int i = 0; i < n; ++i) {
        nr = (nr + 1) % n;
        // Number 0 ends the search without asking frei, so one round through the list is enough to
        // find an answer.
        if (nr == 0 || outfit::frei(nr, serie_max)) return nr;
    }
    return 0;
}

std::string outfit_meldung(int nr, int serie_max) {
    int gesperrt = 0;
    for (const auto& o : outfit::LISTE)
        if (!outfit::frei(o.nr, serie_max)) ++gesperrt;
    std::string name;
    // A number that is not in the list leaves the name empty.
    for (const auto& o : outfit::LISTE)
        if (o.nr == nr) name = o.name;
    std::string t = "Outfit: " + name;
    if (gesperrt > 0) t += "   (" + std::to_string(gesperrt) + " weitere über die Tages-Serie)";
    return t;
}

}  // namespace spiel::menue_regeln
