// One input that an action listens to: a physical key, a key label, a mouse button, a pad button
// or one direction of a pad axis. Pad bindings with device ALL_PADS match every pad.
//   map.add_binding("links", engine::input_binding::physical(engine::key::a));
//   map.add_binding("links", engine::input_binding::axis(engine::pad_axis::left_x, -1));
//   map.add_binding("blocken", engine::input_binding::axis(engine::pad_axis::left_trigger, +1));
#pragma once
#include <cstdint>

#include "engine/input/input_codes.hpp"

namespace engine {

class mapped_event;

class input_binding {
public:
    enum class kind : uint8_t { physical_key, key_label, mouse, pad_button, pad_axis };
    static constexpr int ALL_PADS = -1;

    static input_binding physical(key k) { return {kind::physical_key, static_cast<int32_t>(k), 0, 0}; }
    static input_binding label(int32_t keycode) { return {kind::key_label, keycode, 0, 0}; }
    static input_binding mouse(mouse_button b) { return {kind::mouse, static_cast<int32_t>(b), 0, 0}; }
    static input_binding pad(pad_button b, int device = ALL_PADS) {
        return {kind::pad_button, static_cast<int32_t>(b), 0, device};
    }
    // direction -1 or +1: the half of the axis that presses the action.
    static input_binding axis(pad_axis a, int direction, int device = ALL_PADS) {
        return {kind::pad_axis, static_cast<int32_t>(a), static_cast<int8_t>(direction < 0 ? -1 : 1), device};
    }

    kind type() const { return type_; }
    int32_t code() const { return code_; }
    int direction() const { return direction_; }
    int device() const { return device_; }
    bool is_analogue() const { return type_ == kind::pad_axis; }

    // Whether the event comes from this input; for an axis, raw receives the value along the
    // binding's direction (0 when the axis points the other way).
    bool matches(const mapped_event& e, float* raw = nullptr) const;

    bool operator==(const input_binding&) const = default;

private:
    input_binding(kind t, int32_t c, int8_t dir, int dev) : type_(t), direction_(dir), code_(c), device_(dev) {}
    kind type_;
    int8_t direction_;
    int32_t code_;
    int device_;
};

}  // namespace engine
