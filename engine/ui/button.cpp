/*
 * Turns pointer events and the focus accept into button signals, and measures and paints the
 * result. gui_input tracks one held pointer in holding_, inside_ and pointer_; draw_state folds
 * these flags, the toggle and the hover into one state, which picks the box and font colour in
 * draw. A release inside and accept_pressed both end in activate, the one place that emits
 * pressed.
 */
#include "engine/ui/button.hpp"

#include <algorithm>

#include "engine/core/utf8.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/ui_texture.hpp"

namespace engine {

button::button(std::string text, std::string name) : control(std::move(name)), text_(std::move(text)) {
    set_focus_mode(focus_mode::all);
    set_mouse_filter(mouse_filter::stop);
    // A plain dark look until the game styles it.
    style_box n;
    n.bg = rgba8(0x22, 0x22, 0x2a, 0.9f);
    n.set_content_margin_all(8);
    n.set_corner_radius_all(4);
    // Each state stores its own copy of n, so margins and corners stay equal and only the
    // background changes from one to the next.
    styles_[size_t(state::normal)] = n;
    n.bg = rgba8(0x33, 0x33, 0x40, 0.95f);
    styles_[size_t(state::hover)] = n;
    n.bg = rgba8(0x11, 0x11, 0x16, 1.f);
    styles_[size_t(state::pressed)] = n;
    n.bg = rgba8(0x22, 0x22, 0x2a, 0.5f);
    styles_[size_t(state::disabled)] = n;
    style_box f;
    f.border_color = rgba8(0xff, 0xff, 0xff, 0.8f);
    f.set_border_width_all(2);
    f.set_corner_radius_all(4);
    f.set_content_margin_all(8);
    styles_[size_t(state::focus)] = f;
    font_colors_.fill(WHITE);
    font_colors_[size_t(state::disabled)] = color(1, 1, 1, 0.45f);
}

void button::set_text(std::string t) { text_ = std::move(t); }

// The translation is cached against both the language generation and the source text, so set_text
// needs no reset of its own.
const std::string& button::shown_text() const {
    uint64_t gen = translation_generation();
    if (gen != shown_gen_ || shown_src_ != text_) {
        shown_gen_ = gen;
        shown_src_ = text_;
        shown_ = tr(text_);
    }
    return shown_;
}

font* button::get_font() const {
    if (font_) return font_;
    auto* g = ui();
    return g ? g->default_font() : nullptr;
}

void button::set_style_all(const style_box& s) {
    styles_[size_t(state::normal)] = s;
    styles_[size_t(state::hover)] = s;
    styles_[size_t(state::pressed)] = s;
}

void button::set_disabled(bool d) {
    disabled_ = d;
    // Dropping the hold means the release that follows finds holding_ false and emits neither
    // button_up nor pressed.
    if (d) holding_ = false;
}

void button::set_pressed_state(bool on) { on_ = on; }

button::state button::draw_state() const {
    if (disabled_) return state::disabled;
    if ((holding_ && inside_) || (toggle_ && on_)) return state::pressed;
    if (is_hovered()) return state::hover;
    return state::normal;
}

glm::vec2 button::content_minimum_size() const {
    // Measured with the normal box whatever the current state, so hovering or pressing does not
    // change the layout. Text 60 wide with a 16 wide icon needs 60 + 16 + 6 = 82 plus the box's
    // minimum.
    const style_box& s = styles_[size_t(state::normal)];
    glm::vec2 m = flat_ ? glm::vec2(0, 0) : s.minimum_size();
    glm::vec2 content{0, 0};
    if (font* f = get_font(); f && !text_.empty()) content = f->measure(shown_text(), size_);
    if (icon_) {
        glm::vec2 is = icon_size_.x > 0 ? icon_size_ : glm::vec2(icon_->width, icon_->height);
        content.x += is.x + (text_.empty() ? 0 : 6);
        content.y = std::max(content.y, is.y);
    }
    return m + content;
}

void button::draw(canvas& c) {
    state st = draw_state();
    rect2 r = local_rect();
    const style_box& s = styles_[size_t(st)];
    if (!flat_) c.draw_style_box(s, r);
    if (!flat_ && has_focus()) c.draw_style_box(styles_[size_t(state::focus)], r);
    color fc = font_colors_[size_t(st)];
    font* f = get_font();
    const std::string& shown = shown_text();
    glm::vec2 ts = (f && !shown.empty()) ? f->measure(shown, size_) : glm::vec2(0, 0);
    glm::vec2 is{0, 0};
    if (icon_) is = icon_size_.x > 0 ? icon_size_ : glm::vec2(icon_->width, icon_->height);
    float gap = (icon_ && !shown.empty()) ? 6.f : 0.f;
    float w = is.x + gap + ts.x;
    float left = s.margin(0), right = r.size.x - s.margin(2);
    float x = halign_ == h_align::left ? left : halign_ == h_align::right ? right - w : (left + right - w) * 0.5f;
    float inner_top = s.margin(1), inner_h = r.size.y - s.margin(1) - s.margin(3);
    if (icon_) {
        c.draw_texture_rect(icon_.get(), {{x, inner_top + (inner_h - is.y) * 0.5f}, is}, WHITE);
        x += is.x + gap;
    }
    if (f && !shown.empty()) {
        float y = inner_top + (inner_h - ts.y) * 0.5f;
        float lh = f->line_height(size_), asc = f->ascent(size_);
        // y is the top of the line, while draw_text wants the baseline; spare line height is split
        // evenly. Line height 24, ascent 17, descent 5: baseline at y + 18.
        c.draw_text(f, {x, y + asc + (lh - asc - f->descent(size_)) * 0.5f}, shown, size_, fc);
    }
}

void button::activate() {
    if (toggle_) {
        on_ = !on_;
        toggled.emit(on_);
    }
    pressed.emit();
}

void button::gui_input(ui_event& e) {
    using k = ui_event::kind;
    if (e.type == k::press) {
        if (e.button != 1) return;
        e.accept();
        // A second finger's press is accepted but ignored, so pointer_ keeps naming the finger
        // that began the hold.
        if (disabled_ || holding_) return;
        holding_ = true;
        inside_ = true;
        pointer_ = e.pointer;
        button_down.emit();
    } else if (e.type == k::motion) {
        if (holding_ && e.pointer == pointer_) inside_ = has_point(e.position);
    } else if (e.type == k::release) {
        if (!holding_ || e.pointer != pointer_) return;
        e.accept();
        holding_ = false;
        bool in = has_point(e.position);
        inside_ = false;
        // Emitted before the check below, so a handler that disables or hides the button here
        // cancels the press.
        button_up.emit();
        // Hidden while held (its page closed): the release presses nothing.
        if (in && !disabled_ && is_visible_in_tree()) activate();
    }
}

void button::accept_pressed() {
    if (!disabled_) activate();
}

}  // namespace engine
