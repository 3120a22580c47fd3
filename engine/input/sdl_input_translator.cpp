/*
 * Sorts a raw SDL event by type and builds the matching engine event, or returns nothing for one
 * that is dropped. Pad events ask the registry for a slot but do not store button or axis state
 * there. Touch events depend on fingers_, which lasts between calls: a finger down adds an entry,
 * motion looks it up and a finger up removes it.
 */
#include "engine/input/sdl_input_translator.hpp"

#include <SDL.h>
#include <algorithm>

#include "engine/input/pad_registry.hpp"

namespace engine {

// translate() casts SDL's button and scancode numbers directly, so these samples guard the shared
// numbering.
static_assert(int(mouse_button::left) == SDL_BUTTON_LEFT && int(mouse_button::middle) == SDL_BUTTON_MIDDLE &&
              int(mouse_button::right) == SDL_BUTTON_RIGHT && int(mouse_button::extra1) == SDL_BUTTON_X1 &&
              int(mouse_button::extra2) == SDL_BUTTON_X2);
static_assert(int(key::w) == SDL_SCANCODE_W && int(key::space) == SDL_SCANCODE_SPACE &&
              int(key::up) == SDL_SCANCODE_UP && int(key::kp_enter) == SDL_SCANCODE_KP_ENTER &&
              int(key::left_shift) == SDL_SCANCODE_LSHIFT && int(key::f12) == SDL_SCANCODE_F12 &&
              int(key::del) == SDL_SCANCODE_DELETE && int(key::kp_period) == SDL_SCANCODE_KP_PERIOD);

namespace {
// -32768 / 32767 falls slightly below -1, hence the clamp; 32767 gives exactly 1.
float axis_value(Sint16 v) { return std::clamp(float(v) / 32767.f, -1.f, 1.f); }
}  // namespace

// Asking again for an id that is down returns the index it already has.
int sdl_input_translator::acquire_finger(int64_t id) {
    int have = finger_index(id);
    if (have >= 0) return have;
    // Counts up until no finger holds the number: with 0 and 2 taken, the new finger gets 1.
    int idx = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == idx; })) ++idx;
    fingers_.push_back({id, idx});
    return idx;
}

int sdl_input_translator::finger_index(int64_t id) const {
    for (auto& f : fingers_)
        if (f.first == id) return f.second;
    return -1;
}

void sdl_input_translator::release_finger(int64_t id) {
    std::erase_if(fingers_, [&](auto& f) { return f.first == id; });
}

// Gives the factor that turns SDL's 0..1 touch positions into window units: with a width of 800, x
// = 0.25 becomes 200. A viewport with both sides above zero takes precedence over asking SDL.
glm::vec2 sdl_input_translator::touch_scale(uint32_t window_id) const {
    if (viewport_.x > 0 && viewport_.y > 0) return viewport_;
    // Without the video subsystem there is no window to ask, so positions pass through unscaled.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {1, 1};
    // Some platforms leave the window id of touch events empty: fall back to the focused window.
    SDL_Window* w = SDL_GetWindowFromID(window_id);
    if (!w) w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) return {float(ww), float(wh)};
    return {1, 1};
}

std::optional<any_input_event> sdl_input_translator::translate(const SDL_Event& e, pad_registry& pads,
                                                               bool mouse_captured) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The scancode gives the place on the keyboard, keysym.sym the printed label.
        return key_event(static_cast<key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0,
                         e.key.keysym.sym);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return mouse_button_event(static_cast<mouse_button>(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                  {float(e.button.x), float(e.button.y)});
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // SDL's state mask already has bit (b - 1) for button b, so it is passed on unchanged.
        mouse_motion_event m({float(e.motion.x), float(e.motion.y)}, {float(e.motion.xrel), float(e.motion.yrel)},
                             e.motion.state);
        m.captured = mouse_captured;
        return m;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // A flipped wheel reports reversed signs; multiplying by -1 restores the usual direction.
        float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        return mouse_wheel_event({e.wheel.preciseX * sign, e.wheel.preciseY * sign},
                                 {float(e.wheel.mouseX), float(e.wheel.mouseY)});
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Tested before slot_of(), so a dropped button does not create a slot for its pad.
        if (e.cbutton.button >= pad_registry::BUTTONS) return std::nullopt;  // paddles, touchpad click
        // An id the registry has not met gets a slot here, even if the pad was never opened.
        return pad_button_event(pads.slot_of(e.cbutton.which), static_cast<pad_button>(e.cbutton.button),
                                e.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis >= pad_registry::AXES) return std::nullopt;
        return pad_axis_event(pads.slot_of(e.caxis.which), static_cast<pad_axis>(e.caxis.axis),
                              axis_value(e.caxis.value));
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
        glm::vec2 s = touch_scale(e.tfinger.windowID);
        glm::vec2 pos{e.tfinger.x * s.x, e.tfinger.y * s.y};
        int64_t id = int64_t(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) return touch_event(acquire_finger(id), pos, true);
        int idx = finger_index(id);
        if (idx < 0) return std::nullopt;  // a finger that went down before we listened
        if (e.type == SDL_FINGERUP) {
            // The index was read above, so the entry can go now; the event still carries it, and
            // the next finger down may reuse it.
            release_finger(id);
            return touch_event(idx, pos, false);
        }
        // The movement is a fraction of the window as well, so it needs the same scale as the
        // position.
        return touch_drag_event(idx, pos, {e.tfinger.dx * s.x, e.tfinger.dy * s.y});
    }
    default: return std::nullopt;
    }
}

}  // namespace engine
