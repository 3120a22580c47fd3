/*
 * Scrolls its children vertically by placing them at a negative offset and clipping what sticks
 * out. Wheel, touch drag and ensure_visible() all change the offset through set_scroll(), which
 * keeps it between 0 and max_scroll(); sort_children() then turns it into positions.
 */
#include "engine/ui/scroll_container.hpp"

#include <algorithm>

namespace engine {

scroll_container::scroll_container(std::string name) : container(std::move(name)) {
    set_clip_contents(true);
    set_mouse_filter(mouse_filter::stop);
}

float scroll_container::content_height() const {
    float h = 0;
    for (control* c : visible_children()) h = std::max(h, c->minimum_size().y);
    return h;
}

float scroll_container::max_scroll() const { return std::max(0.f, content_height() - size().y); }

void scroll_container::set_scroll(float y) { scroll_ = std::clamp(y, 0.f, max_scroll()); }

glm::vec2 scroll_container::content_minimum_size() const {
    float w = 0;
    for (control* c : visible_children()) w = std::max(w, c->minimum_size().x);
    return {w, 0};  // any height: that is what scrolling is for
}

void scroll_container::sort_children() {
    // The content may have shrunk or the box grown since the offset was set, so it is clamped
    // again before use.
    scroll_ = std::clamp(scroll_, 0.f, max_scroll());
    for (control* c : visible_children())
        fit_child(c, {{0, -scroll_}, {size().x, std::max(c->minimum_size().y, size().y)}});
}

void scroll_container::ensure_visible(const control* c) {
    // Top and bottom of c in content coordinates (the list itself starts at 0 whatever its
    // present offset), through the controls between.
    float top = 0;
    // The walk stops before adding the direct child's own position, because that one already
    // contains -scroll_.
    for (const control* p = c; p && p->parent_control() && p->parent_control() != this; p = p->parent_control())
        top += p->position().y;
    float bottom = top + c->size().y;
    if (top < scroll_)
        set_scroll(top);
    else if (bottom > scroll_ + size().y)
        set_scroll(bottom - size().y);
}

void scroll_container::gui_input(ui_event& e) {
    using k = ui_event::kind;
    if (e.type == k::wheel) {
        float before = scroll_;
        set_scroll(scroll_ - e.relative.y * WHEEL_STEP);
        // With nothing to scroll the wheel event is left unaccepted; at either end of longer
        // content it is still taken.
        if (scroll_ != before || max_scroll() > 0) e.accept();
    } else if (e.type == k::press && e.pointer >= 0) {
        drag_pointer_ = e.pointer;
        e.accept();
    } else if (e.type == k::motion && e.pointer == drag_pointer_) {
        // Dividing by the overall scale keeps the content under the finger: at scale 2, a drag of
        // 30 down lowers the offset by 15. The lower bound avoids dividing by zero.
        set_scroll(scroll_ - e.relative.y / std::max(global_transform().mean_scale(), 1e-3f));
        e.accept();
    } else if (e.type == k::release && e.pointer == drag_pointer_) {
        // Back to the idle value, so later motion of that touch index no longer scrolls until it
        // presses again.
        drag_pointer_ = -2;
        e.accept();
    }
}

}  // namespace engine
