// A flat box style for panels and buttons: background, per-side border widths and colour,
// per-corner radii, a soft shadow and the margins that keep content off the edges.
//   engine::style_box s;
//   s.bg = engine::rgba8(0x1a, 0x16, 0x2a, 0.95f);
//   s.set_border_width_all(2); s.border_color = engine::rgba8(0x9b, 0x5c, 0xff);
//   s.set_corner_radius_all(10); s.shadow_size = 8; s.shadow_color = {0, 0, 0, 0.5f};
#pragma once
#include <array>

#include <glm/vec2.hpp>

#include "engine/ui/ui_types.hpp"

namespace engine {

struct style_box {
    color bg = CLEAR;
    std::array<float, 4> border{0, 0, 0, 0};  // left, top, right, bottom
    color border_color = CLEAR;
    std::array<float, 4> corner_radius{0, 0, 0, 0};  // top-left, top-right, bottom-right, bottom-left
    color shadow_color = CLEAR;
    float shadow_size = 0;  // width of the soft edge, pixels
    glm::vec2 shadow_offset{0, 0};
    // Below 0: the border width of that side.
    std::array<float, 4> content_margin{-1, -1, -1, -1};  // left, top, right, bottom

    void set_border_width_all(float w) { border = {w, w, w, w}; }
    void set_corner_radius_all(float r) { corner_radius = {r, r, r, r}; }
    void set_content_margin_all(float m) { content_margin = {m, m, m, m}; }
    float margin(int side) const {
        return content_margin[size_t(side)] >= 0 ? content_margin[size_t(side)] : border[size_t(side)];
    }
    // Left+right, top+bottom.
    glm::vec2 minimum_size() const { return {margin(0) + margin(2), margin(1) + margin(3)}; }
};

}  // namespace engine
