/*
 * Works out whether each action is pressed, and how strongly, from the inputs currently holding
 * it. Every action keeps a list of holds, one per device input plus at most one set by code, and
 * counts as pressed while any of them is. Changes to the holds are followed by refresh, which
 * stamps the frame of a press or release; just_pressed and just_released compare against those
 * stamps. Callers therefore have to pass the same frame number when changing and when asking.
 */
#include "engine/input/action_states.hpp"

#include <algorithm>

namespace engine {

namespace {
// Two holds set by code always match, whatever their input; a code hold never matches a device
// hold.
bool same_input(const input_binding& a, bool a_code, const input_binding& b, bool b_code) {
    return a_code == b_code && (a_code || a == b);
}
}  // namespace

action_states::change action_states::apply(state& s, input_hold h, bool remove, uint64_t frame) {
    change c;
    auto it = std::find_if(s.holds.begin(), s.holds.end(),
                           [&](const input_hold& o) { return same_input(o.input, o.by_code, h.input, h.by_code); });
    if (it != s.holds.end()) {
        // The change describes this one input, not the action, which another hold may keep
        // pressed.
        c.was_pressed = it->pressed;
        if (remove)
            s.holds.erase(it);
        else
            *it = h;
    } else if (!remove) {
        s.holds.push_back(h);
    }
    c.now_pressed = !remove && h.pressed;
    refresh(s, frame);
    return c;
}

void action_states::refresh(state& s, uint64_t frame) {
    bool now = std::any_of(s.holds.begin(), s.holds.end(), [](const input_hold& h) { return h.pressed; });
    // Only the first press and the last release are stamped. If A goes down at frame 10, B at 12,
    // A up at 15 and B up at 20, the stamps are 10 and 20.
    if (now && !s.pressed) s.pressed_frame = frame;
    if (!now && s.pressed) s.released_frame = frame;
    s.pressed = now;
}

action_states::change action_states::set(const std::string& action, const input_binding& input, float raw, bool pressed,
                                         float strength, uint64_t frame) {
    // An input with raw above 0 that does not count as pressed is kept: raw_strength then reports
    // it while pressed() can still be false.
    bool remove = raw <= 0 && !pressed;
    auto it = states_.find(action);
    if (it == states_.end()) {
        if (remove) return {};
        it = states_.emplace(action, state{}).first;
    }
    return apply(it->second, {input, false, raw, strength, pressed}, remove, frame);
}

action_states::change action_states::set_by_code(const std::string& action, bool pressed, float strength,
                                                 uint64_t frame) {
    strength = std::clamp(strength, 0.f, 1.f);
    auto it = states_.find(action);
    if (it == states_.end()) {
        if (!pressed) return {};
        it = states_.emplace(action, state{}).first;
    }
    // Only fills the field; holds set by code are matched by their flag.
    auto any = input_binding::physical(key::unknown);
    return apply(it->second, {any, true, pressed ? strength : 0.f, pressed ? strength : 0.f, pressed}, !pressed, frame);
}

void action_states::drop_binding(std::string_view action, const input_binding& b, uint64_t frame) {
    auto it = states_.find(action);
    if (it == states_.end()) return;
    auto& holds = it->second.holds;
    std::erase_if(holds, [&](const input_hold& h) {
        if (h.by_code || h.input.type() != b.type() || h.input.code() != b.code() ||
            h.input.direction() != b.direction())
            return false;
        // ALL_PADS drops the hold whichever device it came from; otherwise the device must match
        // too.
        return b.device() == input_binding::ALL_PADS || b.device() == h.input.device();
    });
    refresh(it->second, frame);
}

void action_states::drop_pad(int pad, uint64_t frame) {
    for (auto& [name, s] : states_) {
        std::erase_if(s.holds, [&](const input_hold& h) {
            bool pad_input =
                h.input.type() == input_binding::kind::pad_button || h.input.type() == input_binding::kind::pad_axis;
            // The type is checked as well as the number, so a key or other non-pad input is never
            // dropped here.
            return !h.by_code && pad_input && h.input.device() == pad;
        });
        refresh(s, frame);
    }
}

void action_states::drop_action(std::string_view action) {
    auto it = states_.find(action);
    // Erasing the state also discards its stamps, so just_released answers false afterwards, even
    // for an action that was held.
    if (it != states_.end()) states_.erase(it);
}

void action_states::release_all(uint64_t frame) {
    for (auto& [name, s] : states_) {
        // The states stay in place, so refresh can stamp the release and just_released answers
        // true for this frame.
        s.holds.clear();
        refresh(s, frame);
    }
}

const action_states::state* action_states::find(std::string_view action) const {
    auto it = states_.find(action);
    return it == states_.end() ? nullptr : &it->second;
}

bool action_states::pressed(std::string_view action) const {
    auto* s = find(action);
    return s && s->pressed;
}

bool action_states::just_pressed(std::string_view action, uint64_t frame) const {
    auto* s = find(action);
    return s && s->pressed_frame == frame;
}

bool action_states::just_released(std::string_view action, uint64_t frame) const {
    auto* s = find(action);
    return s && s->released_frame == frame;
}

float action_states::strength(std::string_view action) const {
    auto* s = find(action);
    float v = 0;
    // The strongest hold wins and they do not add up: 0.4 and 1.0 give 1.0. With no holds the
    // answer is 0.
    if (s)
        for (auto& h : s->holds) v = std::max(v, h.strength);
    return v;
}

float action_states::raw_strength(std::string_view action) const {
    auto* s = find(action);
    float v = 0;
    if (s)
        for (auto& h : s->holds) v = std::max(v, h.raw);
    return v;
}

}  // namespace engine
