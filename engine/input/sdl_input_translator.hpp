// Turns one raw SDL event into our event kinds: keys by scancode and keycode, mouse, wheel,
// game-controller buttons and axes (-32768..32767 to -1..1), and touch fingers, whose SDL ids
// become small indices (lowest free first) and whose 0..1 positions become window units.
// Events SDL makes up itself (mouse from touch, touch from mouse) are dropped: the server does
// its own mouse-to-touch emulation, and a touch must not click as well.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input_events.hpp"

union SDL_Event;

namespace engine {

class pad_registry;

class sdl_input_translator {
public:
    std::optional<any_input_event> translate(const SDL_Event& e, pad_registry& pads, bool mouse_captured);

    // Window size in screen units for touch positions; until it is set, the window of the event
    // is asked, and without one positions stay 0..1.
    void set_viewport_size(glm::vec2 size) { viewport_ = size; }

    // Finger ids to indices. The server takes one for the finger it emulates with the mouse.
    int acquire_finger(int64_t id);
    int finger_index(int64_t id) const;  // -1 when not down
    void release_finger(int64_t id);
    void release_all_fingers() { fingers_.clear(); }

private:
    glm::vec2 touch_scale(uint32_t window_id) const;
    std::vector<std::pair<int64_t, int>> fingers_;
    glm::vec2 viewport_{0, 0};
};

}  // namespace engine
