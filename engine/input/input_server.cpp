#include "engine/input/input_server.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif
#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/input/device_of.hpp"

namespace engine {

input_server::input_server() {
    current_ = this;
    binding_erased_conn_ = map_.binding_erased.connect(
        [this](const std::string& a, const input_binding& b) { states_.drop_binding(a, b, frame_); });
    action_erased_conn_ = map_.action_erased.connect([this](const std::string& a) { states_.drop_action(a); });
}

input_server::~input_server() {
    detach();
    if (current_ == this) current_ = nullptr;
}

void input_server::attach(scene_tree& tree) {
    detach();
    tree_ = &tree;
    tree.set_service<input_server>(this);
}

void input_server::detach() {
    if (tree_ && tree_->service<input_server>() == this) tree_->set_service<input_server>(nullptr);
    tree_ = nullptr;
}

// ---------------------------------------------------------------- feeding

void input_server::feed(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: pads_.open(e.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: {
        int slot = pads_.close(e.cdevice.which);
        if (slot >= 0) states_.drop_pad(slot, frame_);
        return;
    }
    case SDL_WINDOWEVENT:
        // Keys let go while another window has focus never reach us: forget them all now.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all();
        return;
    default: break;
    }
    if (auto ev = translator_.translate(e, pads_, mouse_mode_ == mouse_mode::captured)) dispatch(std::move(*ev));
}

void input_server::dispatch(any_input_event e) { dispatch(as_event(e)); }

void input_server::dispatch(mapped_event& e) {
    e.handled = false;
    e.actions.clear();
    note_device_state(e);
    match_actions(e);
    if (auto d = device_of(e)) {
        if (*d != input_device::keyboard_mouse || keyboard_sets_device_) last_device_ = *d;
    }
    send(e);
    if (touch_from_mouse_) emulate_touch(e);
}

void input_server::send(mapped_event& e) {
    if (tree_) tree_->propagate_input(e);
}

void input_server::note_device_state(const mapped_event& e) {
    switch (e.kind()) {
    case input_kind::key: {
        auto& k = static_cast<const key_event&>(e);
        auto code = static_cast<uint16_t>(k.physical);
        auto it = std::find(keys_down_.begin(), keys_down_.end(), code);
        if (k.pressed && it == keys_down_.end()) keys_down_.push_back(code);
        if (!k.pressed && it != keys_down_.end()) keys_down_.erase(it);
        break;
    }
    case input_kind::mouse_button: {
        auto& m = static_cast<const mouse_button_event&>(e);
        int b = static_cast<int>(m.button);
        if (b >= 1 && b <= 32) {
            uint32_t bit = 1u << (b - 1);
            mouse_buttons_ = m.pressed ? (mouse_buttons_ | bit) : (mouse_buttons_ & ~bit);
        }
        mouse_pos_ = m.position;
        break;
    }
    case input_kind::mouse_motion: mouse_pos_ = static_cast<const mouse_motion_event&>(e).position; break;
    case input_kind::pad_button: {
        auto& p = static_cast<const pad_button_event&>(e);
        pads_.claim(p.device);  // a pad that exists only in a script
        pads_.set_button(p.device, p.button, p.pressed);
        break;
    }
    case input_kind::pad_axis: {
        auto& p = static_cast<const pad_axis_event&>(e);
        pads_.claim(p.device);
        pads_.set_axis(p.device, p.axis, p.value);
        break;
    }
    default: break;
    }
}

void input_server::match_actions(mapped_event& e) {
    if (e.kind() == input_kind::action) {
        auto& a = static_cast<action_event&>(e);
        if (!map_.has_action(a.action)) return;
        float s = a.pressed ? std::clamp(a.strength, 0.f, 1.f) : 0.f;
        auto c = states_.set_by_code(a.action, a.pressed, s, frame_);
        e.actions.push_back({a.action, a.pressed, !a.pressed && c.was_pressed, false, s, s});
        return;
    }
    bool key_echo = e.kind() == input_kind::key && static_cast<const key_event&>(e).echo;
    int device = 0;
    if (e.kind() == input_kind::pad_button) device = static_cast<const pad_button_event&>(e).device;
    if (e.kind() == input_kind::pad_axis) device = static_cast<const pad_axis_event&>(e).device;

    for (auto& entry : map_.entries()) {
        action_match* m = nullptr;
        for (auto& b : entry.bindings) {
            float raw = 0;
            if (!b.matches(e, &raw)) continue;
            // Each pad holds an action on its own, whatever the binding says about pads.
            input_binding held = b.is_analogue() ? input_binding::axis(pad_axis(b.code()), b.direction(), device)
                                 : b.type() == input_binding::kind::pad_button
                                     ? input_binding::pad(pad_button(b.code()), device)
                                     : b;
            bool pressed;
            float strength;
            if (b.is_analogue()) {
                float dz = entry.deadzone;
                pressed = raw > dz;
                strength = pressed ? std::clamp((raw - dz) / std::max(1.f - dz, 1e-6f), 0.f, 1.f) : 0.f;
            } else {
                pressed = raw > 0.5f;
                strength = pressed ? 1.f : 0.f;
            }
            auto c = states_.set(entry.name, held, raw, pressed, strength, frame_);
            action_match here;
            here.action = entry.name;
            here.raw_strength = raw;
            here.strength = strength;
            here.pressed = pressed;
            if (b.is_analogue()) {
                // An axis sends a stream of moves: only crossing the dead zone presses or lets go.
                here.echo = pressed && c.was_pressed;
                here.released = !pressed && c.was_pressed;
            } else {
                here.echo = pressed && key_echo;
                here.released = !pressed;
            }
            if (!m) {
                e.actions.push_back(here);
                m = &e.actions.back();
            } else {  // two bindings of one action on the same event (a key by place and by label)
                m->pressed = m->pressed || here.pressed;
                m->echo = m->echo && here.echo;
                m->released = (m->released || here.released) && !m->pressed;
                m->strength = std::max(m->strength, here.strength);
                m->raw_strength = std::max(m->raw_strength, here.raw_strength);
            }
        }
    }
}

void input_server::emulate_touch(const mapped_event& e) {
    if (e.kind() == input_kind::mouse_button) {
        auto& m = static_cast<const mouse_button_event&>(e);
        if (m.button != mouse_button::left) return;
        int idx = translator_.finger_index(EMULATED_FINGER);
        if (m.pressed && idx < 0) {
            touch_event t(translator_.acquire_finger(EMULATED_FINGER), m.position, true);
            dispatch(t);
        } else if (!m.pressed && idx >= 0) {
            translator_.release_finger(EMULATED_FINGER);
            touch_event t(idx, m.position, false);
            dispatch(t);
        }
    } else if (e.kind() == input_kind::mouse_motion) {
        auto& m = static_cast<const mouse_motion_event&>(e);
        int idx = translator_.finger_index(EMULATED_FINGER);
        if (idx < 0) return;
        touch_drag_event t(idx, m.position, m.relative);
        dispatch(t);
    }
}

void input_server::set_touch_from_mouse(bool on) {
    if (on == touch_from_mouse_) return;
    touch_from_mouse_ = on;
    int idx = translator_.finger_index(EMULATED_FINGER);
    if (!on && idx >= 0) {
        // Lift the mouse finger, or the touch controls would think it still holds them.
        translator_.release_finger(EMULATED_FINGER);
        touch_event t(idx, mouse_pos_, false);
        dispatch(t);
    }
}

// ---------------------------------------------------------------- actions

bool input_server::is_action_pressed(std::string_view a) const { return states_.pressed(a); }
bool input_server::is_action_just_pressed(std::string_view a) const { return states_.just_pressed(a, frame_); }
bool input_server::is_action_just_released(std::string_view a) const { return states_.just_released(a, frame_); }
float input_server::action_strength(std::string_view a) const { return states_.strength(a); }
float input_server::action_raw_strength(std::string_view a) const { return states_.raw_strength(a); }

float input_server::get_axis(std::string_view negative, std::string_view positive) const {
    return action_strength(positive) - action_strength(negative);
}

glm::vec2 input_server::get_vector(std::string_view nx, std::string_view px, std::string_view ny, std::string_view py,
                                   float deadzone) const {
    glm::vec2 v{action_raw_strength(px) - action_raw_strength(nx), action_raw_strength(py) - action_raw_strength(ny)};
    if (deadzone < 0) deadzone = (map_.deadzone(nx) + map_.deadzone(px) + map_.deadzone(ny) + map_.deadzone(py)) / 4.f;
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len <= deadzone || len <= 0) return {0, 0};
    float scaled = std::min(1.f, (len - deadzone) / std::max(1.f - deadzone, 1e-6f));
    return v * (scaled / len);
}

