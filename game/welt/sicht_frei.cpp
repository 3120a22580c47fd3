/*
 * Tests a person against the camera's position and its line to the heroine with plain vector
 * maths, keeping no state between calls.
 */
#include "game/welt/sicht_frei.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace spiel {

float sicht_frei::abstand_zur_strecke(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float ll = glm::dot(ab, ab);
    // Clamping holds the nearest point between both ends; a segment of almost no length uses a,
    // which avoids dividing by zero.
    const float t = ll > 1e-8f ? std::clamp(glm::dot(p - a, ab) / ll, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

bool sicht_frei::verdeckt(const glm::vec3& fuesse, const glm::vec3& kamera, const std::optional<glm::vec3>& heldin) {
    const glm::vec3 oben(0.f, HOEHE, 0.f);
    const glm::vec3 ende = heldin ? *heldin + oben : kamera;
    const bool nah = glm::length(fuesse - kamera) < NAH_KAMERA;
    const bool linie = abstand_zur_strecke(fuesse + oben, kamera, ende) < LINIE;
    if (!nah && !linie) return false;
    return !heldin || glm::length(fuesse - *heldin) > NAH_HELDIN;
}

}  // namespace spiel
