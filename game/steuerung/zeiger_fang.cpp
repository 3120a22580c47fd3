/*
 * Switches the mouse mode on key and button presses, looking up the input server afresh for each
 * event.
 */
#include "game/steuerung/zeiger_fang.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/key_event.hpp"
#include "engine/input/mouse_button_event.hpp"

namespace spiel {

namespace {
engine::input_server* server(engine::node& n) {
    // Null outside a tree or without the service, so both callers test the result.
    return n.tree() ? n.tree()->service<engine::input_server>() : nullptr;
}
} // namespace

void zeiger_fang::ready() {
    set_process_mode(engine::process_mode::always);
    if (auto* in = server(*this)) in->set_mouse_mode(engine::mouse_mode::captured);
}

void zeiger_fang::input(engine::input_event& e) {
    auto* in = server(*this);
    if (!in) return;
    // Compares the physical key, so the keyboard layout does not matter; releases change nothing.
    if (auto* k = dynamic_cast<engine::key_event*>(&e); k && k->pressed && k->physical == engine::key::escape)
        in->set_mouse_mode(engine::mouse_mode::visible);
    else if (auto* m = dynamic_cast<engine::mouse_button_event*>(&e); m && m->pressed)
        in->set_mouse_mode(engine::mouse_mode::captured);
}

} // namespace spiel
