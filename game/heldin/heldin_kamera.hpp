// Her over-the-shoulder camera, owned by the heroine: the rig (pivot, arm, the scene's camera at
// its end), the per-frame follow-up, zoom and mouse and stick turning, the follow behind her
// running direction and the swing toward an enemy. The angles and distances stay her fields,
// where the HUD, the moves and the car read them.
//   s.kamera_fuehrung.bauen();                 // at her start-up
//   if (s.kamera_fuehrung.maus(e)) return;     // wheel and mouse look
#pragma once

namespace engine {
class input_event;
}  // namespace engine

namespace spiel {

class spieler;

class heldin_kamera {
public:
    explicit heldin_kamera(spieler& s) : s_(s) {}
    heldin_kamera(const heldin_kamera&) = delete;
    heldin_kamera& operator=(const heldin_kamera&) = delete;

    void bauen();
    // Each physics step: the right stick, the enemy assist and the follow.
    void takt(float schritt);
    // Each frame: pivot, arm length, shoulder, recoil and shake.
    void frame(float dt);
    // Mouse wheel and mouse look; true when the event was one of them.
    bool maus(engine::input_event& e);

private:
    spieler& s_;
};

}  // namespace spiel
