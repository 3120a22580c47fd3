// A finger that touches the screen moved; `relative` is the movement since its last event.
#pragma once
#include <glm/vec2.hpp>

#include "engine/input/mapped_event.hpp"

namespace engine {

class touch_drag_event : public mapped_event {
public:
    touch_drag_event() : mapped_event(input_kind::touch_drag) {}
    touch_drag_event(int finger, glm::vec2 pos, glm::vec2 rel)
        : mapped_event(input_kind::touch_drag), index(finger), position(pos), relative(rel) {}

    int index = 0;
    glm::vec2 position{0, 0};
    glm::vec2 relative{0, 0};
};

}  // namespace engine
