/*
 * Pure functions that hold no state: the caller passes in mode, game state, times and last drawn
 * values, and gets back visibility, camera angles, pulse looks or ring shares. The mode and the
 * game state are separate inputs to sichtbar(), so the caller has to keep them in agreement.
 */
#include "game/steuerung/touch_regeln.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace spiel::touch_regeln {

bool stick_sichtbar(const modus& m) { return m.touch && !m.szene_modus; }

std::array<bool, 8> sichtbar(const modus& m, const touch_lage& l) {
    std::array<bool, 8> an{};
    if (!m.touch || m.szene_modus) return an;
    auto setze = [&](knopf k, bool v) { an[static_cast<size_t>(k)] = v; };
    const bool fuss = !m.auto_modus;
    // Stays in both layouts, since it serves as the hand brake in the car.
    setze(knopf::schlag, true);
    setze(knopf::block, fuss);
    setze(knopf::rolle, fuss);
    setze(knopf::gas, !fuss);
    setze(knopf::bremse, !fuss);
    setze(knopf::auto_, l.im_auto || l.auto_nah || l.zuhause_nah);
    setze(knopf::trick, fuss && l.stufe >= TRICK_STUFE);
    setze(knopf::ulti, fuss && l.ulti >= 100.f);
    return an;
}

bool zuhause_text(const touch_lage& l) { return !l.im_auto && !l.auto_nah && l.zuhause_nah; }

float auto_text_groesse(bool hat_symbol, bool zuhause) {
    if (hat_symbol) return 13.f;
    return zuhause ? 17.f : 22.f;
}

bool kamera_seite(glm::vec2 p, float breite, bool linkshaendig) {
    // On a screen 1000 wide the camera side is x > 400, or x < 600 for left-handed players.
    return linkshaendig ? p.x < breite * (1.f - KAMERA_SEITE) : p.x > breite * KAMERA_SEITE;
}

bool auf_knopf(glm::vec2 p, glm::vec2 mitte, float radius) { return glm::length(p - mitte) <= KNOPF_SPERRE * radius; }

kamera_werte wischen(kamera_werte k, glm::vec2 d, float tempo, bool invert) {
    k.dreh -= d.x * WISCH * tempo;
    k.frei = 0.f;
    k.neig = std::clamp(k.neig - d.y * WISCH * tempo * (invert ? -1.f : 1.f), NEIG_MIN, NEIG_MAX);
    return k;
}

// Part beats are dropped, but at least one remains: 2.0 s gives 6 beats, 0.1 s gives 1.
int schlaege(float dauer) { return std::max(1, static_cast<int>(dauer / SCHLAG_DAUER)); }

puls_bild puls(float t, int n) {
    if (t < 0.f || t >= static_cast<float>(n) * SCHLAG_DAUER) return {1.f, 1.f};
    const float halb = SCHLAG_DAUER * 0.5f;
    const float in = std::fmod(t, SCHLAG_DAUER);
    // At t = 0.075 h is 0.5, so the size is 1.15 and the blue part 0.8.
    const float h = in < halb ? in / halb : 1.f - (in - halb) / halb;  // 0 -> 1 -> 0
    return {1.f + (PULS_GROESSE - 1.f) * h, 1.f - (1.f - PULS_BLAU) * h};
}

float trick_anteil(float pause, float pause_max) {
    // Also keeps the division below from a zero maximum.
    if (pause_max <= 0.f) return 1.f;
    return 1.f - std::clamp(pause / pause_max, 0.f, 1.f);
}

float ulti_anteil(float ulti) { return std::clamp(ulti / 100.f, 0.f, 1.f); }

bool neu_zeichnen(float alt, float neu, float schwelle, bool ulti_voll) {
    return ulti_voll || std::abs(neu - alt) > schwelle;
}

}  // namespace spiel::touch_regeln