void input_server::press_action(std::string_view action, float strength) {
    if (!map_.has_action(action)) return;
    states_.set_by_code(std::string(action), true, strength, frame_);
}

void input_server::release_action(std::string_view action) {
    if (!map_.has_action(action)) return;
    states_.set_by_code(std::string(action), false, 0, frame_);
}

void input_server::inject_action(std::string_view action, bool pressed, float strength) {
    action_event e(std::string(action), pressed, strength);
    dispatch(e);
}

// ---------------------------------------------------------------- devices

bool input_server::is_key_pressed(key k) const {
    return std::find(keys_down_.begin(), keys_down_.end(), static_cast<uint16_t>(k)) != keys_down_.end();
}

bool input_server::is_mouse_button_pressed(mouse_button b) const {
    int i = static_cast<int>(b);
    return i >= 1 && i <= 32 && (mouse_buttons_ >> (i - 1)) & 1u;
}

bool input_server::set_mouse_mode(mouse_mode m) {
    mouse_mode_ = m;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    bool ok = SDL_SetRelativeMouseMode(m == mouse_mode::captured ? SDL_TRUE : SDL_FALSE) == 0;
    SDL_ShowCursor(m == mouse_mode::captured ? SDL_DISABLE : SDL_ENABLE);
    return ok;
}

bool input_server::pointer_locked() const {
#ifdef __EMSCRIPTEN__
    EmscriptenPointerlockChangeEvent st{};
    return emscripten_get_pointerlock_status(&st) == EMSCRIPTEN_RESULT_SUCCESS && st.isActive;
#else
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetRelativeMouseMode() == SDL_TRUE;
#endif
}

bool input_server::open_pads() { return pads_.open_all(); }

bool input_server::has_touchscreen() const {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_GetNumTouchDevices() > 0;
}

void input_server::vibrate_handheld(int ms) {
    if (handheld_vibration && ms > 0) handheld_vibration(ms);
}

void input_server::release_all() {
    states_.release_all(frame_);
    keys_down_.clear();
    mouse_buttons_ = 0;
}

}  // namespace engine
