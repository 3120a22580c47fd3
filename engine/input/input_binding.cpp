#include "engine/input/input_binding.hpp"

#include <algorithm>

#include "engine/input/input_events.hpp"

namespace engine {

bool input_binding::matches(const mapped_event& e, float* raw) const {
    float r = 0;
    bool hit = false;
    switch (type_) {
    case kind::physical_key:
        if (e.kind() == input_kind::key) {
            auto& k = static_cast<const key_event&>(e);
            hit = static_cast<int32_t>(k.physical) == code_ && k.physical != key::unknown;
            r = k.pressed ? 1.f : 0.f;
        }
        break;
    case kind::key_label:
        if (e.kind() == input_kind::key) {
            auto& k = static_cast<const key_event&>(e);
            hit = k.label == code_ && k.label != 0;
            r = k.pressed ? 1.f : 0.f;
        }
        break;
    case kind::mouse:
        if (e.kind() == input_kind::mouse_button) {
            auto& m = static_cast<const mouse_button_event&>(e);
            hit = static_cast<int32_t>(m.button) == code_;
            r = m.pressed ? 1.f : 0.f;
        }
        break;
    case kind::pad_button:
        if (e.kind() == input_kind::pad_button) {
            auto& p = static_cast<const pad_button_event&>(e);
            hit = static_cast<int32_t>(p.button) == code_ && (device_ == ALL_PADS || device_ == p.device);
            r = p.pressed ? 1.f : 0.f;
        }
        break;
    case kind::pad_axis:
        if (e.kind() == input_kind::pad_axis) {
            auto& p = static_cast<const pad_axis_event&>(e);
            hit = static_cast<int32_t>(p.axis) == code_ && (device_ == ALL_PADS || device_ == p.device);
            r = std::clamp(p.value * direction_, 0.f, 1.f);
        }
        break;
    }
    if (hit && raw) *raw = r;
    return hit;
}

}  // namespace engine
