// Common part of every input event the input server sends into the tree: its kind and the actions
// it matched in the input map (filled in before any handler sees it). Handlers ask by action name:
//   void unhandled_input(engine::input_event& e) override {
//       if (engine::is_action_pressed(e, "schlagen")) { schlag(); e.handled = true; }
//   }
// "Pressed" means this event pressed the action; key repeats (echo) and axis moves that stay past
// the dead zone count only with allow_echo. "Released" means this event let go of it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input_event.hpp"

namespace engine {

enum class input_kind { key, mouse_button, mouse_motion, mouse_wheel, pad_button, pad_axis, touch, touch_drag, action };

struct action_match {
    std::string action;
    bool pressed = false;
    bool released = false;
    bool echo = false;
    float strength = 0;      // after the action's dead zone, 0..1
    float raw_strength = 0;  // before it
};

class mapped_event : public input_event {
public:
    explicit mapped_event(input_kind k) : kind_(k) {}
    input_kind kind() const { return kind_; }

    std::vector<action_match> actions;

    const action_match* match(std::string_view action) const;
    bool is_action(std::string_view action) const { return match(action) != nullptr; }
    bool is_action_pressed(std::string_view action, bool allow_echo = false) const;
    bool is_action_released(std::string_view action) const;
    float action_strength(std::string_view action) const;

private:
    input_kind kind_;
};

// The same questions on the tree's base type; false for events that are not ours.
bool is_action(const input_event& e, std::string_view action);
bool is_action_pressed(const input_event& e, std::string_view action, bool allow_echo = false);
bool is_action_released(const input_event& e, std::string_view action);
bool is_echo(const input_event& e);  // a key repeat

}  // namespace engine
