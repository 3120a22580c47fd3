// A key pressed or released. `physical` is the key's place on the keyboard (bind game keys to
// it); `label` is what the layout prints on it (an SDL keycode: the character for printable keys).
//   engine::key_event e(engine::key::t, true);   // press of the key where T sits
#pragma once
#include <cstdint>

#include "engine/input/input_codes.hpp"
#include "engine/input/mapped_event.hpp"

namespace engine {

class key_event : public mapped_event {
public:
    key_event() : mapped_event(input_kind::key) {}
    key_event(key k, bool down, bool repeat = false, int32_t label_code = 0)
        : mapped_event(input_kind::key), physical(k), label(label_code), pressed(down), echo(repeat) {}

    key physical = key::unknown;
    int32_t label = 0;
    bool pressed = false;
    bool echo = false;  // a repeat while the key is held
};

}  // namespace engine
