// The mouse moved. `relative` is the movement since the last motion event; while the pointer is
// captured only `relative` means anything (the position stays put).
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/input/mapped_event.hpp"

namespace engine {

class mouse_motion_event : public mapped_event {
public:
    mouse_motion_event() : mapped_event(input_kind::mouse_motion) {}
    mouse_motion_event(glm::vec2 pos, glm::vec2 rel, uint32_t held = 0)
        : mapped_event(input_kind::mouse_motion), position(pos), relative(rel), buttons(held) {}

    glm::vec2 position{0, 0};
    glm::vec2 relative{0, 0};
    uint32_t buttons = 0;   // bit (b - 1) set while mouse_button b is held
    bool captured = false;  // the pointer was captured when this arrived
};

}  // namespace engine
