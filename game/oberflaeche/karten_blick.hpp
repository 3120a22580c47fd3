// How the heading-up map sees the world: its centre, the ground axes that point right and
// ahead on screen, and the scale from metres to map pixels. Map points are in the map's own
// square, (0, 0) at its top-left corner and (radius, radius) at its centre.
//   auto b = karten_blick::von_kamera(heldin_pos, &kamera->global_transform(), 85, 110);
//   glm::vec2 p = b.nach_karte(gegner_pos);
//   if (b.innen(p, b.radius - 4)) c.draw_circle(p, 3.5f, ROT);
//   glm::vec2 stern = b.angeheftet(ziel_auf_karte, b.radius - 8);   // on the rim when outside
#pragma once
#include <glm/glm.hpp>

namespace spiel {

struct karten_blick {
    glm::vec3 mitte{0.f};
    glm::vec3 rechts{1.f, 0.f, 0.f};
    glm::vec3 vorne{0.f, 0.f, -1.f};
    float radius = 85.f;  // pixels
    float sicht = 110.f;  // metres from the centre to the rim

    // Right and ahead from a camera's world transform, flattened to the ground and normalised;
    // a camera looking straight down takes its up vector as ahead. No camera: east and north.
    static karten_blick von_kamera(const glm::vec3& mitte, const glm::mat4* kamera, float radius, float sicht);

    float massstab() const { return radius / sicht; }
    glm::vec2 zentrum() const { return {radius, radius}; }
    glm::vec2 nach_karte(const glm::vec3& welt) const;
    // A world direction as a unit direction on the map (zero for a vertical one).
    glm::vec2 richtung(const glm::vec3& d) const;
    bool innen(glm::vec2 p, float r) const;
    // p itself when within r of the centre, else the point at r in its direction.
    glm::vec2 angeheftet(glm::vec2 p, float r) const;
};

}  // namespace spiel
