// A mouse button pressed or released at a window position (screen units, origin top left).
#pragma once
#include <glm/vec2.hpp>

#include "engine/input/input_codes.hpp"
#include "engine/input/mapped_event.hpp"

namespace engine {

class mouse_button_event : public mapped_event {
public:
    mouse_button_event() : mapped_event(input_kind::mouse_button) {}
    mouse_button_event(mouse_button b, bool down, glm::vec2 pos = {0, 0})
        : mapped_event(input_kind::mouse_button), button(b), pressed(down), position(pos) {}

    mouse_button button = mouse_button::none;
    bool pressed = false;
    glm::vec2 position{0, 0};
};

}  // namespace engine
