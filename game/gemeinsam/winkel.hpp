// Angle and ground-plane helpers for the heroine and her camera.
//   float d = spiel::winkel::differenz(a, b);        // b - a wrapped to -pi..pi
//   yaw = spiel::winkel::annaehern(yaw, ziel, 10 * dt); // the shorter way round
//   glm::vec3 f = spiel::winkel::flach(ziel - von);   // y dropped
#pragma once
#include <cmath>

#include <glm/glm.hpp>

namespace spiel::winkel {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float TAU = 2.f * PI;

// b - a, wrapped into -pi..pi.
inline float differenz(float a, float b) {
    float d = std::fmod(b - a, TAU);
    if (d > PI) d -= TAU;
    if (d < -PI) d += TAU;
    return d;
}

// Moves a toward b by the share w of the gap, along the shorter way round.
inline float annaehern(float a, float b, float w) { return a + differenz(a, b) * w; }

inline glm::vec3 flach(const glm::vec3& v) { return {v.x, 0.f, v.z}; }

// The vector moved toward `ziel` by at most `schritt`.
inline glm::vec3 hin_zu(const glm::vec3& v, const glm::vec3& ziel, float schritt) {
    glm::vec3 d = ziel - v;
    float l = glm::length(d);
    if (l <= schritt || l <= 1e-9f) return ziel;
    return v + d / l * schritt;
}
inline glm::vec2 hin_zu(const glm::vec2& v, const glm::vec2& ziel, float schritt) {
    glm::vec2 d = ziel - v;
    float l = glm::length(d);
    if (l <= schritt || l <= 1e-9f) return ziel;
    return v + d / l * schritt;
}

}  // namespace spiel::winkel
