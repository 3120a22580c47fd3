// A game-pad button pressed or released. `device` is the pad's slot (0 for the first pad
// connected; a freed slot is reused by the next pad).
#pragma once
#include "engine/input/input_codes.hpp"
#include "engine/input/mapped_event.hpp"

namespace engine {

class pad_button_event : public mapped_event {
public:
    pad_button_event() : mapped_event(input_kind::pad_button) {}
    pad_button_event(int pad, pad_button b, bool down)
        : mapped_event(input_kind::pad_button), device(pad), button(b), pressed(down) {}

    int device = 0;
    pad_button button = pad_button::invalid;
    bool pressed = false;
};

}  // namespace engine
