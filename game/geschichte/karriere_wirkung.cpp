/*
 * Turns the saved career numbers into the heroine's fighting values, and fight outcomes back into
 * career data. Skill upgrades and the career's change signal lead to werte_anwenden, which reads
 * the levels, has berechnen work out the values and writes them onto her. Each frame process pays
 * new knock-outs and then settles a won or lost fight; gegner_tot and abgerechnet keep either from
 * counting twice until zuruecksetzen clears them. The difficulty and chapter switches write the
 * data first and then bring the enemies or the story director in line with it.
 */
#include "game/geschichte/karriere_wirkung.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/clock.hpp"
#include "game/gegner/gegner.hpp"
#include "game/geschichte/runden.hpp"
#include "game/heldin/spieler.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

karriere_wirkung::karriere_wirkung(std::string name) : engine::node(std::move(name)) {
    // The career's part of play runs through menus and the shop as well.
    set_process_mode(engine::process_mode::always);
}

// The style acts on values that already include the skill levels: kraft 3 in style 0 gives 1.3 *
// 1.05 = 1.365 damage. A style outside 0 to 2 leaves the level values as they are.
karriere_wirkung::werte karriere_wirkung::berechnen(int kraft, int tempo, int ausdauer, int konter, int stil) {
    werte w{.schaden_faktor = 1.f + 0.1f * float(kraft),
            .tempo = 4.f * (1.f + 0.06f * float(tempo)),
            .max_leben = 100.f + 15.f * float(ausdauer),
            .konter_fenster = 0.25f + 0.04f * float(konter),
            .konter_faktor = 1.f + 0.25f * float(konter),
            .trick_pause_max = 5.f,
            .roll_faktor = 1.f};
    switch (stil) {
    case 0: w.schaden_faktor *= 1.05f; break;
    case 1:
        // With konter 2 the window becomes 0.25 + 0.08 + 0.12 = 0.45 and the factor 1.5 * 1.6 =
        // 2.4, at the price of 8 % damage.
        w.konter_fenster += 0.12f;
        w.konter_faktor *= 1.6f;
        w.schaden_faktor *= 0.92f;
        break;
    case 2:
        w.trick_pause_max = 3.f;
        w.roll_faktor = 1.3f;
        w.tempo *= 1.08f;
        w.schaden_faktor *= 0.95f;
        break;
    default: break;
    }
    return w;
}

karriere* karriere_wirkung::akte() const { return dynamic_cast<karriere*>(parent()); }

spieler* karriere_wirkung::heldin() const {
    return tree() ? tree()->first_in_group_as<spieler>(spieler::GRUPPE) : nullptr;
}

void karriere_wirkung::ready() {
    if (auto* k = akte()) k->werte_geaendert.connect(this, [this] { werte_anwenden(); });
    // Deferred because the heroine may enter the tree after this node; werte_anwenden does nothing
    // while she is not found.
    call_deferred([this] { werte_anwenden(); });
}

// Assigns finished values instead of multiplying what she has, so applying them twice changes
// nothing more. A level missing from the data counts as 0.
void karriere_wirkung::werte_anwenden() {
    spieler* s = heldin();
    if (!s) return;
    auto stufe = [](const char* k) { return int(karriere::zahl(k, 0)); };
    const werte w = berechnen(stufe("kraft"), stufe("tempo"), stufe("ausdauer"), stufe("konter"), stufe("stil"));
    s->schaden_faktor = w.schaden_faktor;
    s->tempo = w.tempo;
    s->max_leben = w.max_leben;
    s->leben = w.max_leben;  // every application refills her
    s->konter_fenster = w.konter_fenster;
    s->konter_faktor = w.konter_faktor;
    s->trick_pause_max = w.trick_pause_max;
    s->roll_faktor = w.roll_faktor;
    s->zeige_leben.emit();
}

// The text is used directly as the data key, so it must be one of the keys in FAEHIGKEITEN. With
// no point left or the skill at MAX_STUFE nothing is spent.
void karriere_wirkung::steigern(std::string_view schluessel) {
    const std::string k(schluessel);
    if (karriere::zahl("punkte", 0) <= 0 || karriere::zahl(k, 0) >= karriere::MAX_STUFE) return;
    karriere::daten["punkte"] = karriere::zahl("punkte", 0) - 1;
    karriere::daten[k] = karriere::zahl(k, 0) + 1;
    karriere::speichern();
    akte_auffrischen.emit();
    werte_anwenden();
}

// Both switches share one time stamp, so changing the chapter within 400 ms of changing the
// difficulty is refused too. A refused click does not move the stamp and so does not prolong the
// lock.
bool karriere_wirkung::klick_ok() {
    const int64_t jetzt = engine::clock::ms_since_start();
    auto* k = akte();
    engine::node* merker = k ? static_cast<engine::node*>(k) : this;
    // Half of the smallest value lets the first click through, while jetzt - letzter still cannot
    // overflow.
    const int64_t letzter = merker->get_meta<int64_t>("klick_ms", INT64_MIN / 2);
    if (jetzt - letzter < KLICK_SPERRE_MS) return false;
    merker->set_meta("klick_ms", jetzt);
    return true;
}

