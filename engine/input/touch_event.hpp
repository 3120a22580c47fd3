// A finger touched or left the screen. `index` is 0 for the first finger down, 1 for a second
// one while the first still touches, and so on; an index is free again once its finger lifts.
// Positions are in window screen units, like the mouse.
#pragma once
#include <glm/vec2.hpp>

#include "engine/input/mapped_event.hpp"

namespace engine {

class touch_event : public mapped_event {
public:
    touch_event() : mapped_event(input_kind::touch) {}
    touch_event(int finger, glm::vec2 pos, bool down)
        : mapped_event(input_kind::touch), index(finger), position(pos), pressed(down) {}

    int index = 0;
    glm::vec2 position{0, 0};
    bool pressed = false;
};

}  // namespace engine
