#include "engine/input/device_of.hpp"

#include <cmath>

#include "engine/input/input_events.hpp"

namespace engine {

std::optional<input_device> device_of(const input_event& e, float axis_threshold) {
    auto* m = dynamic_cast<const mapped_event*>(&e);
    if (!m) return std::nullopt;
    switch (m->kind()) {
    case input_kind::key:
    case input_kind::mouse_button:
    case input_kind::mouse_wheel: return input_device::keyboard_mouse;
    case input_kind::pad_button: return input_device::pad;
    case input_kind::pad_axis:
        if (std::fabs(static_cast<const pad_axis_event*>(m)->value) > axis_threshold) return input_device::pad;
        return std::nullopt;
    case input_kind::touch: return input_device::touch;
    default: return std::nullopt;
    }
}

}  // namespace engine
