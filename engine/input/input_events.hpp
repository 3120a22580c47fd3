// Every kind of input event, and `any_input_event`, one event held by value (scripts of timed
// input keep them this way):
//   engine::any_input_event e = engine::key_event(engine::key::space, true);
#pragma once
#include <variant>

#include "engine/input/action_event.hpp"
#include "engine/input/key_event.hpp"
#include "engine/input/mouse_button_event.hpp"
#include "engine/input/mouse_motion_event.hpp"
#include "engine/input/mouse_wheel_event.hpp"
#include "engine/input/pad_axis_event.hpp"
#include "engine/input/pad_button_event.hpp"
#include "engine/input/touch_drag_event.hpp"
#include "engine/input/touch_event.hpp"

namespace engine {

using any_input_event = std::variant<key_event, mouse_button_event, mouse_motion_event, mouse_wheel_event,
                                     pad_button_event, pad_axis_event, touch_event, touch_drag_event, action_event>;

// The held event as the tree's base type.
inline mapped_event& as_event(any_input_event& e) {
    return std::visit([](auto& x) -> mapped_event& { return x; }, e);
}

}  // namespace engine
