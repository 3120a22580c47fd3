// A push (or toggle) button: text and optional icon over a style box per state (normal, hover,
// pressed, disabled) with a focus box drawn on top while focused. Presses come from the mouse,
// any touch index, or accept while focused; `pressed` fires on release inside the button.
//   auto* b = column->make_child<engine::button>("Weiter");
//   b->style(engine::button::state::normal).bg = engine::rgba8(0xf5, 0xc5, 0x18);
//   b->pressed.connect(this, [this] { weiter(); });
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class font;
class ui_texture;

class button : public control {
public:
    enum class state { normal = 0, hover, pressed, disabled, focus };

    explicit button(std::string text = "", std::string name = "");

    void set_text(std::string t);
    const std::string& text() const { return text_; }
    const std::string& shown_text() const;
    void set_icon(std::shared_ptr<ui_texture> t) { icon_ = std::move(t); }
    const std::shared_ptr<ui_texture>& icon() const { return icon_; }
    void set_icon_size(glm::vec2 s) { icon_size_ = s; }

    void set_font(font* f) { font_ = f; }
    font* get_font() const;
    void set_font_size(float s) { size_ = s; }
    float font_size() const { return size_; }
    void set_h_align(h_align a) { halign_ = a; }

    style_box& style(state s) { return styles_[size_t(s)]; }
    const style_box& style(state s) const { return styles_[size_t(s)]; }
    // The same box for normal, hover and pressed (disabled and focus stay as they are).
    void set_style_all(const style_box& s);
    void set_font_color(state s, const color& c) { font_colors_[size_t(s)] = c; }
    const color& font_color(state s) const { return font_colors_[size_t(s)]; }
    void set_flat(bool on) { flat_ = on; }  // no boxes at all (invisible full-rect buttons)

    void set_disabled(bool d);
    bool disabled() const { return disabled_; }
    void set_toggle_mode(bool on) { toggle_ = on; }
    bool toggle_mode() const { return toggle_; }
    void set_pressed_state(bool on);  // a toggle's state, without signals
    bool is_pressed_state() const { return on_; }
    // The state the button draws in now.
    state draw_state() const;

    signal<> pressed;
    signal<bool> toggled;
    signal<> button_down;
    signal<> button_up;

    glm::vec2 content_minimum_size() const override;
    void draw(canvas& c) override;
    void gui_input(ui_event& e) override;
    void accept_pressed() override;

private:
    std::string text_;
    std::shared_ptr<ui_texture> icon_;
    glm::vec2 icon_size_{0, 0};
    font* font_ = nullptr;
    float size_ = 18;
    h_align halign_ = h_align::center;
    std::array<style_box, 5> styles_;
    std::array<color, 5> font_colors_;
    bool flat_ = false;
    bool disabled_ = false;
    bool toggle_ = false;
    bool on_ = false;
    bool holding_ = false;
    bool inside_ = false;
    int pointer_ = -2;
    mutable std::string shown_;
    mutable std::string shown_src_;
    mutable uint64_t shown_gen_ = ~0ull;
    void activate();
};

}  // namespace engine
