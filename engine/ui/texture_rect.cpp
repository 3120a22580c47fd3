/*
 * Fits the picture's own size into the control's rect by the stretch mode, then draws it tinted
 * white. dst and uv start as the whole rect and the whole picture, and a mode changes just the one
 * it needs.
 */
#include "engine/ui/texture_rect.hpp"

#include <algorithm>

namespace engine {

texture_rect::texture_rect(std::shared_ptr<ui_texture> t, std::string name)
    : control(std::move(name)), tex_(std::move(t)) {
    set_mouse_filter(mouse_filter::pass);
}

void texture_rect::placement(rect2& dst, rect2& uv) const {
    rect2 r = local_rect();
    dst = r;
    uv = {{0, 0}, {1, 1}};
    // Keeps the divisions by ts below away from zero.
    if (!tex_ || tex_->width <= 0 || tex_->height <= 0) return;
    glm::vec2 ts(tex_->width, tex_->height);
    switch (stretch_) {
    case stretch::scale: break;
    case stretch::keep: dst = {{0, 0}, ts}; break;
    case stretch::keep_centered: dst = {(r.size - ts) * 0.5f, ts}; break;
    case stretch::keep_aspect_centered: {
        float k = std::min(r.size.x / ts.x, r.size.y / ts.y);
        dst = {(r.size - ts * k) * 0.5f, ts * k};
        break;
    }
    case stretch::keep_aspect_covered: {
        // Fill the rect and crop the picture's overhang evenly.
        float k = std::max(r.size.x / ts.x, r.size.y / ts.y);
        // A 200x100 picture in a 100x100 rect: k = 1, shown = (0.5, 1), uv starts at (0.25, 0), so
        // a quarter is cut off left and right.
        glm::vec2 shown = r.size / (ts * k);
        uv = {(glm::vec2(1, 1) - shown) * 0.5f, shown};
        break;
    }
    }
}

void texture_rect::draw(canvas& c) {
    if (!tex_) return;
    rect2 dst, uv;
    placement(dst, uv);
    c.draw_texture_rect(tex_.get(), dst, WHITE, uv);
}

}  // namespace engine
