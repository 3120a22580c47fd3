// Which device an event speaks for, for the "last device used" of hint texts: keys, mouse
// buttons and the wheel are the keyboard; pad buttons and axes moved past axis_threshold the pad;
// touches (press or release) touch. Motion, drags and actions speak for none.
#pragma once
#include <optional>

#include "engine/input/input_codes.hpp"

namespace engine {

class input_event;

constexpr float PAD_AXIS_DEVICE_THRESHOLD = 0.4f;

std::optional<input_device> device_of(const input_event& e, float axis_threshold = PAD_AXIS_DEVICE_THRESHOLD);

}  // namespace engine
