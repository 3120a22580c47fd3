// How she moves on foot, owned by the heroine: the stick or keys turned by the camera yaw, walking
// and sprinting with the push and the lunge, turning toward where she goes with the run and idle
// clips, and the dodge roll. She forwards her entry points here.
//   s.bewegung_teil.bewegen(schritt, v);   // in her fixed update
//   s.rollen();                            // (s.bewegung_teil.rollen() says the same)
#pragma once
#include <glm/glm.hpp>

namespace spiel {

class spieler;

class heldin_bewegung {
public:
    explicit heldin_bewegung(spieler& s) : s_(s) {}
    heldin_bewegung(const heldin_bewegung&) = delete;
    heldin_bewegung& operator=(const heldin_bewegung&) = delete;

    // The movement input (x right, y back), 0..1 long, and turned by the camera yaw.
    glm::vec2 eingabe() const;
    glm::vec3 kamera_relativ(const glm::vec2& e) const;
    // One fixed step: the flat velocity into `v`, then the turn and the clip that goes with it.
    void bewegen(float schritt, glm::vec3& v);
    void ausrichten(float schritt);
    bool rollen();
    const glm::vec3& richtung() const { return richtung_; }
    // How far the stick was pushed at the last step, 0..1 (the camera follows by it).
    float eingabe_laenge() const { return eingabe_laenge_; }

private:
    spieler& s_;
    glm::vec3 richtung_{0.f};
    float eingabe_laenge_ = 0.f;
};

}  // namespace spiel
