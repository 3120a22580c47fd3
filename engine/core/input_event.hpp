// Base of every input event that travels through the tree. engine/input derives the concrete
// kinds (keys, mouse, pad, touch, actions); the tree only needs "handled".
#pragma once

namespace engine {

class input_event {
public:
    virtual ~input_event() = default;
    bool handled = false;
};

}  // namespace engine
