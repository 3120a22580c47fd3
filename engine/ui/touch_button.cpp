/*
 * Turns one finger's press and lift into an injected input action. pointer_ holds the finger that
 * owns the button, or NONE; a press claims it, and lifting that finger, changing the action,
 * hiding the button or leaving the tree gives it up through release().
 */
#include "engine/ui/touch_button.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"

namespace engine {

touch_button::touch_button(std::string action, std::string name)
    : control(std::move(name)), action_(std::move(action)) {
    set_mouse_filter(mouse_filter::stop);
}

void touch_button::set_action(std::string a) {
    // Must run before action_ changes, or the release would go out under the new name and the old
    // action would stay pressed.
    release();
    action_ = std::move(a);
}

void touch_button::send(bool pressed) {
    if (action_.empty()) return;
    input_server* in = tree() ? tree()->service<input_server>() : nullptr;
    if (!in) in = input_server::current();
    if (in) in->inject_action(action_, pressed);
}

void touch_button::release() {
    if (pointer_ == NONE) return;
    // Cleared before sending, so a release() reached again while the action is being handled
    // returns at once.
    pointer_ = NONE;
    send(false);
}

bool touch_button::has_point(glm::vec2 p) const {
    // p is local to the control; a 96x60 rect gives a radius of 30 around (48, 30).
    glm::vec2 d = p - size() * 0.5f;
    float r = std::min(size().x, size().y) * 0.5f;
    return d.x * d.x + d.y * d.y <= r * r;
}

void touch_button::draw(canvas& c) {
    const auto& tex = (is_held() && pressed_tex_) ? pressed_tex_ : normal_;
    if (tex) {
        c.draw_texture_rect(tex.get(), local_rect(), is_held() && !pressed_tex_ ? color(0.7f, 0.7f, 0.7f, 1) : WHITE);
        return;
    }
    color col = color_;
    if (is_held()) col.a = std::min(1.f, col.a * 2);
    c.draw_circle(size() * 0.5f, std::min(size().x, size().y) * 0.5f, col);
}

void touch_button::gui_input(ui_event& e) {
    using k = ui_event::kind;
    if (e.type == k::press) {
        e.accept();
        if (pointer_ != NONE) return;  // a second finger on a held button changes nothing
        pointer_ = e.pointer;
        send(true);
    } else if (e.type == k::release && e.pointer == pointer_) {
        e.accept();
        release();
    }
}

void touch_button::process(double) {
    if (pointer_ != NONE && !is_visible_in_tree()) release();
}

void touch_button::exit_tree() { release(); }

}  // namespace engine
