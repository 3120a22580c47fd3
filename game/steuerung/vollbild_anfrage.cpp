/*
 * Waits for a pressed touch while offen_ is set and clears the flag before making the request, so
 * later touches on this node do nothing.
 */
#include "game/steuerung/vollbild_anfrage.hpp"

#include "engine/input/touch_event.hpp"
#include "engine/platform/web_bridge.hpp"

namespace spiel {

void vollbild_anfrage::ready() { set_process_mode(engine::process_mode::always); }

void vollbild_anfrage::input(engine::input_event& e) {
    if (!offen_ || !engine::web_bridge::available()) return;
    auto* t = dynamic_cast<engine::touch_event*>(&e);
    if (!t || !t->pressed) return;
    offen_ = false;
    engine::web_bridge::request_fullscreen(true);
}

}  // namespace spiel
