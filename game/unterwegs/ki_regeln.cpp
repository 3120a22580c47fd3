/*
 * Turns positions, headings and waiting times into way points, yaw steps and speeds for driverless
 * cars. For a street car, the heading error sets ki_wunsch's speed, hindernis_wunsch lowers it,
 * warten_schritt judges the lowered wish and tempo_schritt moves towards it. Nothing is remembered
 * here, so the caller must keep waiting times, speed and queued points between steps.
 */
#include "game/unterwegs/ki_regeln.hpp"

#include <algorithm>
#include <cmath>

namespace spiel {

namespace {
constexpr float PI = 3.14159265358979f;
}  // namespace

glm::vec3 ki_regeln::kreuzung_pos(glm::ivec2 k) { return {40.f + 80.f * float(k.x), 0.f, 40.f + 80.f * float(k.y)}; }

bool ki_regeln::im_netz(glm::ivec2 k) {
    return k.x >= KREUZ_MIN && k.x <= KREUZ_MAX && k.y >= KREUZ_MIN && k.y <= KREUZ_MAX;
}

// For a unit step d, a crossing inside the net always has a right or left neighbour, so its list
// is never empty. At k {4, 0} with d {1, 0} both straight entries drop out and the two turns get
// equal odds.
ki_regeln::wahl_liste ki_regeln::kandidaten(glm::ivec2 k, glm::ivec2 d) {
    const glm::ivec2 alle[4] = {d, d, {-d.y, d.x}, {d.y, -d.x}};
    wahl_liste w;
    for (const glm::ivec2& c : alle)
        if (im_netz(k + c)) w.d[size_t(w.anzahl++)] = c;
    return w;
}

ki_regeln::plan ki_regeln::planen(glm::ivec2 kreuzung, glm::ivec2 richtung, uint32_t wahl) {
    plan p;
    p.kreuzung = kreuzung + richtung;
    const wahl_liste w = kandidaten(p.kreuzung, richtung);
    p.richtung = w.anzahl > 0 ? w.d[wahl % uint32_t(w.anzahl)] : -richtung;

    const glm::vec3 b = kreuzung_pos(p.kreuzung);
    const glm::vec3 d = welt(richtung), r = rechts(d);
    const glm::vec3 n = welt(p.richtung), nr = rechts(n);
    // From {0, 0} along {1, 0}, b is (120, 0, 40) and ein (112, 0, 41.45); a right turn puts aus
    // at (118.55, 0, 48) and ecke at (118.55, 0, 41.45), where both lanes meet.
    const glm::vec3 ein = b - d * VOR_KREUZUNG + r * KI_SPUR;
    const glm::vec3 aus = b + n * VOR_KREUZUNG + nr * KI_SPUR;
    p.punkte[size_t(p.anzahl++)] = ein;
    if (p.richtung != richtung) {
        // A quadratic curve over the lane corner; on a turn back the corner is the crossing's
        // far lane point and the car swings round through the crossing.
        const glm::vec3 ecke = b + r * KI_SPUR + nr * KI_SPUR;
        for (float t : {0.25f, 0.5f, 0.75f}) {
            const float u = 1.f - t;
            p.punkte[size_t(p.anzahl++)] = ein * (u * u) + ecke * (2.f * u * t) + aus * (t * t);
        }
    }
    p.punkte[size_t(p.anzahl++)] = aus;
    return p;
}

void ki_regeln::hindernis::pruefen(const glm::vec3& d, const glm::vec3& front, const glm::vec3& quer, bool ist_person) {
    const glm::vec3 flach{d.x, 0.f, d.z};
    const float vor = glm::dot(flach, front);
    if (vor < 1.f || vor > SICHT_VORN) return;
    // person always belongs to the nearest hit: a car standing in front of a person sets it back
    // to false, and on equal distance the first one tested stays.
    if (std::abs(glm::dot(flach, quer)) < SPUR_BREITE && vor < abstand) {
        abstand = vor;
        person = ist_person;
    }
}

float ki_regeln::winkel_wickeln(float a) {
    a = std::fmod(a + PI, 2.f * PI);
    // fmod keeps the sign of its input, so negative rests are lifted first: 3.5 becomes -2.78 and
    // -3.5 becomes 2.78.
    if (a < 0.f) a += 2.f * PI;
    return a - PI;
}

float ki_regeln::gier_schritt(float diff, float hoechst, float dt) {
    const float grenze = hoechst * dt;
    // The proportional part keeps the car from swinging past its heading: at diff 0.5, cap 2.2 and
    // dt 1/60 it turns 0.025 rad, under the limit of 0.037.
    return std::abs(diff) < 0.7f ? std::clamp(3.f * diff * dt, -grenze, grenze) : std::clamp(diff, -grenze, grenze);
}

float ki_regeln::lenk_schritt(float lenk_winkel, float diff, float dt) {
    return lenk_winkel + (std::clamp(2.f * diff, -1.f, 1.f) - lenk_winkel) * std::min(6.f * dt, 1.f);
}

float ki_regeln::tempo_schritt(float tempo, float wunsch, float beschleunigung, float dt) {
    if (wunsch > tempo) return std::min(wunsch, tempo + beschleunigung * dt);
    return std::max(wunsch, tempo - 18.f * dt);
}

float ki_regeln::ki_wunsch(float diff, int punkte, float ziel_abstand, float bein_knick) {
    if (std::abs(diff) > 0.25f) return KI_KURVE;
    if (punkte > 2 && ziel_abstand < 18.f && bein_knick > 0.3f) return KI_KURVE;
    return KI_TEMPO;
}

float ki_regeln::hindernis_wunsch(float wunsch, float abstand) {
    if (abstand >= SICHT_VORN) return wunsch;
    return std::min(wunsch, std::max((abstand - HALT_ABSTAND) * 1.2f, 0.f));
}

bool ki_regeln::warten_schritt(warten_stand& w, float wunsch, bool person, float dt) {
    bool hupen = false;
    if (wunsch < 0.5f) {
        w.warten += dt;
        if (person && w.warten > 1.5f && !w.gehupt) {
            w.gehupt = true;
            hupen = true;
        }
        // Ghost time is for non-persons only; while it runs, the car's obstacle search leaves out
        // other cars, so two blocking each other can part.
        if (!person && w.warten > 3.5f) {
            w.geist = 2.5f;
            w.warten = 0.f;
        }
    } else {
        w.warten = 0.f;
        w.gehupt = false;
    }
    w.geist = std::max(0.f, w.geist - dt);
    return hupen;
}

float ki_regeln::renn_wunsch(float renn_tempo, float diff, float ziel_abstand, float bein_knick) {
    if (std::abs(diff) > 0.35f) return 9.f;
    if (bein_knick > 0.5f && ziel_abstand < 28.f) return 10.f;
    return renn_tempo;
}

float ki_regeln::renn_stand(bool fertig, int index, float abstand) {
    // Index 3 at 40 m gives 2960 and index 2 at 5 m gives 1995; the order by points holds while
    // distances stay under 1000 m.
    return fertig ? 1.0e6f : float(index) * 1000.f - abstand;
}

}  // namespace spiel
