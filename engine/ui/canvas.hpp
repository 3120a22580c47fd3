// The drawing API a control uses in draw(): shapes, text and pictures in the control's own
// coordinates. The canvas carries the control's transform, its modulate and the clip rect, turns
// everything into anti-aliased triangles in window pixels and adds them to the frame's draw list.
// Everything that samples the glyph atlas (text and every solid shape) lands in one batch.
//   void draw(canvas& c) override {
//       c.draw_circle({20, 20}, 12, engine::WHITE);
//       c.draw_arc({20, 20}, 16, 0, 3.14f, 24, engine::rgba8(255, 200, 0), 3);
//       c.draw_text(fonts->body(), {0, 50}, "Stufe 3", 18, engine::WHITE);
//   }
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

class font;
class glyph_atlas;
class ui_texture;
class ui_shader;

struct text_effects {
    float outline_size = 0;  // pixels
    color outline_color = BLACK;
    color shadow_color = CLEAR;
    glm::vec2 shadow_offset{1, 1};
    float shadow_softness = 0;  // 0..1
};

class canvas {
public:
    canvas(draw_list& dl, glyph_atlas* atlas);

    void set_transform(const xform2& t) { xf_ = t; }
    const xform2& transform() const { return xf_; }
    void set_modulate(const color& m) { modulate_ = m; }
    const color& modulate() const { return modulate_; }
    // radius rounds the clip's corners (window pixels); half the side of a square clips to a disc.
    void set_clip(const std::optional<rect2>& clip_window_px, float radius = 0) {
        clip_ = clip_window_px;
        clip_radius_ = clip_window_px ? radius : 0;
    }
    const std::optional<rect2>& clip() const { return clip_; }
    float clip_radius() const { return clip_radius_; }
    draw_list& list() { return dl_; }

    void draw_line(glm::vec2 a, glm::vec2 b, const color& c, float width = 1);
    void draw_polyline(std::span<const glm::vec2> pts, const color& c, float width = 1, bool closed = false);
    void draw_rect(const rect2& r, const color& c, bool filled = true, float width = 1);
    void draw_circle(glm::vec2 center, float radius, const color& c);
    // Colour running from one side to the other (left to right, or top to bottom).
    void draw_gradient_rect(const rect2& r, const color& from, const color& to, bool vertical = false);
    // From angle a0 to a1 (radians, clockwise on screen as y points down); points 0 = automatic.
    void draw_arc(glm::vec2 center, float radius, float a0, float a1, int points, const color& c, float width = 1);
    // Any simple polygon, convex or not (stars, arrows with a notch).
    void draw_polygon(std::span<const glm::vec2> pts, const color& c);
    void draw_style_box(const style_box& s, const rect2& r);
    // pos is the left end of the first baseline; '\n' starts a new line.
    void draw_text(font* f, glm::vec2 pos, std::string_view text, float size, const color& c,
                   const text_effects& fx = {}, float line_spacing = 0);
    // One line of code points [begin, end) at a baseline.
    void draw_text_run(font* f, glm::vec2 pos, const std::u32string& text, size_t begin, size_t end, float size,
                       const color& c, const text_effects& fx = {});
    void draw_texture_rect(const ui_texture* tex, const rect2& r, const color& modulate = WHITE,
                           const rect2& uv = {{0, 0}, {1, 1}});
    // A rect filled by a custom shader (uv 0..1 across the rect); `tex`, when given, is its
    // u_tex (a picture, or a render target of the 3D frame for lens effects).
    void draw_shader_rect(const ui_shader* shader, const rect2& r, const color& c = WHITE,
                          const ui_texture* tex = nullptr);

    // Screen-space helpers (window pixels), also used by the widgets.
    void fill_screen_polygon(const std::vector<glm::vec2>& pts, const color& c, float fringe = 1.f);
    static std::vector<glm::vec2> rounded_rect_points(const rect2& r, const std::array<float, 4>& radii,
                                                      float px_scale);

private:
    draw_list& dl_;
    glyph_atlas* atlas_;
    xform2 xf_;
    color modulate_ = WHITE;
    std::optional<rect2> clip_;
    float clip_radius_ = 0;

    color tint(const color& c) const { return c * modulate_; }
    void use_atlas();
    ui_vertex solid(glm::vec2 p, const color& c) const;
    void glyph_pass(font* f, glm::vec2 pos, const std::u32string& text, size_t begin, size_t end, float size,
                    const color& c, float threshold, float softness);
    void stroke_screen(const std::vector<glm::vec2>& pts, const color& c, float width, bool closed);
};

}  // namespace engine
