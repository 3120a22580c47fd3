// What every action holds right now: each input that presses it (a key, a pad axis on one pad,
// a press by code) is kept apart, so letting go of one leaves the action held by the others.
// The input server owns one; "frame" is its frame counter, which stamps the press and release.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_binding.hpp"

namespace engine {

class action_states {
public:
    // What one input contributed before and after a change.
    struct change {
        bool was_pressed = false;
        bool now_pressed = false;
    };

    // input carries the concrete pad (not ALL_PADS); raw 0 and not pressed removes the input.
    change set(const std::string& action, const input_binding& input, float raw, bool pressed, float strength,
               uint64_t frame);
    // A press by code (touch stick, touch buttons): pressed at the given strength, no dead zone.
    change set_by_code(const std::string& action, bool pressed, float strength, uint64_t frame);

    // Lets go of what a removed binding held (ALL_PADS: on every pad).
    void drop_binding(std::string_view action, const input_binding& b, uint64_t frame);
    void drop_pad(int pad, uint64_t frame);
    void drop_action(std::string_view action);
    void release_all(uint64_t frame);

    bool pressed(std::string_view action) const;
    bool just_pressed(std::string_view action, uint64_t frame) const;
    bool just_released(std::string_view action, uint64_t frame) const;
    float strength(std::string_view action) const;      // after the dead zone
    float raw_strength(std::string_view action) const;  // before it

private:
    static constexpr uint64_t NEVER = ~0ull;
    struct input_hold {
        input_binding input;
        bool by_code;
        float raw;
        float strength;
        bool pressed;
    };
    struct state {
        std::vector<input_hold> holds;
        bool pressed = false;
        uint64_t pressed_frame = NEVER;
        uint64_t released_frame = NEVER;
    };
    change apply(state& s, input_hold h, bool remove, uint64_t frame);
    void refresh(state& s, uint64_t frame);
    const state* find(std::string_view action) const;

    std::map<std::string, state, std::less<>> states_;
};

}  // namespace engine
