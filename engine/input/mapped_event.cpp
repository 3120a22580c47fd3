/*
 * Answers action questions by a linear search through the matches stored in an event. The member
 * queries all go through match(), and the free functions first cast the tree's base type, so a
 * failed cast gives false.
 */
#include "engine/input/mapped_event.hpp"

#include "engine/input/key_event.hpp"

namespace engine {

const action_match* mapped_event::match(std::string_view action) const {
    for (auto& m : actions)
        if (m.action == action) return &m;
    return nullptr;
}

bool mapped_event::is_action_pressed(std::string_view action, bool allow_echo) const {
    auto* m = match(action);
    // A match with pressed and echo both set counts only when allow_echo is true.
    return m && m->pressed && (allow_echo || !m->echo);
}

bool mapped_event::is_action_released(std::string_view action) const {
    auto* m = match(action);
    return m && m->released;
}

float mapped_event::action_strength(std::string_view action) const {
    auto* m = match(action);
    return m ? m->strength : 0.f;
}

bool is_action(const input_event& e, std::string_view action) {
    auto* m = dynamic_cast<const mapped_event*>(&e);
    return m && m->is_action(action);
}

bool is_action_pressed(const input_event& e, std::string_view action, bool allow_echo) {
    auto* m = dynamic_cast<const mapped_event*>(&e);
    return m && m->is_action_pressed(action, allow_echo);
}

bool is_action_released(const input_event& e, std::string_view action) {
    auto* m = dynamic_cast<const mapped_event*>(&e);
    return m && m->is_action_released(action);
}

bool is_echo(const input_event& e) {
    // Reads the key event's own flag, so it works even when no action matched.
    auto* k = dynamic_cast<const key_event*>(&e);
    return k && k->echo;
}

}  // namespace engine
