/*
 * Works out single driving steps from plain numbers, keeping no state of its own: what has to last
 * between steps, such as the speed or fest_zustand, is handed in by the caller. Speeds are metres
 * per second and steps are seconds. The tempo and steering helpers build on each other, and the
 * street grid is shared with the pursuit routes.
 */
#include "game/unterwegs/fahr_regeln.hpp"

#include <algorithm>
#include <cmath>

namespace spiel {

namespace {
float vorzeichen(float v) { return v > 0.f ? 1.f : v < 0.f ? -1.f : 0.f; }
glm::vec3 um_hochachse(const glm::vec3& v, float a) {
    // A positive angle turns +z towards +x.
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
}  // namespace

float fahr_regeln::hin_zu(float v, float t, float schritt) {
    // Lands exactly on the target instead of swinging around it; fahrzeug tests for a speed of
    // exactly 0.
    if (std::abs(t - v) <= schritt) return t;
    return v + vorzeichen(t - v) * schritt;
}

float fahr_regeln::tempo_schritt(float tempo, const eingabe& e, float bonus, float dt) {
    // Pedal values within 0.05 count as released. Throttle against the direction of travel brakes
    // to 0 first and only then drives the other way. Half throttle aims at 11, while reverse aims
    // at the full 7 however lightly it is pressed.
    if (e.gas > 0.05f) {
        if (tempo < 0.f)
            tempo = hin_zu(tempo, 0.f, BREMSE * dt);
        else
            tempo = hin_zu(tempo, HOECHST_TEMPO * bonus * e.gas, BESCHLEUNIGUNG * bonus * dt);
    } else if (e.gas < -0.05f) {
        if (tempo > 0.f)
            tempo = hin_zu(tempo, 0.f, BREMSE * dt);
        else
            tempo = hin_zu(tempo, -RUECKWAERTS_TEMPO, BESCHLEUNIGUNG * 0.6f * dt);
    } else {
        tempo = hin_zu(tempo, 0.f, ROLLWIDERSTAND * dt);
    }
    // Comes on top of the pedal: coasting from 10 with a step of 0.1 s gives 9.7, then 7.0.
    if (e.handbremse) tempo = hin_zu(tempo, 0.f, BREMSE * 1.5f * dt);
    return tempo;
}

float fahr_regeln::lenk_schritt(float lenk_winkel, float lenken, float dt) {
    return lenk_winkel + (lenken - lenk_winkel) * 8.f * dt;
}

float fahr_regeln::dreh_anteil(float tempo) {
    const float v = std::abs(tempo);
    // Full turning is reached at 3 m/s and falls to 55 % at top speed; at 11 the result is 0.775.
    // The floor of 0.35 lets a creeping car still turn.
    float anteil = std::clamp(v / 3.f, 0.f, 1.f) * (1.f - 0.45f * std::clamp(v / HOECHST_TEMPO, 0.f, 1.f));
    if (v > 0.5f) anteil = std::max(anteil, 0.35f);
    return anteil;
}

float fahr_regeln::gier_schritt(float lenk_winkel, float tempo, float dt) {
    return lenk_winkel * LENKUNG * dreh_anteil(tempo) * vorzeichen(tempo) * dt;
}

float fahr_regeln::stoss_verlust(float tempo, bool beruehrt, float real_tempo) {
    return beruehrt && real_tempo < std::abs(tempo) * 0.5f ? tempo * 0.6f : tempo;
}

bool fahr_regeln::fest_schritt(fest_zustand& f, float& tempo, float gas, float real_tempo, float dt) {
    // Backing off for 1 s takes precedence over counting. Each 1.5 s of throttle without progress
    // starts one such attempt and adds to fest_gesamt, so the third passes 4 s. The 99 then
    // triggers the block below in the same step.
    if (f.rueck_zeit > 0.f) {
        f.rueck_zeit -= dt;
        tempo = -RUECKWAERTS_TEMPO * 0.6f;
    } else if (gas > 0.05f && real_tempo < 1.0f) {
        f.fest_zeit += dt;
    } else {
        f.fest_zeit = 0.f;
        f.fest_gesamt = 0.f;
    }
    if (f.fest_zeit > 1.5f) {
        f.fest_gesamt += f.fest_zeit;
        f.fest_zeit = 0.f;
        f.rueck_zeit = 1.0f;
        if (f.fest_gesamt > 4.0f) f.fest_zeit = 99.f;
    }
    if (f.fest_zeit > 4.0f) {
        tempo = 0.f;
        f = {};
        return true;
    }
    return false;
}

// 130 gives 120, 80 gives 120 and 0 gives -40.
float fahr_regeln::strasse_nahe(float v) { return std::round((v - 40.f) / 80.f) * 80.f + 40.f; }

glm::vec3 fahr_regeln::strassen_platz(const glm::vec3& p) {
    const float sx = strasse_nahe(p.x), sz = strasse_nahe(p.z);
    if (std::abs(p.x - sx) < std::abs(p.z - sz)) return {sx + 3.f, p.y + 0.3f, p.z};
    return {p.x, p.y + 0.3f, sz + 3.f};
}

std::optional<glm::vec3> fahr_regeln::ramm_richtung(const glm::vec3& d_in, const glm::vec3& front, float tempo,
                                                    const glm::vec3& links) {
    const glm::vec3 d{d_in.x, 0.f, d_in.z};
    const glm::vec3 fahrt = front * vorzeichen(tempo);
    const float vor = glm::dot(d, fahrt);
    const float quer = std::abs(glm::dot(d, links));
    // At a speed of 0 `fahrt` is zero and so is `vor`, so this returns before the normalisation.
    if (!(vor > 0.5f && vor < 3.0f && quer < 1.3f)) return std::nullopt;
    return glm::normalize(fahrt + glm::normalize(d));
}

int fahr_regeln::blaulicht_phase(int64_t ms) { return static_cast<int>((ms / 120) % 4); }

glm::vec3 fahr_regeln::kamera_ziel(const glm::vec3& auto_pos, const glm::vec3& vorwaerts, float umsehen, float tempo) {
    const glm::vec3 zurueck = um_hochachse(-vorwaerts, umsehen);
    return auto_pos + zurueck * (7.f + 0.08f * std::abs(tempo)) + glm::vec3(0.f, 2.8f, 0.f);
}

glm::vec3 fahr_regeln::kamera_blick(const glm::vec3& auto_pos, const glm::vec3& vorwaerts, float umsehen) {
    const glm::vec3 zurueck = um_hochachse(-vorwaerts, umsehen);
    return auto_pos + glm::vec3(0.f, 1.2f, 0.f) - zurueck * 2.f;
}

std::string fahr_regeln::popup_zeile(std::string_view text) {
    size_t start = text.find("\n\n");
    std::string_view rest = start == std::string_view::npos ? text : text.substr(start + 2);
    // Searches only the text after the first blank line, so this finds the second one.
    if (size_t ende = rest.find("\n\n"); ende != std::string_view::npos) rest = rest.substr(0, ende);
    std::string out;
    for (char c : rest) {
        if (c == '\n')
            out += "   ·   ";
        else
            out += c;
    }
    return out;
}

}  // namespace spiel
