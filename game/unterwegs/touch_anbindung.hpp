// Answers the touch controls from above them: the heroine's fields, whether a car or her door
// would take an "einsteigen" now, the career level, and a camera swipe turned into her camera's
// yaw and pitch on foot or the chase camera's look-around in the car she drives.
//   steuerung->touch_quelle_setzen(std::make_unique<spiel::touch_anbindung>());
#pragma once
#include "game/steuerung/touch_lage.hpp"

namespace spiel {

class touch_anbindung : public touch_quelle {
public:
    touch_lage lesen(engine::scene_tree& baum) override;
    void kamera_wischen(engine::scene_tree& baum, glm::vec2 d) override;
};

}  // namespace spiel
