// The frame's 2D geometry: one vertex and index array and the batches that cut it where the
// texture, the shader or the clip (a rect, optionally with rounded corners) changes. Built on the CPU each frame; the renderer draws
// each batch with one call. Positions are in window pixels, top-left origin.
//   draw_list dl;
//   dl.set_state(nullptr, nullptr, std::nullopt);    // atlas, default shader, no clip
//   uint32_t base = dl.reserve(4, 6); ...
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/ui_types.hpp"

namespace engine {

class ui_texture;
class ui_shader;

struct ui_vertex {
    glm::vec2 pos;
    glm::vec2 uv;
    uint32_t rgba;
    // x: distance threshold (0..1) for atlas samples; below 0: plain texture times colour.
    // y: extra softness in distance units (soft shadows of text).
    glm::vec2 sdf;
};

struct draw_batch {
    const ui_texture* texture = nullptr;  // nullptr: the glyph atlas
    const ui_shader* shader = nullptr;    // nullptr: the default 2D shader
    std::optional<rect2> clip;            // window pixels
    float clip_radius = 0;                // corners of the clip rounded (half a square's side: a disc)
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

class draw_list {
public:
    void clear();
    // Starts a new batch only when the state differs from the current one.
    void set_state(const ui_texture* tex, const ui_shader* shader, const std::optional<rect2>& clip,
                   float clip_radius = 0);
    const ui_texture* texture() const { return tex_; }
    const ui_shader* shader() const { return shader_; }
    const std::optional<rect2>& clip() const { return clip_; }
    float clip_radius() const { return clip_radius_; }

    uint32_t add_vertex(const ui_vertex& v) {
        vertices.push_back(v);
        return uint32_t(vertices.size() - 1);
    }
    void add_triangle(uint32_t a, uint32_t b, uint32_t c);

    std::vector<ui_vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<draw_batch> batches;

private:
    const ui_texture* tex_ = nullptr;
    const ui_shader* shader_ = nullptr;
    std::optional<rect2> clip_;
    float clip_radius_ = 0;
    bool state_set_ = false;
};

}  // namespace engine
