// An action pressed or released by code rather than by a device: on-screen touch buttons send
// these so that handlers react to them exactly as to the bound key.
//   input.inject_action("schlagen", true);    // handlers see is_action_pressed(e, "schlagen")
#pragma once
#include <string>

#include "engine/input/mapped_event.hpp"

namespace engine {

class action_event : public mapped_event {
public:
    action_event() : mapped_event(input_kind::action) {}
    action_event(std::string name, bool down, float s = 1.f)
        : mapped_event(input_kind::action), action(std::move(name)), pressed(down), strength(s) {}

    std::string action;
    bool pressed = false;
    float strength = 1.f;
};

}  // namespace engine
