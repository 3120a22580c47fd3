/*
 * Turns plain numbers about a fight into decisions, timings and strengths for the enemies. Results
 * depend only on the arguments and on constants, so clock readings, random draws and the time of
 * the last attack come from the caller. The answer of darf_angreifen goes into entscheiden as
 * lage::darf, and angriff and angriff_pause supply the values for a blow and the pause after it.
 */
#include "game/kampf/gegner_regeln.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.hpp"

namespace spiel {

const gegner_regeln::typ_werte* gegner_regeln::typ_zeile(std::string_view typ) {
    for (const auto& t : TYPEN)
        if (t.typ == typ) return &t;
    // A hit points into the static table and stays valid; an unknown type gives null, which the
    // caller must check.
    return nullptr;
}

std::string gegner_regeln::gross_schreiben(std::string_view text) { return engine::utf8::to_upper(text); }

std::string gegner_regeln::boss_name(const std::vector<std::string>& schilder) {
    std::string name = "BOSS";
    for (const auto& s : schilder)
        if (!s.empty()) name = s;
    return gross_schreiben(name);
}

gegner_regeln::angriff_werte gegner_regeln::angriff(bool schwer, std::string_view art, bool handy) {
    angriff_werte a{0.5f, 0.5f, 1.0f, 3.0f};
    if (schwer) a = {0.3f, 0.3f, 1.9f, 7.0f};
    if (art == "messer") {
        a.fenster = 0.35f;
        a.faktor *= 1.3f;
    } else if (art == "anfuehrer") {
        a.faktor *= 1.4f;
        a.stoss = 6.0f;
    }
    // Only the wait is lengthened on a phone. A heavy knife attack has factor 1.9 x 1.3 = 2.47 and
    // shows 0.35 s, but waits 0.45 s there.
    a.warten = handy ? std::max(a.fenster, 0.45f) : a.fenster;
    return a;
}

// The order is the rule. A thrower without a turn at 4.5 m throws if its pause is over, and
// otherwise steps back.
gegner_regeln::wahl gegner_regeln::entscheiden(const lage& l) {
    const float d = l.abstand;
    if (l.typ == "architekt" && l.beschaeftigt <= 0.f && l.sprung_pause <= 0.f && d > 4.5f && d < 12.f)
        return wahl::sprung;
    if (l.beschaeftigt > 0.f) return wahl::stehen;
    const bool werfer = l.art == "werfer";
    if (werfer && d > 4.f && d < 14.f && l.wurf_pause <= 0.f) return wahl::werfen;
    if (werfer && d < 5.f && !l.darf) return wahl::werfer_zurueck;
    if (l.zoegern > 0.f && l.typ != "architekt") return wahl::zoegern_zurueck;
    if (!l.darf && d < 4.5f) return wahl::kreisen;
    if (d > 1.6f) return wahl::laufen;
    if (l.angriff_pause <= 0.f) return wahl::angreifen;
    return wahl::stehen;
}

bool gegner_regeln::darf_angreifen(bool greift_an, bool architekt, bool heldin_da, int vor_mir, int64_t jetzt_ms,
                                   int64_t letzter_ms) {
    if (greift_an || architekt || !heldin_da) return true;
    if (vor_mir >= 1) return false;
    return jetzt_ms - letzter_ms >= ANGRIFF_ABSTAND_MS;
}

float gegner_regeln::ring_winkel(uint64_t nummer, int64_t jetzt_ms) {
    constexpr float TAU = 6.28318530717958647692f;
    return static_cast<float>(nummer % 7) / 7.f * TAU + static_cast<float>(jetzt_ms) * 0.00008f;
}

float gegner_regeln::angriff_pause(std::string_view typ, bool leicht, float r) {
    // Quick fighters pause 0.7 to 1.3 s, whatever leicht says; others 1.3 to 2.4 s, or 1.82 to
    // 3.36 s with it.
    if (typ == "flink") return 0.7f + 0.6f * r;
    return (1.3f + 1.1f * r) * (leicht ? 1.4f : 1.f);
}

gegner_regeln::sturz_zeiten gegner_regeln::sturz(float l) {
    // The busy time outlasts the three waits together: a clip of 1.3 s gives 2.72 s against 0.85 +
    // 0.75 + 0.65 = 2.25 s.
    return {1.4f * l + 0.9f, 0.85f * l / 1.3f, 0.75f, 0.85f * l / 1.7f};
}

float gegner_regeln::blut_seite(float schaden) { return std::clamp(0.5f + schaden / 40.f, 0.6f, 1.6f); }

float gegner_regeln::jubel_db(int zuschauer) {
    return std::clamp(-18.f + 2.f * static_cast<float>(zuschauer), -18.f, -6.f);
}

float gegner_regeln::biege_staerke(int stufe) {
    constexpr float STAERKE[3] = {0.32f, 0.42f, 0.55f};
    return STAERKE[std::clamp(stufe, 0, 2)];
}

float gegner_regeln::biege_kurve(float t) {
    if (t < 0.f || t > BIEGE_DAUER) return 0.f;
    constexpr float PI = 3.14159265358979323846f;
    // A sine hump that is zero at both ends and damped toward the end, so halfway it reaches 0.85.
    return std::sin(PI * t / BIEGE_DAUER) * (1.f - 0.3f * t / BIEGE_DAUER);
}

float gegner_regeln::schild_skala(float hoehe, float abstand, float fov_grad, float bild_hoehe, float ui_skala) {
    const float sicht = 2.f * std::max(abstand, 0.01f) * std::tan(fov_grad * 0.5f * 3.14159265f / 180.f);
    const float px = hoehe / std::max(sicht, 1e-6f) * bild_hoehe;
    if (px <= 0.f) return 1.f;
    // A 0.3 m text at 60 degrees and 1080 pixels is about 28 px high at 10 m and keeps scale 1; at
    // 40 m it is about 7 px and is doubled to reach 14.
    return std::clamp(px, SCHILD_MIN_PX * ui_skala, SCHILD_MAX_PX * ui_skala) / px;
}

}  // namespace spiel
