/*
 * Projects world points onto a map that turns with the camera. `von_kamera` fixes the centre, the
 * scale and two ground axes, and the other methods only read them: `nach_karte` gives the pixel,
 * then `innen` and `angeheftet` test or limit it against a circle around the map centre.
 */
#include "game/oberflaeche/karten_blick.hpp"

#include <cmath>

namespace spiel {

namespace {

// Drops the height and normalises; a vector with almost no ground part gives zero instead of
// dividing by nearly nothing.
glm::vec3 flach_normal(const glm::vec3& v, float* laenge = nullptr) {
    const glm::vec3 f{v.x, 0.f, v.z};
    const float l = std::hypot(f.x, f.z);
    if (laenge) *laenge = l;
    return l > 1e-6f ? f / l : glm::vec3(0.f);
}

}  // namespace

karten_blick karten_blick::von_kamera(const glm::vec3& mitte, const glm::mat4* kamera, float radius, float sicht) {
    karten_blick b;
    b.mitte = mitte;
    b.radius = radius;
    b.sicht = sicht;
    if (!kamera) return b;
    const glm::vec3 rechts((*kamera)[0]), oben((*kamera)[1]), vorwaerts(-(*kamera)[2]);
    float l = 0;
    glm::vec3 vorne = flach_normal(vorwaerts, &l);
    if (l < 0.01f) vorne = flach_normal(oben);
    glm::vec3 r = flach_normal(rechts);
    // The flattened vector has length 1 or 0, so 0.5 separates the two cases. Ahead (0, 0, -1)
    // gives right (1, 0, 0).
    if (glm::dot(r, r) < 0.5f) r = glm::vec3(-vorne.z, 0.f, vorne.x);  // rolled on its side
    if (glm::dot(vorne, vorne) > 0.5f) {
        b.rechts = r;
        b.vorne = vorne;
    }
    return b;
}

// Ahead is negated because map y grows downwards. With the default axes, radius 85 and range 110,
// a point 55 m ahead lands at (85, 42.5).
glm::vec2 karten_blick::nach_karte(const glm::vec3& welt) const {
    const glm::vec3 d = welt - mitte;
    return glm::vec2(glm::dot(d, rechts), -glm::dot(d, vorne)) * massstab() + zentrum();
}

glm::vec2 karten_blick::richtung(const glm::vec3& d) const {
    const glm::vec2 m(glm::dot(d, rechts), -glm::dot(d, vorne));
    const float l = std::hypot(m.x, m.y);
    return l > 1e-6f ? m / l : glm::vec2(0.f);
}

bool karten_blick::innen(glm::vec2 p, float r) const {
    const glm::vec2 d = p - zentrum();
    return d.x * d.x + d.y * d.y <= r * r;
}

glm::vec2 karten_blick::angeheftet(glm::vec2 p, float r) const {
    const glm::vec2 d = p - zentrum();
    const float l = std::hypot(d.x, d.y);
    if (l <= r || l < 1e-6f) return p;
    return zentrum() + d * (r / l);
}

}  // namespace spiel
