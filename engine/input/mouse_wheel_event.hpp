// The wheel turned: delta.y > 0 away from the player ("up"), delta.x > 0 to the right.
#pragma once
#include <glm/vec2.hpp>

#include "engine/input/mapped_event.hpp"

namespace engine {

class mouse_wheel_event : public mapped_event {
public:
    mouse_wheel_event() : mapped_event(input_kind::mouse_wheel) {}
    explicit mouse_wheel_event(glm::vec2 d, glm::vec2 pos = {0, 0})
        : mapped_event(input_kind::mouse_wheel), delta(d), position(pos) {}

    glm::vec2 delta{0, 0};
    glm::vec2 position{0, 0};  // of the pointer
};

}  // namespace engine
