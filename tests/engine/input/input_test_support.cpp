/*
 * Turns an input event into one line of text that the tests compare with literal strings. The
 * event's kind picks the first part, and one bracket per matched action follows, in the order of
 * the event's own list. The tests' expected strings depend on this exact wording and number
 * format, so a change here has to be carried over to them.
 */
#include "input_test_support.hpp"

#include <cstdio>

namespace input_test {

namespace {
std::string num(float v) {
    char b[32];
    // Adding 0.0 turns -0.0 into 0.0. %g keeps six significant digits and drops trailing zeros, so
    // 10 prints as "10" and 16384/32767 as "0.500015".
    std::snprintf(b, sizeof b, "%g", double(v) + 0.0);  // no "-0"
    return b;
}
std::string vec(glm::vec2 v) { return "(" + num(v.x) + "," + num(v.y) + ")"; }
}  // namespace

std::string describe(const engine::input_event& base) {
    using namespace engine;
    // The pointer form gives null instead of throwing when the event isn't a mapped_event, which
    // is what has kind() and actions.
    auto* e = dynamic_cast<const mapped_event*>(&base);
    if (!e) return "?";
    std::string s;
    // The static_casts below rely on kind() matching the real type. A kind without a case would
    // leave s empty, with only the action brackets.
    switch (e->kind()) {
    case input_kind::key: {
        auto& k = static_cast<const key_event&>(*e);
        s = "key " + std::to_string(int(k.physical)) + (k.pressed ? " down" : " up") + (k.echo ? " echo" : "");
        break;
    }
    case input_kind::mouse_button: {
        auto& m = static_cast<const mouse_button_event&>(*e);
        s = "mouse " + std::to_string(int(m.button)) + (m.pressed ? " down " : " up ") + vec(m.position);
        break;
    }
    case input_kind::mouse_motion: {
        auto& m = static_cast<const mouse_motion_event&>(*e);
        s = "motion " + vec(m.position) + " " + vec(m.relative);
        break;
    }
    case input_kind::mouse_wheel: s = "wheel " + vec(static_cast<const mouse_wheel_event&>(*e).delta); break;
    case input_kind::pad_button: {
        auto& p = static_cast<const pad_button_event&>(*e);
        s = "pad" + std::to_string(p.device) + " button " + std::to_string(int(p.button)) +
            (p.pressed ? " down" : " up");
        break;
    }
    case input_kind::pad_axis: {
        auto& p = static_cast<const pad_axis_event&>(*e);
        s = "pad" + std::to_string(p.device) + " axis " + std::to_string(int(p.axis)) + " " + num(p.value);
        break;
    }
    case input_kind::touch: {
        auto& t = static_cast<const touch_event&>(*e);
        s = "touch " + std::to_string(t.index) + (t.pressed ? " down " : " up ") + vec(t.position);
        break;
    }
    case input_kind::touch_drag: {
        auto& t = static_cast<const touch_drag_event&>(*e);
        s = "drag " + std::to_string(t.index) + " " + vec(t.position) + " " + vec(t.relative);
        break;
    }
    case input_kind::action: {
        auto& a = static_cast<const action_event&>(*e);
        s = "action " + a.action + (a.pressed ? " down" : " up");
        break;
    }
    }
    for (auto& m : e->actions)
        s += " [" + m.action + (m.pressed ? " pressed" : "") + (m.released ? " released" : "") +
             (m.echo ? " echo" : "") + "]";
    return s;
}

}  // namespace input_test
