// A game-pad axis moved: sticks -1..1 (y grows downward), triggers 0..1.
#pragma once
#include "engine/input/input_codes.hpp"
#include "engine/input/mapped_event.hpp"

namespace engine {

class pad_axis_event : public mapped_event {
public:
    pad_axis_event() : mapped_event(input_kind::pad_axis) {}
    pad_axis_event(int pad, pad_axis a, float v) : mapped_event(input_kind::pad_axis), device(pad), axis(a), value(v) {}

    int device = 0;
    pad_axis axis = pad_axis::invalid;
    float value = 0;
};

}  // namespace engine