void karriere_wirkung::schwierigkeit_wechseln() {
    if (!klick_ok()) return;
    // Taken as a copy before the setting changes, because the enemies keep only their scaled
    // values and need the old factors to be converted.
    const schwierigkeit_zeile alt = karriere::faktoren();
    karriere::daten["schwierigkeit"] = (karriere::zahl("schwierigkeit", 1) + 1) % 3;
    karriere::speichern();
    const schwierigkeit_zeile neu = karriere::faktoren();
    for (engine::node* n : tree()->group_members(gegner::GRUPPE)) {
        auto* g = dynamic_cast<gegner*>(n);
        if (!g) continue;
        // Dividing by the old factor undoes it before the new one applies: 60 health going from a
        // factor of 1.0 to 1.5 becomes 90.
        g->max_leben = float(g->max_leben * neu.leben / alt.leben);
        g->leben = g->max_leben;
        g->schaden = float(g->schaden * neu.schaden / alt.schaden);
        g->lauf_tempo = float(g->lauf_tempo * neu.tempo / alt.tempo);
        g->zeige_leben();
    }
    if (auto* r = tree()->root()->get_node_as<runden>(knoten::RUNDEN)) {
        r->faktor = neu;
        r->anzeige_setzen();
    }
    akte_auffrischen.emit();
}

void karriere_wirkung::liga_wechseln() {
    if (!klick_ok()) return;
    const int liga_max = int(std::clamp<int64_t>(karriere::zahl("liga_max", 1), 1, 5));
    // Steps through the unlocked chapters in a ring: with liga_max 3 it goes 1, 2, 3, 1. The clamp
    // above keeps the divisor at 1 or more.
    karriere::daten["liga"] = (karriere::liga_nr() % liga_max) + 1;
    karriere::speichern();
    akte_auffrischen.emit();
    if (auto* r = tree()->root()->get_node_as<runden>(knoten::RUNDEN)) r->neu_aufstellen();
}

void karriere_wirkung::zuruecksetzen() {
    // Knocked-out enemies still in the group would be paid again after this, so the director takes
    // them out in the same step.
    gegner_tot.clear();
    abgerechnet = false;
    neue_liga = false;
    if (auto* k = akte()) {
        k->verdient_cr = 0;
        k->verdient_xp = 0;
        k->aufstiege = 0;
    }
    ergebnis_verbergen.emit();
    werte_anwenden();
}

void karriere_wirkung::process(double) {
    spieler* s = heldin();
    if (!s || !akte()) return;
    ko_lohn(*s);
    abrechnen_falls_offen();
}

void karriere_wirkung::abrechnen_falls_offen() {
    spieler* s = heldin();
    if (s && akte() && !abgerechnet && (s->gewonnen || s->tot)) abrechnen(*s);
}

void karriere_wirkung::ko_lohn(spieler& s) {
    for (engine::node* n : tree()->group_members(gegner::GRUPPE)) {
        auto* g = dynamic_cast<gegner*>(n);
        // The order matters: only a knocked-out enemy may enter the set, and insert reports false
        // for one that was paid before.
        if (!g || !g->tot || !gegner_tot.insert(g->id()).second) continue;
        s.aufgabe_melden.emit("ko", 1);
        if (g->groesse > 1.05f)
            akte()->belohnen(60, 40);
        else
            akte()->belohnen(20, 15);
        // Every knock-out is kept at once, off the game thread, so no frame waits for the disk.
        karriere::speichern_spaeter();
    }
}

void karriere_wirkung::abrechnen(spieler& s) {
    // Set before anything is paid or emitted, so a listener that calls abrechnen_falls_offen
    // cannot settle the same fight again.
    abgerechnet = true;
    karriere* k = akte();
    if (s.gewonnen) {
        k->belohnen(300, 150);
        const int liga = karriere::liga_nr();
        // The director has already set the chapter to 5 when this mark exists. It must be tested
        // first, or winning chapter 4 would count as the end of the story.
        if (k->has_meta(FINALE)) {
            k->remove_meta(FINALE);
        } else if (liga == 5) {
            karriere::daten["liga"] = 1;
            k->gutschreiben(1500, "Der Architekt ist besiegt!");
        } else if (liga == karriere::zahl("liga_max", 1) && liga < 4) {
            karriere::daten["liga_max"] = liga + 1;
            karriere::daten["liga"] = liga + 1;
            neue_liga = true;
        }
    } else {
        k->belohnen(30, 10);
        beacon.emit("lose", std::to_string(karriere::liga_nr()));
    }
    ergebnis_zeigen.emit(s.gewonnen);
    karriere::speichern();
}

}  // namespace spiel
