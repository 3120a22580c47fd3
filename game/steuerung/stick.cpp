/*
 * Turns one finger's place into a stick value from -1 to 1 on each axis. `druecken` takes hold,
 * `ziehen` follows that finger only, and `loslassen` or `freigeben` returns the stick to rest;
 * `staerken` splits the value into directions.
 */
#include "game/steuerung/stick.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace spiel {

void Stick::anordnen(glm::vec2 ruhe_mitte, float r) {
    ruhe = ruhe_mitte;
    radius = r;
    mitte = ruhe;
}

Stick::griff Stick::greifen(glm::vec2 p, glm::vec2 bildschirm) const {
    const bool seite = links ? p.x < bildschirm.x * SEITE : p.x > bildschirm.x * (1.f - SEITE);
    // Asked before the distance, so a touch in the side zone moves the stick even when it also
    // lies near the middle.
    if (seite && p.y > bildschirm.y * (1.f - UNTEN)) return griff::seite;
    if (glm::length(p - mitte) <= GREIFEN * radius) return griff::nah;
    return griff::keiner;
}

bool Stick::druecken(int index, glm::vec2 p, glm::vec2 bildschirm) {
    if (finger != -1) return false;
    const griff g = greifen(p, bildschirm);
    if (g == griff::keiner) return false;
    finger = index;
    if (g == griff::seite) mitte = p;  // floating: the stick comes to the finger
    bewegen(p);
    return true;
}

bool Stick::ziehen(int index, glm::vec2 p) {
    if (finger == -1 || index != finger) return false;
    bewegen(p);
    return true;
}

bool Stick::loslassen(int index) {
    if (finger == -1 || index != finger) return false;
    freigeben();
    return true;
}

void Stick::freigeben() {
    finger = -1;
    mitte = ruhe;
    wert = {0, 0};
}

void Stick::bewegen(glm::vec2 p) {
    if (radius <= 0.f) return;
    glm::vec2 d = p - mitte;
    const float weit = glm::length(d);
    // Beyond `MITZIEHEN` radii the middle is dragged along, so it never lags further behind the
    // finger than that.
    if (weit > MITZIEHEN * radius) {
        mitte = p - d / weit * (MITZIEHEN * radius);
        d = p - mitte;
    }
    const float l = glm::length(d);
    glm::vec2 v = l > radius ? d / l : d / radius;
    const float n = std::min(l / radius, 1.f);
    // Rescaled so that the value starts at 0 at the edge of the dead zone and still reaches 1: if
    // `TOTZONE` were 0.2, n = 0.6 would give 0.5.
    if (n < TOTZONE)
        v = {0, 0};
    else
        v = v / n * ((n - TOTZONE) / (1.f - TOTZONE));
    wert = v;
}

stick_staerken Stick::staerken() const {
    stick_staerken s;
    // Forward is negative y; at most one of each opposite pair is above 0.
    s.links = std::max(0.f, -wert.x);
    s.rechts = std::max(0.f, wert.x);
    if (!nur_lenken) {
        s.vor = std::max(0.f, -wert.y);
        s.zurueck = std::max(0.f, wert.y);
    }
    return s;
}

}  // namespace spiel
