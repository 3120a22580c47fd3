// What the touch controls read of the game every quarter second, and the two things they do to
// it: a camera swipe and (through the stick's finger) nothing more. The input layer sits below the
// heroine and the cars, so a higher layer answers through `touch_quelle`; without one everything
// reads as on foot with no car near.
//   struct anbindung : spiel::touch_quelle { touch_lage lesen(...) override; ... };
//   steuerung->touch_quelle_setzen(std::make_unique<anbindung>());
#pragma once
#include <glm/vec2.hpp>

namespace engine {
class scene_tree;
}  // namespace engine

namespace spiel {

struct touch_lage {
    bool im_auto = false;
    bool in_szene = false;
    float ulti = 0.f;
    float trick_pause = 0.f;
    float trick_pause_max = 0.f;
    bool auto_nah = false;     // a car would take her in with "einsteigen" now
    bool zuhause_nah = false;  // at her home door
    int stufe = 1;             // career level
};

class touch_quelle {
public:
    virtual ~touch_quelle() = default;
    virtual touch_lage lesen(engine::scene_tree& baum) = 0;
    // A camera finger moved by `d` layer units.
    virtual void kamera_wischen(engine::scene_tree& baum, glm::vec2 d) = 0;
};

}  // namespace spiel
